// The find-group list and page: their files against the golden ones, the
// cells as python's csv module and xmllint read them, which find groups are
// listed in which order, line breaks, a query handed over, the modes every
// list shares, the error reporter's names and the overview's files.
#include "reports/mExportDB_fundgrp.h"
#include "reports/mExportDB_lookups.h"
#include "reports/mExportDB_overview.h"
#include "reports/mExportDB_celltexts.h"

#include "ListModeChecks.h"
#include "PrintQString.h"
#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The expected first row, 27 names joined by the list's own separator. It also serves as the index
// that column() and expectCells look names up in, so the order here has to be the order in which
// the writers put out their cells.
const char *const kFundGrpHeader =
    "Massnahme|FundNr|Fundlage|Datum|Beschreibung_Keramik|Beschreibung_Glas|"
    "Beschreibung_Metall|Beschreibung_Organisch|Beschreibung_Stein|Beschreibung_Sonstiges|"
    "Beschreibung|DatierungVon|DatierungBis|Notiz|Quellen|Einzelfunde|Schnitt|Flaeche|Befund|"
    "Komplex|Phase|Rechtswert|Hochwert|Hoehe|XKoord|YKoord|ZKoord";

// An excavation name of 254 characters: 256 once quoted.
QString longName()
{
    // The first four letters are what the order test cuts a name down to, so they must differ from
    // those of the other two excavations.
    return u("Zeta") + QString(250, QLatin1Char('x'));
}

// Fixture for the find-group writers: SetUp fills the tables once per test, and listRows() runs
// the list writer and reads its file back. Many expected values in the tests are worked out from
// these rows, so a changed number, sort key or link here shifts row positions and cells further
// down.
class FundGrpList : public ListModesTest
{
protected:
    void SetUp() override
    {
        ListModesTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // here; otherwise the inserts below would still run.
        if (IsSkipped())
            return;
        // The names sort differently from the ids: Alpha is 4 and Grabung Süd is 3. A list ordered
        // by id instead of name would therefore be noticed.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung Süd'), "
                  "(4, 'Alpha'), (5, '") +
                longName() + u("')"));
        // 801 and 802 are used as datings, 701 and 702 as the categories of sources. 9999, which
        // group 1204 names as its end dating, must stay absent from this table.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(801, 'Römisch', 0), (802, 'Mittelalter', 0), (701, 'Foto', 0), "
                  "(702, 'Zeichnung', 0)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '5', 3)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                  "(31, 'S1', 3)"));
        // Both areas carry the number 3 and lie in the same trench; only FlaecheArt tells them
        // apart. Kind 1 is expected as "Fläche 3" for group 1201, kind 2 as "Profil 3" for 1202.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (41, '3', 1, 31), (42, '3', 2, 31)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES "
                  "(61, 3, 'K1')"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES "
                  "(71, 3, 'I')"));
        // 1201 has everything; 1202 a profile, no trench (0), no complex
        // (Null), no dating (0), no date and a lone LF and CR; 1301 nothing
        // at all; 1203 lacks the ticket row of category 3 and 1204's dating
        // names no lookup entry: these two are not listed.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
                  "FndFlaeche, FndKomplex, FndPhase, FndDatierungVon, FndDatierungBis, FndDatum, "
                  "FndLage, FndMemo, FndSonstiges, FndKoordRechts, FndKoordHoch, FndKoordHueNN, "
                  "FndKoordX, FndKoordY, FndKoordZ, Sort1, Sort2, Sort3) VALUES "
                  "(1201, '12', 3, 501, 31, 41, 61, 71, 801, 802, '2021-03-14 10:15:00', "
                  "'Nord|Süd N/A', 'a\"b', 'Zeile 1\r\nZeile 2', 3512345.5, 5612345.25, NULL, "
                  "1.5, NULL, 0, 12, 'x', 2), "
                  "(1202, '12a', 3, 0, 0, 42, NULL, 0, 0, 0, NULL, NULL, 'x\ny', 'p\rq', NULL, "
                  "NULL, NULL, NULL, NULL, NULL, 12, 'x', 1), "
                  "(1203, '13', 3, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, 13, 'x', 0), "
                  "(1204, '14', 3, 0, 0, 0, 0, 0, 801, 9999, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, 14, 'x', 0), "
                  "(1301, '1', 4, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, NULL, NULL, 1, 'b', 0), "
                  "(1302, '2', 4, 0, 0, 0, 0, 0, 0, 0, '2020-01-02 00:00:00', NULL, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, NULL, NULL, 1, 'a', 0), "
                  "(1401, '9', 5, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, 2, 'x', 0), "
                  "(1402, '10', 5, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, 1, 'x', 0)"));
        QStringList amounts;
        // One row per group and category, 8 times 6 less the one left out for 1203, makes 47. The
        // quantities start as NULL, so a group can have all its rows and still show empty cells.
        for (qint32 group : {1201, 1202, 1203, 1204, 1301, 1302, 1401, 1402})
            for (int category = 0; category < 6; ++category)
                if (group != 1203 || category != 3)
                    amounts << u("(%1, %2, NULL)").arg(group).arg(category);
        execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                  "FndzettelKatMenge) VALUES ") +
                amounts.join(u(", ")));
        // The CASE has no ELSE, so categories 1, 3 and 4 of group 1201 become NULL again. That is
        // why its Beschreibung_Glas is expected empty between a filled Keramik and a filled
        // Metall.
        execRaw(u("UPDATE tbFndZettelMengen SET FndzettelKatMenge = CASE FundZettelKatNr "
                  "WHEN 0 THEN 'Keramik: 3' WHEN 2 THEN 'Nagel' WHEN 5 THEN 'N/A' END WHERE "
                  "FundGrpID = 1201"));
        // The text contains the list's separator, so it reads back as one cell only if the writer
        // quotes it.
        execRaw(u("UPDATE tbFndZettelMengen SET FndzettelKatMenge = 'Glas|Perle' WHERE "
                  "FundGrpID = 1302 AND FundZettelKatNr = 1"));
        // Find "1" of group 1201 has the higher FndID but the lower Sort1. The expected cell
        // "12-1, 12-2" thus shows that the order follows the sort key and not the order of
        // insertion.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (1, 1201, '2', 2), "
                  "(2, 1201, '1', 1), (3, 1402, '1', 1)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1) "
                  "VALUES (91, '12', 'a.jpg', 701, 3, 1), (92, '13', 'b.jpg', 701, 3, 2), "
                  "(93, 'Plan', 'p.tif', 702, 4, 1)"));
        // Source 92 is linked to group 1201 before 91, yet 91 is expected first. Link 4 points at
        // group 1302 under category 391 instead of 392, so "12 (a.jpg)" must not turn up among
        // that group's sources.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 92, 1201, 392), (2, 91, 1201, 392), "
                  "(3, 93, 1302, 392), (4, 91, 1302, 391)"));
    }
    // The list of the excavation (0: all) as python's csv module reads it.
    QList<QStringList> listRows(qint32 asgId, const QString &query = QString())
    {
        // The writers take the path by non-const reference, so it needs a variable of its own. The
        // file stays in the output folder, and some tests read its raw bytes again under the same
        // name after calling this.
        QString path = out(u("f.txt"));
        mExportDB::FundGrpToList(query, asgId, path);
        return csvRows(path, "cp1252");
    }
    static int column(const char *name)
    {
        // An unknown name gives -1, which is no valid index into a row, so callers must spell the
        // name exactly as in the header.
        return int(u(kFundGrpHeader).split(QLatin1Char('|')).indexOf(u(name)));
    }
};

TEST_P(FundGrpList, ListsAndPagesEqualTheirGoldenFiles)
{
    const struct
    {
        // List and page writers share one signature, which lets a single loop drive both.
        // Excavation 0 stands for all of them.
        void (*writer)(const QString &, qint32, QString &);
        qint32 asgId;
        const char *name;
    } outputs[] = {{mExportDB::FundGrpToList, 0, "fundgruppen_0.txt"},
                   {mExportDB::FundGrpToList, 3, "fundgruppen_3.txt"},
                   {mExportDB::FundGrpToHtml, 0, "fundgruppen_0.html"},
                   {mExportDB::FundGrpToHtml, 3, "fundgruppen_3.html"}};
    for (const auto &o : outputs) {
        SCOPED_TRACE(o.name);
        expectSilentlyWrittenAsGolden([&](QString &p) { o.writer(QString(), o.asgId, p); },
                                      u(o.name));
    }
}

TEST_P(FundGrpList, SixOfTheEightFindGroupsAreListedInExcavationAndSortKeyOrder)
{
    // An empty result ends the test here, before rows are accessed by index.
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    EXPECT_EQ(rows[0].join(u("|")), u(kFundGrpHeader));
    // The header, six find groups and the empty row that the file ends with.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.last(), QStringList());
    QStringList order;
    for (int i = 1; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(rows[i].size(), 27) << i;
        // Name and number together identify a group, as numbers alone may repeat between
        // excavations. Cutting to four letters turns the long name into "Zeta".
        order << rows[i][0].left(4) + u("/") + rows[i][1];
    }
    // Alpha by its second key, Grabung Süd by its third, Zeta by its first.
    EXPECT_EQ(order, (QStringList{u("Alph/2"), u("Alph/1"), u("Grab/12a"), u("Grab/12"),
                                  u("Zeta/10"), u("Zeta/9")}));
    // The 254 characters of the name are kept whole.
    EXPECT_EQ(rows[5][0], longName());
    // Both Zeta groups are checked, since each row carries the name again.
    EXPECT_EQ(rows[6][0], longName());
}

TEST_P(FundGrpList, CellsReadBackInTheListAndOnThePage)
{
    QString page = out(u("f.html"));
    mExportDB::FundGrpToHtml(QString(), 0, page);
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    // row: 1 Alpha/2, 2 Alpha/1, 3 Grabung Süd/12a, 4 Grabung Süd/12.
    expectCells(rows, page, kFundGrpHeader,
                {
                    {4, "Datum", "14.03.2021 10:15:00", "14.03.2021"},
                    {3, "Datum", "00:00:00", ""},
                    {1, "Datum", "02.01.2020", "02.01.2020"},
                    {3, "DatierungVon", "", ""},
                    {3, "DatierungBis", "", ""},
                    {4, "DatierungVon", "Römisch", "Römisch"},
                    {4, "DatierungBis", "Mittelalter", "Mittelalter"},
                    {4, "Rechtswert", "3512345,5", "3512345,5"},
                    {4, "Hochwert", "5612345,25", "5612345,25"},
                    {4, "Hoehe", "0", "0"},
                    {4, "XKoord", "1,5", "1,5"},
                    {2, "ZKoord", "0", "0"},
                    {4, "Flaeche", "Fläche 3", "Fläche 3"},
                    {3, "Flaeche", "Profil 3", "Profil 3"},
                    {2, "Flaeche", "", ""},
                    {4, "Einzelfunde", "12-1, 12-2", "12-1, 12-2"},
                    {3, "Einzelfunde", "", ""},
                    {4, "Quellen", "Foto: 12 (a.jpg), 13 (b.jpg)", "Foto: 12 (a.jpg), 13 (b.jpg)"},
                    {1, "Quellen", "Zeichnung: Plan (p.tif)", "Zeichnung: Plan (p.tif)"},
                    {4, "Beschreibung", "a\"b", "a\"b"},
                    {4, "Fundlage", "Nord|Süd N/A", "Nord|Süd N/A"},
                    {4, "Beschreibung_Keramik", "Keramik: 3", "Keramik: 3"},
                    {4, "Beschreibung_Glas", "", ""},
                    {4, "Beschreibung_Metall", "Nagel", "Nagel"},
                    {4, "Beschreibung_Sonstiges", "N/A", "N/A"},
                    {1, "Beschreibung_Glas", "Glas|Perle", "Glas|Perle"},
                    {4, "Schnitt", "S1", "S1"},
                    {4, "Befund", "5", "5"},
                    {4, "Komplex", "K1", "K1"},
                    {4, "Phase", "I", "I"},
                    {2, "Schnitt", "", ""},
                    {2, "Befund", "", ""},
                    {2, "Komplex", "", ""},
                    {2, "Phase", "", ""},
                    {3, "Schnitt", "", ""},
                    {3, "Komplex", "", ""},
                    {3, "Befund", "", ""},
                    {2, "Fundlage", "", ""},
                    {4, "Notiz", "Zeile 1 [CRLF] Zeile 2", "Zeile 1Zeile 2"},
                });
    // Texts are quoted, a quote inside doubled; date and numbers are not.
    const QByteArray list = readBytes(out(u("f.txt")));
    // The raw bytes are needed because the csv reader has already removed the quotes. The pattern
    // stops after the R of "Römisch", so it holds only ASCII and does not depend on how the umlaut
    // is encoded.
    EXPECT_TRUE(list.contains("|\"a\"\"b\"|\"R")) << list.constData();
    EXPECT_TRUE(list.contains("|14.03.2021 10:15:00|")) << list.constData();
    // The last six cells of group 1201: Hoehe and YKoord are NULL in the table and come out as 0,
    // just like the ZKoord that really is 0. Decimals use a comma.
    EXPECT_TRUE(list.contains("|3512345,5|5612345,25|0|1,5|0|0\r\n")) << list.constData();
}

TEST_P(FundGrpList, EveryLineBreakKeepsAFindGroupOnItsLine)
{
    const QList<QStringList> rows = listRows(3);
    if (rows.isEmpty())
        return;
    const QByteArray list = readBytes(out(u("f.txt")));
    // CR LF, a lone LF and a lone CR: one marker each, no break of the line.
    EXPECT_EQ(list.count("\r\n"), 4);
    // Together with the count of pairs this proves that no LF or CR stands alone. The four line
    // ends belong to the header, groups 12a and 12, and the closing empty line.
    EXPECT_EQ(list.count('\n'), 4);
    EXPECT_EQ(list.count('\r'), 4);
    // Row 1 is 12a, not 12: their first two sort keys are equal and the third is 1 against 2.
    EXPECT_EQ(rows[1][column("Beschreibung")], u("x [CRLF] y"));
    EXPECT_EQ(rows[1][column("Notiz")], u("p [CRLF] q"));
    QString page = out(u("f.html"));
    mExportDB::FundGrpToHtml(QString(), 3, page);
    const QByteArray html = readBytes(page);
    // The CR LF in the note of group 12 must give one <br>, not one for each character.
    for (const char *text : {"<TD>x<br>y</TD>", "<TD>p<br>q</TD>", "<TD>Zeile 1<br>Zeile 2</TD>"})
        EXPECT_TRUE(html.contains(text)) << text;
}

TEST_P(FundGrpList, SourcesAndSingleFindsAreThoseEachGroupReadsAlone)
{
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    const struct
    {
        // Pairs each row with its group's id, which the list itself does not show. The rows follow
        // the order by excavation name and sort keys, so they change when those do.
        int row;
        qint32 id;
    } groups[] = {{1, 1302}, {2, 1301}, {3, 1202}, {4, 1201}, {5, 1402}, {6, 1401}};
    for (const auto &g : groups) {
        SCOPED_TRACE(g.id);
        // The list's cell is compared with what the function for a single group returns, using the
        // same link category 392 that the fixture stores for find groups.
        EXPECT_EQ(rows[g.row][column("Quellen")], mExportDB::GetQuelleStr(g.id, 392));
        EXPECT_EQ(rows[g.row][column("Einzelfunde")], mExportDB::getEFundNumbers(g.id, u("-")));
    }
    // A fixed value beside the comparisons, which would also hold if both sides were empty.
    EXPECT_EQ(rows[5][column("Einzelfunde")], u("10-1"));
}

TEST_P(FundGrpList, AGivenQueryRunsAsItStandsWhateverTheExcavation)
{
    // The query selects excavation 4 while the argument says 3, so the rows reveal which of the
    // two decides.
    const QList<QStringList> rows = listRows(3, mExportDB::fundGrpSql(4));
    if (rows.isEmpty())
        return;
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{u("Alpha"), u("2")}));
    // The sources have to be found for the groups the query returned; looking only among those of
    // excavation 3 would leave this cell empty.
    EXPECT_EQ(rows[1][column("Quellen")], u("Zeichnung: Plan (p.tif)"));
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{u("Alpha"), u("1")}));
}

TEST_P(FundGrpList, ListAndPageRunInBothModes)
{
    const QString listNote =
        u("Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich '|' und "
          "Text wird mit Anführungsstrichen markiert.");
    const struct
    {
        void (*writer)(const QString &, qint32, QString &);
        bool page;
        const char *note;
    } writers[] = {{mExportDB::FundGrpToList, false, ""},
                   {mExportDB::FundGrpToHtml, true, "Die Datei wurde erstellt."}};
    for (const auto &w : writers) {
        SCOPED_TRACE(w.page ? "page" : "list");
        // 3 is an excavation with find groups, 99 one that the fixture never inserts. The list's
        // closing message also explains separator and quoting, while the page's is the short one.
        expectModes({[&](qint32 id, QString &p) { w.writer(QString(), id, p); }, w.page, 3, 99,
                     w.page ? u(w.note) : listNote});
        // Clears the folder so that the page writer does not meet files left by the list writer.
        for (const QString &f : outFiles())
            QFile::remove(out(f));
    }
}

TEST_P(FundGrpList, AnErrorNamesTheWriterAndLeavingWritesNoFile)
{
    // Without the single finds' table their numbers cannot be read: the
    // statement's own dialog, then the writer's.
    execRaw(u("DROP TABLE tbEFund"));
    const struct
    {
        void (*writer)(const QString &, qint32, QString &);
        const char *proc;
    } cases[] = {{mExportDB::FundGrpToList, "FundGrpToList"},
                 {mExportDB::FundGrpToHtml, "FundGrpToHtml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proc);
        // Each writer starts with a fresh error state, so the second case cannot pass on what the
        // first one reported.
        ErrPtnr::resetForTests();
        // One answer for each of the two dialogs expected from a run, in the order in which they
        // appear.
        script({u("error: 2"), u("error: 2")});
        QString path = out(u("f.txt"));
        // Taken right before the call, so that only the dialogs of this run are counted.
        const int from = mark();
        c.writer(QString(), 3, path);
        EXPECT_EQ(kindsSince(from), (QStringList{u("error"), u("error")}));
        expectReportedAs(u(c.proc));
    }
    // Checked after both writers have failed: neither may leave a file behind, not even a partial
    // one.
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(FundGrpList, TheOverviewOfAnExcavationWritesAllTenFiles)
{
    for (bool page : {false, true}) {
        SCOPED_TRACE(page);
        // The overview asks for the folder first and shows its message box at the end, so the
        // answers have to be queued in this order.
        script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
        if (page)
            mExportDB::overviewToHtml(3);
        else
            mExportDB::overviewToList(3);
        const QString ext = page ? u(".html") : u(".txt");
        QStringList expected;
        // The names are compared as a sequence with the files found, so they stand in the
        // alphabetical order of the folder listing, not in the order of writing.
        for (const char *kind : {"Befunde", "Einzelfunde", "Fläche", "Funde", "Komplex",
                                 "Massnahme", "Phase", "Profil", "Quellen", "Schnitt"})
            expected << u("Grabung Süd_") + u(kind) + ext;
        QStringList written;
        // On the second pass the text files of the first are still there, hence the filter by
        // extension.
        for (const QString &f : outFiles())
            if (f.endsWith(ext))
                written << f;
        EXPECT_EQ(written, expected);
        // The overview's find-group file has to match the same golden file as a direct call for
        // excavation 3, so both ways of writing it are held to one result.
        expectGolden(out(u("Grabung Süd_Funde") + ext), u("fundgruppen_3") + ext);
    }
}

} // namespace

// The bodies above are TEST_P patterns and run only once the suite is instantiated with its
// parameters, here the database backends.
SEDIMO_DB_BACKENDS(FundGrpList);
