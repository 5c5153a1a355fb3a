// The single-find list and page: their files against the golden ones, the
// cells as outside readers see them, a query handed over by the search, a
// find's detail texts and the lookups the find-group and diary lists use.
#include "reports/mExportDB_details.h"
#include "reports/mExportDB_efund.h"
#include "reports/mExportDB_lookups.h"
#include "reports/mExportDB_overview.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/ErrPtnr.h"
#include "core/Module1_settings.h"
#include "core/db/mExportDB_mengen.h"
#include "reports/mExportDB_asg.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Writer = std::function<bool(const QString &, qint32, QString &)>;

// The call trace holds the entry (below the time stamp).
bool recorded(const QString &entry)
{
    // The match is on the end of an entry, with a blank put before the text, so whatever time
    // stamp stands in front is ignored and a longer word ending the same way is not taken for the
    // entry.
    const QStringList entries = ErrPtnr::entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &e) { return e.endsWith(u(" ") + entry); });
}

// The 28 column titles in file order. The tests address cells by their position here: Datum is
// index 15 in a list row, but cell 16 in the page's XPath, which counts from 1. A column added or
// moved shifts the indexes in the tests below.
const char *const kHeader =
    "Massnahme|Befund|Schnitt|Flaeche|Befundkomplex|Phase|FundNr|EinzelfundNr|Hauptmaterial|"
    "Material|Untermaterial|Form|Funktion|Eigenschaften|Masse|Datum|Verbleib|Menge|Datierung|"
    "DatVon|DatBis|Beschreibung|Literatur|Herstellungsort|Quellen|XKoord|YKoord|ZKoord";

// Fixture with one small set of excavations, find groups and finds that the tests share. Many
// expectations rest on exact keys and on values left Null, so a record added here also changes row
// counts, orders and the golden files.
class EFundList : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself
        // before it runs statements.
        if (IsSkipped())
            return;
        // Three names for the sort order: one with an umlaut for the file's encoding, one that
        // sorts before it although its key is higher, and a Null.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung Süd'), "
                  "(4, 'Alpha'), (5, NULL)"));
        // The material columns are shifted against their titles: FndMaterial (9001) fills
        // Hauptmaterial, FndMaterialHaupt (811) fills Material and FndMaterialUnter (812) fills
        // Untermaterial.
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES "
                  "(9001, 'Keramik')"));
        // 901-904 are main entries of details: a function, a form, two properties.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                  "Sortierung) VALUES (801, 'Römisch', 1, 0), (811, 'Gefäß', 2, 0), "
                  "(812, 'Scherbe', 3, 0), (901, 'Funktionen', 250, 0), (902, 'Formen', 300, 0), "
                  "(903, 'Farbe', 10, 1), (904, 'Glanz', 5, 2), (911, 'Kochen', 0, 0), "
                  "(912, 'Topf', 0, 0), (913, 'rot', 0, 1), (914, 'blau', 0, 2), "
                  "(915, 'matt', 0, 0), (916, 'Lagern', 0, 0)"));
        // The feature belongs to excavation 3, yet the groups of excavations 4 and 5 point to it
        // too, so their finds also show feature 5.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '5', 3)"));
        // In this and the next three records key and shown number differ (31 and S1, 41 and 7, 61
        // and K1, 71 and I), so a cell showing the raw key would fail.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                  "(31, 'S1', 3)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr) VALUES (41, '7')"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES "
                  "(61, 3, 'K1')"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES "
                  "(71, 3, 'I')"));
        // 12a has no trench (0), area or complex (Null) and a removed phase;
        // 13's feature is gone.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
                  "FndFlaeche, FndKomplex, FndPhase, Sort1, Sort2) VALUES "
                  "(1203, '13', 3, 9999, NULL, NULL, NULL, NULL, 13, 0), "
                  "(1202, '12a', 3, 501, 0, NULL, NULL, 999, 12, 1), "
                  "(1201, '12', 3, 501, 31, 41, 61, 71, 12, 0), "
                  "(1301, '1', 4, 501, NULL, NULL, NULL, NULL, 1, 0), "
                  "(1401, '9', 5, 501, NULL, NULL, NULL, NULL, 1, 0)"));
        // Find 2 has no dating, quantity, date, class or texts and a removed
        // sub material.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndDatierung, FndJahrVon, "
                  "FndJahrBis, FndMenge, FundEingang, FndVerbleib, FndMaterial, "
                  "FndMaterialHaupt, FndMaterialUnter, FndKoordRechts, FndKoordHoch, "
                  "FndKoordHueNN, FndMemo, FndProvenienz, FndLiteratur, Sort1) VALUES "
                  "(1, 1201, '1', 801, -50, 100, 4, '2021-07-03 00:00:00', 'Magazin', 9001, 811, "
                  "812, 3512345.5, 5612345.25, NULL, 'N/A', 'Köln \"Nord\"', 'Probe N/A 3', 1), "
                  "(2, 1201, '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 811, 9999, NULL, NULL, "
                  "NULL, NULL, NULL, NULL, 2), "
                  "(3, 1202, '1', 801, NULL, NULL, 1, NULL, NULL, 9001, 811, 812, NULL, NULL, NULL, "
                  "'Zeile 1\r\nZeile 2', NULL, NULL, 1), "
                  "(4, 1203, '1', 801, NULL, NULL, 3, NULL, NULL, 9001, 811, 812, NULL, NULL, 12.5, "
                  "NULL, NULL, NULL, 1), "
                  "(5, 1301, '1', 801, NULL, NULL, 1, NULL, NULL, 9001, 811, 812, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, 1), "
                  "(6, 1401, NULL, 801, NULL, NULL, 1, NULL, NULL, 9001, 811, 812, NULL, NULL, NULL, "
                  "NULL, NULL, NULL, 1)"));
        // Find 1 has properties only; find 2 two functions and a form.
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID) VALUES (1, 904, 915), (1, 903, 914), (1, 903, 913), "
                  "(2, 901, 916), (2, 901, 911), (2, 902, 912)"));
        // Find 1 has a length, a width of 0 (left out) and one photo.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(921, 'Länge', 1), (922, 'Breite', 2), (701, 'Foto', 0)"));
        // A measure's name comes from tbAuswahl through DefBezeichnung, its unit from here: 921
        // gives "Länge" and "cm".
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit) VALUES "
                  "(1, 921, 'cm'), (2, 922, 'cm')"));
        // MasseBezeichnungID holds the tbAuswahl key (921), not the FndMasseDefID (1). The value
        // 12.5 becomes "Länge: 12,5 cm".
        execRaw(u("INSERT INTO tbFndMasse (MasseBezeichnungID, FndMasseFndID, FndMasseWert) "
                  "VALUES (921, 1, 12.5), (922, 1, 0)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'A', 'a.jpg', 701, 1)"));
        // Both finds are linked to the same source but under different values of
        // QuellenBezugKategorie. The list shows it for find 1 (395), while find 2 (391) keeps an
        // empty Quellen cell.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 1, 395), (2, 91, 2, 391)"));
        // The third find of group 12 has the key 7, so the list can only place it after find 2 and
        // before 12a by sorting, not by the keys of the finds.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (7, 1201, '3', 3)"));
        // The Nulls are set explicitly, so the find has no material or dating whatever defaults
        // the columns may have.
        execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = NULL, FndMaterialUnter = NULL, "
                  "FndMaterial = NULL, FndDatierung = NULL WHERE FndID = 7"));
    }
    // Google Test calls this even when SetUp was skipped or failed, so it must not rely on the
    // records inserted above.
    void TearDown() override
    {
        // One test renames these two terms in the settings, which outlive the test's database
        // records. Emptying both and loading them again lets the next run start from "Fläche" and
        // "Profil".
        for (const char *key : {"Fläche", "Profil"})
            Module1::Write_INI(u("NameConvention"), u(key), u(""));
        Module1::loadNameConvention();
        // The base part comes last, in the reverse order of SetUp.
        ListReportDbTest::TearDown();
    }
    // The rows of the written list of the excavation (0: all).
    QList<QStringList> listRows(qint32 asgId, const QString &sql = QString())
    {
        // The writer takes the path by reference and can change it, so it needs a variable of its
        // own. A path given here also keeps the file dialog away.
        QString path = out(u("ef.txt"));
        mExportDB::EFundToList(sql, asgId, path);
        // The file is read back as cp1252, so a list written in another encoding would fail on
        // names such as "Grabung Süd". The result holds the header first, then a row for each find
        // and an empty row after the final line break.
        return csvRows(path, "cp1252");
    }
};

TEST_P(EFundList, ListsAndPagesEqualTheirGoldenFiles)
{
    // Both writers have the same signature, so one loop checks the list and the page against the
    // same finds.
    const struct
    {
        Writer writer;
        const char *ext;
    } outputs[] = {{mExportDB::EFundToList, "txt"}, {mExportDB::EFundToHtml, "html"}};
    for (const auto &o : outputs) {
        // The loops give four files, einzelfunde_3 and einzelfunde_0 as txt and html, where 0
        // stands for all excavations.
        for (qint32 asgId : {3, 0}) {
            const QString name = u("einzelfunde_%1.%2").arg(asgId).arg(u(o.ext));
            SCOPED_TRACE(name.toStdString());
            QString path = out(name);
            const int from = mark();
            // False is the normal result of a completed run; the menu run below expects it as
            // well.
            EXPECT_FALSE(o.writer(QString(), asgId, path));
            // With a path given, the run must show no dialog: neither a file question, nor a
            // closing message, nor an error.
            EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
            expectGolden(path, name);
        }
    }
}

TEST_P(EFundList, EveryFindIsListedWithItsCellsInTheOrderOfItsGroups)
{
    // Seven finds give nine rows: the header at 0, the finds at 1 to 7 and the empty last row. The
    // fixed indexes below depend on this, for example 3 for find 12-1 and 6 for 12a-1.
    const QList<QStringList> rows = listRows(0);
    if (rows.isEmpty())
        return;
    EXPECT_EQ(rows[0].join(u("|")), u(kHeader));
    // The bound i + 1 leaves out the empty last row, which has no 28 cells.
    for (int i = 0; i + 1 < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), 28) << i;
    EXPECT_EQ(rows.last(), QStringList());
    QStringList order;
    // Excavation, group number and find number together name a row, as in "Grabung Süd/12a-1". The
    // groups were inserted as 13, 12a, 12, so the expected order shows that Sort1 and Sort2
    // decide: 12/0, 12/1, 13/0.
    for (int i = 1; i + 1 < rows.size(); ++i)
        order << rows[i][0] + u("/") + rows[i][6] + u("-") + rows[i][7];
    // A Null excavation name sorts first and is empty; a find without a
    // number stays.
    EXPECT_EQ(order, (QStringList{u("/9-"), u("Alpha/1-1"), u("Grabung Süd/12-1"),
                                  u("Grabung Süd/12-2"), u("Grabung Süd/12-3"),
                                  u("Grabung Süd/12a-1"), u("Grabung Süd/13-1")}));

    const QStringList full = rows[3];
    EXPECT_EQ(full.mid(0, 11),
              (QStringList{u("Grabung Süd"), u("5"), u("S1"), u("7"), u("K1"), u("I"), u("12"),
                           u("1"), u("Keramik"), u("Gefäß"), u("Scherbe")}));
    // The first group in its entries' order, later ones by text.
    EXPECT_EQ(full.mid(11, 4), (QStringList{u(""), u(""), u("Farbe: rot, blau; Glanz: matt"),
                                            u("Länge: 12,5 cm")}));
    // Date and decimals appear in German form: 2021-07-03 becomes 03.07.2021 and 3512345.5 becomes
    // 3512345,5. The missing height of find 1 is written as 0, and the year -50 keeps its sign.
    EXPECT_EQ(full.mid(15, 13),
              (QStringList{u("03.07.2021"), u("Magazin"), u("4"), u("Römisch"), u("-50"),
                           u("100"), u("N/A"), u("Probe N/A 3"), u("Köln \"Nord\""),
                           u("Foto: A (a.jpg)"), u("3512345,5"), u("5612345,25"), u("0")}));

    // No date, quantity, class or dating; a removed sub material: listed,
    // the cells empty.
    const QStringList bare = rows[4];
    // The list puts Form before Funktion, while FundDetailToArray returns functions first. "Topf"
    // therefore stands ahead of "Kochen, Lagern" here.
    EXPECT_EQ(bare.mid(8, 6),
              (QStringList{u(""), u("Gefäß"), u(""), u("Topf"), u("Kochen, Lagern"), u("")}));
    EXPECT_EQ(bare[15], u(""));
    // A Null quantity is written as 1, whereas the missing years and coordinates in the next check
    // become 0.
    EXPECT_EQ(bare[17], u("1"));
    EXPECT_EQ(bare.mid(18, 10), (QStringList{u(""), u("0"), u("0"), u(""), u(""), u(""), u(""),
                                             u("0"), u("0"), u("0")}));
    // Nothing chosen at all.
    EXPECT_EQ(rows[5].mid(8, 3), (QStringList{u(""), u(""), u("")}));

    // No trench, area, complex or phase (0, Null, a removed record).
    EXPECT_EQ(rows[6].mid(2, 4), (QStringList{u(" "), u(""), u(" "), u(" ")}));
    // A line break inside a text is replaced by a visible mark, so one find stays on one line of
    // the file.
    EXPECT_EQ(rows[6][21], u("Zeile 1 [CRLF] Zeile 2"));
    // The feature is gone: the find stays, the feature cell empty.
    EXPECT_EQ(rows[7][1], u(""));
    // Find 4 has only a height; together with the 0 for find 1 this covers both cases of the last
    // column.
    EXPECT_EQ(rows[7][27], u("12,5"));
}

// This test reads the raw bytes, because a CSV reader removes the quotes and an empty quoted text
// would look the same as nothing at all.
TEST_P(EFundList, EmptyValuesLeaveNothingBetweenTheSeparatorsAndKeepTheirLetters)
{
    QString path = out(u("ef.txt"));
    mExportDB::EFundToList(QString(), 3, path);
    const QByteArray bytes = readBytes(path);
    // "N/A" is ordinary text here, both as a whole value and inside one; it must not be taken for
    // a missing value and blanked.
    EXPECT_TRUE(bytes.contains("|\"N/A\"|\"Probe N/A 3\"|")) << bytes.constData();
    // Find 2: no date between the measures and the whereabouts.
    EXPECT_TRUE(bytes.contains("|\"\"|\"\"||\"\"|1|\"\"|0|0|")) << bytes.constData();
    // A missing date turned into a zero OLE date would show up as a day in 1899.
    EXPECT_FALSE(bytes.contains("1899"));
}

TEST_P(EFundList, PageShowsEmptyCellsWhereTheListDoes)
{
    QString path = out(u("ef.html"));
    mExportDB::EFundToHtml(QString(), 3, path);
    if (pageXPath(path, u("count(//tr)")).isEmpty())
        return;
    // The header row and the five finds of excavation 3: 12-1, 12-2, 12-3, 12a-1 and 13-1.
    EXPECT_EQ(pageXPath(path, u("count(//tr)")), u("6"));
    EXPECT_EQ(pageXPath(path, u("count(//tr[1]/*)")), u("28"));
    EXPECT_EQ(pageXPath(path, u("string(//tr[1]/*[16])")), u("Datum"));
    // Row 2 is find 12-1, and XPath cells 22 and 24 are the list's indexes 21 and 23, so page and
    // list are held to the same values.
    EXPECT_EQ(pageXPath(path, u("string(//tr[2]/td[22])")), u("N/A"));
    EXPECT_EQ(pageXPath(path, u("string(//tr[2]/td[24])")), u("Köln \"Nord\""));
    // No date: the page's empty cell, as for the missing whereabouts beside it.
    EXPECT_EQ(pageXPath(path, u("string(//tr[3]/td[16])")),
              pageXPath(path, u("string(//tr[3]/td[17])")));
    EXPECT_FALSE(readBytes(path).contains("1899"));
}

TEST_P(EFundList, AGivenQueryRunsAsItStandsWhateverTheExcavation)
{
    // The query picks finds 1 and 5 from excavations 3 and 4 and orders them by key. The fixed 2.5
    // as quantity matches no stored find, so it can reach the file only through this query.
    const QString sql = u(
        "SELECT tbEFund.FndID, tbAusgrab.AsgTxt, tbFundGrp.FndNr, tbBefund.BfnNr, "
        "tbFundGrp.FndSchnitt, tbFundGrp.FndFlaeche, tbFundGrp.FndKomplex, tbFundGrp.FndPhase, "
        "tbEFund.FndNr, NULL AS datierung, tbEFund.FndJahrVon AS jahrvon, "
        "tbEFund.FndJahrBis AS jahrbis, 2.5 AS menge, tbEFund.FundEingang AS datum, "
        "tbEFund.FndVerbleib AS verbleib, tbAuswahlTyp.AuswahlTypText AS hauptmaterial, "
        "NULL AS material, NULL AS untermaterial, tbEFund.FndKoordRechts AS fndkoordrechts, "
        "tbEFund.FndKoordHoch AS fndkoordhoch, tbEFund.FndKoordHueNN AS fndkoordhuenn, "
        "tbEFund.FndMemo AS beschreibung, tbEFund.FndProvenienz AS herstellungsort, "
        "tbEFund.FndLiteratur AS literatur FROM tbEFund, tbFundGrp, tbAusgrab, tbBefund, "
        "tbAuswahlTyp WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = "
        "tbAusgrab.AsgID AND tbFundGrp.FndBfnNr = tbBefund.BfnID AND tbEFund.FndMaterial = "
        "tbAuswahlTyp.AuswahlTypID AND tbEFund.FndID IN (1, 5) ORDER BY tbEFund.FndID");
    const QList<QStringList> rows = listRows(3, sql);
    if (rows.isEmpty())
        return;
    // Header, two finds and the empty last row. The assertion stops the test here, as the row
    // indexes below would otherwise run past the end.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].mid(0, 9), (QStringList{u("Grabung Süd"), u("5"), u("S1"), u("7"), u("K1"),
                                              u("I"), u("12"), u("1"), u("Keramik")}));
    EXPECT_EQ(rows[1][17], u("2,5"));
    EXPECT_EQ(rows[1][21], u("N/A"));
    // Excavation 3 was passed, but the Alpha find is still listed: the number does not filter a
    // given query. It also comes second, where the list's own order would put Alpha first.
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{u("Alpha"), u("5")}));
}

TEST_P(EFundList, MenuRunAsksForTheFileAndClosesWithTheFindListsText)
{
    // The answers are used in the order of the dialogs. The file name is given without an
    // extension, and "Nein" declines to open the finished file.
    script({u("file: ") + out(u("ef")), u("msgbox: Nein")});
    const int from = mark();
    QString path;
    // The empty path is what makes the writer ask; the chosen name comes back through the same
    // variable with ".txt" added.
    EXPECT_FALSE(mExportDB::EFundToList(QString(), 3, path));
    EXPECT_EQ(path, out(u("ef.txt")));
    EXPECT_TRUE(QFile::exists(path));
    // This must hold before the next check, since last() on an empty list is not allowed.
    ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(textsSince(from).last(),
              u("Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich '|' "
                "und Text wird mit Anführungsstrichen markiert.\r\n"
                "Möchten Sie sich die Datei anzeigen lassen?"));
}

TEST_P(EFundList, TheOverviewWritesTheSingleFindListAndPageOfTheExcavation)
{
    // Each overview asks for a folder and ends with a message, so two calls need four answers.
    script({u("folder: ") + dataPath(u("out")), u("msgbox: OK"), u("folder: ") + dataPath(u("out")),
            u("msgbox: OK")});
    mExportDB::overviewToList(3);
    mExportDB::overviewToHtml(3);
    // The overview's file must equal the golden file of the direct export byte for byte, so a
    // change to that golden file counts for both ways of writing it.
    EXPECT_EQ(readBytes(out(u("Grabung Süd_Einzelfunde.txt"))),
              readBytes(goldenPath(u("einzelfunde_3.txt"))));
    EXPECT_EQ(readBytes(out(u("Grabung Süd_Einzelfunde.html"))),
              readBytes(goldenPath(u("einzelfunde_3.html"))));
}

TEST_P(EFundList, AFailingLookupAsksOnceAndLeavingItKeepsTheRowWithAnEmptyCell)
{
    // The only find of excavation 4 has no area, yet the lookup is still made and fails without
    // its table.
    execRaw(u("DROP TABLE tbFlaeche"));
    script({u("error: 2")});
    const int from = mark();
    const QList<QStringList> rows = listRows(4);
    // Exactly one question for the one listed find: the failure must not be reported again for the
    // same row.
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    if (rows.isEmpty())
        return;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(0, 8), (QStringList{u("Alpha"), u("5"), u(" "), u(""), u(" "), u(" "),
                                              u("1"), u("1")}));
    // The columns after the failed one are still filled, so the error costs a single cell and not
    // the rest of the row.
    EXPECT_EQ(rows[1][8], u("Keramik"));
}

TEST_P(EFundList, DetailTextsGoToFunctionsFormsAndProperties)
{
    // The three cells are functions, forms and properties in this order. The result tells whether
    // the find has detail records, and find 3 has none.
    const struct
    {
        qint32 fndId;
        bool found;
        QStringList cells;
    } cases[] = {
        {1, true, {u(""), u(""), u("Farbe: rot, blau; Glanz: matt")}},
        {2, true, {u("Kochen, Lagern"), u("Topf"), u("")}},
        {3, false, {u(""), u(""), u("")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fndId);
        // The list starts with one old cell; it must come back with exactly three new ones, also
        // when nothing was found.
        QStringList cells{u("alt")};
        EXPECT_EQ(mExportDB::FundDetailToArray(c.fndId, cells), c.found);
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_P(EFundList, DetailGroupsKeepTheirOrderAndLeaveEmptyTextsOut)
{
    // 905 a second function group, 906 a later property group, 907 a
    // property of a high category, 908 a second main entry named "Farbe";
    // 920 an entry without text.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
              "VALUES (905, 'Nutzung', 250, 0), (906, 'Oberfläche', 8, 3), "
              "(907, 'Erhaltung', 400, 0), (908, 'Farbe', 10, 1), (909, 'Anwendung', 250, 0), "
              "(917, 'rau', 0, 1), (918, 'glatt', 0, 2), (919, 'gut', 0, 0), (920, '', 0, 0)"));
    // One find for each case below, so the detail records of one case cannot mix with those of
    // another.
    execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (10, 1201, '10', 10), "
              "(11, 1201, '11', 11), (12, 1201, '12', 12), (13, 1201, '13', 13), "
              "(14, 1201, '14', 14), (15, 1201, '15', 15), (16, 1201, '16', 16), "
              "(17, 1201, '17', 17)"));
    // The AuswahlTypNr of the heading picks the cell: 250 goes to functions, 300 to forms and the
    // others used here to properties. Property groups run from the higher number to the lower, so
    // Erhaltung (400) comes before Farbe (10) and Oberfläche (8).
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (10, 901, 911), (10, 902, 912), "
              "(11, 905, 916), (11, 901, 911), "
              "(12, 906, 917), (12, 906, 918), (12, 903, 914), (12, 903, 913), "
              "(13, 903, 913), (13, 907, 919), "
              "(14, 903, 913), (14, 903, 920), "
              "(15, 903, 913), (15, 908, 913), "
              "(16, 904, 920), (16, 903, 913), (16, 901, 911), "
              "(17, 909, 920), (17, 901, 911)"));
    // Entries of a group are joined by a comma, groups by a semicolon, and only properties carry
    // their heading. Find 11 therefore gives "Kochen; Lagern" without "Funktionen" or "Nutzung",
    // and find 15, with the same entry under two headings named "Farbe", shows it once.
    const struct
    {
        qint32 fndId;
        QStringList cells;
    } cases[] = {
        {10, {u("Kochen"), u("Topf"), u("")}},
        {11, {u("Kochen; Lagern"), u(""), u("")}},
        // The first group by the entries' positions, later ones by their texts.
        {12, {u(""), u(""), u("Farbe: rot, blau; Oberfläche: glatt, rau")}},
        {13, {u(""), u(""), u("Erhaltung: gut; Farbe: rot")}},
        {14, {u(""), u(""), u("Farbe: rot")}},
        {15, {u(""), u(""), u("Farbe: rot")}},
        // A group of empty texts adds neither its name nor a separator.
        {16, {u("Kochen"), u(""), u("Farbe: rot")}},
        {17, {u("Kochen"), u(""), u("")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fndId);
        QStringList cells{u("alt"), u("alt"), u("alt")};
        EXPECT_TRUE(mExportDB::FundDetailToArray(c.fndId, cells));
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_P(EFundList, DetailsReadForAllFindsAreThoseEachFindReadsAlone)
{
    // Headings of one category that sort by their order (Dekor before
    // Oberfläche, both before Glanz of a lower category), one without a
    // category, a second "Farbe" and a second form and function heading;
    // entries without order, with an empty text or none, one that differs
    // from another in letter case only, one under two headings of one text.
    execRaw(
        u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
          "VALUES (98931, 'Oberfläche', 10, 5), (98932, 'Dekor', 10, 3), (98933, 'Farbe', 10, 1), "
          "(98934, 'Zustand', 1, 0), (98935, 'Formen 2', 300, 0), (98936, 'Zweck', 250, 4), "
          "(98941, 'Zickzack', 0, NULL), (98942, 'Welle', 0, 2), (98943, 'Rot', 0, 1), "
          "(98944, '', 0, 0), (98945, NULL, 0, 0), (98946, 'alt', 0, 3)"));
    // Find 5 shows the rules together: Dekor (10, order 3) precedes Oberfläche (10, order 5) and
    // Glanz (5). As the first group, Dekor lists Welle (2) before alt (3), though the alphabet
    // would turn them round.
    execRaw(u(
        "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
        "FndDetailAuswahlID) VALUES "
        "(3, 903, 913), (3, 98933, 913), (3, 98933, 98943), (3, 98932, 98941), (3, 98932, 98942), "
        "(3, 98931, 98944), (3, 98931, 98945), (3, 98934, 98946), (3, 901, 911), (3, 902, 912), "
        "(3, 98935, 98942), "
        "(4, 98932, 98941), (4, 98932, 98942), (4, 98932, 98946), (4, 98931, 98946), "
        "(5, 904, 915), (5, 98931, 98942), (5, 98932, 98946), (5, 98932, 98942), "
        "(6, 901, 98945), (6, 98936, 911), (6, 98936, 916)"));
    const int from = mark();
    const mExportDB::FundDetailTexts all;
    // Find 7 has no details and 99 does not exist; both must still give the same three empty cells
    // as the single lookup.
    for (qint32 fndId : {1, 2, 3, 4, 5, 6, 7, 99}) {
        SCOPED_TRACE(fndId);
        QStringList alone;
        mExportDB::FundDetailToArray(fndId, alone);
        // The two ways of reading must agree for every find here, so a rule changed in one has to
        // be changed in the other.
        EXPECT_EQ(all.cellsOf(fndId), alone);
    }
    // The first heading's entries by their order, later ones alphabetical;
    // a group without texts adds nothing, not even its heading.
    EXPECT_EQ(all.cellsOf(5),
              (QStringList{u(""), u(""), u("Dekor: Welle, alt; Oberfläche: Welle; Glanz: matt")}));
    // The entry under the first function heading has a Null text, so its group vanishes and no
    // semicolon is left in front of "Kochen".
    EXPECT_EQ(all.cellsOf(6), (QStringList{u("Kochen, Lagern"), u(""), u("")}));
    EXPECT_EQ(all.cellsOf(3).mid(0, 2), (QStringList{u("Kochen"), u("Topf; Welle")}));
    // Only the start and the end of this cell are fixed. How "rot" and "Rot" are merged or ordered
    // in between is left open, but the comparison in the loop still binds both ways of reading to
    // one result.
    EXPECT_TRUE(all.cellsOf(3).at(2).startsWith(u("Farbe: ")));
    EXPECT_TRUE(
        all.cellsOf(3).at(2).endsWith(u("; Dekor: Welle, Zickzack; Zustand: alt")));
    EXPECT_EQ(all.cellsOf(1), (QStringList{u(""), u(""), u("Farbe: rot, blau; Glanz: matt")}));
    EXPECT_TRUE(kindsSince(from).isEmpty());
}

TEST_P(EFundList, AHeadingWithoutCategoryFailsItsFindAloneWhenAllFindsAreRead)
{
    // The Null is in AuswahlTypNr, the number that decides which of the three cells a heading
    // belongs to.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
              "VALUES (98937, 'Zustand', NULL, 0)"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (3, 98937, 913)"));
    // The reporter is asked once, for find 3; leaving there empties its cells.
    script({u("error: 2")});
    // The mark is set before the object is built, because the details are read and the error is
    // raised during construction, not when cellsOf is called.
    const int from = mark();
    const mExportDB::FundDetailTexts all;
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    EXPECT_EQ(all.cellsOf(3), (QStringList{u(""), u(""), u("")}));
    // Finds 1 and 2 keep their full texts: leaving the error for find 3 must not end the reading
    // of the others.
    EXPECT_EQ(all.cellsOf(1), (QStringList{u(""), u(""), u("Farbe: rot, blau; Glanz: matt")}));
    EXPECT_EQ(all.cellsOf(2), (QStringList{u("Kochen, Lagern"), u("Topf"), u("")}));
}

TEST_P(EFundList, FindNumbersOfAGroupTakeTheSeparatorAsAValue)
{
    EXPECT_EQ(mExportDB::getEFundNumbers(1201, u("-")), u("12-1, 12-2, 12-3"));
    // A quote as separator must appear as it is. Pasted into the statement it would end the SQL
    // text, and the next case, "' || '", would turn into a concatenation and disappear from the
    // result.
    EXPECT_EQ(mExportDB::getEFundNumbers(1201, u("'")), u("12'1, 12'2, 12'3"));
    EXPECT_EQ(mExportDB::getEFundNumbers(1201, u("' || '")), u("12' || '1, 12' || '2, 12' || '3"));
    // A group that does not exist gives an empty text, not an error.
    EXPECT_EQ(mExportDB::getEFundNumbers(4711, u("-")), u(""));
}

TEST_P(EFundList, DiaryStaffComeByLastNameAMissingFirstNameKeepsTheRest)
{
    execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MaVorname, MANachname) VALUES "
              "(1, 'Zora', 'Abel'), (2, NULL, 'Meier'), (3, 'Anna', 'Zander'), (4, 'X', 'Y')"));
    // The staff of diary 8 are assigned in the order Zander, Meier, Abel, so only sorting gives
    // the expected result. Person 4 belongs to diary 9 and must stay out.
    execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (8, 3), (8, 2), "
              "(8, 1), (9, 4)"));
    // The blank between first and last name remains when the first name is Null, hence the two
    // blanks before "Meier".
    EXPECT_EQ(mExportDB::getTagebuchMitarbeiter(8), u("Zora Abel,  Meier, Anna Zander"));
    EXPECT_EQ(mExportDB::getTagebuchMitarbeiter(10), u(""));
}

TEST_P(EFundList, AreaOrProfileLabelFollowsTheKindAndTheTerms)
{
    // The second argument is the kind: "1" takes the area term, "2" the profile term, and an empty
    // kind gives no label even though there is a number.
    EXPECT_EQ(mExportDB::getFlaecheProfilText(u("3"), u("")), u(""));
    EXPECT_EQ(mExportDB::getFlaecheProfilText(u("3"), u("1")), u("Fläche 3"));
    EXPECT_EQ(mExportDB::getFlaecheProfilText(u("3"), u("2")), u("Profil 3"));
    // The settings keys stay "Fläche" and "Profil"; only the words shown for them change, and they
    // are loaded again before the labels are asked for.
    Module1::Write_INI(u("NameConvention"), u("Fläche"), u("Planum"));
    Module1::Write_INI(u("NameConvention"), u("Profil"), u("Schnittwand"));
    Module1::loadNameConvention();
    EXPECT_EQ(mExportDB::getFlaecheProfilText(u("3"), u("1")), u("Planum 3"));
    EXPECT_EQ(mExportDB::getFlaecheProfilText(u("3"), u("2")), u("Schnittwand 3"));
}

TEST_P(EFundList, FindTicketQuantitiesLeaveOutTheEmptyOnesAndRecordTheirEntry)
{
    execRaw(u("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) VALUES "
              "(91, 'Keramik'), (92, 'Knochen'), (93, 'Glas'), (94, 'Metall')"));
    // Category 93 has a Null, 92 a "0", and group 1202 an empty text: the three forms of an empty
    // quantity. Metall is inserted first but must come after Keramik.
    execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
              "VALUES (1201, 94, '2'), (1201, 93, NULL), (1201, 92, '0'), (1201, 91, '12'), "
              "(1202, 91, '')"));
    EXPECT_EQ(mExportDB::getFundMengen(1201), u("Keramik: \r\n12\r\nMetall: \r\n2\r\n"));
    // Newest first: its parameter stands above the entry, below the statement's.
    const QStringList entries = ErrPtnr::entries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const QString &e) {
        return e.endsWith(u(" [mExportDB] Public Sub getFundMengen(FndID As long)"));
    });
    // The iterator is used below, so the test has to stop here if the entry was not recorded.
    ASSERT_NE(entry, entries.end()) << entries.join(u("\n")).toStdString();
    // The search covers the entries ahead of the found one and returns that one if nothing
    // matches. The parameter may thus stand anywhere above the entry or directly below it, and the
    // end is checked before the next entry is read.
    EXPECT_TRUE(std::find(entries.begin(), entry, u("\tfndID:\t1201")) != entry ||
                (entry + 1 != entries.end() && *(entry + 1) == u("\tfndID:\t1201")))
        << entries.join(u("\n")).toStdString();
    EXPECT_EQ(mExportDB::getFundMengen(1202), u(""));
}

TEST_P(EFundList, ExcavationLookupsRecordTheirEntryAndGiveZerosWithoutAShapeTable)
{
    double koord[3] = {1, 2, 3};
    // The shape tables exist here but hold nothing for the excavation, so the result is false.
    EXPECT_FALSE(mExportDB::GetAsgKoord(3, koord));
    EXPECT_TRUE(recorded(u("[mExportDB] Function GetAsgKoord() b Boolean")));
    // The additions are inserted as B, then A, so "A, B" shows that they are sorted by text and
    // not by key.
    execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgID, AsgZusatzTxt) VALUES "
              "(1, 3, 'B'), (2, 3, 'A')"));
    EXPECT_EQ(mExportDB::GetAsgZusatzNr(3), u("A, B"));
    EXPECT_TRUE(recorded(u("[mExportDB] Function GetAsgZusatzNr() s String")));
    EXPECT_EQ(mExportDB::GetAsgZusatzNr(4), u(""));

    // Without the shape tables the lookup asks nothing: the statement would
    // fail into the error dialog.
    execRaw(u("DROP TABLE tbShapeKoordinaten"));
    execRaw(u("DROP TABLE tbShapes"));
    // The values differ from 0 so that the zeros checked below can only come from the call, which
    // clears all three even though it returns false.
    double none[3] = {7, 8, 9};
    const int from = mark();
    EXPECT_FALSE(mExportDB::GetAsgKoord(3, none));
    EXPECT_EQ(kindsSince(from), QStringList());
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(none[1], 0);
    EXPECT_EQ(none[2], 0);
}

} // namespace

// TEST_P cases run only once their fixture is instantiated with parameters. This line does so with
// the database backends; a test added above needs no entry of its own.
SEDIMO_DB_BACKENDS(EFundList);
