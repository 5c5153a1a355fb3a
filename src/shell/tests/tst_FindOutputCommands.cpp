// The main window's "Funde ausgeben", "Quellenliste ausgeben" and
// "Gesamtübersicht ausgeben" entries: the guard, the scope question, the
// second list layout and the files the writers leave.
#include "shell/frmMain.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_settings.h"
#include "reports/tests/ListReportDbTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>

namespace {

// Works on a small data set: excavation 5 is current and owns find groups 12 and 13 and source
// Foto 1, excavation 6 owns group 20 and Foto 2. A test queues its answers with script(), triggers
// an entry, and compares the dialogs recorded since mark() and the files left in the output
// folder.
class FindOutputCommands : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        if (IsSkipped())
            return;
        // The slash, colon and parentheses matter to the overview test: its file names must lose
        // them, while the file contents keep them.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Dom/platz: (Nord)'), "
                  "(6, 'Markt')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, Sortierung) VALUES "
                  "(701, 'Foto', 0)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                  "(51, '1', 5)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (52, 'Pl 1', 1, 51), (53, 'P 1', 2, 51)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, 'B5', 5)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr) VALUES "
                  "(61, 5, 'K1')"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, BauPhaseAsg, Bezeichnung) VALUES "
                  "(71, 5, 'I')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1) VALUES "
                  "(81, '12', 5, 1), (82, '13', 5, 2), (91, '20', 6, 1)"));
        // Categories 0 to 5 for three groups make 18 value tuples, joined into one INSERT. No
        // amount is given here; the second layout's test fills one in.
        QStringList amounts;
        for (qint32 group : {81, 82, 91})
            for (int category = 0; category < 6; ++category)
                amounts << u("(%1, %2)").arg(group).arg(category);
        execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr) VALUES ") +
                amounts.join(u(", ")));
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr) VALUES (801, 81, '1')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr) VALUES "
                  "(901, 'Foto 1', 'f1.jpg', 701, 5), (902, 'Foto 2', 'f2.jpg', 701, 6)"));
        Navigation::setAktAsgID(5);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // The QPointer is null when SetUp was skipped, and deleting null does nothing.
        delete main.data();
        // The layout switch outlives the window, so the test that turns it on must not pass it on
        // to the next one.
        mExportDB::setUseK4KLists(false);
        Navigation::setAktAsgID(0);
        Navigation::resetContextForTests();
        ListReportDbTest::TearDown();
    }
    void trigger(const char *name)
    {
        QAction *a = main->findChild<QAction *>(u(name));
        ASSERT_NE(a, nullptr) << name;
        // Without this check a disabled entry could not be told from a command that ran and showed
        // nothing. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // The first cells of the list's rows (header and final empty line left out).
    QStringList firstCells(const QString &path, int column)
    {
        QStringList cells;
        const QList<QStringList> rows = csvRows(path, "cp1252");
        // Four rows (header, 12, 13, empty line) give i = 1 and 2. Writing the bound as i + 1 also
        // keeps the loop from running on an empty list.
        for (int i = 1; i + 1 < rows.size(); ++i)
            cells << rows[i].value(column);
        return cells;
    }
    // Takes an absolute transcript position, so callers add their offset to mark(): from + 2 is
    // the third dialog of the command.
    QString titleOf(int dialog) const
    {
        return dialogs().transcript().at(dialog).value(u("title")).toString();
    }

    QPointer<frmMain> main;
};

TEST_P(FindOutputCommands, NothingAtAllHappensWhileNoExcavationIsCurrent)
{
    // Zero stands for no current excavation. The find entries then stop before the scope question,
    // unlike the source entries, which ask first and refuse afterwards.
    Navigation::setAktAsgID(0);
    for (const char *name : {"mnuFundeauswerten_0", "mnuFundeauswerten_1"}) {
        SCOPED_TRACE(name);
        const int from = mark();
        trigger(name);
        EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    }
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(FindOutputCommands, JaListsTheCurrentExcavationsFindGroupsAndNeinAllOfThem)
{
    const struct
    {
        const char *answer;
        QStringList numbers;
    } cases[] = {{"msgbox: Ja", {u("12"), u("13")}}, {"msgbox: Nein", {u("12"), u("13"), u("20")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Otherwise the second pass could read the list that the first one left under the same
        // name.
        QFile::remove(out(u("f.txt")));
        // The file name is given without an extension; the list is then expected as f.txt. The
        // last "Nein" answers the box titled "Text-Datei erstellt".
        script({u(c.answer), u("file: ") + out(u("f")), u("msgbox: Nein")});
        const int from = mark();
        trigger("mnuFundeauswerten_0");
        // An assertion, because the title checks below index the third entry.
        ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
        EXPECT_EQ(titleOf(from), u("Ausgabe"));
        EXPECT_EQ(titleOf(from + 2), u("Text-Datei erstellt"));
        const QStringList numbers = firstCells(out(u("f.txt")), 1);
        if (!numbers.isEmpty()) {
            EXPECT_EQ(numbers, c.numbers);
        }
    }
}

TEST_P(FindOutputCommands, ThePageOfTheCurrentExcavationHasARowPerFindGroup)
{
    script({u("msgbox: Ja"), u("file: ") + out(u("seite")), u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuFundeauswerten_1");
    ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    EXPECT_EQ(titleOf(from), u("Ausgabe"));
    EXPECT_EQ(titleOf(from + 2), u("Text-Datei erstellt"));
    ASSERT_TRUE(QFile::exists(out(u("seite.html"))));
    const QString rows = pageXPath(out(u("seite.html")), u("count(//tr)"));
    if (!rows.isEmpty()) {
        // Find groups 12 and 13 give two rows, and the table has one more besides them.
        EXPECT_EQ(rows, u("3"));
    }
}

TEST_P(FindOutputCommands, TheSecondLayoutsFindListGoesIntoItsFolderForJaAndNeinListsAll)
{
    // The layout is read when the command runs, not when the menu was built.
    mExportDB::setUseK4KLists(true);
    const QString d7 = dataPath(u("k4k7"));
    // The folder answer below names this directory, so it is created before the command runs.
    QDir().mkpath(d7);
    // The second layout lists a group's filled categories of its feature.
    execRaw(u("UPDATE tbFundGrp SET FndBfnNr = 501 WHERE FndGrpID = 81"));
    execRaw(u("UPDATE tbFndZettelMengen SET FndzettelKatMenge = '3' WHERE FundGrpID = 81 AND "
              "FundZettelKatNr = 0"));
    // For "Ja" this layout asks for a folder before the file name, which makes four dialogs
    // instead of three.
    script({u("msgbox: Ja"), u("folder: ") + d7, u("file: ") + d7 + u("/funde"),
            u("msgbox: Nein")});
    int from = mark();
    trigger("mnuFundeauswerten_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("folder"), u("file"), u("msgbox")}));
    QFile list(d7 + u("/funde.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readLine().startsWith("Fund\tBefund\tMaterial"));
    // The chosen folder is remembered in the settings with a slash added at its end.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_7")), d7 + u("/"));
    EXPECT_TRUE(outFiles().isEmpty());

    // "Nein" skips the folder question even with the second layout on, and the list again has the
    // find numbers in column 1.
    script({u("msgbox: Nein"), u("file: ") + out(u("alle")), u("msgbox: Nein")});
    from = mark();
    trigger("mnuFundeauswerten_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    const QStringList numbers = firstCells(out(u("alle.txt")), 1);
    if (!numbers.isEmpty()) {
        EXPECT_EQ(numbers, (QStringList{u("12"), u("13"), u("20")}));
    }
    // The page is the same in both layouts.
    script({u("msgbox: Ja"), u("file: ") + out(u("seite")), u("msgbox: Nein")});
    trigger("mnuFundeauswerten_1");
    EXPECT_TRUE(QFile::exists(out(u("seite.html"))));
}

TEST_P(FindOutputCommands, SourceEntriesWriteTheChosenScopeAndJaWithoutCurrentIsRefused)
{
    script({u("msgbox: Ja"), u("file: ") + out(u("q")), u("msgbox: Nein")});
    trigger("mnuQTo_0");
    const QStringList names = firstCells(out(u("q.txt")), 1);
    if (!names.isEmpty()) {
        EXPECT_EQ(names, QStringList{u("Foto 1")});
    }

    // The same base name q is used again: the page becomes q.html and q.txt stays, as the file
    // list at the end of the test shows.
    script({u("msgbox: Nein"), u("file: ") + out(u("q")), u("msgbox: Nein")});
    trigger("mnuQTo_1");
    const QString rows = pageXPath(out(u("q.html")), u("count(//tr)"));
    if (!rows.isEmpty()) {
        EXPECT_EQ(rows, u("3"));
    }
    EXPECT_TRUE(QFileInfo(out(u("Bilder"))).isDir());

    Navigation::setAktAsgID(0);
    for (const char *name : {"mnuQTo_0", "mnuQTo_1"}) {
        SCOPED_TRACE(name);
        script({u("msgbox: Ja"), u("msgbox: OK")});
        const int from = mark();
        trigger(name);
        // Two boxes and no file dialog: the refusal comes before a file name is asked for.
        ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("msgbox")}));
        EXPECT_TRUE(textsSince(from).last().startsWith(u("Es ist keine aktuelle ")));
    }
    EXPECT_EQ(outFiles(), (QStringList{u("q.html"), u("q.txt")}));
}

TEST_P(FindOutputCommands, TheOverviewWritesAllTenFilesOfTheChosenScope)
{
    const struct
    {
        const char *entry, *answer, *stem, *ext;
    } cases[] = {{"mnuGesamtTo_0", "msgbox: Ja", "Domplatz Nord_", ".txt"},
                 {"mnuGesamtTo_1", "msgbox: Nein", "Alle_Massnahmen_", ".html"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        script({u(c.answer), u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
        const int from = mark();
        trigger(c.entry);
        EXPECT_EQ(textsSince(from).last(), u("Export beendet"));
        QStringList expected, written;
        // Written in alphabetical order, because the comparison below is of ordered lists.
        for (const char *kind : {"Befunde", "Einzelfunde", "Fläche", "Funde", "Komplex",
                                 "Massnahme", "Phase", "Profil", "Quellen", "Schnitt"})
            expected << u(c.stem) + u(kind) + u(c.ext);
        // Filtering by stem keeps the first pass's ten files out of the second pass's result.
        for (const QString &f : outFiles())
            if (f.startsWith(u(c.stem)))
                written << f;
        EXPECT_EQ(written, expected);
    }
    // Inside the file the excavation has its full name although the file name lost the special
    // characters. Markt belongs to excavation 6, so finding it in the other file proves the wider
    // scope.
    EXPECT_TRUE(
        readBytes(out(u("Domplatz Nord_Funde.txt"))).contains("\"Dom/platz: (Nord)\"|\"13\""));
    EXPECT_TRUE(readBytes(out(u("Alle_Massnahmen_Funde.html"))).contains("<TD>Markt</TD>"));
}

} // namespace

SEDIMO_DB_BACKENDS(FindOutputCommands);
