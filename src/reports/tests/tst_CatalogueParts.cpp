/*
 * Checks the finer rules of the detail, archive, source list and cell writers: grouping and order,
 * captions, formatting and empty values. Most tests seed lookup entries and find rows, let
 * CatalogueParts write into a Doc and compare its text or format dump; others go through the
 * window frmRtf to cover the repeat after an error and a whole catalogue. The last test compares
 * finds read one by one with finds announced in a CatalogueReads object, which a Scope attaches to
 * the report context. Global switches are set and put back within the test that needs them.
 */
#include "reports/tests/CatalogueDbTest.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/RichTextSink.h"
#include "reports/CatalogueParts.h"
#include "reports/FindBlocks.h"
#include "reports/ReportContext.h"
#include "reports/ThumbWriter.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/FormatDump.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

// The seeded ids are fixed, so a test that calls seedDetails and adds entries of its own has to
// keep clear of those used there.
class CatalogueSubWriters : public CatalogueDbTest
{
protected:
    // Find 1: two property groups (kind 400), one form group, two function
    // groups; the entries' sort orders differ from their texts' order.
    void seedDetails()
    {
        // The arguments are id, text, kind and sort position. rot has position 1 and braun 2, so
        // lookup order gives rot, braun and text order braun, rot. poliert and bemalt, Tracht and
        // Schmuck are set up the same way, so an expected list shows which order was applied.
        lookup(9730, u("Farbe"), 400, 1);
        lookup(9731, u("rot"), 400, 1);
        lookup(9732, u("braun"), 400, 2);
        lookup(9740, u("Oberfläche"), 400, 2);
        lookup(9741, u("poliert"), 400, 1);
        lookup(9742, u("bemalt"), 400, 2);
        lookup(9720, u("Randform"), 300, 1);
        lookup(9721, u("Rand"), 300, 1);
        lookup(9701, u("Kleidung"), 250, 1);
        lookup(9711, u("Tracht"), 250, 1);
        lookup(9712, u("Schmuck"), 250, 2);
        lookup(9702, u("Kampf"), 250, 2);
        lookup(9713, u("Waffe"), 250, 1);
        // A row names the find, the main entry and the detail entry: 9730 with 9731 puts rot under
        // Farbe.
        exec(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
               "FndDetailAuswahlID) VALUES (1, 9730, 9731), (1, 9730, 9732), (1, 9740, 9741), "
               "(1, 9740, 9742), (1, 9720, 9721), (1, 9701, 9711), (1, 9701, 9712), "
               "(1, 9702, 9713)"));
    }
    void namedSource(int id, int cat, const QString &drive, const QString &name, int sort,
                     int bezugId)
    {
        // A null name becomes SQL NULL, not empty text. PrintIt is 0, so the thumbnail writer
        // lists these sources without drawing pictures. The name goes into the statement as it
        // stands: it must hold no quote, and no marker such as %5, which the following arg would
        // replace.
        exec(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
               "Sort1, PrintIt) VALUES (%1, 'q%1', %2, '%3', '\\b\\', %4, %5, 0)")
                 .arg(id)
                 .arg(cat)
                 .arg(drive)
                 .arg(name.isNull() ? u("NULL") : u("'") + name + u("'"))
                 .arg(sort));
        // The source's id doubles as the link's id, so a source made here has one link, under kind
        // 395.
        exec(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
               "QuellenBezugKategorie) VALUES (%1, %1, %2, 395)")
                 .arg(id)
                 .arg(bezugId));
    }
};

TEST_P(CatalogueSubWriters, DetailGroupsByOptionsInBothLayouts)
{
    seedDetails();
    // A group is written as caption, bar, list, and is turned into the text of either layout
    // below.
    const char *p1 = "Farbe|rot, braun";        // first group: lookup order
    const char *p2 = "Oberfläche|bemalt, poliert"; // later groups: by text
    const char *fo = "Form|Rand";
    const char *fn = "Funktion|Schmuck, Tracht";
    const char *fnFirst = "Funktion|Tracht, Schmuck";
    // Kleidung precedes Kampf by sort position, so its group leads and carries the caption
    // Funktion. The caption is written once, and Waffe follows without it.
    const char *fn2 = "|Waffe";
    // Groups come as properties, form, functions, whichever of them are switched on. The function
    // list depends on its place: after another group it is sorted by text, Schmuck, Tracht; alone
    // it is the first group and keeps the lookup order, Tracht, Schmuck.
    const struct
    {
        bool funktion, eigenschaften, form;
        std::vector<const char *> groups;
    } cases[] = {
        {true, true, true, {p1, p2, fo, fn, fn2}},
        {true, true, false, {p1, p2, fn, fn2}},
        {true, false, true, {"Form|Rand", fn, fn2}},
        {false, true, true, {p1, p2, fo}},
        {true, false, false, {fnFirst, fn2}},
        {false, false, true, {fo}},
        {false, true, false, {p1, p2}},
        {false, false, false, {}},
    };
    for (const auto &c : cases) {
        for (bool rows : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.funktion << c.eigenschaften << c.form << rows);
            QString expected;
            for (const char *g : c.groups) {
                // In the block layout a group without caption keeps the tab, so that its text
                // lines up with the group above; in a row nothing stands before it. Thus the Waffe
                // group becomes a tab, Waffe and a line end, or Waffe and a bar.
                const QStringList parts = u(g).split(u("|"));
                const QString caption = parts[0].isEmpty()
                                            ? (rows ? QString() : u("\t"))
                                            : parts[0] + (rows ? u(": ") : u(":\t"));
                expected += caption + parts[1] + (rows ? u("|") : u("\r\n"));
            }
            Doc d;
            // 9 differs from the 11 a fresh Doc writes with, so a writer that changed the size
            // before finding nothing to write would be noticed.
            d.sink.setSelFontSize(9);
            CatalogueParts p(d.ctx);
            if (rows)
                p.FundDetailAusgabeRTFRow(1, true, c.funktion, c.eigenschaften, c.form);
            else
                p.FundDetailAusgabeRTF(1, true, c.funktion, c.eigenschaften, c.form);
            EXPECT_EQ(d.text(), expected);
            // Nothing written leaves the caller's size alone.
            if (c.groups.empty()) {
                EXPECT_EQ(d.sink.selFontSize(), 9);
            }
        }
    }
}

TEST_P(CatalogueSubWriters, BoldCaptionsRegularListsAndEndMarks)
{
    seedDetails();
    Doc d;
    // The form group comes first, so the function list is sorted by text here. The second function
    // group has a bold tab in place of its caption. In the row layout the closing bar belongs to
    // the regular run of the list, not to the bold caption.
    CatalogueParts(d.ctx).FundDetailAusgabeRTF(1, false, true, false, true);
    const QString dump = FormatDump::dump(d.document);
    EXPECT_TRUE(dump.contains(u("[b,11]Form:\\t[/][11]Rand[/]"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u("[b,11]Funktion:\\t[/][11]Schmuck, Tracht[/]"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u("[b,11]\\t[/][11]Waffe[/]"))) << dump.toStdString();
    Doc r;
    CatalogueParts(r.ctx).FundDetailAusgabeRTFRow(1, false, false, true, false);
    const QString rowDump = FormatDump::dump(r.document);
    EXPECT_TRUE(rowDump.contains(u("[b,11]Farbe: [/][11]rot, braun|[/]"))) << rowDump.toStdString();
}

TEST_P(CatalogueSubWriters, GroupsFollowTheExactMainTextAcrossKinds)
{
    // One text under a property and a form main category, where the kinds
    // meet: one group of the property kind. A text differing in case is a
    // group of its own. Entries without text give caption and end mark.
    lookup(9750, u("Zier"), 400, 9);
    lookup(9751, u("Punkte"), 400, 0);
    lookup(9752, u("Zier"), 300, 0);
    lookup(9753, u("Kerbe"), 300, 0);
    lookup(9760, u("Ton"), 400, 1);
    lookup(9761, u("fein"), 400, 0);
    lookup(9762, u("ton"), 400, 2);
    lookup(9763, u("grob"), 400, 0);
    lookup(9770, u("Leer"), 400, 3);
    lookup(9771, u(""), 400, 0);
    // Properties are read before form, so the two Zier entries of find 2 adjoin and fall into one
    // group. Its caption is Zier, not Form, and its entries, both at position 0, come out by text:
    // Kerbe, Punkte.
    exec(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
           "FndDetailAuswahlID) VALUES (2, 9750, 9751), (2, 9752, 9753), (3, 9760, 9761), "
           "(3, 9762, 9763), (3, 9770, 9771)"));
    Doc d;
    CatalogueParts p(d.ctx);
    p.FundDetailAusgabeRTF(2, true, true, true, true);
    p.FundDetailAusgabeRTFRow(3, true, true, true, true);
    p.FundDetailAusgabeRTF(4, true, true, true, true); // no details
    EXPECT_EQ(d.text(), u("Zier:\tKerbe, Punkte\r\nTon: fein|ton: grob|Leer: |"));
}

TEST_P(CatalogueSubWriters, ArchiveLinesLeaveOutEmptyValuesAndShapeTheirText)
{
    lookup(9601, u("magazin"));
    // Locations left at 0 meet the empty placeholder entry.
    if (conn().queryColumn(u("SELECT AuswahlID FROM tbAuswahl WHERE AuswahlID = 0")).isEmpty())
        lookup(0, u(""));
    // The '0', the empty Leihnehmer and the NULL leave no line, nor do the two locations at 0. The
    // rest shows the shaping: r 12 becomes R 12 and magazin Magazin, but links, on the second line
    // of its value, keeps its small letter.
    exec(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, "
           "StORestaurierung, StOSonst, Leihnehmer, StOBemerkungen, Ausstellungen, "
           "SonderAusstellungen) VALUES "
           "(7, 2, 'r 12', '0', 9601, 0, 0, '', 'oben\r\nlinks', NULL, 'Rom 2020')"));
    Doc d;
    d.sink.setSelFontSize(9);
    CatalogueParts p(d.ctx);
    p.schreibeArchivRTF(7, 2, true);
    p.schreibeArchivRTF(7, 1, true); // no row of that kind
    p.schreibeArchivRTF(8, 2, true); // no row at all
    EXPECT_EQ(d.text(), u("Regalplatz: \tR 12\r\nStOBemerkungen: \tOben\r\n\tlinks\r\n"
                          "Sonderausstellungen: \tRom 2020\r\nStandort: \tMagazin\r\n"));
    const QString dump = FormatDump::dump(d.document);
    // Bold captions at the caller's size, the values regular.
    EXPECT_TRUE(dump.contains(u("[b,9]Regalplatz: \\t[/][9]R 12[/]"))) << dump.toStdString();
    // The extended variant writes no archive data.
    Module1::setIsExtendedMode(true);
    // The same row gave text a moment ago, so the empty result can be put down to the mode. The
    // switch is global and goes back to false before the next test.
    Doc e;
    CatalogueParts(e.ctx).schreibeArchivRTF(7, 2, false);
    Module1::setIsExtendedMode(false);
    EXPECT_EQ(e.text(), QString());
}

TEST_P(CatalogueSubWriters, ARepeatAfterAnArchiveErrorWritesEachLineOnce)
{
    lookup(9601, u("Magazin"));
    exec(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, "
           "StORestaurierung, StOSonst) VALUES (7, 2, 'R 12', 'K 3', 9601, 0, 0)"));
    // With the table renamed, the archive statement fails inside the window's member, whose error
    // handling offers to repeat the call.
    exec(u("ALTER TABLE tbArchiv RENAME TO tbArchivWeg"));
    frmRtf w;
    w.sink().selText(u("Fund\r\n"));
    // The statement fails; the user repeats the call once the table is back.
    script({u("error: 1"), u("dialog: ErrPtnr")});
    bool repeated = false;
    // The table has to be back before the click, because continuing runs the call again at once.
    // The flag proves that the dialog came up at all.
    dialogs().setDialogHandler(u("ErrPtnr"), [&](QDialog *d) {
        exec(u("ALTER TABLE tbArchivWeg RENAME TO tbArchiv"));
        repeated = true;
        d->findChild<QPushButton *>(u("cmdContinue(0)"))->click();
    });
    w.schreibeArchivRTF(7, 2, false);
    // The handler holds references to locals of this test, so it is taken out before they go.
    dialogs().setDialogHandler(u("ErrPtnr"), {});
    // The handler answers the real error dialog in place of its script
    // line, which stays behind.
    EXPECT_EQ(dialogs().remaining(), QStringList{u("dialog: ErrPtnr")});
    // One script line is left over by design, so the fixture must not insist on a script that is
    // used up.
    m_expectScriptUsed = false;
    EXPECT_TRUE(repeated);
    // The text written before the failing call survives, and the archive lines follow it once.
    EXPECT_EQ(w.sink().plainText(),
              u("Fund\r\nRegalplatz: \tR 12\r\nInv-Nr: \tK 3\r\nStandort: \tMagazin\r\n"));
}

TEST_P(CatalogueSubWriters, SourceListsByCategoryInBlockAndCompactForm)
{
    lookup(9501, u("Foto"), 6);
    lookup(9502, u("Zeichnung"), 6);
    lookup(9503, u(""), 6);
    lookup(9504, u("Plan"), 6);
    // Record 40: two categories of two named sources; the second path of a
    // category keeps its small letter.
    namedSource(1, 9501, u("c:"), u("A.jpg"), 1, 40);
    namedSource(2, 9501, u("c:"), u("B.jpg"), 2, 40);
    namedSource(3, 9502, u("C:"), u("Z1.tif"), 1, 40);
    namedSource(4, 9502, u("C:"), u("Z2.tif"), 2, 40);
    // Record 41: an empty category text. Record 42: nameless sources only.
    // Record 43: a nameless first source.
    namedSource(5, 9503, u("C:"), u("L.jpg"), 1, 41);
    namedSource(6, 9501, u("C:"), QString(), 1, 42);
    namedSource(7, 9504, u("C:"), QString(), 1, 43);
    namedSource(8, 9504, u("C:"), u("P2.pdf"), 2, 43);
    // Paths of a category are joined by commas, and the first gets a capital drive letter: c:
    // becomes C: for A.jpg but not for B.jpg. The block form ends with a blank line, the compact
    // form closes a category with a semicolon. An empty category text gives the caption Quelle.
    // Nameless sources are left out, and when one comes first in its category, as in record 43,
    // the caption goes with it.
    const struct
    {
        int id;
        bool rows;
        const char *expected;
    } cases[] = {
        {40, false, "Foto:\tC:\\b\\A.jpg, c:\\b\\B.jpg\r\nZeichnung:\tC:\\b\\Z1.tif, C:\\b\\Z2.tif\r\n\r\n"},
        {40, true, "Foto: C:\\b\\A.jpg, c:\\b\\B.jpg; Zeichnung: C:\\b\\Z1.tif, C:\\b\\Z2.tif; "},
        {41, false, "Quelle:\tC:\\b\\L.jpg\r\n\r\n"},
        {41, true, "Quelle: C:\\b\\L.jpg; "},
        {42, false, ""},
        {43, false, "C:\\b\\P2.pdf\r\n\r\n"},
        {44, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        Doc d;
        d.ctx.startHeaderLine();
        CatalogueParts p(d.ctx);
        p.schreibeQuellenListeRTF(c.id, 395, u(" "), c.rows);
        EXPECT_EQ(d.text(), QString::fromUtf8(c.expected));
        p.schreibeQuellenListeRTF(c.id, 396, u(" "), c.rows); // another link kind
        EXPECT_EQ(d.text(), QString::fromUtf8(c.expected));
        // The column is added once in spite of two calls, and also for record 44, which has no
        // source at all; the block form adds none.
        EXPECT_EQ(d.ctx.headerLine().count(u("|Quellen|")), c.rows ? 1 : 0);
    }
    // The category condition of the thumbnail writer restricts the list.
    Doc d;
    // 77 matches no source of this record and changes nothing. No pictures follow the list, since
    // namedSource sets PrintIt to 0.
    ThumbWriter(d.ctx).drawThumbsToRTF(40, 395, {u("9502"), u("77")});
    EXPECT_EQ(d.text(), u("Zeichnung:\tC:\\b\\Z1.tif, C:\\b\\Z2.tif\r\n\r\n"));
}

TEST_P(CatalogueSubWriters, ARowCellGivesTheCallerItsUpperCasedValue)
{
    Doc d;
    QString value = u("zwei\r\nzeilen");
    QString empty;
    CatalogueParts p(d.ctx);
    // The value goes in by reference and comes back with its first letter raised but its line
    // break intact; the full stop appears in the written cell alone.
    p.schreibeZelleRTF(u("Beschreibung"), value);
    p.schreibeZelleRTF(u("Lage"), empty);
    EXPECT_EQ(d.text(), u("Beschreibung: Zwei. zeilen|Lage: |"));
    EXPECT_EQ(value, u("Zwei\r\nzeilen"));
    EXPECT_TRUE(FormatDump::dump(d.document).contains(u("[11]Beschreibung: Zwei. zeilen|Lage: |")));
    // The window's member hands the value back too.
    frmRtf w;
    QString cell = u("x");
    w.schreibeZelleRTF(u("Fund"), cell);
    EXPECT_EQ(cell, u("X"));
    EXPECT_EQ(w.sink().plainText(), u("Fund: X|"));
}

TEST_P(CatalogueSubWriters, TheSingleFindCatalogueHoldsTheDetailAndArchiveLines)
{
    seedFindCatalogue();
    seedDetails();
    lookup(9602, u("Magazin"));
    // The find belongs to group 100, which seedFindCatalogue has to supply: the query joins both
    // tables and would return no row without it.
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (1, 100, '1', 1)"));
    exec(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, ZEB2004, StORestaurierung, "
           "StOSonst) VALUES (1, 2, 'R 12', 9602, 0, 0)"));
    // Both switches outlive the test, so their old values are kept here and put back once the
    // window is gone.
    const bool hadArchive = Module1::hasArchiv(), archiveMode = mHelper::modArchiv();
    Module1::setHasArchiv(true);
    mHelper::setModArchiv(true);
    const QString sql = u("SELECT tbEFund.FndID, 1 AS #[AsgZeit]#, tbFundGrp.FndNr AS "
                          "#[Fundnummer]#, tbEFund.FndNr AS #[Fund]# FROM tbEFund INNER JOIN "
                          "tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID");
    QString block, rows;
    {
        frmAusgabeStop::install();
        frmRtf w;
        Recordset rs = Navigation::executeSQL(sql);
        EFundAusgabeOptions o;
        o.bBeschreibung = false;
        w.EFundAusgabeRTF(rs, o);
        const QString path = dataDir() + u("/efund.txt");
        RichTextFile::save(*w.sink().document(), path, RichTextFile::Form::Plain);
        // Umlauts and ß have the same codes in Latin-1 and in the Western Windows code page, so
        // they survive this reading.
        block = QString::fromLatin1(readBytes(path)); // saved in the Windows code page
        // The block layout has already run through the first record set, so the row layout gets
        // one of its own.
        Recordset rs2 = Navigation::executeSQL(sql);
        w.EFundAusgabeRTFRows(rs2, o);
        rows = w.sink().plainText();
    }
    Module1::setHasArchiv(hadArchive);
    mHelper::setModArchiv(archiveMode);
    // Leaves no progress window installed for the tests that follow.
    Navigation::installProgressWindow({});
    const QString details = u("Farbe:\trot, braun\r\nOberfläche:\tbemalt, poliert\r\n"
                              "Form:\tRand\r\nFunktion:\tSchmuck, Tracht\r\n\tWaffe\r\n");
    // Other catalogue text surrounds these lines, so the details are searched for as one connected
    // block, and the archive line has to stand somewhere after it.
    EXPECT_TRUE(block.contains(details)) << block.toStdString();
    EXPECT_TRUE(block.indexOf(u("Regalplatz: \tR 12\r\n")) > block.indexOf(details))
        << block.toStdString();
    EXPECT_TRUE(rows.contains(u("Form: Rand|Funktion: Schmuck, Tracht|Waffe|"))) << rows.toStdString();
}

TEST_P(CatalogueSubWriters, AnnouncedFindsWriteWhatTheyWriteReadAlone)
{
    seedDetails();
    // Find 2: a main entry without a category number and an entry held
    // twice; find 3: none; find 5: a property group only.
    lookup(9780, u("Glanz"), 400, 1);
    lookup(9781, u("matt"), 400, 1);
    lookup(9782, u("Spur"), 400, 4);
    lookup(9783, u("Ruß"), 400, 0);
    exec(u("UPDATE tbAuswahl SET AuswahlTypNr = NULL WHERE AuswahlID = 9782"));
    exec(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
           "FndDetailAuswahlID) VALUES (2, 9780, 9781), (2, 9782, 9783), (2, 9720, 9721), "
           "(2, 9730, 9721), (5, 9740, 9742)"));
    lookup(9601, u("Magazin"));
    exec(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, "
           "StORestaurierung, StOSonst) VALUES (1, 2, 'R 1', 'K 1', 9601, 0, 0), "
           "(1, 1, 'G 1', NULL, 0, 0, 0), (2, 2, NULL, 'K 2', 9601, 0, 0), "
           "(5, 2, 'R 5', NULL, 0, 0, 0)"));
    // Measures: find 2 two of them in the order of their names and an empty
    // one, find 5 one; find 4 (not announced) one as well.
    lookup(9101, u("Länge"), 350, 2);
    lookup(9102, u("Breite"), 350, 1);
    exec(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES "
           "(1, 9101, 'cm'), (2, 9102, 'mm')"));
    exec(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
           "(9101, 2, 3.5), (9102, 2, 7), (9102, 1, 0), (9101, 5, 12), (9101, 4, 1)"));
    // Find 2 is announced twice and find 3 has no rows, so neither a repeated nor an empty id may
    // disturb the joint reading.
    const QList<qint32> announced{1, 2, 3, 5, 2};
    // Both documents get the same calls in the same order, so a difference between them can come
    // from the way of reading alone.
    auto write = [&](ReportContext &ctx, CatalogueParts &p, bool rows, bool f, bool e, bool fo) {
        for (qint32 id : QList<qint32>{1, 2, 3, 5, 2, 4}) { // 4 was not announced
            if (rows)
                p.FundDetailAusgabeRTFRow(id, false, f, e, fo);
            else
                p.FundDetailAusgabeRTF(id, false, f, e, fo);
            p.schreibeArchivRTF(id, 2, true);
            p.schreibeArchivRTF(id, 1, false);
            FindBlocks(ctx).schreibeMasseRTF(id, rows);
        }
    };
    // The three bits run through the combinations of group kinds: 1 functions, 2 properties, 4
    // form. Options 6, for example, writes properties and form without functions.
    for (int options = 0; options < 8; ++options) {
        const bool f = options & 1, e = options & 2, fo = options & 4;
        for (bool rows : {false, true}) {
            SCOPED_TRACE(testing::Message() << options << rows);
            Doc alone;
            CatalogueParts single(alone.ctx);
            write(alone.ctx, single, rows, f, e, fo);
            Doc batched;
            CatalogueReads reads;
            reads.expectDetails(announced);
            reads.expectArchive(2, announced);
            reads.expectArchive(1, announced);
            reads.expectMeasures(announced);
            // Declared after reads, the scope is destroyed before it, so the context lets go of
            // reads while that object still exists.
            CatalogueReads::Scope scope(batched.ctx, reads);
            CatalogueParts parts(batched.ctx);
            write(batched.ctx, parts, rows, f, e, fo);
            // Dumps are compared instead of plain text, so bold and font sizes have to agree too.
            EXPECT_EQ(FormatDump::dump(batched.document), FormatDump::dump(alone.document));
            if (options == 7 && !rows) {
                // The case the others are compared against writes every kind.
                EXPECT_TRUE(alone.text().contains(u("Spur:\tRuß\r\n"))) << alone.text().toStdString();
                EXPECT_TRUE(alone.text().contains(u("Regalplatz: \tG 1\r\n")))
                    << alone.text().toStdString();
                // Breite has sort position 1 and Länge 2, so Breite leads although its value was
                // inserted later.
                EXPECT_TRUE(alone.text().contains(u("Maße: \tBreite: 7 mm, Länge: 3,5 cm\r\n")))
                    << alone.text().toStdString();
                // The four lines belong to finds 2, 5, 2 again and 4. Find 1 has just a measure of
                // value 0 and find 3 none, and neither gets a caption.
                EXPECT_EQ(alone.text().count(u("Maße: ")), 4) << alone.text().toStdString();
            }
        }
    }
    // The announced finds are read together with the first one written: rows
    // removed after it was written still show for the others, and a scope's
    // end leaves the context reading alone.
    Doc d;
    {
        CatalogueReads reads;
        reads.expectDetails(announced);
        reads.expectArchive(2, announced);
        reads.expectMeasures(announced);
        CatalogueReads::Scope scope(d.ctx, reads);
        CatalogueParts p(d.ctx);
        // Details, archive data and measures each have to be written once before the deletes,
        // because the first write of a kind triggers its joint reading.
        p.FundDetailAusgabeRTF(1, true, true, true, true);
        p.schreibeArchivRTF(1, 2, false);
        FindBlocks(d.ctx).schreibeMasseRTF(1, true);
        exec(u("DELETE FROM tbFundDetails WHERE FndDetailFndID = 5"));
        exec(u("DELETE FROM tbArchiv WHERE FndID = 5"));
        exec(u("DELETE FROM tbFndMasse WHERE FndMasseFndID = 5"));
        p.FundDetailAusgabeRTF(5, true, true, true, true);
        p.schreibeArchivRTF(5, 2, false);
        FindBlocks(d.ctx).schreibeMasseRTF(5, true);
    }
    // The rows of find 5 are gone from the tables by now, so bemalt, R 5 and 12 cm come from what
    // was read with find 1.
    EXPECT_TRUE(d.text().endsWith(
        u("Oberfläche:\tbemalt\r\nRegalplatz: \tR 5\r\nMaße: \tLänge: 12 cm\r\n")))
        << d.text().toStdString();
    EXPECT_EQ(d.ctx.reads(), nullptr);
    // A fresh context without announcements asks the tables and finds nothing, which confirms that
    // the deletes took effect.
    Doc after;
    CatalogueParts(after.ctx).FundDetailAusgabeRTF(5, true, true, true, true);
    EXPECT_EQ(after.text(), QString());
}

SEDIMO_DB_BACKENDS(CatalogueSubWriters);

} // namespace
