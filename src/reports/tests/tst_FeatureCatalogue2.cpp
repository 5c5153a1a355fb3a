// The feature catalogue in its second section order: which sections come
// where, the column lines of both layouts, the linked sources and the find
// groups, with the sub-writers recorded; and whole runs in the window.
#include "reports/tests/BfnCatalogueDbTest.h"

#include "core/DialogService.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextFile.h"
#include "reports/FeatureCatalogue2.h"
#include "core_ui/OutputRun.h"
#include "reports/frmRtf.h"
#include "testsupport/FormatDump.h"

#include <QJsonObject>
#include <gtest/gtest.h>

#include "reports/tests/PrintQString.h"

namespace {

// The sub-writers as markers in the text, and a log of their arguments.
class RecordingParts : public FeatureCatalogue2Parts
{
public:
    using FeatureCatalogue2Parts::FeatureCatalogue2Parts;
    // One entry per sub-writer call in call order, so first() and last() tell which section came
    // first or last.
    QStringList log;
    // The three digits in the log are keinFettdruck, rows and brackets: '10 Kurzansprache 101' is
    // feature 10 with captions not bold, in the block layout, with numbers in parentheses.
    void section(qint32 bfnId, const QString &key, bool keinFettdruck, bool rows,
                 bool brackets) override
    {
        log << u("%1 %2 %3%4%5").arg(bfnId).arg(key).arg(keinFettdruck).arg(rows).arg(brackets);
        // The marker goes through the same sink as the catalogue's own text, so its place in the
        // text shows when the section was called.
        m_ctx.sink().selText(u("<") + key + u(">"));
    }
    void burials(qint32 bfnId) override
    {
        log << u("%1 Bestattung").arg(bfnId);
        m_ctx.sink().selText(u("<Bestattung>"));
    }
    // The categories appear in the marker and the other arguments in the log: '<Q:5,7>' belongs to
    // an entry such as '10 Quellen 391 0'.
    void sources(qint32 bfnId, qint32 kind, const QStringList &categories, bool rows) override
    {
        log << u("%1 Quellen %2 %3").arg(bfnId).arg(kind).arg(rows);
        m_ctx.sink().selText(u("<Q:") + categories.join(u(",")) + u(">"));
    }
    // Reads the groups to their end and writes the same marker as section() does for the key
    // Funde. A test that wants to tell the two apart must look at the log or leave Funde out of
    // its list.
    void finds(Recordset &groups, const FndAusgabeOptions &o) override
    {
        QStringList numbers;
        QString scheme;
        for (; !groups.isEOF(); groups.moveNext()) {
            numbers << groups.field(u("Fundnummer")).toString();
            // Overwritten on each row, so the last group's value is logged; without groups it
            // stays empty.
            scheme = groups.field(u("AsgZeit")).toString();
        }
        // The three texts are put in by one arg() call, so a percent sign in one of them is not
        // taken for a place marker. The five digits after AsgZeit are the flags in the order of
        // the calls below.
        log << u("Funde aus %1: %2 AsgZeit %3 %4%5%6%7%8")
                   .arg(o.BfnNr, numbers.join(u(",")), scheme)
                   .arg(o.vonBefund)
                   .arg(o.mitEFunden)
                   .arg(o.HasKoordinates)
                   .arg(o.bBeschreibung)
                   .arg(o.BfnBrackets);
        m_ctx.sink().selText(u("<Funde>"));
    }
};

class FeatureCatalogueTwo : public BfnCatalogueDbTest
{
protected:
    // Sorting by excavation first keeps its features together, which the headings between
    // excavations rely on. With the default IDs, 10 and 11 come before 20.
    static QString columns(const QString &cols, const QString &ids = u("10, 11, 20"))
    {
        return u("SELECT ") + cols + u(" FROM tbBefund WHERE BfnID IN (") + ids
               + u(") ORDER BY BfnAsgNr, Sort1");
    }
    // The column order matters: ID at index 0, excavation at 1, number at 2 and location at 3. The
    // section groups hang on indexes 2 and 3, so moving a column changes the expected text.
    static QString standard(const QString &ids = u("10, 11, 20"))
    {
        return columns(u("BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS "
                         "#[Befundnummer]#, BfnLage AS #[Lage]#"),
                       ids);
    }
    // What one call leaves behind: plain text, sub-writer log, the list as handed back, the
    // formatted dump and the return value.
    struct Run
    {
        QString text;
        QStringList log;
        QString list;
        QString dump;
        bool result = false;
    };
    // Each call gets a document and recorder of its own, so runs within one test don't mix. The
    // recorder shares the document's context; otherwise its markers would land elsewhere.
    Run run(const QString &sql, const QString &list, const FeatureCatalogue2Options &o = {})
    {
        Doc d;
        RecordingParts parts(d.ctx);
        Recordset rs = Navigation::executeSQL(sql);
        Run r;
        // Passed by reference below, so the caller of run() sees the list as the catalogue filled
        // it.
        r.list = list;
        r.result = FeatureCatalogue2(d.ctx, nullptr, &parts).bfnAusgabeRTFIlvana(rs, r.list, o);
        r.text = d.text();
        r.log = parts.log;
        r.dump = FormatDump::dump(d.document);
        return r;
    }
    // The text after the title's three line breaks.
    static QString body(const QString &text)
    {
        // Six characters are three CR LF pairs. If they are missing, indexOf gives -1 and the text
        // is cut at 5, which makes the comparison fail visibly.
        return text.mid(text.indexOf(u("\r\n\r\n\r\n")) + 6);
    }
    // The trench section is the one part that varies: Schnitt, or Quadrant for an excavation that
    // has quadrants.
    static QString afterColumn3(const char *trench)
    {
        return u("<Bauphase><Beschreibung><") + u(trench) + u("><BfnKomplex><Stratigraphie><Funde>");
    }
    const QString afterColumn2 = u("<Kurzansprache><Datierung><Einzelfunde>");
};

TEST_P(FeatureCatalogueTwo, TheDefaultListWritesEveryColumnAndTheSectionsAfterColumnsTwoAndThree)
{
    Module1::setHasCAD(true); // block layout: no drawings all the same
    // An empty list asks for the default selection.
    const Run r = run(standard(), QString());
    EXPECT_TRUE(r.result);
    // The default list comes back with the configured trench term and then the query's own
    // columns. The ID column is not among them, and Funde stands in it twice.
    EXPECT_EQ(r.list, u(";Befundkomplex;Ansprache;Datierung;Funde;Einzelfunde;Bauphase;"
                        "Stratigraphie;")
                          + Module1::ncSchnitt()
                          + u(";Beschreibung;Funde;AsgNr;Befundnummer;Lage;"));
    // Per feature: the number line and its sections, the location line and its sections, then the
    // sources and an empty line. The excavation number itself is not written as a line; it
    // triggers the heading instead.
    EXPECT_EQ(r.text,
              u("Befundkatalog Nordhang\r\n\r\n\r\n")
                  + u("Befundnummer: \t(12)\r\n") + afterColumn2 + u("Lage: \tAm Hang\r\n")
                  + afterColumn3("Schnitt") + u("<Q:0>\r\n\r\n")
                  // A one-letter value keeps its case.
                  + u("Befundnummer: \t(13)\r\n") + afterColumn2 + u("Lage: \ta\r\n")
                  + afterColumn3("Schnitt") + u("<Q:0>\r\n\r\n")
                  // The second excavation's heading stands at its AsgNr
                  // column; its excavation has quadrants.
                  + u("Befundkatalog Südhang\r\n\r\n") + u("Befundnummer: \t(5)\r\n")
                  + afterColumn2 + u("Lage: \t0\r\n") + afterColumn3("Quadrant")
                  + u("<Q:0>\r\n\r\n"));
    // Every section: captions as set, the caller's layout, numbers in
    // parentheses; no burials with the default list.
    EXPECT_EQ(r.log.first(), u("10 Kurzansprache 101"));
    EXPECT_FALSE(r.log.join(u(" ")).contains(u("Bestattung")));
    // In the dump the headings are bold at size 13 and the number lines bold at size 11.
    EXPECT_TRUE(r.dump.contains(u("[b,13]Befundkatalog Nordhang[/]"))) << r.dump.toStdString();
    EXPECT_TRUE(r.dump.contains(u("[b,13]Befundkatalog Südhang[/]\n"))) << r.dump.toStdString();
    EXPECT_TRUE(r.dump.contains(u("[b,11]Befundnummer: \\t(5)[/]"))) << r.dump.toStdString();
    EXPECT_TRUE(r.dump.contains(u("Lage: \\tAm Hang[/]"))) << r.dump.toStdString();
}

TEST_P(FeatureCatalogueTwo, TheRowLayoutWritesOneParagraphOfCellsPerFeature)
{
    Module1::setHasCAD(true);
    FeatureCatalogue2Options o;
    o.rows = true;
    o.mAngaben = true;
    // Angabe is not in this list; it comes from the mAngaben option set above.
    const QString list = u(";Befundnummer;Lage;Bestattung;") + Module1::ncSchnitt() + u(";");
    const Run r = run(standard(), list, o);
    // Cells end with a bar, and two blanks replace the tab after the caption. The second
    // excavation gets no heading here, unlike in the block layout.
    EXPECT_EQ(body(r.text),
              u("Befundnummer:  (12)|<Angabe><Bestattung>Lage:  Am Hang|<CAD><Schnitt><Q:0>\r\n"
                "Befundnummer:  (13)|<Angabe><Bestattung>Lage:  a|<CAD><Schnitt><Q:0>\r\n"
                "Befundnummer:  (5)|<Angabe><Bestattung>Lage:  0|<CAD><Quadrant><Q:0>\r\n"));
    // The middle digit is now 1, which shows that the row layout is passed on to the sub-writers.
    EXPECT_EQ(r.log.first(), u("10 Angabe 111"));
    // The bold run closes before the bar, so the separator itself is not bold.
    EXPECT_TRUE(r.dump.contains(u("[b,11]Befundnummer:  (12)[/][11]|"))) << r.dump.toStdString();
    // Without the CAD link no drawings.
    Module1::setHasCAD(false);
    EXPECT_FALSE(run(standard(u("10")), list, o).text.contains(u("<CAD>")));
}

TEST_P(FeatureCatalogueTwo, SectionsNeedTheirAnchorColumnAndTheExactWord)
{
    // The sources and the empty line close a feature whichever sections were suppressed, so each
    // case ends with this.
    const QString tail = u("<Q:0>\r\n\r\n");
    // The cases use feature 10 and change the columns or the list. In the first, AsgNr takes index
    // 2, so the sections after column 2 are missing while those after Lage at index 3 remain; the
    // second turns this round.
    const struct
    {
        const char *cols;
        const char *list;
        QString expected;
    } cases[] = {
        // The excavation column at index 2 or 3 suppresses that anchor.
        {"BfnID AS #[BefundID]#, BfnNr AS #[Befundnummer]#, BfnAsgNr AS #[AsgNr]#, BfnLage AS "
         "#[Lage]#",
         "", u("Befundnummer: \t(12)\r\nLage: \tAm Hang\r\n") + afterColumn3("Schnitt") + tail},
        {"BfnID AS #[BefundID]#, BfnNr AS #[Befundnummer]#, BfnLage AS #[Lage]#, BfnAsgNr AS "
         "#[AsgNr]#",
         "", u("Befundnummer: \t(12)\r\nLage: \tAm Hang\r\n") + afterColumn2 + tail},
        // Three columns: only the sections after column 2.
        {"BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS #[Befundnummer]#", "",
         u("Befundnummer: \t(12)\r\n") + afterColumn2 + tail},
        // A word differing in case selects nothing.
        {"BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS #[Befundnummer]#, BfnLage AS "
         "#[Lage]#",
         ";befundnummer;Lage;funde;", u("Lage: \tAm Hang\r\n") + tail},
    };
    for (const auto &c : cases) {
        // Names the failing case by its columns, since the comparison below is the same line for
        // each.
        SCOPED_TRACE(c.cols);
        EXPECT_EQ(body(run(columns(u(c.cols), u("10")), u(c.list)).text), c.expected);
    }
}

TEST_P(FeatureCatalogueTwo, EmptyAndMultiLineValuesInBothLayouts)
{
    // Feature 30 has no number and a location of two lines; 31 has one-letter values. Both lack a
    // note.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnLage, BfnMemo, Sort1) VALUES "
           "(30, NULL, 1, 'zeile eins\r\nzeile zwei', NULL, 30), (31, 'x', 1, 'b', NULL, 31)"));
    // The last alias is in lower case, to show that a caption gets a capital: notiz becomes Notiz.
    const QString sql = columns(u("BfnID AS #[BefundID]#, BfnAsgNr AS #[AsgNr]#, BfnNr AS "
                                  "#[Befundnummer]#, BfnLage AS #[Lage]#, BfnMemo AS #[notiz]#"),
                                u("30, 31"));
    const QString list = u(";Befundnummer;Lage;notiz;");
    FeatureCatalogue2Options rows;
    rows.rows = true;
    // Rows keep a cell for an empty value, so the cells still line up: the missing number gives
    // '()' and the note a blank cell. The line break inside a value becomes '; ', because a real
    // one would end the paragraph.
    EXPECT_EQ(body(run(sql, list, rows).text),
              u("Befundnummer:  ()|Lage:  Zeile eins; zeile zwei|Notiz:  |<Q:0>\r\n"
                "Befundnummer:  (x)|Lage:  b|Notiz:  |<Q:0>\r\n"));
    // Blocks drop a column without a value, caption included. A second line of a value starts with
    // a tab, so it stands under the first.
    EXPECT_EQ(body(run(sql, list).text),
              u("Lage: \tZeile eins\r\n\tzeile zwei\r\n<Q:0>\r\n\r\n"
                "Befundnummer: \t(x)\r\nLage: \tb\r\n<Q:0>\r\n\r\n"));
}

TEST_P(FeatureCatalogueTwo, SourceCategoriesAreWholeNumbersOnly)
{
    // The list is split at semicolons and a piece that isn't a whole number is dropped: '5;x'
    // gives 5. When no piece is left the result is 0, as with '5 OR 1=1', which is one piece and
    // not a number.
    const struct
    {
        const char *list;
        QList<qint32> ids;
    } cases[] = {
        {"", {0}},         {"0", {0}},       {"-1", {-1}},        {"-1;", {-1}},
        {"5;7", {5, 7}},   {"5;x", {5}},     {"5 OR 1=1", {0}},   {"x;5", {5}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FeatureCatalogue2::categoryIds(u(c.list)), c.ids) << c.list;
    FeatureCatalogue2Options o;
    // The third piece is dropped, so the marker must read 5,7.
    o.QKatList = u("5;7; 1=1");
    const Run r = run(standard(u("10")), u(";Befundnummer;"), o);
    EXPECT_EQ(body(r.text), u("Befundnummer: \t(12)\r\n<Q:5,7>\r\n\r\n"));
    // The list names one column and no section, so the sources are the single sub-writer call.
    EXPECT_EQ(r.log, QStringList{u("10 Quellen 391 0")});
}

TEST_P(FeatureCatalogueTwo, FindGroupsOnlyInTheBlockLayoutWithTheSchemeOfTheTrenchSection)
{
    // The find groups follow from mitFunden, not from the list. The lists below don't contain
    // Funde, so a Funde marker can only come from finds().
    FeatureCatalogue2Options o;
    o.mitFunden = true;
    o.Einzelfunde = true;
    const QString withTrench = u(";Befundnummer;Lage;") + Module1::ncSchnitt() + u(";");
    const Run r = run(standard(u("10")), withTrench, o);
    // Three groups with the numbers 1, 2 and 2: a number that occurs twice is passed on twice. The
    // scheme is 1 because the trench section is in the list.
    EXPECT_EQ(r.log.last(), u("Funde aus 12: 1,2,2 AsgZeit 1 11111"));
    // The find groups stand after the sources and before the empty line that closes the feature.
    EXPECT_TRUE(r.text.endsWith(u("<Q:0><Funde>\r\n\r\n")));
    // Without the trench section the scheme stays 0.
    EXPECT_EQ(run(standard(u("10")), u(";Befundnummer;"), o).log.last(),
              u("Funde aus 12: 1,2,2 AsgZeit 0 11111"));
    // The options stay as they were apart from the layout, so the missing marker is due to the
    // rows alone.
    o.rows = true;
    EXPECT_FALSE(run(standard(u("10")), withTrench, o).text.contains(u("<Funde>")));
}

TEST_P(FeatureCatalogueTwo, AnEmptyRecordsetShowsTheMessageAndLeavesTheBox)
{
    // The last argument decides who closes the recordset: with true the call closes it even though
    // it held no records, with false it stays open for the caller.
    for (bool unload : {true, false}) {
        SCOPED_TRACE(unload);
        frmRtf w;
        // Text put in beforehand, so that a run that clears the box before it notices the missing
        // records would show.
        w.sink().selText(u("alt"));
        Recordset rs = Navigation::executeSQL(standard(u("999")));
        const int from = dialogs().transcript().size();
        script({u("msgbox: 1")});
        QString list;
        EXPECT_FALSE(w.bfnAusgabeRTFIlvana(rs, false, false, QString(), list, QString(), false,
                                           false, false, QString(), unload));
        // Counted from the mark on, so dialogs of the first pass don't count in the second.
        int messages = 0;
        for (int i = from; i < dialogs().transcript().size(); ++i)
            if (dialogs().transcript().at(i).value(u("text")).toString()
                == u("Keine Datensätze vorhanden!"))
                ++messages;
        EXPECT_EQ(messages, 1);
        EXPECT_EQ(w.sink().plainText(), u("alt"));
        EXPECT_EQ(w.windowTitle(), u("Befundkatalog "));
        EXPECT_EQ(list, QString());
        EXPECT_EQ(rs.isOpen(), !unload);
    }
}

TEST_P(FeatureCatalogueTwo, AWholeRunInTheWindowWithSourcesAndFinds)
{
    // The category behind both sources; its text Foto becomes the caption in front of the file
    // path.
    lookup(9501, u("Foto"), 6);
    // One source for feature 10 and one for feature 20, so that both excavations have a linked
    // picture. 391 is the link kind that the catalogue passes to sources().
    source(1, u("A.jpg"), 9501, 1, 1, 10, 391);
    source(2, u("B.jpg"), 9501, 1, 2, 20, 391);
    for (bool rows : {false, true}) {
        SCOPED_TRACE(rows);
        frmRtf w;
        Recordset rs = Navigation::executeSQL(standard());
        QString list;
        // With the category list '-1' the sources of category 9501 appear in the text. The true at
        // the end has the recordset closed, which the next check confirms.
        EXPECT_TRUE(w.bfnAusgabeRTFIlvana(rs, true, false, QString(), list, u("-1"), true, true,
                                          rows, QString(), true));
        EXPECT_FALSE(rs.isOpen());
        // After the run the text box must be usable again and the output run ended, or a later
        // output could not start.
        EXPECT_TRUE(w.rtfTextControl->isEnabled());
        EXPECT_FALSE(OutputRun::active());
        EXPECT_EQ(w.windowTitle(), u("Befundkatalog "));
        const QString text = w.sink().plainText();
        if (!rows) {
            EXPECT_TRUE(text.contains(u("Foto:\tC:\\bilder\\A.jpg\r\n"))) << text.toStdString();
            // The heading stands inside the first feature of the second
            // excavation, before its number line.
            EXPECT_TRUE(text.contains(u("Befundkatalog Südhang\r\n\r\nBefundnummer: \t(5)")))
                << text.toStdString();
            EXPECT_TRUE(FormatDump::dump(*w.sink().document())
                            .contains(u("[b,13]Befundkatalog Südhang[/]")));
            EXPECT_TRUE(text.contains(u("Funde aus (12)"))) << text.toStdString();
        } else {
            // The column title may occur once in the header line, although it is met again with
            // each of the three features.
            EXPECT_EQ(w.reportContext().headerLine().count(u("|Quellen|")), 1);
            EXPECT_FALSE(text.contains(u("Funde aus")));
            // One paragraph of cells per feature.
            const QStringList lines = body(text).split(u("\r\n"), Qt::SkipEmptyParts);
            // Empty parts are skipped, so the three lines are the three features.
            EXPECT_EQ(lines.size(), 3) << text.toStdString();
            for (const QString &line : lines)
                EXPECT_TRUE((line.startsWith(u("Befundnummer:  (")) && line.endsWith(u("|"))) ||
                            line.endsWith(u("; ")))
                    << line.toStdString();
        }
        // A golden file per layout; it covers the formatting that the text checks above leave out.
        expectGolden(rows ? "catalogue2_rows" : "catalogue2_block", *w.sink().document());
        // Pictures are saved only when this variable names a folder. Events are processed first,
        // so that the window is laid out and painted before it is grabbed.
        if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR")) {
            w.resize(1000, 900);
            w.show();
            QCoreApplication::processEvents();
            w.grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR")
                          + (rows ? u("/catalogue2_rows.png") : u("/catalogue2_block.png")));
        }
    }
}

TEST_P(FeatureCatalogueTwo, ATrenchTermWithQuotesAndBracketsStaysOneAlias)
{
    // The term contains a quote, a bracket and a hash, the signs that delimit an alias in the
    // query. It must survive as one name and not end the alias early.
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Schnitt\"]#x"));
    Module1::loadNameConvention();
    // Gives a find group a trench, so that the find part of the text has to print the term.
    exec(u("UPDATE tbFundGrp SET FndSchnitt = 3 WHERE FndGrpID = 100"));
    frmRtf w;
    Recordset rs = Navigation::executeSQL(standard(u("10")));
    QString list;
    const int from = dialogs().transcript().size();
    const bool done = w.bfnAusgabeRTFIlvana(rs, true, false, QString(), list, QString(), false,
                                            false, false, QString(), true);
    // The text is taken before the term is reset. The reset comes ahead of the checks, since the
    // term is a setting that the following tests share.
    const QString text = w.sink().plainText();
    Module1::Write_INI(u("NameConvention"), u("Schnitt"), QString());
    Module1::loadNameConvention();
    EXPECT_TRUE(done);
    // Errors in the run are reported as dialogs, so an unchanged transcript means that the query
    // with this alias was accepted.
    EXPECT_EQ(dialogs().transcript().size(), from) << "no error dialog";
    EXPECT_TRUE(list.contains(u(";Schnitt\"]#x;")));
    EXPECT_TRUE(text.contains(u("Funde aus (12)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Schnitt\"]#x"))) << text.toStdString();
}

SEDIMO_DB_BACKENDS(FeatureCatalogueTwo);

} // namespace
