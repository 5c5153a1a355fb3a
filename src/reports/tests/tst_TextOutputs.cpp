// A recordset as a text file and as clipboard text, and the switch and
// output folders of the second list layout.
#include "reports/mExportDB_settings.h"
#include "reports/mExportDB_text.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/TextLiterals.h"
#include "core/FieldValue.h"
#include "core/db/Recordset.h"
#include "core/ErrPtnr.h"
#include "core_ui/OutputRun.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/OwnTrash.h"
#include "testsupport/TestRows.h"
#include "testsupport/TestFixtures.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Column = RowsColumn;

// The rows live in memory without a database, so these tests run once and not for each database
// kind.
Recordset rowsOf(const QList<Column> &columns, const QList<QVariantList> &rows)
{
    return disconnectedRows(columns, rows);
}

// A test whose trash, home and main window are its own.
class TextOutput : public SedimoTest
{
protected:
    // The base comes first because the trash and the output folder lie in its data folder.
    void SetUp() override
    {
        SedimoTest::SetUp();
        frmAusgabeStop::install();
        m_trash = std::make_unique<OwnTrash>(dataDir());
        QDir(dataDir()).mkpath(u("out"));
        m_main = std::make_unique<QWidget>();
        Module1::setMainWindow(m_main.get());
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        // The pointer in Module1 is cleared before the widget is destroyed, so that it can't point
        // to a dead window. The stop flag above is shared in the same way and would otherwise
        // reach the next test.
        Module1::setMainWindow(nullptr);
        m_main.reset();
        m_trash.reset();
        SedimoTest::TearDown();
    }
    // The folder out is made in SetUp, so a test can write to the answered path at once.
    QString out(const QString &name) const { return dataPath(u("out/")) + name; }
    QList<QByteArray> trashed() const { return m_trash->contents(); }

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<OwnTrash> m_trash;
};

// ------------------------------------------------------------- text file

TEST_F(TextOutput, FileBytesFollowTheValuesAndTheDelimiter)
{
    // The same day appears with 12:30 and with midnight: a time of 0:00 is left out of the file
    // and only the date remains.
    const QDateTime noon(QDate(2024, 3, 5), QTime(12, 30));
    const struct
    {
        const char *name;
        // The column type decides the written form: a double of 2.5 becomes 2,5, with a decimal
        // comma.
        QList<Column> columns;
        QList<QVariantList> rows;
        // Only a value that holds this delimiter is quoted, and only then are its quotation marks
        // doubled: a|b "c" becomes "a|b ""c""". The value x "y" holds no bar and stays as it is.
        QString delimiter;
        // The file is compared byte by byte, since the encoding is part of the result. It consists
        // of the header, a line for each row and one empty line at the end, all closed by CR LF.
        QByteArray bytes;
    } cases[] = {
        {"one column one row", {{"N", QMetaType::QString}}, {{u("v")}}, u("|"), "N\r\nv\r\n\r\n"},
        {"Null gives an empty field",
         {{"A", QMetaType::QString}, {"B", QMetaType::QString}, {"C", QMetaType::QString}},
         {{u("a"), QVariant(), u("c")}},
         u("|"),
         "A|B|C\r\na||c\r\n\r\n"},
        {"each break form is one [CRLF]",
         {{"T", QMetaType::QString}},
         {{u("a\r\nb\nc\rd")}},
         u("|"),
         "T\r\na [CRLF] b [CRLF] c [CRLF] d\r\n\r\n"},
        {"a number sign stays", {{"T", QMetaType::QString}}, {{u("#12 #")}}, u("|"),
         "T\r\n#12 #\r\n\r\n"},
        {"a value holding the delimiter is quoted, its neighbours are not",
         {{"A", QMetaType::QString}, {"B", QMetaType::QString}, {"C", QMetaType::QString}},
         {{u("x \"y\""), u("a|b \"c\""), u("z")}},
         u("|"),
         "A|B|C\r\nx \"y\"|\"a|b \"\"c\"\"\"|z\r\n\r\n"},
        {"another delimiter quotes its own",
         {{"A", QMetaType::QString}, {"B", QMetaType::QString}},
         {{u("a;b"), u("c|d")}},
         u(";"),
         "A;B\r\n\"a;b\";c|d\r\n\r\n"},
        {"numbers and moments in their general forms",
         {{"I", QMetaType::Int}, {"D", QMetaType::Double}, {"M", QMetaType::QDateTime}},
         {{7, 2.5, noon}, {-1, 0.1, QDateTime(QDate(2024, 3, 5), QTime(0, 0))}},
         u("|"),
         "I|D|M\r\n7|2,5|05.03.2024 12:30:00\r\n-1|0,1|05.03.2024\r\n\r\n"},
        {"umlauts in Windows-1252", {{"Ort", QMetaType::QString}}, {{u("Köln")}}, u("|"),
         "Ort\r\nK\xF6ln\r\n\r\n"},
        {"a character Windows-1252 lacks makes the file UTF-8",
         {{"T", QMetaType::QString}},
         {{u("Ω")}},
         u("|"),
         "\xEF\xBB\xBFT\r\n\xCE\xA9\r\n\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset rs = rowsOf(c.columns, c.rows);
        // Every case writes to the same name, so from the second one on an existing file is
        // replaced as well.
        const QString path = out(u("t.txt"));
        EXPECT_TRUE(mExportDB::ExportRsToTxt(rs, path, false, c.delimiter));
        EXPECT_EQ(readBytes(path), c.bytes);
        EXPECT_TRUE(rs.isEOF()); // left after its last row
    }
}

TEST_F(TextOutput, NoRowsSaysSoEvenWithoutTheMessageAndWritesNothing)
{
    // The flag that asks for the closing message has no say over this one: the notice about
    // missing rows comes with false too.
    for (const bool message : {false, true}) {
        SCOPED_TRACE(message);
        Recordset rs = rowsOf({{"A", QMetaType::QString}}, {});
        script({u("msgbox: OK")});
        const int from = mark();
        EXPECT_FALSE(mExportDB::ExportRsToTxt(rs, out(u("leer")), message, u("|")));
        EXPECT_EQ(textsSince(from), QStringList{u("Keine Datensätze vorhanden")});
        // The name was given without an extension, so a file made by mistake would be leer.txt.
        EXPECT_FALSE(QFileInfo::exists(out(u("leer.txt"))));
    }
}

// The ending is compared without regard to case, so liste.TXT is kept. Another extension does not
// count as one: liste.csv becomes liste.csv.txt.
TEST_F(TextOutput, TheExtensionIsAddedUnlessTheNameEndsInItForDialogAndCallerNames)
{
    const struct
    {
        const char *given;
        const char *written;
    } cases[] = {{"liste", "liste.txt"}, {"liste.TXT", "liste.TXT"}, {"liste.csv", "liste.csv.txt"}};
    for (const bool dialog : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.given) + (dialog ? " (dialog)" : " (caller)"));
            // The folder is emptied for each round, because the check below expects exactly one
            // file in it.
            QDir(dataPath(u("out"))).removeRecursively();
            QDir(dataDir()).mkpath(u("out"));
            Recordset rs = rowsOf({{"A", QMetaType::QString}}, {{u("x")}});
            if (dialog)
                script({u("file: ") + out(u(c.given))});
            // An empty path makes the export ask for the file; a given one is used without a
            // dialog.
            EXPECT_TRUE(mExportDB::ExportRsToTxt(rs, dialog ? QString() : out(u(c.given)), false,
                                                 u("|")));
            EXPECT_EQ(QDir(dataPath(u("out"))).entryList(QDir::Files), QStringList{u(c.written)});
        }
    }
}

TEST_F(TextOutput, TheDialogStartsInTheDataFolderAndACancelWritesNothing)
{
    Recordset rs = rowsOf({{"A", QMetaType::QString}}, {{u("x")}});
    // Nothing behind the colon stands for a cancelled dialog.
    script({u("file: ")});
    const int from = mark();
    EXPECT_FALSE(mExportDB::ExportRsToTxt(rs, QString(), true, u("|")));
    // This has to end the test on a mismatch, because taking the first of an empty list below
    // would be undefined.
    ASSERT_EQ(kindsSince(from), QStringList{u("file")});
    EXPECT_EQ(textsSince(from).first(), dataDir() + u("/"));
    EXPECT_TRUE(QDir(dataPath(u("out"))).entryList(QDir::Files).isEmpty());
}

TEST_F(TextOutput, AnOldFileGoesToTheTrashOnlyWhenTheNewOneIsWritten)
{
    // The old file has the name with its extension while the call gives only alt. The extension
    // must therefore be added before the export looks for a file to replace.
    writeBytes(out(u("alt.txt")), "alt");
    Recordset rs = rowsOf({{"A", QMetaType::QString}}, {{u("neu")}});
    EXPECT_TRUE(mExportDB::ExportRsToTxt(rs, out(u("alt")), false, u("|")));
    EXPECT_EQ(readBytes(out(u("alt.txt"))), QByteArray("A\r\nneu\r\n\r\n"));
    // The old content is found in the trash, so replacing a file neither overwrites nor deletes it
    // for good.
    EXPECT_EQ(trashed(), QList<QByteArray>{QByteArray("alt")});
}

TEST_F(TextOutput, TheClosingQuestionNamesTheBarWhateverTheDelimiterAndNoStillCounts)
{
    Recordset rs = rowsOf({{"A", QMetaType::QString}}, {{u("x")}});
    // Two answers are queued in the order of the dialogs, first the file name and then the
    // question whether to open the file. Declining to open it doesn't alter the result, since the
    // file is already written.
    script({u("file: ") + out(u("fb")), u("msgbox: Nein")});
    const int from = mark();
    EXPECT_TRUE(mExportDB::ExportRsToTxt(rs, QString(), true, u(";")));
    const auto &t = dialogs().transcript();
    // The exact count also rules out a further message; the entries after the mark are read by
    // index.
    ASSERT_EQ(t.size(), from + 2);
    EXPECT_EQ(t.at(from + 1).value(u("title")).toString(), u("Text-Datei erstellt"));
    EXPECT_EQ(t.at(from + 1).value(u("icon")).toString(), u("warning"));
    EXPECT_EQ(t.at(from + 1).value(u("text")).toString(),
              u("Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte Strich | "
                "\r\nMöchten Sie sich die Datei anzeigen lassen?"));
    EXPECT_EQ(readBytes(out(u("fb.txt"))), QByteArray("A\r\nx\r\n\r\n"));
}

TEST_F(TextOutput, AnotherRunningOutputRefusesTheFile)
{
    Recordset rs = rowsOf({{"A", QMetaType::QString}}, {{u("x")}});
    // Locals are destroyed in reverse order, so the run below ends before the scope it was started
    // with.
    ErrPtnr::Scope scope(u("Test"), u("Sub AnotherOutput()"));
    // The run has to stay held until the export has been tried, because it is what makes the
    // export refuse.
    const std::unique_ptr<OutputRun> other =
        OutputRun::start(scope, OutputRun::TopLevel, m_main.get());
    ASSERT_NE(other, nullptr);
    script({u("msgbox: OK")});
    const int from = mark();
    EXPECT_FALSE(mExportDB::ExportRsToTxt(rs, out(u("x")), false, u("|")));
    // A single message box and no file dialog or error: the refusal is an ordinary answer to the
    // user.
    EXPECT_EQ(kindsSince(from), QStringList{u("msgbox")});
    EXPECT_FALSE(QFileInfo::exists(out(u("x.txt"))));
}

TEST_F(TextOutput, PythonReadsFiveFieldsOnEveryLineOfABarList)
{
    const QString python = outsideChecker(u("python3"));
    // Without Python nothing is compared and the test ends here.
    if (python.isEmpty())
        return;
    // The rows collect what could upset the number of fields: a bar inside a value, a line break,
    // empty fields and quotation marks. The break must not start a new line, or the reader would
    // count one more.
    Recordset rs = rowsOf({{"Bezeichnung", QMetaType::QString},
                           {"Fotoart", QMetaType::QString},
                           {"Datum", QMetaType::QDateTime},
                           {"Beschreibung", QMetaType::QString},
                           {"Bemerkung", QMetaType::QString}},
                          {{u("F1"), u("Dia"), QDateTime(QDate(2024, 1, 2), QTime()), u("a|b"),
                            u("Zeile 1\nZeile 2")},
                           {u("F2"), QVariant(), QVariant(), u("Süd"), u("\"x\"")}});
    ASSERT_TRUE(mExportDB::ExportRsToTxt(rs, out(u("fb")), false, u("|")));
    const QString counts = checkerOutput(
        python, {u("-c"),
                 u("import csv,sys\n"
                   "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                   "    print(' '.join(str(len(r)) for r in csv.reader(f, delimiter='|') if r))\n"),
                 out(u("fb.txt"))});
    // The three counts are the header and the two rows. The script passes over the empty line at
    // the end of the file, which would otherwise count as 0.
    EXPECT_EQ(counts.trimmed(), u("5 5 5"));
}

// The list of rows an import refused is written whole in one code: Windows-1252
// while every character fits, else UTF-8 behind its byte-order mark, which is
// how an editor tells the two apart and how the list is read back.
TEST_F(TextOutput, TheRefusedRowsListIsWindows1252OrWholeUtf8BehindItsByteOrderMark)
{
    // The letter ö is one byte in the first case and two in the second, although only the Ω needs
    // UTF-8: a single such character changes the code for the whole text.
    const struct
    {
        const char *name;
        QString lines;
        QByteArray bytes;
    } cases[] = {
        {"Windows-1252", u("A|B\r\nKöln|Maß\r\n"), "A|B\r\nK\xF6ln|Ma\xDF\r\n"},
        {"a character beyond Windows-1252", u("A|B\r\nKöln|Ω\r\n"),
         "\xEF\xBB\xBF" "A|B\r\nK\xC3\xB6ln|\xCE\xA9\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = out(u("abgelehnt.txt"));
        // A file already stands there, so the call has to replace its content and not append to
        // it.
        writeBytes(path, "alt");
        mExportDB::replaceTextFile(path, c.lines);
        EXPECT_EQ(readBytes(path), c.bytes);
        // Reading back must give the same text in both codes, which also means that the byte-order
        // mark is not handed on as a character.
        EXPECT_EQ(mExportDB::textFileText(readBytes(path)), c.lines);
    }
}

// -------------------------------------------------------------- clipboard

TEST_F(TextOutput, ClipboardTakesTheRowsFromTheCurrentOneUnderTheFullHeader)
{
    // The third row has two kinds of line break in one value and the last row has a NULL path; the
    // first two rows serve only to be passed over.
    Recordset rs = rowsOf({{"Pfad", QMetaType::QString},
                           {"DWG", QMetaType::QString},
                           {"Sort1", QMetaType::Int}},
                          {{u("/p"), u("a.dwg"), 1},
                           {u("/p"), u("b.dwg"), 2},
                           {u("/q"), u("c\r\nd\ne"), 3},
                           {QVariant(), u("f.dwg"), 4}});
    // Two steps lead from the first row to the third, and the list must begin there without going
    // back to the start.
    rs.moveNext();
    rs.moveNext();
    ASSERT_TRUE(mExportDB::dwgListToClipboard(rs));
    // Each line break in a value becomes a semicolon and a blank, because a real one would split
    // the row when pasted. The NULL path leaves an empty field, so its line begins with the tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u("Pfad\tDWG\tSort1\r\n/q\tc; d; e\t3\r\n\tf.dwg\t4\r\n"));
}

TEST_F(TextOutput, ClipboardStaysAsItWasWithoutRows)
{
    // The clipboard outlives a single test, so a known text is set first. Finding it unchanged
    // shows that not even the header was copied.
    QGuiApplication::clipboard()->setText(u("vorher"));
    Recordset rs = rowsOf({{"Pfad", QMetaType::QString}}, {});
    EXPECT_FALSE(mExportDB::dwgListToClipboard(rs));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("vorher"));
}

// ----------------------------------------------------- second list layout

TEST_F(TextOutput, TheSecondLayoutIsOnOnlyForTrueInAnyLetterCase)
{
    // Only the word true counts, so the 1 and the German ja leave the layout off just as an empty
    // value does.
    const struct
    {
        const char *value;
        bool on;
    } cases[] = {{"TRUE", true}, {"true", true}, {"tRuE", true},
                 {"1", false},   {"ja", false},  {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The switch is first set to the opposite of what is expected, so a reading that changed
        // nothing would be noticed.
        mExportDB::setUseK4KLists(!c.on);
        Module1::Write_INI(u("UserData"), u("K4K"), u(c.value));
        mExportDB::readK4KSetting();
        EXPECT_EQ(mExportDB::useK4KLists(), c.on);
    }
    // The switch is shared state and not part of the fixture, so it is turned off again for later
    // tests.
    mExportDB::setUseK4KLists(false);
}

TEST_F(TextOutput, TheFolderOfAKindIsTheStoredOrDefaultOneWhileItExists)
{
    // A folder that doesn't exist is answered with the word False as text, not with an empty
    // string, so a caller has to compare with that word.
    EXPECT_EQ(mExportDB::getK4KPath(7), u("False"));
    QDir(dataDir()).mkpath(u("K4K_7"));
    // Without a stored entry the default is the folder K4K_ with the number of the kind, inside
    // the data folder and with a closing slash.
    EXPECT_EQ(mExportDB::getK4KPath(7), dataDir() + u("/K4K_7/"));
    const QString stored = dataPath(u("anders"));
    QDir(dataDir()).mkpath(u("anders"));
    Module1::Write_INI(u("Path"), u("K4K_7"), stored); // stored without "/": answered as stored
    EXPECT_EQ(mExportDB::getK4KPath(7), stored);
    QDir(stored).removeRecursively();
    // The default folder made above still exists, but a stored entry is not replaced by it: once
    // the stored folder is gone the answer is False.
    EXPECT_EQ(mExportDB::getK4KPath(7), u("False"));
}

TEST_F(TextOutput, AGivenFolderIsStoredWithOneSlashWithoutAsking)
{
    for (const char *given : {"/a/b", "/a/b/"}) {
        SCOPED_TRACE(given);
        // The folder is passed as a variable because the call also changes it: /a/b comes back as
        // /a/b/, both in the variable and as the answer.
        QString folder = u(given);
        const int from = mark();
        EXPECT_EQ(mExportDB::chooseK4KPath(4, folder, false), u("/a/b/"));
        EXPECT_EQ(folder, u("/a/b/"));
        // A folder that is not empty is taken as the choice, so the picker stays closed.
        EXPECT_TRUE(kindsSince(from).isEmpty());
        EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), u("/a/b/"));
    }
}

TEST_F(TextOutput, AFolderTheSettingsCannotHoldIsAnsweredButNotStored)
{
    QString folder = u("/a/Ω");
    EXPECT_EQ(mExportDB::chooseK4KPath(4, folder, false), u("/a/Ω/"));
    // The key was never written and reads as empty. The choice holds for the caller through the
    // answer, but the next call can't find it in the settings.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_4")), QString());
}

TEST_F(TextOutput, ThePickerStartsAtTheStoredFolderAndItsCancelKeepsTheKey)
{
    // An empty folder is what makes the call open the picker.
    QString folder;
    script({u("folder: ") + dataPath(u("out"))});
    int from = mark();
    EXPECT_EQ(mExportDB::chooseK4KPath(0, folder, false), dataPath(u("out/")));
    ASSERT_EQ(kindsSince(from), QStringList{u("folder")});
    EXPECT_EQ(dialogs().transcript().at(from).value(u("title")).toString(),
              u("Wählen Sie den Ordner"));
    EXPECT_EQ(textsSince(from).first(), dataDir() + u("/K4K_0/")); // the default, not tested

    // The first call has put its choice into the variable. Left there, it would count as a given
    // folder and the picker would not open a second time.
    folder.clear();
    script({u("folder: ")});
    from = mark();
    EXPECT_EQ(mExportDB::chooseK4KPath(0, folder, false), QString());
    EXPECT_EQ(folder, QString());
    // The start folder is now the one stored by the first choice, no longer the default.
    EXPECT_EQ(textsSince(from).first(), dataPath(u("out/")));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_0")), dataPath(u("out/")));
}

TEST_F(TextOutput, KindsNameTheirKeysUnpadded)
{
    // Kind 0 would show a padding to two digits and kind 10 has two digits anyway, so the pair
    // covers both lengths.
    for (const qint32 kind : {0, 10}) {
        QString folder = dataPath(u("k")) + QString::number(kind);
        mExportDB::chooseK4KPath(kind, folder, false);
    }
    // The settings file is read directly, so the keys are seen as they are written and not through
    // the lookup by name.
    QFile ini(dataPath(u("Settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());
    EXPECT_TRUE(text.contains(u("K4K_0=") + dataPath(u("k0/")))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("K4K_10=") + dataPath(u("k10/")))) << text.toStdString();
    // A padded key for kind 0 would read K4K_00, and an entry stored under it would be missed by a
    // search for K4K_0.
    EXPECT_FALSE(text.contains(u("K4K_00")));
}

} // namespace
