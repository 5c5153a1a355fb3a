// The second layout's feature-complex list and find-group list on both
// database kinds: their row kinds in order, their cells, the files against
// the golden ones as awk and Python read them, and the clipboard.
#include "reports/mExportDB_k4k.h"

#include "ListReportDbTest.h"
#include "core/Cp1252.h"
#include "core/db/mDBHelper_texts.h"
#include "reports/K4KListRun.h"
#include "core/TextLiterals.h"
#include "testsupport/StopAfterSteps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

const QString kBlank = u("\" \"");

class GroupsK4K : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Grabung Süd'), (4, 'Alpha')"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (41, 'Meier')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(620, 'römisch', 1), (701, 'Foto', 2), (702, 'Zeichnung', 3)"));
        // Complex 61 "12a" has two photos and a drawing; feature 501 lies in
        // trench 1 with an area and a profile there and has a photo, 502 has
        // no trench, 503 an area in a trench it is not linked to; complex 62
        // has nothing.
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1, "
                  "BfnKomplexMemo, LastChange) VALUES "
                  "(61, 3, '12a', 12, 'Zeile 1\nZeile 2\nZeile 3', '2021-03-04 10:00:00'), "
                  "(62, 3, '13', 13, '\r\nnach dem Umbruch', NULL), "
                  "(63, 4, '1', 1, NULL, NULL)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnDatierung) VALUES "
                  "(501, '5', 3, 1, 620), (502, '6', 3, 2, NULL), (503, '7', 3, 3, 999)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (501, 61), "
                  "(502, 61), (503, 61)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(31, '1', 3, 1), (32, '2', 3, 2)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 31), "
                  "(503, 31)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1) VALUES (41, '2', 31, 1, 1), (42, 'P1', 31, 2, 1), (43, '8', 32, 1, 1), "
                  "(44, '9', 31, 3, 2)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 42), "
                  "(501, 41), (503, 43)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'K \"1\"', 'a.jpg', 701, 1), (92, 'K2', 'b.jpg', 701, 2), "
                  "(93, 'Plan', 'c.tif', 702, 1), (94, 'B5', 'd.jpg', 701, 1)"));
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 61, 393), (2, 92, 61, 393), "
                  "(3, 93, 61, 393), (4, 94, 501, 391)"));

        // Find groups: 81 with "Keramik", "Glas" and an empty "Metall" and two
        // single finds; 82 on a profile, without single finds, its editor
        // deleted; 83 without any quantity.
        execRaw(u("INSERT INTO tbFndZettelKat (FundZettelKatNr, FndZettelBezeichnung) VALUES "
                  "(91, 'Keramik'), (92, 'Glas'), (93, 'Metall')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndFlaeche, "
                  "FndBearbeiter, FndDatum, Sort1) VALUES "
                  "(81, '10', 3, 501, 41, 41, '2021-05-06 09:30:00', 1), "
                  "(82, '11', 3, 501, 42, 77, NULL, 2), "
                  "(83, '12', 3, 501, NULL, 41, NULL, 3)"));
        execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) "
                  "VALUES (81, 91, '3 Scherben\r\n1 Rand'), (81, 92, '2'), (81, 93, ''), "
                  "(82, 91, '1'), (83, 93, NULL)"));
        // Single find 1 has its three materials, 2 lacks the sub material.
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES "
                  "(9001, 'Keramik')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                  "(811, 'Irdenware'), (812, 'glasiert')"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndMemo, FndAenID, Sort1, "
                  "FndMaterial, FndMaterialHaupt, FndMaterialUnter) VALUES "
                  "(1, 81, '1', 'Rand\nmit Dekor', 41, 1, 9001, 811, 812), "
                  "(2, 81, '2', NULL, NULL, 2, 9001, 811, NULL)"));
    }
    QList<QStringList> rows(const QString &path) const
    {
        QList<QStringList> out;
        for (const QString &line : k4kLines(Cp1252::decode(readBytes(path))))
            out << line.split(u("\t"));
        return out;
    }
};

// ----------------------------------------------------------- complex list

TEST_P(GroupsK4K, EachComplexGivesItsRowKindsInOrder)
{
    qint32 asgId = 3;
    QString folder, path = out(u("k.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::KomplexToListK4K(asgId, folder, path, delimiter));
    const QList<QStringList> r = rows(path);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[0], (QStringList{u("Komplex"), u("Befunde"), u("Zeichnung"), u("Schnitt"),
                                 u("Planum"), u("Profil"), u("Foto"), u("Beschreibung"),
                                 u("Datum")}));
    // Komplex, Befunde, Zeichnung, Schnitt, Planum, Profil, Foto, Beschreibung, Datum.
    const auto cells = [](const QStringList &row) {
        return QStringList{row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[8], row[16]};
    };
    const QString b = kBlank;
    const QList<QStringList> expected = {
        {u("\"12\""), b, b, b, b, b, b, u("\"Zeile 1\""), u("04.03.2021")},
        {u("\"12\""), b, b, b, b, b, u("\"K \"\"1\"\"\""), b, u(" ")},
        {u("\"12\""), b, b, b, b, b, u("\"K2\""), b, u(" ")},
        {u("\"12\""), b, u("\"Plan\""), b, b, b, b, b, u(" ")},
        {u("\"12\""), u("\"5\""), b, u("\"1\""), u("\"2\""), b, b, u("\"römisch\""), u(" ")},
        {u("\"12\""), u("\"5\""), b, u("\"1\""), b, u("\"P1\""), b, u("\"römisch\""), u(" ")},
        {u("\"12\""), u("\"5\""), b, b, b, b, u("\"B5\""), b, u(" ")},
        // Without a trench; without a dating.
        {u("\"12\""), u("\"6\""), b, b, b, b, b, b, u(" ")},
        // Its area lies in a trench it is not linked to; its dating is deleted.
        {u("\"12\""), u("\"7\""), b, u("\"1\""), b, b, b, b, u(" ")},
        // A description beginning with a break; no last change.
        {u("\"13\""), b, b, b, b, b, b, u("\"\""), u(" ")},
    };
    ASSERT_EQ(r.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(r[i + 1].size(), 17) << i;
        EXPECT_EQ(cells(r[i + 1]), expected[i]) << i;
    }
}

TEST_P(GroupsK4K, TheComplexListMatchesItsGoldenFileAndItsRowsGoToTheClipboard)
{
    qint32 asgId = 3;
    QString folder, path, delimiter = u("\t");
    script({u("file: ") + out(u("komplexe")), u("msgbox: Nein")});
    ASSERT_TRUE(mExportDB::KomplexToListK4K(asgId, folder, path, delimiter));
    expectGolden(path, u("komplexe_k4k_3.txt"));
    const QString text = Cp1252::decode(readBytes(path));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(text.indexOf(u("\r\n")) + 2));
    EXPECT_TRUE(lastDialogText().contains(u("in die Zwischenablage kopiert. Das Feldtrennzeichen "
                                            "ist 'Tabulator'")));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_2")), out(QString()));
    const QString awk = outsideChecker(u("awk"));
    if (awk.isEmpty())
        return;
    QStringList counts =
        checkerOutput(awk, {u("-F\t"), u("{print NF}"), path}).split(u("\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.takeFirst(), u("9"));
    EXPECT_EQ(counts, QStringList(counts.size(), u("17")));
}

TEST_P(GroupsK4K, AStopWhileAComplexIsWrittenEndsTheListAfterItsLastFeature)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 1; // while the first complex is written
    qint32 asgId = 3;
    QString folder, path = out(u("k.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::KomplexToListK4K(asgId, folder, path, delimiter));
    const QList<QStringList> r = rows(path);
    // The header and complex "12"'s nine rows: its own, its sources and its three features.
    ASSERT_EQ(r.size(), 10);
    for (int i = 1; i < r.size(); ++i)
        EXPECT_EQ(r[i][0], u("\"12\"")) << i;
    EXPECT_EQ(r.last()[1], u("\"7\""));
}

// -------------------------------------------------------- find-group list

TEST_P(GroupsK4K, EachFindGroupGivesItsCategoriesThenItsSingleFindsOnce)
{
    qint32 asgId = 3;
    QString folder, path = out(u("f.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::FundToListK4K(asgId, folder, path, delimiter));
    const QList<QStringList> r = rows(path);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[0], (QStringList{u("Fund"), u("Befund"), u("Material"), u("Planum"), u("Profil"),
                                 u("Beschreibung"), u("Datum"), u("Benutzer")}));
    // Fund, Befund, Material, Planum, Profil, Beschreibung, Datum, Benutzer.
    const auto cells = [](const QStringList &row) {
        return QStringList{row[0], row[3], row[6], row[10], row[11], row[12], row[20], row[22]};
    };
    const QString b = kBlank;
    const QList<QStringList> expected = {
        {u("\"10\""), u("\"5\""), u("\"Keramik\""), u("\"2\""), b, u("\"3 Scherben\""),
         u("06.05.2021"), u("\"Meier\"")},
        {u("\"10\""), u("\"5\""), u("\"Glas\""), u("\"2\""), b, u("\"2\""), u("06.05.2021"),
         u("\"Meier\"")},
        {u("\"10 1\""), u("\"5\""), u("\"Keramik , Irdenware , glasiert\""), u("\"2\""), b,
         u("\"Rand\""), u("06.05.2021"),
         u("\"Meier\"")},
        {u("\"10 2\""), u("\"5\""), u("\"\""), u("\"2\""), b, b, u("06.05.2021"), b},
        // The editor's account is gone: listed, "Benutzer" a blank.
        {u("\"11\""), u("\"5\""), u("\"Keramik\""), b, u("\"P1\""), u("\"1\""), u(" "), b},
    };
    ASSERT_EQ(r.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(r[i + 1].size(), 23) << i;
        EXPECT_EQ(cells(r[i + 1]), expected[i]) << i;
    }
}

// A find group spans a row per category and its single finds: a stop while its first category
// is written ends the list after its last single find, before the next group.
TEST_P(GroupsK4K, AStopWhileAFindGroupIsWrittenEndsTheListAfterItsSingleFinds)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 1;
    qint32 asgId = 3;
    QString folder, path = out(u("f.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::FundToListK4K(asgId, folder, path, delimiter));
    const QList<QStringList> r = rows(path);
    ASSERT_EQ(r.size(), 5); // the header, "Keramik", "Glas" and the single finds 1 and 2
    EXPECT_EQ(r[2][6], u("\"Glas\""));
    EXPECT_EQ(r[3][0], u("\"10 1\""));
    EXPECT_EQ(r[4][0], u("\"10 2\""));
}

TEST_P(GroupsK4K, AreaKindsGiveBlanksPlanumProfilOrAnUnquotedBlank)
{
    execRaw(u("UPDATE tbFundGrp SET FndFlaeche = 44 WHERE FndGrpID = 82"));
    qint32 asgId = 3;
    QString folder, path = out(u("f.txt")), delimiter = u(";");
    ASSERT_TRUE(mExportDB::FundToListK4K(asgId, folder, path, delimiter));
    const QStringList l = k4kLines(Cp1252::decode(readBytes(path)));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], u("Fund;Befund;Material;Planum;Profil;Beschreibung;Datum;Benutzer"));
    // Kind 3: both cells empty, each shown as an unquoted blank; the filler
    // tabs stay tabs beside the semicolons.
    EXPECT_EQ(l[5], u("\"11\"\t\t;\"5\"\t\t;\"Keramik\"\t\t\t; ; ;\"1\"\t\t\t\t\t\t\t; ;\t\" \""));
}

TEST_P(GroupsK4K, TheFindListMatchesItsGoldenFileAndItsRowsGoToTheClipboard)
{
    qint32 asgId = 3;
    QString folder, path, delimiter = u("\t");
    script({u("file: ") + out(u("funde")), u("msgbox: Nein")});
    ASSERT_TRUE(mExportDB::FundToListK4K(asgId, folder, path, delimiter));
    expectGolden(path, u("funde_k4k_3.txt"));
    const QString text = Cp1252::decode(readBytes(path));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(text.indexOf(u("\r\n")) + 2));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_7")), out(QString()));
    const QString python = outsideChecker(u("python3"));
    if (python.isEmpty())
        return;
    const QString firsts = checkerOutput(
        python, {u("-c"),
                 u("import csv,sys\n"
                   "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                   "    r = list(csv.reader(f, delimiter='\\t'))\n"
                   "print(len(r[0]), ' '.join(str(len(x)) for x in r[1:]), '|'.join(x[0] for x in r[1:]))\n"),
                 path});
    EXPECT_EQ(firsts.trimmed(), u("8 23 23 23 23 23 10|10|10 1|10 2|11"));
}

TEST_P(GroupsK4K, TheMaterialsReadAtOnceEqualTheSingleFindsOwnText)
{
    qint32 asgId = 3;
    QString folder, path = out(u("f.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::FundToListK4K(asgId, folder, path, delimiter));
    const QList<QStringList> r = rows(path);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[3][6], k4kQuoted(mDBHelper::getEFundMaterialText(1, u(","))));
    EXPECT_EQ(r[4][6], k4kQuoted(mDBHelper::getEFundMaterialText(2, u(","))));
    EXPECT_EQ(mDBHelper::getEFundMaterialText(2, u(",")), QString());
}

SEDIMO_DB_BACKENDS(GroupsK4K);

} // namespace
