/*
 * Seeds a database and compares what the writers for features, finds, thumbnails, archive data and
 * cells leave in a document with literal expectations. A test fills the tables first and then
 * usually makes a Doc, whose context and sink the writers share. Consecutive calls therefore
 * append to one text, and its order shows which call wrote which line. Calls that have nothing to
 * write are mixed in and must leave no trace. Where plain text says too little, format dumps,
 * picture hashes, tab stops or the font size are checked as well.
 */
#include "reports/tests/CatalogueDbTest.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/SedimoError.h"
#include "core/db/mDBHelper_binary.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RichTextFile.h"
#include "reports/CatalogueParts.h"
#include "reports/FindBlocks.h"
#include "reports/ReportContext.h"
#include "reports/ThumbWriter.h"
#include "reports/frmRtf.h"
#include "testsupport/FormatDump.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

// The empty subclass gives these tests a suite name of their own, which the instantiation at the
// end refers to.
class CatalogueBlocks : public CatalogueDbTest
{
};

TEST_P(CatalogueBlocks, FeatureListsOfAComplexAndAPhaseFollowTheSortKeys)
{
    // Features 1, 2 and 3 of complex 9 have Sort1 12, 7 and 13, hence (7), (12), (13a); phase 5
    // links feature 3 before 2 and still gives (7), (13a). Feature 4 has no number and sorts at 1,
    // ahead of feature 5 with 20. As the first of its list it suppresses the whole line, so
    // complex 8 and phase 6 write nothing although feature 5 has a number.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1, Sort2, Sort3) VALUES "
           "(1, '12', 12, '', 0), (2, '7', 7, '', 0), (3, '13a', 13, 'a', 0), "
           "(4, NULL, 1, '', 0), (5, '20', 20, '', 0), (6, '21', 21, '', 0)"));
    exec(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (1, 9), (2, 9), "
           "(3, 9), (4, 8), (5, 8)"));
    exec(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (3, 5), (2, 5), (5, 6), (4, 6)"));
    const struct
    {
        bool complex;
        int id;
        const char *expected;
    } cases[] = {
        {true, 9, "Befunde: \t(7), (12), (13a)\r\n"},
        {false, 5, "Befunde: \t(7), (13a)\r\n"},
        {false, 77, ""},   // no feature
        {true, 8, ""},     // the first feature has no number
        {false, 6, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        Doc d;
        // The text already in the document shows that the writers append, and that an empty list
        // leaves neither caption nor line end behind.
        d.sink.selText(u("x\r\n"));
        FindBlocks blocks(d.ctx);
        if (c.complex)
            blocks.schreibeKomplexBefundeRTF(c.id);
        else
            blocks.schreibeBauphaseBefundeRTF(c.id);
        EXPECT_EQ(d.text(), u("x\r\n") + QString::fromUtf8(c.expected));
    }
}

TEST_P(CatalogueBlocks, AFeatureWithoutNumberLaterInTheListGivesEmptyParentheses)
{
    // Here the numbered feature sorts first, so the line is written and the later NULL becomes
    // empty text between its parentheses.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1) VALUES (1, '3', 1), (2, NULL, 2)"));
    exec(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES (1, 4), (2, 4)"));
    Doc d;
    FindBlocks(d.ctx).schreibeKomplexBefundeRTF(4);
    EXPECT_EQ(d.text(), u("Befunde: \t(3), ()\r\n"));
}

TEST_P(CatalogueBlocks, MaterialLookupLinesNeedAllThreeEntries)
{
    // A NULL id, as in find 2, or an id without an entry, 8888 in find 3, drops the whole line. An
    // entry that exists with empty text loses just its own place: find 4 gives Keramik, Rand
    // without a doubled comma.
    lookup(9001, u("Keramik"));
    lookup(9002, u("Ware"));
    lookup(9003, u("Rand"));
    lookup(9004, u(""));
    exec(u("INSERT INTO tbEFund (FndID, FndNr, FndMaterial, FndMaterialHaupt, FndMaterialUnter) "
           "VALUES (1, '1', 9001, 9002, 9003), (2, '2', 9001, 9002, NULL), "
           "(3, '3', 9001, 9002, 8888), (4, '4', 9001, 9004, 9003), (5, '5', 9004, 9004, 9004)"));
    Doc d;
    FindBlocks b(d.ctx);
    // Three writers over the same find differ in caption and separator: the first writes Material,
    // the other two Ansprache, and schreibeFndGrpKoord joins with blanks instead of commas.
    b.schreibeAnspracheEFRTF(1);
    b.schreibeFndGrpEFRTF(1, true);
    b.schreibeFndGrpKoord(1);
    b.schreibeAnspracheEFRTF(2); // sub-material Null
    b.schreibeAnspracheEFRTF(3); // dangling sub-material
    b.schreibeFndGrpEFRTF(4);    // empty middle text
    b.schreibeFndGrpKoord(5);    // nothing but empty texts
    EXPECT_EQ(d.text(), u("Material: \tKeramik, Ware, Rand\r\n"
                          "Ansprache: \tKeramik, Ware, Rand\r\n"
                          "Ansprache: \tKeramik Ware Rand\r\n"
                          "Ansprache: \tKeramik, Rand\r\n"));
    const QString dump = FormatDump::dump(d.document);
    EXPECT_TRUE(dump.contains(u("[b,8.25]Material: \\t[/]"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(u("[b,8.25]Ansprache: \\t[/][8.25]Keramik, Ware"))) << dump.toStdString();
}

TEST_P(CatalogueBlocks, MeasuresQuantitiesAndLinkedFinds)
{
    // The last argument is the sort position, and measures come out by it: the rows are inserted
    // as Gewicht, Breite, Länge, yet Länge precedes Gewicht. Breite has the value 0 and is
    // dropped. Gewicht has a NULL unit, and the blank before the unit is still written after 12,5.
    lookup(9101, u("Länge"), 350, 1);
    lookup(9102, u("Breite"), 350, 2);
    lookup(9103, u("Gewicht"), 350, 3);
    lookup(9104, u("Dicke"), 350, 4); // no definition row: never listed
    exec(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES "
           "(1, 9101, 'cm'), (2, 9102, 'cm'), (3, 9103, NULL)"));
    exec(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) VALUES "
           "(9103, 1, 12.5), (9102, 1, 0), (9101, 1, 3.25), (9104, 1, 9), (9102, 2, 0)"));
    exec(u("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) VALUES "
           "(9990, 'Keramik'), (9991, 'Knochen'), (9992, 'Metall')"));
    // Quantities are text: '0' and '' both count as nothing, and a line break inside a quantity
    // continues on a new line behind a tab.
    exec(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
           "(7, 9992, '2 Nägel\r\n1 Blech'), (7, 9990, '12'), (7, 9991, '0'), (8, 9990, '')"));
    exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, Sort1) VALUES (7, '100', 100), (8, '99', 99)"));
    exec(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (1, 7, '1', 1), "
           "(2, 7, '2', 2), (3, 8, '5', 5)"));
    // Links count in one direction: find 1 lists its partners 2 and 3, while find 3, standing just
    // in the second column, gets no line. Partner 444 has no row and is left out. The order
    // follows the partner's group, so 99-5 comes before 100-2.
    exec(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (1, 2), (1, 3), "
           "(1, 444), (2, 1)"));
    Doc d;
    d.sink.setTabs({2500});
    FindBlocks b(d.ctx);
    b.schreibeMasseRTF(1);
    b.schreibeMasseRTF(2); // only an empty value
    b.schreibeMengenRTF(7, true);
    b.schreibeMengenRTF(8, true); // only an empty quantity
    d.sink.selText(u("danach\r\n"));
    b.schreibeVerkFndTF(1, true);
    b.schreibeVerkFndTF(3, true); // linked only as second member
    EXPECT_EQ(d.text(), u("Maße: \tLänge: 3,25 cm, Gewicht: 12,5 \r\n"
                          "Materialien: \tKeramik: 12\r\n"
                          "\tMetall: 2 Nägel\r\n\t1 Blech\r\n"
                          "danach\r\n"
                          "Zugehörige Funde: \t99-5, 100-2\r\n"));
    const QString dump = FormatDump::dump(d.document);
    EXPECT_TRUE(dump.contains(u("[b,11]Maße: \\t[/]"))) << dump.toStdString();
    // Unlike the bold caption of the measures, this one shares a regular run with its first value.
    EXPECT_TRUE(dump.contains(u("[11]Materialien: \\tKeramik"))) << dump.toStdString();
    // Bold from a caption must not carry over into what the caller writes next.
    EXPECT_FALSE(d.sink.selBold());
}

TEST_P(CatalogueBlocks, ThumbnailsTwoToARowWithTheirNamesUnderThem)
{
    Doc d;
    // Five sources are listed but three have a picture to show. The first row takes two, C stands
    // alone in the second, and the names form a line of their own under each row, behind the same
    // tab stops.
    const QList<QByteArray> abc = writeThumbs(d);
    const QByteArray &a = abc.at(0), &b = abc.at(1), &c = abc.at(2);
    // The list names every linked source, the pictures only printable ones.
    const QString list = u("Foto:\tC:\\bilder\\A.jpg, C:\\bilder\\B.jpg, C:\\bilder\\C.jpg, "
                           "C:\\bilder\\D.jpg, C:\\bilder\\E.jpg\r\n\r\n");
    EXPECT_EQ(d.text(), list + u("Bild(er):\r\n\t\uFFFC\t\uFFFC\r\n\tA.jpg\tB.jpg\t\r\n\r\n"
                                 "\t\uFFFC\r\n\tC.jpg\t\r\n\r\n"));
    // The pictures are the files' bytes, unchanged and in order.
    EXPECT_EQ(pictureHashes(d.document), QStringList({md5(a), md5(b), md5(c)}));
    const QString dump = FormatDump::dump(d.document);
    EXPECT_TRUE(dump.contains(u("[8]\\tA.jpg\\tB.jpg\\t[/]"))) << dump.toStdString();
    // The stops start at the caller's own 2500 and go on in steps of 3200, to 5700 and 8900.
    EXPECT_TRUE(dump.contains(u("tx=2500,5700,8900"))) << dump.toStdString();
    // The caller's size and tab stops hold again.
    EXPECT_EQ(d.sink.selFontSize(), 11);
    EXPECT_EQ(d.sink.tabs(), QList<int>({2500}));
    expectGolden("thumbs", d.document);
    RichTextFile::save(d.document, dataDir() + u("/thumbs.rtf"), RichTextFile::Form::Rtf);
    // An additional copy for viewing, written when the variable names a directory; no check
    // depends on it.
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        RichTextFile::save(d.document, qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/thumbs.rtf"),
                           RichTextFile::Form::Rtf);
}

TEST_P(CatalogueBlocks, ThumbnailFilterChoosesTheCategories)
{
    thumb(u("AT.jpg"), Qt::red);
    thumb(u("BT.jpg"), Qt::green);
    thumb(u("CT.jpg"), Qt::blue);
    lookup(9212, u("Plan"), 6);
    lookup(9215, u("Zeichnung"), 6);
    lookup(9216, u("Foto"), 6);
    source(1, u("A.jpg"), 9212, 1, 1);
    source(2, u("B.jpg"), 9215, 1, 2);
    source(3, u("C.jpg"), 9216, 1, 3);
    // The filter lists category ids, with some special values. A leading 0 means no pictures, even
    // with a real id behind it; -1 takes all three categories; an empty element is skipped, so
    // 9216 beside one gives one picture. An empty list gives none.
    const struct
    {
        QStringList filter;
        int pictures;
    } cases[] = {
        {{u("0")}, 0}, {{u("0"), u("9212")}, 0}, {{u("-1"), u("")}, 3},
        {{u("9212"), u("9215")}, 2}, {{u("9216"), u("")}, 1}, {{}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.join(u(";")).toStdString());
        Doc d;
        ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, c.filter);
        EXPECT_EQ(pictureHashes(d.document).size(), c.pictures);
        if (c.pictures == 0) {
            EXPECT_EQ(d.text(), QString()); // not even the source list
        }
    }
    // A list element that is no number never reaches the statement.
    Doc d;
    // The valid 9212 stands in front, so the whole list has to be checked before anything is
    // written. The document is shared by the three attempts and must still be empty after the
    // last.
    for (const QString &bad : {u("12 OR 1=1"), u("x"), u("1.5")}) {
        try {
            ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, {u("9212"), bad});
            ADD_FAILURE() << bad.toStdString();
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
    EXPECT_EQ(d.text(), QString());
}

TEST_P(CatalogueBlocks, OneSourceAndTheRowFormAndUnsafeNames)
{
    const QByteArray plan = thumb(u("PlanT.jpg"), Qt::red);
    writeBytes(dataPath(u("xT.jpg")), plan); // beside the archive, never shown
    lookup(9301, u("Plan"), 6);
    source(1, u("Plan.tif"), 9301, 0, 1);
    // The source is printable and a file fitting its name exists outside the archive directory, so
    // the empty result for record 41 below is owed to the ../ in the name.
    source(2, u("../x.jpg"), 9301, 1, 2, 41);
    {
        Doc d; // the one source, printable or not
        // With the fourth argument true, the first one is a source id, not the id of a linked
        // record. Source 1 is drawn although its PrintIt is 0, under Bild instead of Bild(er), and
        // no source list precedes it.
        ThumbWriter(d.ctx).drawThumbsToRTF(1, 0, {u("-1")}, true);
        EXPECT_EQ(d.text(), u("Bild:\r\n\t\uFFFC\r\n\tPlan.tif\t\r\n\r\n"));
        EXPECT_EQ(pictureHashes(d.document), QStringList({md5(plan)}));
    }
    {
        Doc d; // rows: the list in its row form, no pictures
        // Made printable first, so that the absence of a picture is owed to the row form and not
        // to the flag.
        exec(u("UPDATE tbQuelle SET PrintIt = 1 WHERE QuelleID = 1"));
        d.ctx.startHeaderLine();
        ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, {u("-1")}, false, true);
        EXPECT_EQ(d.text(), u("Plan: C:\\bilder\\Plan.tif; "));
        EXPECT_TRUE(d.ctx.headerLine().endsWith(u("|Quellen|")));
    }
    {
        Doc d;
        ThumbWriter(d.ctx).drawThumbsToRTF(41, 392, {u("-1")});
        EXPECT_EQ(pictureHashes(d.document).size(), 0);
        EXPECT_FALSE(d.text().contains(u("Bild")));
    }
}

TEST_P(CatalogueBlocks, AServerCopyOfAMissingThumbnailIsWrittenOnce)
{
    const QByteArray bytes = thumb(u("AT.jpg"), Qt::red);
    lookup(9401, u("Foto"), 6);
    source(1, u("A.jpg"), 9401, 1, 1);
    mDBHelper::setKeepsServerCopiesForTests(true);
    // The copy is taken while the file still exists, since addBLOB is given its path. After the
    // removal the stored copy is all that is left to draw from.
    mDBHelper::addBLOB(archive() + u("AT.jpg"), 1, mDBHelper::BlobThumbnail);
    ASSERT_TRUE(QFile::remove(archive() + u("AT.jpg")));
    Doc d;
    ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, {u("-1")});
    EXPECT_EQ(readBytes(archive() + u("AT.jpg")), bytes);
    EXPECT_EQ(pictureHashes(d.document), QStringList({md5(bytes)}));
    // The file there now is the one shown; it is not written again.
    writeBytes(archive() + u("AT.jpg"), thumb(u("AT.jpg"), Qt::blue));
    // Blue differs from the stored red copy, so overwriting the file from the server would show in
    // its bytes.
    const QByteArray blue = readBytes(archive() + u("AT.jpg"));
    Doc again;
    ThumbWriter(again.ctx).drawThumbsToRTF(40, 392, {u("-1")});
    EXPECT_EQ(readBytes(archive() + u("AT.jpg")), blue);
    EXPECT_EQ(pictureHashes(again.document), QStringList({md5(blue)}));
    mDBHelper::setKeepsServerCopiesForTests(false);
    // Without server copies a missing file is skipped.
    ASSERT_TRUE(QFile::remove(archive() + u("AT.jpg")));
    Doc none;
    ThumbWriter(none.ctx).drawThumbsToRTF(40, 392, {u("-1")});
    EXPECT_FALSE(QFile::exists(archive() + u("AT.jpg")));
    EXPECT_FALSE(none.text().contains(u("Bild")));
}

TEST_P(CatalogueBlocks, WithoutTabStopsThePicturesStartAtTheLeftIndent)
{
    thumb(u("AT.jpg"), Qt::red);
    lookup(9501, u("Foto"), 6);
    source(1, u("A.jpg"), 9501, 1, 1);
    Doc d;
    // Without a stop of the caller the indent serves as the first one, and the usual steps of 3200
    // follow: 700, 3900, 7100. These stops remain after the call, whereas a caller's own stops are
    // put back.
    d.sink.setSelIndent(700);
    ThumbWriter(d.ctx).drawThumbsToRTF(40, 392, {u("-1")});
    EXPECT_EQ(d.sink.tabs(), QList<int>({700, 3900, 7100}));
}

TEST_P(CatalogueBlocks, ADanglingArchiveLocationLeavesOutOnlyItsLine)
{
    lookup(9601, u("Magazin 1"));
    lookup(9602, u(""));
    lookup(9603, u("Keller"));
    // NULL and '0' count as empty, so the first row gives no Inv-Nr and no Leihnehmer line.
    // Locations are ids: 9602 has an empty text and 8888 no entry, and in both cases the locations
    // before and after it are still written. The first letter of a value is raised, and its second
    // line continues behind a tab.
    exec(u("INSERT INTO tbArchiv (FndID, FndArt, RegalPlatzArchiv, KartonNr, ZEB2004, "
           "StORestaurierung, StOSonst, Leihnehmer, StOBemerkungen) VALUES "
           "(5, 1, 'R 3', '0', 9601, 9602, 9603, NULL, 'zwei\r\nZeilen'), "
           "(5, 2, 'R 9', 'K 1', 9601, 8888, 9603, 'Museum', NULL)"));
    Doc d;
    CatalogueParts p(d.ctx);
    p.schreibeArchivRTF(5, 1, true);
    p.schreibeArchivRTF(5, 2, true); // the restoration location names no entry
    p.schreibeArchivRTF(6, 1, false);
    EXPECT_EQ(d.text(), u("Regalplatz: \tR 3\r\nStOBemerkungen: \tZwei\r\n\tZeilen\r\n"
                          "Standort: \tMagazin 1\r\nsonst Standort: \tKeller\r\n"
                          "Regalplatz: \tR 9\r\nInv-Nr: \tK 1\r\nLeihnehmer: \tMuseum\r\n"
                          "Standort: \tMagazin 1\r\nsonst Standort: \tKeller\r\n"));
}

TEST_P(CatalogueBlocks, DetailEntriesByMainCategory)
{
    lookup(9701, u("Gefäß"), 250);
    lookup(9702, u("Trinkgefäß"), 250);
    lookup(9703, u("Becher"), 300);
    lookup(9704, u("Oberfläche"), 20);
    lookup(9705, u("poliert"), 20);
    lookup(9706, u("bemalt"), 20);
    // The main entry decides the kind, the second id gives the text. Kinds 300 and 250 have the
    // fixed captions Form and Funktion, so Gefäß itself is not printed; the property Oberfläche is
    // its own caption.
    exec(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
           "FndDetailAuswahlID) VALUES (1, 9701, 9702), (1, 9703, 9703), (1, 9704, 9705), "
           "(1, 9704, 9706)"));
    Doc d;
    CatalogueParts p(d.ctx);
    // The last three arguments switch on functions, properties and form, in that order. The second
    // call therefore repeats the form line alone, the row variant adds the function with a closing
    // bar, and find 2 has no details.
    p.FundDetailAusgabeRTF(1, false, true, true, true);
    p.FundDetailAusgabeRTF(1, true, false, false, true);
    p.FundDetailAusgabeRTFRow(1, true, true, false, false);
    p.FundDetailAusgabeRTF(2, false, true, true, true);
    // Kinds by category number, descending: form (300), function (250),
    // then the property of kind 20.
    EXPECT_EQ(d.text(), u("Form:\tBecher\r\nFunktion:\tTrinkgefäß\r\nOberfläche:\tbemalt, poliert\r\n"
                          "Form:\tBecher\r\nFunktion: Trinkgefäß|"));
}

TEST_P(CatalogueBlocks, CellsAndTheHeaderLineOfTheRowLayout)
{
    Doc d;
    d.sink.selText(u("erste Zeile\r\n"));
    CatalogueParts p(d.ctx);
    // A line break would split the row, so it becomes a full stop and a blank. An empty value
    // still writes its caption and bar, which keeps the columns in step.
    p.schreibeZelleRTF(u("Beschreibung"), u("zwei\r\nZeilen"));
    p.schreibeZelleRTF(u("Lage"), QString());
    d.ctx.startHeaderLine();
    // Names are compared whole and by case: Fund is kept although Funde contains it, and funde
    // beside Funde. The second Funde is dropped, and so is Befund, which the start has already
    // set.
    for (const char *name : {"Funde", "Fund", "funde", "Funde", "Befund", "Grab"})
        d.ctx.addHeaderColumn(u(name));
    // The header goes in front of the text already written, without the closing bar that
    // headerLine keeps.
    d.ctx.insertHeaderLine();
    const QString head = Module1::ncAusgrabungsbezeichnung() + u("|Befund|Funde|Fund|funde|Grab");
    EXPECT_EQ(d.text(), head + u("\r\nerste Zeile\r\nBeschreibung: Zwei. Zeilen|Lage: |"));
    // The line stays until the next start.
    EXPECT_EQ(d.ctx.headerLine(), head + u("|"));
    d.ctx.startHeaderLine();
    EXPECT_EQ(d.ctx.headerLine(), Module1::ncAusgrabungsbezeichnung() + u("|Befund|"));
}

TEST_P(CatalogueBlocks, WindowMembersReportAWriterErrorToTheErrorReporter)
{
    frmRtf w;
    // The filter element is no number and raises an error in the writer. Through the window's
    // member that error ends in a dialog, answered by the script, instead of reaching the caller.
    script({u("error: 2")});
    w.drawThumbsToRTF(40, 392, {u("1;DROP")});
    EXPECT_TRUE(dialogs().transcript().size() >= 1);
    EXPECT_EQ(w.sink().plainText(), QString());
    w.startHeaderLine();
    w.addHeaderColumn(u("Quellen"));
    w.insertHeaderLine();
    EXPECT_EQ(w.sink().plainText(), Module1::ncAusgrabungsbezeichnung() + u("|Befund|Quellen\r\n"));
}

// TEST_P bodies are patterns that run once their suite is instantiated. A new test above needs no
// entry here, but without this line none would run.
SEDIMO_DB_BACKENDS(CatalogueBlocks);

} // namespace
