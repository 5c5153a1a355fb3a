// The main window's text outputs, on both database kinds: the photo log as
// a "|" file, the drawings on the clipboard and, with the second list layout
// on, the diary as its TAB list into the remembered folder.
#include "shell/frmMain.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/Navigation_opener.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_settings.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/GoldenFile.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Triggers the output commands of a real frmMain by action name and checks what they leave: files
// in a folder under the data directory, the clipboard, stored folders and the sequence of dialogs.
// A test queues its answers with script(), notes the transcript's position with mark(), triggers
// the action and looks at the entries recorded since. Excavation 3 is current; excavation 4
// supplies rows that must stay out of its lists and appear when a list covers every excavation.
// The layout switch and the progress hooks are shared state, which TearDown puts back.
class TextOutputCommands : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        m_trash = std::make_unique<OwnTrash>(dataDir());
        QDir(dataDir()).mkpath(u("out"));
        // Excavation 4 has nothing but a name, so lists over every excavation also meet NULL in
        // the other columns.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, AsgAusgraeber, "
                  "AsgKNr) VALUES (3, 'Grabung Süd', 'Köln', '2024/07', 'Rhein-Erft', "
                  "'Dr. Meier', '17'), (4, 'Alpha', NULL, NULL, NULL, NULL, NULL)"));
        Navigation::setAktAsgID(3);
        frmAusgabeStop::install();
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        delete main.data();
        // The switch is not part of the window and would otherwise give the next test the second
        // layout.
        mExportDB::setUseK4KLists(false);
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::resetOpenerForTests();
        Navigation::setAktAsgID(0);
        Navigation::resetContextForTests();
        // Released before the base TearDown, in the reverse of the order in SetUp.
        m_trash.reset();
        FullSchemaDbTest::TearDown();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    void trigger(const char *name)
    {
        QAction *a = main->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->property("missing").toString().isEmpty()) << name;
        a->trigger();
    }
    // Only builds a path. Answers are given without an extension, and the commands add ".txt":
    // "fb" becomes "fb.txt".
    QString out(const QString &name) const { return dataPath(u("out/")) + name; }
    // The written file equals the folder's golden one of that name.
    void expectGolden(const QString &written, const QString &name)
    {
        // Both database kinds are held against the same golden file, so their output has to be
        // identical.
        expectGoldenFile(readBytes(written), testDataPath() + u("/golden/") + name,
                         !isPostgres());
    }
    // What python3 prints for the script over the file; "" without python3.
    QString python(const char *script, const QString &path)
    {
        // An empty result tells the caller to leave its check out, so the tests also run on a
        // machine without python3.
        const QString py = outsideChecker(u("python3"));
        if (py.isEmpty())
            return QString();
        // The path reaches the script as sys.argv[1]; trimming removes the line end that print
        // adds.
        return checkerOutput(py, {u("-c"), u(script), path}).trimmed();
    }
    // Entry 11 is full, with two staff members and a remark of two lines; entry 12 is mostly NULL;
    // entry 21 belongs to excavation 4. Begin and end are times of day on 1899-12-30, the zero day
    // of OLE dates.
    void diaryEntries()
    {
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MaVorname, MANachname) VALUES "
                  "(1, 'Anna', 'Zander'), (2, 'Ben', 'Abel')"));
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                  "TagebuchBeginn, TagebuchEnde, TagebuchWetter, TagebuchArbeiten, "
                  "TagebuchBemerkungen) VALUES "
                  "(11, 3, '2024-05-06 00:00:00', '1899-12-30 08:00:00', "
                  "'1899-12-30 17:00:00', 'sonnig', 'Schnitt 1', 'Zeile 1\nZeile 2'), "
                  "(12, 3, '2024-05-07 00:00:00', NULL, NULL, 'Regen', NULL, NULL), "
                  "(21, 4, '2024-01-02 00:00:00', NULL, NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (11, 1), (11, 2)"));
    }

    QPointer<frmMain> main;
    std::unique_ptr<OwnTrash> m_trash;
};

TEST_P(TextOutputCommands, ThePhotoLogIsABarListOfFiveFieldsNamingTheBar)
{
    // The rows cover what could break a "|" list: a line break in F1, a bar inside the text of F3,
    // NULL in date and remark, and umlauts. Sort1 runs against the IDs for F2 and F1, and X
    // belongs to excavation 4.
    execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchAsg, FotobuchArt, "
              "FotobuchDatum, FotobuchBeschreibung, FotobuchBemerkung, Sort1) VALUES "
              "(1, 'F2', 3, 'Dia', '2024-05-06 00:00:00', 'Mauer über Grube', NULL, 2), "
              "(2, 'F1', 3, 'Digital', '2024-05-07 14:05:00', 'Zeile 1\nZeile 2', 'Süd', 1), "
              "(3, 'F3', 3, 'Digital', NULL, 'Profil A|B', 'Größe', 3), "
              "(4, 'X', 4, 'Dia', NULL, 'fremd', NULL, 1)"));
    script({u("file: ") + out(u("fb")), u("msgbox: Nein")});
    // Position in the transcript before the command; entry from is its first dialog, from + 1 the
    // second.
    const int from = mark();
    trigger("mnuFBAusgabe");
    expectGolden(out(u("fb.txt")), u("fotobuch_3.txt"));
    const auto &t = dialogs().transcript();
    // Stops the test here if a dialog is missing, because at(from + 1) needs the entry.
    ASSERT_EQ(t.size(), from + 2);
    EXPECT_EQ(t.at(from + 1).value(u("title")).toString(), u("Text-Datei erstellt"));
    EXPECT_TRUE(t.at(from + 1)
                    .value(u("text"))
                    .toString()
                    .startsWith(u("Die Datei wurde erstellt. Das Feldtrennzeichen ist der "
                                  "senkrechte Strich | ")));
    // newline='' leaves line ends to the csv reader, which can then keep one inside a quoted
    // field. Empty rows are not counted.
    const QString fields =
        python("import csv,sys\n"
               "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
               "    print(' '.join(str(len(r)) for r in csv.reader(f, delimiter='|') if r))\n",
               out(u("fb.txt")));
    // Four records of five fields: neither the line break in F1 nor the bar in F3 may add a record
    // or a field.
    if (!fields.isEmpty())
        EXPECT_EQ(fields, u("5 5 5 5"));
    // Umlauts as single bytes make the tool say ISO-8859 instead of UTF-8. A bare LF from the text
    // of F1 would make it report mixed line ends, so this also checks that none is left in the
    // file.
    const QString file = outsideChecker(u("file"));
    if (!file.isEmpty())
        EXPECT_TRUE(checkerOutput(file, {u("-b"), out(u("fb.txt"))})
                        .contains(u("ISO-8859 text, with CRLF line terminators")));
}

TEST_P(TextOutputCommands, AnEmptyPhotoLogSaysSoAndAsksForNoFile)
{
    // No file answer is queued, and the single text expected below shows that no file dialog came.
    script({u("msgbox: OK")});
    const int from = mark();
    trigger("mnuFBAusgabe");
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Einträge vorhanden!")});
}

TEST_P(TextOutputCommands, TheDrawingsGoToTheClipboardUnderTheirHeader)
{
    // A known text, so that the check below can tell an untouched clipboard from an emptied one.
    QGuiApplication::clipboard()->setText(u("vorher"));
    script({u("msgbox: OK")});
    int from = mark();
    trigger("mnuPopUpDWGCopyToClipboard");
    EXPECT_EQ(textsSince(from),
              QStringList{u("Es liegen keine CAD-Zeichnungen für diese Massnahme vor.")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("vorher"));

    // Feature 6 has no Sort2; it has to come out as an empty field that keeps the columns in
    // place.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, '5', 3, 5, 'a', 0), (502, '6', 3, 6, NULL, 0), (601, '9', 4, 9, NULL, 0)"));
    // The IDs run against the expected order: drawings 3, 2 and 1 are listed in that sequence.
    // b.dwg belongs to two features and gives two lines, and drawing 4 is left out because its
    // feature is in excavation 4.
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName) VALUES "
              "(1, 502, '/cad', 'b.dwg'), (2, 501, '/cad', 'b.dwg'), (3, 501, '/cad', 'a.dwg'), "
              "(4, 601, '/cad', 'c.dwg')"));
    script({u("msgbox: OK")});
    from = mark();
    trigger("mnuPopUpDWGCopyToClipboard");
    EXPECT_EQ(textsSince(from),
              QStringList{u("Die CAD-Zeichnungen und die enthaltenen Befunde wurden in die "
                            "Zwischenablage kopiert.\r\nSie können die Daten in Excel oder in "
                            "eine beliebige Textverarbeitung kopieren")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u("Pfad\tDWG\tBefundNr\tSortierungZahl1\tSortierungText\tSortierungZahl2\r\n"
                "/cad\ta.dwg\t5\t5\ta\t0\r\n/cad\tb.dwg\t5\t5\ta\t0\r\n"
                "/cad\tb.dwg\t6\t6\t\t0\r\n"));
}

TEST_P(TextOutputCommands, WithTheSecondLayoutTheDiaryGoesIntoItsRememberedFolder)
{
    diaryEntries();
    // Takes the way through the settings file, whereas the other tests set the switch directly.
    Module1::Write_INI(u("UserData"), u("K4K"), u("true"));
    mExportDB::readK4KSetting();
    const QString dir = dataPath(u("out"));
    // Answers in order: only the current excavation, the folder, the file in it, and No to the
    // closing box.
    script({u("msgbox: Ja"), u("folder: ") + dir, u("file: ") + dir + u("/tb"),
            u("msgbox: Nein")});
    int from = mark();
    trigger("mnuTGAusgabe");
    EXPECT_EQ(kindsSince(from),
              (QStringList{u("msgbox"), u("folder"), u("file"), u("msgbox")}));
    expectGolden(out(u("tb.txt")), u("tagebuch_k4k_3.txt"));
    // Reads the settings file without the program's own code. With optionxform set to str the key
    // has to match K4K_0 in upper and lower case.
    const QString stored = python("import configparser,sys\n"
                                  "c = configparser.ConfigParser()\n"
                                  "c.optionxform = str\n"
                                  "c.read(sys.argv[1], encoding='cp1252')\n"
                                  "print(c['Path']['K4K_0'])\n",
                                  dataPath(u("Settings.ini")));
    if (!stored.isEmpty())
        EXPECT_EQ(stored, dir + u("/"));

    // The second run asks for the file in that folder, without the picker.
    script({u("msgbox: Ja"), u("file: ") + dir + u("/tb2"), u("msgbox: Nein")});
    // Marks again, so that the dialogs of the first run are not counted.
    from = mark();
    trigger("mnuTGAusgabe");
    ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    // Entry 1 is the file dialog, whose recorded text is the folder it starts in. The folder
    // carries a slash at the end, which the scripted answer did not have.
    EXPECT_EQ(textsSince(from).at(1), dir + u("/"));
    // A second run over the same data gives the same bytes.
    EXPECT_EQ(readBytes(out(u("tb2.txt"))), readBytes(out(u("tb.txt"))));
}

TEST_P(TextOutputCommands, WithTheSecondLayoutNoListsEveryExcavationFromTheDataFolder)
{
    diaryEntries();
    mExportDB::setUseK4KLists(true);
    // No folder answer is queued, because the list of every excavation asks for none.
    script({u("msgbox: Nein"), u("file: ") + out(u("alle")), u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuTGAusgabe");
    ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    EXPECT_EQ(textsSince(from).at(1), dataDir() + u("/"));
    // Alpha's entry first, then page 3 of 3 last.
    const QByteArray all = readBytes(out(u("alle.txt")));
    // Entry 21 of excavation 4, with its date written day first.
    EXPECT_TRUE(all.contains("\"\"\t02.01.2024\t")) << all.constData();
    EXPECT_TRUE(all.endsWith("\t3\t3\r\n")) << all.constData();
    // This way neither uses nor stores a folder; a missing key reads as an empty string.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_0")), QString());
}

TEST_P(TextOutputCommands, ACancelledFolderPickerWritesNoDiary)
{
    diaryEntries();
    mExportDB::setUseK4KLists(true);
    // An empty folder stands for a cancelled picker. The sequence checked below ends there, so no
    // file dialog may follow.
    script({u("msgbox: Ja"), u("folder: ")});
    const int from = mark();
    trigger("mnuTGAusgabe");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("folder")}));
    EXPECT_TRUE(QDir(dataPath(u("out"))).entryList(QDir::Files).isEmpty());
}

SEDIMO_DB_BACKENDS(TextOutputCommands);

// ---------------------------------------------------------------- features

class FeatureListsK4K : public TextOutputCommands
{
protected:
    // Adds features to the excavations of the base fixture. Feature 501 has its columns filled and
    // refers to the rows in tbAuswahl and tbUser, 502 is nearly all NULL, and 511 belongs to
    // excavation 4.
    void SetUp() override
    {
        TextOutputCommands::SetUp();
        // The base SetUp returns early on a skip, but that does not end this function.
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (610, 'Grube')"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (41, 'Meier')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnKurzansprache, "
                  "BfnMemo, BfnBearbeiterIn, BfnErstellDatum, LastChange) VALUES "
                  "(501, '12', 3, 1, 610, 'Zeile 1\nZeile 2', 41, '2020-05-01 00:00:00', "
                  "'2020-05-02 14:30:00'), (502, '13', 3, 2, NULL, NULL, NULL, NULL, NULL), "
                  "(511, '1', 4, 1, NULL, NULL, NULL, NULL, NULL)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                  "(31, '1', 3, 1)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 31)"));
        // Set for every test of this class; the TearDown inherited from the base switches it off
        // again.
        mExportDB::setUseK4KLists(true);
    }
    // The entries of the transcript since from whose text holds the part.
    int countSince(int from, const QString &part) const
    {
        int n = 0;
        for (const QString &t : textsSince(from))
            n += t.contains(part) ? 1 : 0;
        return n;
    }
};

TEST_P(FeatureListsK4K, TheSheetAndThenTheListGoIntoTheirOwnFolders)
{
    const QString d1 = dataPath(u("d1")), d2 = dataPath(u("d2"));
    QDir().mkpath(d1);
    QDir().mkpath(d2);
    // Eight answers for eight dialogs: the question and the notice, then folder, file and closing
    // box for the sheet, and the same three for the list.
    script({u("msgbox: Ja"), u("msgbox: OK"), u("folder: ") + d1, u("file: ") + d1 + u("/blatt"),
            u("msgbox: Nein"), u("folder: ") + d2, u("file: ") + d2 + u("/liste"),
            u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuBefundeauswerten_0");
    const auto &t = dialogs().transcript();
    // The checks below address the dialogs by position, so the number has to be right first.
    ASSERT_EQ(t.size(), from + 8);
    EXPECT_EQ(t.at(from + 1).value(u("text")).toString(),
              u("Erst wird die Befundbeschreibung ausgegeben und danach die Befundliste"));
    // Both closing boxes name the tab as separator, but only one speaks of the clipboard. The
    // check on entry from + 7 shows that it is the list's.
    EXPECT_EQ(countSince(from, u("Tabulator")), 2);
    EXPECT_EQ(countSince(from, u("in die Zwischenablage kopiert")), 1);
    EXPECT_TRUE(t.at(from + 7).value(u("text")).toString().contains(u("Zwischenablage")));
    // Entries 2 and 5 are the folder pickers of the sheet and of the list.
    for (int i : {2, 5})
        EXPECT_EQ(t.at(from + i).value(u("title")).toString(), u("Wählen Sie den Ordner"));
    // Each file dialog starts in the folder picked just before it.
    EXPECT_EQ(t.at(from + 3).value(u("text")).toString(), d1 + u("/"));
    EXPECT_EQ(t.at(from + 6).value(u("text")).toString(), d2 + u("/"));
    expectGolden(d1 + u("/blatt.txt"), u("befundblatt_k4k_3.txt"));
    expectGolden(d2 + u("/liste.txt"), u("befunde_k4k_3.txt"));
    // Sheet and list remember their folders under separate keys, so choosing one does not move the
    // other.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_1")), d1 + u("/"));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), d2 + u("/"));
    // What a paste gives is the list's file.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1(), readBytes(d2 + u("/liste.txt")));
}

TEST_P(FeatureListsK4K, AStoredFolderAsksNoPickerAndACancelledOneSkipsOnlyTheSheet)
{
    const QString d1 = dataPath(u("d1"));
    // The folder has to exist: a stored path counts only then, as the second half of this test
    // shows.
    QDir().mkpath(d1);
    Module1::Write_INI(u("Path"), u("K4K_1"), d1 + u("/"));
    // The sheet's folder is stored; the list's picker is cancelled.
    script({u("msgbox: Ja"), u("msgbox: OK"), u("file: ") + d1 + u("/blatt"), u("msgbox: Nein"),
            u("folder: ")});
    int from = mark();
    trigger("mnuBefundeauswerten_0");
    // The sequence ends with the cancelled picker: the list gets no file dialog, while the sheet
    // written before it stays.
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("msgbox"), u("file"), u("msgbox"),
                                             u("folder")}));
    EXPECT_TRUE(QFile::exists(d1 + u("/blatt.txt")));

    // The sheet's picker cancelled: the list is still offered.
    Module1::Write_INI(u("Path"), u("K4K_1"), dataPath(u("weg/")));
    // The stored path now names a folder that was never created, so the sheet's picker opens
    // again. The list's picker opens too, because the cancelled one in the first half stored
    // nothing.
    script({u("msgbox: Ja"), u("msgbox: OK"), u("folder: "), u("folder: ") + d1,
            u("file: ") + d1 + u("/liste"), u("msgbox: Nein")});
    from = mark();
    trigger("mnuBefundeauswerten_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("msgbox"), u("folder"), u("folder"),
                                             u("file"), u("msgbox")}));
    EXPECT_TRUE(QFile::exists(d1 + u("/liste.txt")));
}

TEST_P(FeatureListsK4K, NoWritesTheFirstLayoutsListOfAllExcavations)
{
    // The second layout is switched on, yet No leads to the first one: neither the notice nor a
    // folder picker appears, and the file starts with a header separated by bars.
    script({u("msgbox: Nein"), u("file: ") + out(u("alle")), u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuBefundeauswerten_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    EXPECT_TRUE(readBytes(out(u("alle.txt"))).startsWith("Massnahme|Befund|"));
}

TEST_P(FeatureListsK4K, TheComplexListGoesIntoItsFolderAndOnTheClipboardWithoutItsHeader)
{
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1) "
              "VALUES (61, 3, '12a', 12)"));
    execRaw(u("INSERT INTO tbBfnKomplexZuordnung (BfnID, BfnKomplexID) VALUES (501, 61)"));
    const QString d = dataPath(u("d"));
    QDir().mkpath(d);
    // Unlike the feature command, this one writes a single list, so one folder, one file and one
    // closing box are enough.
    script({u("msgbox: Ja"), u("folder: ") + d, u("file: ") + d + u("/komplexe"),
            u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuBefundKomplexAusgeben_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("folder"), u("file"), u("msgbox")}));
    const QByteArray bytes = readBytes(d + u("/komplexe.txt"));
    // Has to hold before the next check, which cuts the file after its first line.
    ASSERT_TRUE(bytes.startsWith("Komplex\tBefunde\t"));
    // The file keeps its header; the clipboard holds what follows the first CRLF. toLatin1()
    // matches the file's bytes as long as the test data stays within Latin-1, so a euro sign, for
    // instance, would break the comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1(), bytes.mid(bytes.indexOf("\r\n") + 2));
    // The complex list has a key of its own, next to K4K_0 for the diary, K4K_1 for the sheet and
    // K4K_4 for the feature list.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_2")), d + u("/"));
    EXPECT_TRUE(textsSince(from).last().contains(u("in die Zwischenablage kopiert. Das "
                                                   "Feldtrennzeichen ist 'Tabulator'")));
}

TEST_P(FeatureListsK4K, NoWritesTheFirstLayoutsComplexListOfAllExcavations)
{
    // One complex in each excavation, so that the list of every excavation has something from
    // both.
    execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexAsg, BfnKomplexNr, Sort1) "
              "VALUES (61, 3, '12a', 12), (62, 4, '1', 1)"));
    script({u("msgbox: Nein"), u("file: ") + out(u("alle")), u("msgbox: Nein")});
    const int from = mark();
    trigger("mnuBefundKomplexAusgeben_0");
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
    const QByteArray all = readBytes(out(u("alle.txt")));
    EXPECT_FALSE(all.isEmpty());
    // Checks that the file is not the second layout, whose header begins with "Komplex" and a tab;
    // the first layout's own header is not compared here.
    EXPECT_FALSE(all.startsWith("Komplex\t"));
}

// A derived fixture needs its own instantiation. The tests of TextOutputCommands are not run again
// for it, since they are registered under the base's name.
SEDIMO_DB_BACKENDS(FeatureListsK4K);



} // namespace
