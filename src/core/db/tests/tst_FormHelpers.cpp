/*
 * Exercises the Navigation helpers behind the forms: numeric checks on a line edit, recolouring a
 * form's controls, finding, raising or closing windows by caption, and probing files for existence
 * and locks. The fixtures build on SedimoTest, whose scripted answers stand in for the user at
 * message and error dialogs. Lock colours, the registered main window and a named database
 * connection are program-wide, so the fixtures that touch them restore or clear them in TearDown.
 * The lock tests start Python processes to hold or test a lock from outside this program.
 */
#include "testsupport/TestFixtures.h"

#include "core/DialogService.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core_ui/Navigation_forms.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace {

void flushDeletes()
{
    // deleteLater only posts an event, and no event loop runs between the steps of a test. A null
    // receiver delivers the pending deletions of all objects, so that a QPointer checked
    // afterwards tells whether its object is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- numbers

class NumericTextBox : public SedimoTest
{
};

// Both functions run through the same table, so they must agree on every code: 1 for a number, 2
// for text that is no number, 3 for zero or an empty box.
TEST_F(NumericTextBox, EmptyZeroNumberAndTextGiveTheirCodesUnderBothNames)
{
    using Check = qint16 (*)(QLineEdit *, bool);
    const struct {
        const char *name;
        Check check;
    } checks[] = {{"checkNumericTextBox", &Navigation::checkNumericTextBox},
                  {"checkNumericTextBoxVarek", &Navigation::checkNumericTextBoxVarek}};
    // The comma is replaced only when the result is 1: with the flag set "12,5" becomes "12.5",
    // while "0,0" (3) and "12,5,3" (2) stay as typed. Without the flag "1.234,5" still counts as a
    // number and keeps its text.
    const struct {
        const char *text;
        bool replaceKomma;
        qint16 result;
        const char *after;
    } cases[] = {
        {"0", false, 3, "0"},
        {"0,0", true, 3, "0,0"},
        {"", false, 3, ""},
        {"12,5", false, 1, "12,5"},
        {"12,5", true, 1, "12.5"},
        {"-3,25", true, 1, "-3.25"},
        {"1.234,5", false, 1, "1.234,5"},
        {"7", true, 1, "7"},
        {"abc", true, 2, "abc"},
        {"12,5,3", true, 2, "12,5,3"},
    };
    for (const auto &c : checks) {
        for (const auto &k : cases) {
            SCOPED_TRACE(std::string(c.name) + " \"" + k.text + "\"");
            QLineEdit box;
            box.setText(u(k.text));
            // The transcript keeps growing through both loops, so the check below compares against
            // the count before this call and not against 0 or 1.
            const qsizetype dialogsBefore = dialogs().transcript().size();
            // An answer is queued just for the case that must show a message; for the others the
            // unchanged transcript size proves that no dialog came up.
            if (k.result == 2)
                script({u("msgbox: OK")});
            EXPECT_EQ(c.check(&box, k.replaceKomma), k.result);
            EXPECT_EQ(box.text(), u(k.after));
            // This has to be an ASSERT: last() below may only be called once an entry is known to
            // exist.
            ASSERT_EQ(dialogs().transcript().size(), dialogsBefore + (k.result == 2 ? 1 : 0));
            if (k.result == 2) {
                const QJsonObject shown = dialogs().transcript().last();
                EXPECT_EQ(shown.value(u("text")).toString(), u("Bitte im numerischen Format eingeben!"));
                EXPECT_EQ(shown.value(u("title")).toString(), programTitle());
            }
        }
    }
}

TEST_F(NumericTextBox, AFailureLeftInTheErrorDialogAnswersZero)
{
    // A null box makes the check fail inside, and the answer must be queued before the call
    // because the error dialog appears during it. The result 0 lies outside the codes 1 to 3 of a
    // completed check.
    script({u("error: 2")});
    EXPECT_EQ(Navigation::checkNumericTextBox(nullptr, true), 0);
}

// ---------------------------------------------------------------- colours

class ColoredControls : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Saved before the setters below overwrite them. TearDown reads the four values back by
        // index, so the order here and there must stay the same.
        m_saved = {Navigation::lockedForeColor(), Navigation::lockedBackColor(),
                   Navigation::unlockedForeColor(), Navigation::unlockedBackColor()};
        // The colour numbers hold blue, green and red from the high to the low byte: 0x00C0FFFF is
        // blue 192, green 255, red 255, which the tests expect as QColor(255, 255, 192).
        Navigation::setLockedForeColor(0x000000FF);   // red text
        Navigation::setLockedBackColor(0x00C0FFFF);   // pale yellow
        Navigation::setUnlockedForeColor(0x00800000); // dark blue
        // Not a plain colour number but a system colour; the tests expect it to arrive as the Base
        // colour of the application's palette.
        Navigation::setUnlockedBackColor(Navigation::SysColorWindowBackground);

        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(u(name));
            layout->addWidget(w);
            return w;
        };
        add(new QLineEdit(form.get()), "txtNr");
        add(new QLineEdit(form.get()), "txtAusgabe");
        add(new QComboBox(form.get()), "CBBfnGeheZu");
        add(new QComboBox(form.get()), "CBArt");
        // An editable combo box carries a line edit of its own inside, so it is tested beside the
        // plain one.
        auto *editable = new QComboBox(form.get());
        editable->setEditable(true);
        add(editable, "CBKurz");
        add(new QTreeWidget(form.get()), "LVQuellen");
        add(new QCheckBox(form.get()), "chkFertig");
        add(new QLabel(form.get()), "lblNr");
        auto *frame = new QGroupBox(form.get());
        add(frame, "Frame(1)");
        auto *inner = new QVBoxLayout(frame);
        // Sits one level deeper than the other controls, to show that colouring also reaches
        // controls inside a frame.
        auto *txtInFrame = new QLineEdit(frame);
        txtInFrame->setObjectName(u("txtImRahmen"));
        inner->addWidget(txtInFrame);
    }
    void TearDown() override
    {
        form.reset();
        Navigation::setLockedForeColor(m_saved[0]);
        Navigation::setLockedBackColor(m_saved[1]);
        Navigation::setUnlockedForeColor(m_saved[2]);
        Navigation::setUnlockedBackColor(m_saved[3]);
        SedimoTest::TearDown();
    }
    // findChild searches all levels, so the field in the frame is found as well. The name must be
    // one that SetUp gave: an unknown one is reported as a failure, but null is still returned to
    // the caller.
    QWidget *ctl(const char *name) const
    {
        auto *w = form->findChild<QWidget *>(u(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Text and background as a control shows them.
    static QColor fore(QWidget *w) { return w->palette().color(QPalette::Text); }
    static QColor back(QWidget *w) { return w->palette().color(QPalette::Base); }

    std::unique_ptr<QWidget> form;

private:
    std::array<qint32, 4> m_saved{};
};

TEST_F(ColoredControls, LockedColoursEveryInputControlButTheSkippedOnes)
{
    const QColor red(255, 0, 0), paleYellow(255, 255, 192);
    // As the feature window does it: its go-to combo and output box keep theirs.
    Navigation::coloredControls(form.get(), true, u("CBBfnGeheZu"), u("txtAusgabe"), false, QString());
    for (const char *name : {"txtNr", "CBArt", "CBKurz", "txtImRahmen"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fore(ctl(name)), red);
        EXPECT_EQ(back(ctl(name)), paleYellow);
    }
    // The first two are left out by name, the tree because the fifth argument, which brings in
    // lists, is false. The check box and the label keep their colours in this call too.
    for (const char *name : {"CBBfnGeheZu", "txtAusgabe", "LVQuellen", "chkFertig", "lblNr"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(fore(ctl(name)), red);
        EXPECT_NE(back(ctl(name)), paleYellow);
    }
}

TEST_F(ColoredControls, ListsAndChecksWithCheckBoxesSkippedByType)
{
    const QColor darkBlue(0, 0, 128);
    // Taken from the running palette because the window background depends on the style and theme
    // in use.
    const QColor windowBackground = QApplication::palette().color(QPalette::Base);
    // Mark the backgrounds so that the system colour's arrival can be seen.
    QPalette marked;
    marked.setColor(QPalette::Base, Qt::green);
    marked.setColor(QPalette::Text, Qt::magenta);
    for (const char *name : {"txtNr", "LVQuellen", "chkFertig", "CBBfnGeheZu"})
        ctl(name)->setPalette(marked);
    // As the finds window does it: editable, lists included, no check boxes.
    Navigation::coloredControls(form.get(), false, u("CBBfnGeheZu"), QString(), true, u("CheckBox"));
    for (const char *name : {"txtNr", "LVQuellen", "CBArt", "txtAusgabe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fore(ctl(name)), darkBlue);
        EXPECT_EQ(back(ctl(name)), windowBackground);
    }
    // Skipped controls must still show the green and magenta set above. Without that marking their
    // Base would already be the window background and the second check could not hold.
    for (const char *name : {"chkFertig", "CBBfnGeheZu"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(fore(ctl(name)), darkBlue);
        EXPECT_NE(back(ctl(name)), windowBackground);
    }
}

// The object name of an unnamed control is empty too, so comparing it with an empty skip name
// would match and leave the control out. An empty skip name must mean that nothing is skipped.
TEST_F(ColoredControls, AnEmptySkipNameStillColoursControlsWithoutAName)
{
    auto *unnamed = new QLineEdit(form.get());
    Navigation::coloredControls(form.get(), true, QString(), QString(), false, QString());
    EXPECT_EQ(fore(unnamed), QColor(255, 0, 0));
}

// ---------------------------------------------------------------- windows

class OpenWindows : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        main = new QMainWindow;
        main->setWindowTitle(u("Sedimo"));
        area = new QMdiArea(main);
        main->setCentralWidget(area);
        // Registers the window as the program's main window, which is how checkIsThere, which gets
        // only a caption, can come to the windows in its area.
        Module1::setMainWindow(main);
        main->show();
    }
    void TearDown() override
    {
        // Cleared before the window is deleted, so that the program never holds a pointer to a
        // dead main window.
        Module1::setMainWindow(nullptr);
        // The area and its sub windows are children of the main window and go with it. A pointer
        // that is already null, as search is after its test, makes delete do nothing.
        delete main.data();
        delete search.data();
        flushDeletes();
        SedimoTest::TearDown();
    }
    // The title is set on the content before it is wrapped, and the new sub window takes it over
    // as its caption. The area owns the result.
    QMdiSubWindow *open(const QString &caption)
    {
        auto *w = new QWidget;
        w->setWindowTitle(caption);
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->show();
        return sub;
    }

    QPointer<QMainWindow> main;
    QPointer<QMdiArea> area;
    QPointer<QWidget> search;
};

// Captions must match as a whole and in case: neither "Befunde" nor "befund" may find "Befund".
// The second call asks for unloading, so a loose match would close the window.
TEST_F(OpenWindows, ACaptionNoWindowBearsFindsNothingAndChangesNothing)
{
    QPointer<QMdiSubWindow> bfn = open(u("Befund"));
    QPointer<QMdiSubWindow> fnd = open(u("Fund"));
    area->setActiveSubWindow(fnd);
    EXPECT_FALSE(Navigation::checkIsThere(u("Befunde"), false));
    EXPECT_FALSE(Navigation::checkIsThere(u("befund"), true));
    // Carries out any deletion the calls might have posted, otherwise a window closed by mistake
    // would still look alive here.
    flushDeletes();
    ASSERT_TRUE(bfn && fnd);
    EXPECT_TRUE(bfn->isVisible());
    EXPECT_EQ(area->activeSubWindow(), fnd.data());
}

TEST_F(OpenWindows, AnOpenWindowIsBroughtToTheFront)
{
    QPointer<QMdiSubWindow> bfn = open(u("Befund"));
    QPointer<QMdiSubWindow> fnd = open(u("Fund"));
    area->setActiveSubWindow(fnd);
    // Minimised and behind another window, the hardest state to bring it back from; it must end up
    // as the active one.
    bfn->showMinimized();
    EXPECT_TRUE(Navigation::checkIsThere(u("Befund"), false));
    EXPECT_EQ(area->activeSubWindow(), bfn.data());
    EXPECT_EQ(area->subWindowList().size(), 2);
}

TEST_F(OpenWindows, WithTwoOfTheSameCaptionTheLastEndsInFront)
{
    open(u("Fund"));
    QPointer<QMdiSubWindow> second = open(u("Fund"));
    QPointer<QMdiSubWindow> other = open(u("Befund"));
    // Puts a different window in front first, so that the second "Fund" can only be active because
    // the call raised it.
    area->setActiveSubWindow(other);
    EXPECT_TRUE(Navigation::checkIsThere(u("Fund"), false));
    EXPECT_EQ(area->activeSubWindow(), second.data());
}

TEST_F(OpenWindows, UnloadClosesOnlyTheFirstWindowOfThatCaption)
{
    QPointer<QMdiSubWindow> first = open(u("Fund"));
    QPointer<QWidget> firstContent = first->widget();
    QPointer<QMdiSubWindow> second = open(u("Fund"));
    // False although a window was found: with unloading asked for, the answer says that it is no
    // longer there.
    EXPECT_FALSE(Navigation::checkIsThere(u("Fund"), true));
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstContent.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow *>{second.data()});
}

TEST_F(OpenWindows, WindowsOutsideTheMainWindowCountWhenShown)
{
    // A top-level widget that belongs to no MDI area. It has no delete-on-close attribute, so
    // merely closing it would hide it; the null pointer at the end shows that unloading deletes
    // it.
    search = new QWidget;
    search->setWindowTitle(u("Globale Suche"));
    EXPECT_FALSE(Navigation::checkIsThere(u("Globale Suche"), false)); // not shown yet
    search->show();
    EXPECT_TRUE(Navigation::checkIsThere(u("Globale Suche"), false));
    EXPECT_FALSE(Navigation::checkIsThere(u("Globale Suche"), true));
    flushDeletes();
    EXPECT_TRUE(search.isNull());
}

// ---------------------------------------------------------------- files

class FileTests : public SedimoTest
{
};

// A folder satisfies pathExists only, with or without a closing slash. A name below a folder that
// does not exist and an empty path give false for both.
TEST_F(FileTests, FileExistsIsForFilesAndPathExistsAlsoForFolders)
{
    const QString file = dataPath(u("Kelvasa.db"));
    writeBytes(file, "x");
    QDir(dataDir()).mkdir(u("Ordner"));
    const struct {
        QString path;
        bool file;
        bool path_;
    } cases[] = {
        {file, true, true},
        {dataPath(u("Ordner")), false, true},
        {dataPath(u("Ordner/")), false, true},
        {dataPath(u("fehlt.db")), false, false},
        {dataPath(u("fehlt/Kelvasa.db")), false, false},
        {QString(), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(Navigation::FileExists(c.path), c.file);
        EXPECT_EQ(Navigation::pathExists(c.path), c.path_);
    }
}

TEST_F(FileTests, AClosedFileIsFreeAndLeftUnchanged)
{
    const QString file = dataPath(u("Kelvasa.db"));
    // The length is given because the text contains a zero byte at which a plain C string would
    // end: 15 characters, the zero and "abc" make 19.
    writeBytes(file, QByteArray("SQLite format 3\0abc", 19));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A fixed time in the past reveals even a write that leaves the bytes the same, as it
        // would move the modification time to now.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)),
                                  QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Navigation::isFileInUse(file), 0);
    EXPECT_EQ(readBytes(file), QByteArray("SQLite format 3\0abc", 19));
    EXPECT_EQ(QFileInfo(file).lastModified(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    // Nothing is left locked: a second test finds it free again.
    EXPECT_EQ(Navigation::isFileInUse(file), 0);
}

// The number tells the reasons apart: 53 for a file absent from an existing folder, 76 when the
// folder is absent too, 75 for a folder itself and 52 for an empty name.
TEST_F(FileTests, PathsThatAreNoOpenableFileGiveAnErrorNumberAndCreateNothing)
{
    QDir(dataDir()).mkdir(u("Ordner"));
    const struct {
        QString path;
        qint16 result;
    } cases[] = {
        {dataPath(u("fehlt.db")), 53},
        {dataPath(u("fehlt/fehlt.db")), 76},
        {dataPath(u("Ordner")), 75},
        {QString(), 52},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(Navigation::isFileInUse(c.path), c.result);
    }
    // Opening a file for writing can create it, so the probe must not leave an empty file behind
    // under the name it was asked about.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("fehlt.db"))));
}

// A second program that holds the file: a Python process that takes a lock
// the way the given code does and waits until it is killed.
class LockHolder
{
public:
    // Returns without waiting, so the lock may not be held yet. Call ready() before relying on it.
    explicit LockHolder(const QStringList &args)
    {
        m_process.setProgram(u("/usr/bin/python3"));
        m_process.setArguments(args);
        m_process.start();
    }
    ~LockHolder()
    {
        // The script would sleep on for up to a minute. Killing it makes the system drop its
        // locks, and the wait ensures the process has ended before the next check looks for a free
        // file.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // True once the program has said that it holds its lock.
    bool ready()
    {
        // Lines other than "ready" are passed over. If the process ends or stays silent for five
        // seconds, its error output becomes the failure message and the result is false.
        while (m_process.state() != QProcess::NotRunning) {
            if (m_process.canReadLine() || m_process.waitForReadyRead(5000)) {
                if (m_process.readLine().trimmed() == "ready")
                    return true;
            } else {
                break;
            }
        }
        ADD_FAILURE() << m_process.readAllStandardError().toStdString();
        return false;
    }

private:
    QProcess m_process;
};

// isolation_level=None leaves transactions to the script, so BEGIN IMMEDIATE takes the write lock
// at once and nothing commits it. The flush matters: output to a pipe is buffered, and "ready"
// would otherwise stay back during the sleep.
const char *const holdWriteTransaction =
    "import sqlite3, sys, time\n"
    "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
    "c.execute('BEGIN IMMEDIATE')\n"
    "c.execute('INSERT INTO t VALUES (2)')\n"
    "print('ready', flush=True)\n"
    "time.sleep(60)\n";

// Without a length lockf covers the whole file, and an exclusive lock needs it opened for writing,
// hence 'r+b'.
const char *const holdWholeFileLock =
    "import fcntl, sys, time\n"
    "f = open(sys.argv[1], 'r+b')\n"
    "fcntl.lockf(f, fcntl.LOCK_EX)\n"
    "print('ready', flush=True)\n"
    "time.sleep(60)\n";

// Whether another process can start writing the database at once.
bool otherProcessCanWrite(const QString &db)
{
    // Must run as a process of its own, since record locks do not conflict within one process.
    // With timeout=0 a lock is reported at once instead of waited for, and ROLLBACK leaves the
    // database as it was.
    QProcess p;
    p.start(u("/usr/bin/python3"),
            {u("-c"), u("import sqlite3, sys\n"
                        "c = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)\n"
                        "try:\n"
                        "    c.execute('BEGIN IMMEDIATE'); c.execute('ROLLBACK'); print('free')\n"
                        "except sqlite3.OperationalError:\n"
                        "    print('locked')\n"),
             db});
    // Any output but "free" counts as not writable, including none at all when Python does not
    // start or finish in time.
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed() == "free";
}

class FileInUse : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The other program is a Python script (Debian's Python has sqlite3).
        if (outsideChecker(u("/usr/bin/python3")).isEmpty())
            return;
        db = dataPath(u("Kelvasa.db"));
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(u("QSQLITE"), u("inuse"));
            c.setDatabaseName(db);
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(u("CREATE TABLE t (n INTEGER)")));
            ASSERT_TRUE(q.exec(u("INSERT INTO t VALUES (1)")));
        }
        // The block above has released its query and handle. Passing false fetches the connection
        // without opening it again, so it stays registered under its name but closed until a test
        // asks for it.
        QSqlDatabase::database(u("inuse"), false).close();
    }
    void TearDown() override
    {
        QSqlDatabase::removeDatabase(u("inuse"));
        SedimoTest::TearDown();
    }
    QString db;
};

TEST_F(FileInUse, AFileLockedByAnotherProgramIsInUse)
{
    const struct {
        const char *what;
        const char *code;
    } holders[] = {{"database being written", holdWriteTransaction},
                   {"whole-file lock", holdWholeFileLock}};
    for (const auto &h : holders) {
        SCOPED_TRACE(h.what);
        {
            // The inner block ends the holder before the last check, which shows that the file
            // becomes free again with the process gone.
            LockHolder holder({u("-c"), u(h.code), db});
            ASSERT_TRUE(holder.ready());
            EXPECT_EQ(Navigation::isFileInUse(db), -1);
        }
        EXPECT_EQ(Navigation::isFileInUse(db), 0);
    }
}

TEST_F(FileInUse, ADatabaseThisProgramIsWritingIsInUseAndKeepsItsLock)
{
    // Fetching the connection by name also opens it again, as SetUp left it closed.
    QSqlDatabase c = QSqlDatabase::database(u("inuse"));
    ASSERT_TRUE(c.isOpen());
    ASSERT_TRUE(c.transaction());
    QSqlQuery q(c);
    ASSERT_TRUE(q.exec(u("INSERT INTO t VALUES (3)")));
    ASSERT_FALSE(otherProcessCanWrite(db));

    // On POSIX systems a process loses its record locks on a file once it closes any descriptor of
    // that file. A probe that opened and closed the database here would free it for others in the
    // middle of the transaction.
    EXPECT_EQ(Navigation::isFileInUse(db), -1);
    // The test must not have taken the running transaction's lock away.
    EXPECT_FALSE(otherProcessCanWrite(db));

    ASSERT_TRUE(c.commit());
    c.close();
    EXPECT_TRUE(otherProcessCanWrite(db));
    EXPECT_EQ(Navigation::isFileInUse(db), 0);
}

} // namespace
