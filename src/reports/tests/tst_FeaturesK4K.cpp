// The second layout's frame over the five lists it runs, and its feature
// list and feature description sheet on both database kinds: the files
// against the golden ones, as awk and Python read them, and the clipboard.
#include "reports/K4KListRun.h"
#include "reports/mExportDB_k4k.h"

#include "ListReportDbTest.h"
#include "core/Cp1252.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "testsupport/StopAfterSteps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Each test goes through the public export functions or runK4KList against the rows seeded in
// SetUp. Tests with a dialog queue the answers with script() first; quietList and quietSheet pass
// a path in, so no file is asked for.
class FeaturesK4K : public ListReportDbTest
{
protected:
    // The base SetUp has to come first because it can skip the test. A skip inside it only leaves
    // that function, so without the IsSkipped check the inserts below would still run.
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        if (IsSkipped())
            return;
        // Alpha has the higher AsgID but the earlier name, so an order by id and an order by name
        // give different results. Its other columns are NULL.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, AsgKNr) VALUES "
                  "(3, 'Grabung Süd', 'Köln', '2024/07', 'Rhein-Erft', '17'), "
                  "(4, 'Alpha', NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (41, 'Meier')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(610, 'Grube', 1), (620, 'römisch', 2), (630, 'liegt über', 3), "
                  "(631, 'schneidet', 4), (640, 'Tiefe', 5), (701, 'Foto', 6), "
                  "(702, 'Zeichnung', 7)"));
        // 501 has everything; 502 a short description only, an editor who
        // is no user and no dates; 503 a deleted short description; 511 is
        // Alpha's.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnMemo, "
                  "BfnKurzansprache, BfnDatierung, BfnErstellDatum, LastChange, "
                  "BfnBearbeiterIn) VALUES "
                  "(501, '12', 3, 1, 'Zeile 1\nZeile 2', 610, 620, '2020-05-01 10:15:00', "
                  "'2020-05-02 14:30:00', 41), "
                  "(502, '12a', 3, 2, NULL, 610, NULL, NULL, NULL, 99), "
                  "(503, '13', 3, 3, 'kurz', 999, NULL, '2020-06-01 00:00:00', "
                  "'2020-06-01 00:00:00', NULL), "
                  "(511, '1', 4, 1, NULL, NULL, NULL, NULL, NULL, 41)"));
        // 501 relates to 503 twice under different words and to two features under 630. That makes
        // the sheet group by relation, giving "Liegt über: 12a, 13" and then "Schneidet: 13".
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID) "
                  "VALUES (1, 501, 502, 630), (2, 501, 503, 630), (3, 501, 503, 631)"));
        // One height has a fraction and one is whole: the sheet must show 1.5 as "1,50" and 2 as
        // "2,00".
        execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, Hoehe) VALUES "
                  "(1, 501, 640, 1.5), (2, 502, 640, 2)"));
        // The complex number has a letter on purpose. The feature list is expected to show "12"
        // for it, the description sheet the full "12a".
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1) "
                  "VALUES (61, 3, '12a', 12)"));
        execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (501, 61)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndBfnNr, Sort1) VALUES "
                  "(81, '7', 501, 1)"));
        // Trench 1 holds area 2 and profile P1, trench 3 area 8, trench 4 no
        // area of the feature; area 9 lies in a trench the feature is not in.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(31, '1', 3, 1), (33, '3', 3, 3), (34, '4', 3, 4), (39, '9', 3, 9)"));
        // The trenches are assigned in the order 3, 1, 4, while the list must give 1, 3, 4, so
        // insertion order cannot pass for sorting.
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 33), "
                  "(501, 31), (501, 34)"));
        // FlaecheArt decides the column: 1 lands under Planum, 2 under Profil. Area 45 is in
        // trench 4 but is never assigned to 501, which leaves that trench a row without an area.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1) VALUES (41, '2', 31, 1, 1), (42, 'P1', 31, 2, 1), (43, '8', 33, 1, 1), "
                  "(44, '9', 39, 1, 1), (45, '5', 34, 1, 1)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 42), "
                  "(501, 41), (501, 43), (501, 44)"));
        // 502's first photo is designated "-".
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, Sort1) VALUES "
                  "(91, 'F \"1\"', 'a.jpg', 701, 1), (92, 'Z \"2\"', 'b.tif', 702, 1), "
                  "(93, '-', 'c.jpg', 701, 1), (94, 'F4', 'd.jpg', 701, 2)"));
        // 501 gets one photo and one drawing whose names contain quotes, to check that these are
        // doubled. 502 gets "-" before "F4" by Sort1, so the valid second photo must be left out
        // as well.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (1, 91, 501, 391), (2, 92, 501, 391), "
                  "(3, 93, 502, 391), (4, 94, 502, 391)"));
    }
    // Returns records rather than physical lines: the sheet tests rely on a quoted cell with CR LF
    // inside staying within one entry.
    QStringList lines(const QString &path) const
    {
        return k4kLines(Cp1252::decode(readBytes(path)));
    }
    // The export takes folder, path and delimiter as variables it may change, so they are locals
    // here and changes to them are dropped. Tests that check those changes call mExportDB
    // directly.
    bool quietList(qint32 asgId, const QString &name)
    {
        QString folder, path = out(name), delimiter = u("\t");
        return mExportDB::BfnToListK4K(asgId, folder, path, delimiter);
    }
    bool quietSheet(qint32 asgId, const QString &name)
    {
        QString sql, folder, path = out(name), delimiter = u("\t");
        return mExportDB::BfnDescToListK4K(asgId, sql, folder, path, delimiter);
    }
    // What python3 prints for the script over the file; "" without python3.
    QString python(const char *script, const QString &path)
    {
        // Callers must treat an empty result as "not checked" and skip their comparison, or the
        // test would fail on a machine without python3.
        const QString py = outsideChecker(u("python3"));
        if (py.isEmpty())
            return QString();
        // With -c the script sees the path as sys.argv[1]. Trimming removes the newline that print
        // adds, so the result can be compared with a plain string.
        return checkerOutput(py, {u("-c"), u(script), path}).trimmed();
    }
};

// ------------------------------------------------------------------ frame

TEST_P(FeaturesK4K, TheFrameRunsEachListAsItsKindSays)
{
    // The expected texts stop before the end of the message and are compared with startsWith. They
    // differ in whether the clipboard is mentioned, which must agree with the clipboard column
    // below.
    const QString copied = u("Die Datei wurde erstellt und in die Zwischenablage kopiert. Das "
                             "Feldtrennzeichen ist ';' und Text");
    const QString plain = u("Die Datei wurde erstellt. Das Feldtrennzeichen ist ';' und Text");
    const struct
    {
        // Selects the list through K4KList::ofKind and is also the number in the INI key, so kind
        // 4 remembers its folder under K4K_4.
        qint32 kind;
        const char *header;    // the file's first line, or "" without one
        const char *clipboard; // "" when none
        bool remembers;        // without a start folder
        QString question;
    } cases[] = {
        // The diary by a stand-in: its header by tabs, no empty-value text.
        {0, "A\tB\r\n", "", false, plain},
        {1, "A;B\r\n", "", true, plain},
        {2, "A;B\r\n", "\"Alpha\"\t;-|\r\n\"Grabung Süd\"\t;-|\r\n", true, copied},
        {4, "", "\"Alpha\"\t;-|\r\n\"Grabung Süd\"\t;-|\r\n", true, copied},
        {7, "A;B\r\n", "\"Alpha\"\t;-|\r\n\"Grabung Süd\"\t;-|\r\n", true, copied},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        K4KList list = K4KList::ofKind(c.kind);
        // Two short titles replace the list's own, so one two-cell row per excavation is enough to
        // check any kind.
        list.titles = QStringList{u("A"), u("B")};
        // Taken from the list itself because it differs by kind. The "-|" in the clipboard column
        // above is a placeholder that is replaced by this text.
        const QString empty = list.emptyText;
        // A known text is put there before each kind; finding it unchanged afterwards proves that
        // the run did not touch the clipboard.
        QGuiApplication::clipboard()->setText(u("vorher"));
        // The remembered folder is cleared first, otherwise a value from an earlier run could pass
        // for one stored by this one.
        Module1::Write_INI(u("Path"), u("K4K_") + QString::number(c.kind), QString());
        QString folder, path, delimiter = u(";");
        // The answers are used in the order the dialogs appear: first the file name, then "Nein"
        // to the closing question. The name has no extension, and the path must come back as
        // x.txt.
        script({u("file: ") + out(u("x")), u("msgbox: Nein")});
        ASSERT_TRUE(runK4KList(
            list, u("SELECT AsgID, AsgTxt FROM tbAusgrab ORDER BY AsgTxt"), folder, path,
            delimiter, [](Recordset &) {},
            [](const Recordset &q, qint32, K4KRows &rows) {
                // A filler tab after the text, an empty cell, a marker-like text.
                rows << QStringList{k4kQuoted(q.field(1).toString()) + u("\t"), QString()};
            }));
        EXPECT_EQ(path, out(u("x.txt")));
        // For Alpha the file holds the quoted text, its filler tab, the ";" and then the kind's
        // text for an empty cell. The filler tab must survive although ";" is the delimiter.
        const QString body = u("\"Alpha\"\t;") + empty + u("\r\n\"Grabung Süd\"\t;") + empty +
                             u("\r\n");
        EXPECT_EQ(Cp1252::decode(readBytes(path)), u(c.header) + body);
        // Kinds 2 and 7 write a header to the file but expect none on the clipboard, so the two
        // cannot simply be compared with each other here.
        const QString expectedClip = QString::fromUtf8(c.clipboard).replace(u("-|"), empty);
        // An empty expectation starts with the terminating zero, so the condition is false and the
        // earlier "vorher" must still be there.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  *c.clipboard ? expectedClip : u("vorher"));
        EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_") + QString::number(c.kind)),
                  c.remembers ? out(QString()) : QString());
        EXPECT_TRUE(lastDialogText().startsWith(c.question)) << lastDialogText().toStdString();
    }
}

TEST_P(FeaturesK4K, ATabIsNamedTabulatorAndAQuietRunLeavesClipboardAndFolderAlone)
{
    QGuiApplication::clipboard()->setText(u("vorher"));
    qint32 asgId = 3;
    QString folder = out(QString()), path = out(u("leise.txt")), delimiter = u("\t");
    // Marks the place in the dialog record, so that the check below sees only dialogs opened by
    // this run.
    const int from = mark();
    EXPECT_TRUE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    EXPECT_TRUE(kindsSince(from).isEmpty());
    EXPECT_EQ(delimiter, u("\t"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("vorher"));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), QString());

    // Clearing the path turns the same call into one that asks for a file. Only this run may
    // change the delimiter from the tab character to the word "Tabulator".
    path.clear();
    // An extension in capitals counts as present: the path must stay LISTE.TXT and not become
    // LISTE.TXT.txt.
    script({u("file: ") + out(u("LISTE.TXT")), u("msgbox: Nein")});
    EXPECT_TRUE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    EXPECT_EQ(path, out(u("LISTE.TXT")));
    EXPECT_EQ(delimiter, u("Tabulator"));
    EXPECT_TRUE(lastDialogText().contains(u("ist 'Tabulator' und")));
}

TEST_P(FeaturesK4K, ACancelStoresNothingAndAnEmptyResultWritesNothing)
{
    writeBytes(out(u("liste.txt")), "alt");
    qint32 asgId = 3;
    QString folder, path, delimiter = u("\t");
    // An empty file answer stands for cancelling the dialog. The export then returns false before
    // it stores a folder or moves a file to the trash.
    script({u("file: ")});
    EXPECT_FALSE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), QString());
    EXPECT_TRUE(trashed().isEmpty());
    asgId = 77;
    // No excavation 77 exists. Only a message box is scripted, so the check for data has to come
    // before any file dialog.
    script({u("msgbox: OK")});
    EXPECT_FALSE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    EXPECT_EQ(lastDialogText(), u("Keine Daten vorhanden!"));
    EXPECT_EQ(readBytes(out(u("liste.txt"))), QByteArray("alt"));
}

TEST_P(FeaturesK4K, AStopAfterTheThirdOfTenFeaturesWritesTheirRowsAndStillCopiesAndAsks)
{
    // Adds 601 to 607 with Sort1 11 to 17, behind the three seeded features. The third feature
    // therefore remains 503, number "13", with seven more after it.
    for (int i = 1; i <= 7; ++i)
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (%1, 'N%1', 3, "
                  "%2)")
                    .arg(600 + i)
                    .arg(10 + i));
    // Must outlive the export, which reports its progress to the installed service, and must be
    // installed before the run starts.
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 3;
    qint32 asgId = 3;
    QString folder, path, delimiter = u("\t");
    script({u("file: ") + out(u("stop")), u("msgbox: Nein")});
    EXPECT_TRUE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    const QStringList l = lines(path);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.last().startsWith(u("\"13\"")));
    // The clipboard has to hold the same shortened list as the file, not the complete one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Cp1252::decode(readBytes(path)));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Text-Datei erstellt"));
}

// ----------------------------------------------------------- feature list

TEST_P(FeaturesK4K, TheFeatureListMatchesTheGoldenFileAndTheClipboard)
{
    qint32 asgId = 3;
    QString folder = out(QString()), path, delimiter = u("\t");
    script({u("file: ") + out(u("liste")), u("msgbox: Nein")});
    ASSERT_TRUE(mExportDB::BfnToListK4K(asgId, folder, path, delimiter));
    expectGolden(path, u("befunde_k4k_3.txt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Cp1252::decode(readBytes(path)));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), out(QString()));
    const QString awk = outsideChecker(u("awk"));
    if (!awk.isEmpty()) {
        // awk counts fields per physical line, while lines() counts records. Both agree only if no
        // cell of this list contains a line break and each row has 17 fields.
        const QStringList counts =
            checkerOutput(awk, {u("-F\t"), u("{print NF}"), path}).split(u("\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(counts, QStringList(lines(path).size(), u("17")));
    }
}

TEST_P(FeaturesK4K, EachFeatureGivesItsRowKindsInOrder)
{
    ASSERT_TRUE(quietList(3, u("l.txt")));
    QList<QStringList> rows;
    for (const QString &line : lines(out(u("l.txt"))))
        rows << line.split(u("\t"));
    // Stops the test before the fixed indexes up to r[16] below could reach past a short row.
    for (const QStringList &r : rows)
        ASSERT_EQ(r.size(), 17);
    // A blank text cell is a quoted space, while a blank date is a space without quotes.
    const QString b = u("\" \"");
    // Befund, Komplex, Schnitt, Planum, Profil, Fund, Zeichnung, Foto, Beschreibung, Datum.
    const auto cells = [](const QStringList &r) {
        return QStringList{r[0], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[11], r[16]};
    };
    // 501 gives nine rows: its description, four for trenches and areas, then complex, find, photo
    // and drawing. 502 and 503 give one each, eleven in all. The date is LastChange, not the
    // creation date, and stands only on a feature's first row.
    const QList<QStringList> expected = {
        {u("\"12\""), b, b, b, b, b, b, b, u("\"Grube, römisch\""), u("02.05.2020")},
        {u("\"12\""), b, u("\"1\""), u("\"2\""), b, b, b, b, b, u(" ")},
        {u("\"12\""), b, u("\"1\""), b, u("\"P1\""), b, b, b, b, u(" ")},
        {u("\"12\""), b, u("\"3\""), u("\"8\""), b, b, b, b, b, u(" ")},
        {u("\"12\""), b, u("\"4\""), b, b, b, b, b, b, u(" ")},
        {u("\"12\""), u("\"12\""), b, b, b, b, b, b, b, u(" ")},
        {u("\"12\""), b, b, b, b, u("\"7\""), b, b, b, u(" ")},
        {u("\"12\""), b, b, b, b, b, b, u("\"F \"\"1\"\"\""), b, u(" ")},
        {u("\"12\""), b, b, b, b, b, u("\"Z \"\"2\"\"\""), b, b, u(" ")},
        // A short description alone; no photo rows after a first photo "-".
        {u("\"12a\""), b, b, b, b, b, b, b, u("\"Grube\""), u(" ")},
        // A deleted short description and no dating: still listed.
        {u("\"13\""), b, b, b, b, b, b, b, b, u("01.06.2020")},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(cells(rows[i]), expected[i]) << i;
    // The filler fields are empty.
    for (const QStringList &r : rows)
        EXPECT_EQ((QStringList{r[1], r[2], r[10], r[12], r[13], r[14], r[15]}),
                  QStringList(7, QString()));
}

// "Ausgabe stoppen" while the first feature is written: all its rows are written (its
// trenches, complex, finds and sources), then the list ends before the next feature.
TEST_P(FeaturesK4K, AStopWhileAFeatureIsWrittenEndsTheListAfterItsLastRow)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 1;
    ASSERT_TRUE(quietList(3, u("stop.txt")));
    const QStringList stopped = lines(out(u("stop.txt")));
    // Nine is the full number of rows 501 gives in an unstopped run, so the stop must not cut the
    // feature short.
    ASSERT_EQ(stopped.size(), 9);
    for (const QString &line : stopped)
        EXPECT_TRUE(line.startsWith(u("\"12\"\t"))) << line.toStdString();
    EXPECT_TRUE(stopped.last().contains(u("Z \"\"2\"\""))) << "its last source row";
}

TEST_P(FeaturesK4K, AllExcavationsComeByExcavationName)
{
    // Excavation 0 selects all of them. Alpha's only feature "1" comes first despite its higher
    // AsgID, and "13" of Grabung Süd comes last.
    ASSERT_TRUE(quietList(0, u("alle.txt")));
    const QStringList l = lines(out(u("alle.txt")));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.first().startsWith(u("\"1\"\t")));
    EXPECT_TRUE(l.last().startsWith(u("\"13\"\t")));
}

// ------------------------------------------------------ description sheet

TEST_P(FeaturesK4K, TheSheetMatchesTheGoldenFileAndPythonReadsOneRecordPerFeature)
{
    qint32 asgId = 3;
    QString sql, folder = out(QString()), path, delimiter = u("\t");
    QGuiApplication::clipboard()->setText(u("vorher"));
    script({u("file: ") + out(u("blatt")), u("msgbox: Nein")});
    ASSERT_TRUE(mExportDB::BfnDescToListK4K(asgId, sql, folder, path, delimiter));
    // The sheet export hands back the statement it used through its sql argument.
    EXPECT_EQ(sql, mExportDB::bfnDescK4KSql(3));
    expectGolden(path, u("befundblatt_k4k_3.txt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("vorher"));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_1")), out(QString()));
    EXPECT_TRUE(lastDialogText().startsWith(u("Die Datei wurde erstellt. Das Feldtrennzeichen "
                                              "ist 'Tabulator'")));
    // The csv reader treats line breaks inside quotes as part of a cell, and newline='' keeps
    // Python from translating them first. Four records are expected: the header and three
    // features, with 17 cells each.
    const QString shape =
        python("import csv,sys\n"
               "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
               "    print(' '.join(str(len(r)) for r in csv.reader(f, delimiter='\\t')))\n",
               path);
    if (!shape.isEmpty())
        EXPECT_EQ(shape, u("17 17 17 17"));
}

TEST_P(FeaturesK4K, SheetCellsFollowTheFeaturesTexts)
{
    ASSERT_TRUE(quietSheet(3, u("b.txt")));
    const QStringList l = lines(out(u("b.txt")));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].split(u("\t")),
              (QStringList{u("Gemarkung"), u("FstNr."), u("Landkreis"), u("Laufende Nr."),
                           u("BfNr."), u("Bearbeiter"), u("Datum"), u("Lage"), u("Ansprache"),
                           u("Beschreibung"), u("Funde/Proben"), u("Zeichenbl. Nr."),
                           u("DigFoto"), u("Stratigrafie"), u("Befundkomplex"), u("Seite"),
                           u("Anzahl")}));
    const QStringList first = l[1].split(u("\t"));
    ASSERT_EQ(first.size(), 17);
    // The sheet's date is the creation date with its time, whereas the feature list shows the last
    // change without one.
    EXPECT_EQ(first.mid(0, 7), (QStringList{u("\"Köln\""), u("\"2024/07\""), u("\"Rhein-Erft\""),
                                            u("\"17\""), u("\"12\""), u("\"Meier\""),
                                            u("01.05.2020 10:15:00")}));
    // The numbered specifications come before the description, and the single \n stored in BfnMemo
    // must arrive as CR LF.
    EXPECT_EQ(first[9], u("\"1. Tiefe: 1,50 z\r\nZeile 1\r\nZeile 2\""));
    EXPECT_EQ(first[10], u("\"7\""));
    EXPECT_EQ(first[11], u("\"siehe Zeichenblattliste\""));
    EXPECT_EQ(first[12], u("\"siehe Fotoliste\""));
    EXPECT_EQ(first[13], u("\"Liegt über: 12a, 13\r\nSchneidet: 13\r\n\""));
    EXPECT_EQ(first[14], u("\"Gehört zu Komplex:\r\n12a\""));
    // An editor who is no user, no creation date, specifications without a
    // description, no complex.
    const QStringList second = l[2].split(u("\t"));
    ASSERT_EQ(second.size(), 17);
    // User 99 does not exist, which gives an empty quoted cell; the missing creation date gives a
    // bare "-".
    EXPECT_EQ(second[5], u("\"\""));
    EXPECT_EQ(second[6], u("-"));
    // The specification keeps its CR LF even though no description follows it.
    EXPECT_EQ(second[9], u("\"1. Tiefe: 2,00 z\r\n\""));
    EXPECT_EQ(second[14], u("\"\""));
    // Seite n of the rows written.
    QStringList pages;
    // Skips the header, then joins the last two columns, so the first feature reads "1/3".
    for (const QString &line : l.mid(1)) {
        const QStringList cells = line.split(u("\t"));
        pages << cells[15] + u("/") + cells[16];
    }
    EXPECT_EQ(pages, (QStringList{u("1/3"), u("2/3"), u("3/3")}));
}

TEST_P(FeaturesK4K, AStoppedSheetCountsTheRowsItWrote)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    progress.stopAtValue = 2;
    ASSERT_TRUE(quietSheet(3, u("b.txt")));
    const QStringList l = lines(out(u("b.txt")));
    // The header plus two of the three features. Both end in a total of rows written, so the last
    // row must read 2 of 2 and not 2 of 3.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[2].endsWith(u("\t2\t2")));
}

// Parameterised tests run only once they are instantiated; this does it for the database backends,
// and it has to name the fixture used in the tests above.
SEDIMO_DB_BACKENDS(FeaturesK4K);

} // namespace
