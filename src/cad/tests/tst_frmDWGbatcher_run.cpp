// The DWG batch runs: every drawing below a folder (progress, cancel,
// earlier index rows removed, the list of drawings not opened, the CAD
// program left quit) and the DXF-to-DWG conversion loop.

#include "cad/DxfCad.h"
#include "cad/frmDWGbatcher.h"
#include "core/Module1_files.h"
#include "core/Navigation_values.h"
#include "core/mACAD_state.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, which the expected German texts with umlauts rely on.
QString runU(const char *s) { return QString::fromUtf8(s); }

// The fake program with a hook on every call, for what a user does while a
// drawing is in hand.
class HookedCad : public FakeCad
{
public:
    // Both the script and the hook are taken by reference. A test can therefore assign or clear
    // the fixture's hook after startCad() has built the program, and the next call sees the
    // change. The referenced objects must outlive this one.
    HookedCad(const QString &progID, Script &script, std::function<void(const QString &)> &hook)
        : FakeCad(progID, script), m_hook(hook)
    {
    }
    void called(const QString &entry) override
    {
        // The base class handles the entry first, then the hook runs inside the same call.
        // Whatever the hook does to the window therefore happens while the batch is still waiting
        // for the program to answer.
        FakeCad::called(entry);
        if (m_hook)
            m_hook(entry);
    }

private:
    std::function<void(const QString &)> &m_hook;
};

// Gives each test a temporary drawing folder, two excavations with one feature each, and a batch
// window. The usual order is file() for the drawings, startCad() to make them openable, script()
// for the dialog answers, then a run on the window. Afterwards the test reads s.log, the tbCad
// rows and the window's controls. The order matters because startCad() takes a snapshot of the
// folder, so a drawing written later is unknown to the fake program.
class DwgRun : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it is
        // checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The slash and colon in the first name are deliberate: the list file test expects them
        // dropped, leaving "ABC".
        execRaw(runU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'A/B:C', 1), "
                     "(2, 'Hafen', 1)"));
        // Number 10 is feature 1 of excavation 1, and number 11 is feature 2 of excavation 2. With
        // excavation 1 current, the tests use feature 2 as the one that must stay untouched or
        // unmatched.
        execRaw(runU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                     "(1, '10', 1, 10, ' ', 0), (2, '11', 2, 11, ' ', 0)"));
        Navigation::setAktAsgID(1);
        savedProgID = mACAD::cadProgID();
        mACAD::setCadProgID(runU("AutoCAD.Application"));
        ASSERT_TRUE(drawings.isValid());
        window = std::make_unique<frmDWGbatcher>(1);
    }
    void TearDown() override
    {
        // The window goes first because it can still hold the program in cadApp, and that program
        // refers to s and hook.
        window.reset();
        FakeCad::uninstall();
        mACAD::setCadProgID(savedProgID);
        FullSchemaDbTest::TearDown();
    }
    // The fake program running with its empty start drawing; every
    // drawing file below the folder opens as an empty drawing unless bad.
    void startCad(const QStringList &bad = {})
    {
        QStringList files;
        mHelper::findFilesRecursive(drawings.path() + runU("/"), files, runU("*"), false);
        // The file search leaves an empty entry in its list, which is skipped here. Bad drawings
        // are matched by bare file name, so "kaputt.dwg" also covers "sub/kaputt.dwg"; they are
        // simply left out of the script's drawings.
        for (const QString &f : files)
            if (!f.isEmpty() && !bad.contains(QFileInfo(f).fileName()))
                s.drawings.insert(f, CadDrawing{});
        std::function<void(const QString &)> *h = &hook;
        // The backend keeps pointers into this fixture, so TearDown() has to uninstall it before
        // the fixture is destroyed.
        CadConnector::registerBackend([this, h](const QString &progID) -> CadApplicationPtr {
            auto app = std::make_shared<HookedCad>(progID, s, *h);
            app->openBlank(runU("Drawing1.dwg"));
            return app;
        });
        // Creates the program before the run begins. A run ends by quitting it, so a test that
        // runs twice calls startCad() again.
        ASSERT_TRUE(CadConnector::create(runU("AutoCAD.Application")));
    }
    void file(const QString &relative, const QByteArray &bytes = "0\nEOF\n")
    {
        const QString path = drawings.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The drawings in the order the run takes them.
    QStringList runOrder() const
    {
        QStringList list;
        mHelper::findFilesRecursive(drawings.path() + runU("/"), list, runU("dwg"), false);
        // Drops the empty entry at the end of the search result. It is there even when no drawing
        // is found, which is why this also works for the case with zero drawings.
        list.removeLast();
        return list;
    }
    QStringList opened() const
    {
        QStringList out;
        for (const QString &entry : s.log)
            if (entry.startsWith(runU("Open ")))
                out << entry.mid(5);
        return out;
    }
    QStringList cadRows()
    {
        QStringList out;
        EXPECT_TRUE(shellRows(runU("SELECT tbCADID, tbCADBfnID, tbCADPfad, tbCADName FROM tbCad "
                                   "ORDER BY tbCADID"),
                              out));
        return out;
    }
    // The list is written to the program's data folder and not to the temporary one, so it is not
    // removed together with the drawings.
    QString listFile(const char *name) const
    {
        return mHelper::dataFolder() + QLatin1Char('/') + runU(name) +
               runU("_NichtGeöffneteDWG.txt");
    }

    // Resetting it by assignment keeps the object in place, so references held by a program stay
    // valid.
    FakeCad::Script s;
    std::function<void(const QString &)> hook;
    QTemporaryDir drawings;
    std::unique_ptr<frmDWGbatcher> window;
    QString savedProgID;
};

} // namespace

TEST_P(DwgRun, ProgressFollowsTheDrawingCountAndTheProgramIsLeftQuitInMultiDocumentMode)
{
    struct Case
    {
        int drawings;
        int maximum;
        int valueAfterFirst;
    };
    // Three drawings give a maximum of 2, and the bar already stands at 2 when the second one is
    // opened. valueAfterFirst is compared only in that case; with fewer than two drawings there is
    // no second one to observe.
    for (const Case c : {Case{0, 100, -1}, Case{1, 1, 1}, Case{3, 2, 2}}) {
        SCOPED_TRACE(c.drawings);
        s = FakeCad::Script{};
        // This deletes the temporary folder itself as well, so it is created again under the same
        // path.
        QDir(drawings.path()).removeRecursively();
        QDir().mkpath(drawings.path());
        // Gives a.dwg, b.dwg and unten/c.DWG, so the third drawing also tests a subfolder and an
        // upper-case extension.
        for (int i = 0; i < c.drawings; ++i)
            file(i == 2 ? runU("unten/c.DWG") : QString(QChar('a' + i)) + runU(".dwg"));
        // startCad() makes this text file openable too. If the run picked it up, it would appear
        // in opened() instead of failing quietly.
        file(runU("notiz.txt"));
        startCad();
        window = std::make_unique<frmDWGbatcher>(1);
        // A known starting state: with no drawings the expected 100 and 0 show that the run left
        // the bar alone.
        window->ProgressBar->setRange(0, 100);
        window->ProgressBar->setValue(0);
        int valueAtSecond = -1;
        const QStringList order = runOrder();
        hook = [&](const QString &entry) {
            if (order.size() > 1 && entry == runU("Open ") + order.at(1))
                valueAtSecond = window->ProgressBar->value();
        };
        script({runU("folder: ") + drawings.path()});
        window->runBatch();
        // The hook refers to locals of this loop pass, so it is cleared before they go out of
        // scope.
        hook = nullptr;
        EXPECT_EQ(window->ProgressBar->maximum(), c.maximum);
        EXPECT_EQ(window->ProgressBar->value(), c.drawings == 0 ? 0 : c.maximum);
        if (c.drawings == 3)
            EXPECT_EQ(valueAtSecond, c.valueAfterFirst);
        EXPECT_EQ(opened(), order);
        EXPECT_EQ(window->txtAusgabe->toPlainText(), runU("Verarbeitung beendet."));
        EXPECT_EQ(window->btnCancel->text(), runU("Schließen"));
        // SDI read 0 and set 1 at the start, 0 again at the end; then closed and quit.
        ASSERT_GE(s.log.size(), 5);
        EXPECT_EQ(s.log.mid(0, 3), (QStringList{runU("Visible 0"), runU("GetVariable SDI"),
                                                runU("SetVariable SDI 1")}));
        EXPECT_EQ(s.log.mid(s.log.size() - 3),
                  (QStringList{runU("SetVariable SDI 0"), runU("Close"), runU("Quit")}));
        // Both sides are checked: the window has let go of its pointer, and no running program can
        // be found any more.
        EXPECT_FALSE(window->cadApp);
        EXPECT_FALSE(CadConnector::getRunning(runU("AutoCAD.Application")));
        EXPECT_TRUE(window->btnExport->isEnabled());
    }
}

TEST_P(DwgRun, ACancelDuringTheThirdDrawingFinishesItAndLeavesTheRestUntouched)
{
    for (const char *name : {"a.dwg", "b.dwg", "c.dwg", "d.dwg", "e.dwg"})
        file(runU(name));
    startCad();
    const QStringList order = runOrder();
    ASSERT_EQ(order.size(), 5);
    bool lockedDuringRun = false;
    hook = [&](const QString &entry) {
        if (entry != runU("Open ") + order.at(2))
            return;
        // Read before the click below, so it shows the state during an undisturbed run: the inputs
        // locked, the cancel button usable.
        lockedDuringRun = !window->btnExport->isEnabled() && !window->optBlock[1]->isEnabled() &&
                          window->btnCancel->isEnabled() &&
                          window->btnCancel->text() == runU("Cancel");
        // The user presses "Cancel" and then the close box while the drawing is in hand.
        window->btnCancel->click();
        window->reject();
    };
    script({runU("folder: ") + drawings.path()});
    window->runBatch();
    EXPECT_TRUE(lockedDuringRun);
    // The third drawing was already being opened when the cancel came, so it counts; d and e are
    // not reached. The run still ends in the normal way, with Quit, the closing text and the
    // controls unlocked.
    EXPECT_EQ(opened(), order.mid(0, 3));
    EXPECT_EQ(s.log.last(), runU("Quit"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), runU("Verarbeitung beendet."));
    EXPECT_TRUE(window->optBlock[1]->isEnabled());
}

TEST_P(DwgRun, ACancelledFolderChoiceOpensNothingAndStillQuitsTheProgram)
{
    file(runU("a.dwg"));
    startCad();
    // An answer with nothing after "folder: " stands for a cancelled folder dialog.
    script({runU("folder: ")});
    window->runBatch();
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(s.log.last(), runU("Quit"));
    EXPECT_EQ(window->txtAusgabe->toPlainText(), runU("Verarbeitung beendet."));
}

TEST_P(DwgRun, WithoutAProgramTheRunSaysSoAndChangesNothing)
{
    file(runU("a.dwg"));
    // This row has the name of a drawing in the folder and belongs to the current excavation, so
    // with the box checked a run that got as far as deleting would remove it.
    execRaw(runU("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName) VALUES "
                 "(1, 1, '/alt/', 'a.dwg')"));
    FakeCad::uninstall();
    const QStringList before = cadRows();
    window->chkAltLoeschen->setChecked(true);
    script({runU("msgbox: OK"), runU("msgbox: OK")});
    const int since = mark();
    // Goes through the button instead of runBatch(), because the request to close the program is
    // expected as the first message. No folder answer is scripted, as the run must stop before
    // asking.
    window->btnExport->click();
    EXPECT_EQ(textsSince(since),
              (QStringList{runU("Bitte schließen Sie Autocad, falls Sie es geöffnet haben"),
                           runU("Kann CAD nicht erreichen")}));
    EXPECT_EQ(dialogs().transcript().last().value(runU("title")).toString(), runU("Abbruch"));
    EXPECT_EQ(cadRows(), before);
    EXPECT_NE(window->txtAusgabe->toPlainText(), runU("Verarbeitung beendet."));
}

TEST_P(DwgRun, OldRowsGoOnlyForTheSameNameAndTheCurrentExcavationsFeatures)
{
    file(runU("a.dwg"));
    file(runU("neu/o'x.dwg"));
    // Rows 1 and 4 go: same file name, feature of excavation 1, and the differing path does not
    // matter. Row 2 belongs to excavation 2, and row 3 names a drawing that is not in the folder.
    // Row 5 differs from o'x.dwg only in the middle character, so the quote has to be matched
    // exactly.
    execRaw(runU("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName) VALUES "
                 "(1, 1, '/anderswo/', 'a.dwg'), (2, 2, '/anderswo/', 'a.dwg'), "
                 "(3, 1, '/anderswo/', 'b.dwg'), (4, 1, '/x/', 'o''x.dwg'), "
                 "(5, 1, '/x/', 'o_x.dwg')"));
    startCad();
    window->chkAltLoeschen->setChecked(true);
    script({runU("folder: ") + drawings.path()});
    window->runBatch();
    EXPECT_EQ(cadRows(), (QStringList{runU("2|2|/anderswo/|a.dwg"), runU("3|1|/anderswo/|b.dwg"),
                                      runU("5|1|/x/|o_x.dwg")}));
    // Unchecked, nothing is deleted.
    s.log.clear();
    startCad();
    window->chkAltLoeschen->setChecked(false);
    execRaw(runU("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName) VALUES "
                 "(6, 1, '/anderswo/', 'a.dwg')"));
    script({runU("folder: ") + drawings.path()});
    window->runBatch();
    // Rows 2, 3 and 5 from before plus the new row 6. The drawings are empty, so the runs add no
    // rows of their own.
    EXPECT_EQ(cadRows().size(), 4);
}

TEST_P(DwgRun, TheChosenModeReadsEachDrawingsLabelsByTheNumberTag)
{
    struct Case { int mode; const char *blocks; const char *tag; const char *rows; };
    const Case cases[] = {
        {0, "BEF", "BEFNR", "1|a.dwg|3"}, // the block label's number under the tag
        {0, "BEF", "NR", ""},              // the other attribute is no number
        {1, "", "BEFNR", "1|a.dwg|5"},     // the single-line text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.tag);
        // The window is kept across the cases, so rows left by the previous case must go, and
        // mode, block names and tag are set again each time.
        execRaw(runU("DELETE FROM tbCad"));
        s = FakeCad::Script{};
        file(runU("a.dwg"));
        startCad();
        // The label sits at x 3 and the text at x 5, both offering number 10, so the x value in
        // the row tells which of them was read. Under NR the label carries 11, a number found only
        // in excavation 2.
        auto label = FakeCad::insert(runU("0"), runU("BEF"), 3, 3,
                                     {{runU("NR"), runU("11")}, {runU("BEFNR"), runU("10")}});
        auto text = FakeCad::text(runU("0"), runU("10"), 5, 5, 0);
        for (const auto &e : {label, text}) {
            // A box shrunk to the insertion point makes the stored minimum x exactly 3 or 5.
            e->hasBox = true;
            e->boxMin = e->insertion;
            e->boxMax = e->insertion;
        }
        CadDrawing d;
        d.layers << std::make_shared<CadModelLayer>(runU("0"), true, false);
        d.model = {label, text};
        // Has to follow startCad(), which registered an empty drawing under this path; this one
        // replaces it.
        s.drawings.insert(drawings.path() + runU("/a.dwg"), d);
        window->optBlock[c.mode]->setChecked(true);
        window->txtblknamen->setText(runU(c.blocks));
        window->txtNumber->setText(runU(c.tag));
        script({runU("folder: ") + drawings.path()});
        window->runBatch();
        QStringList rows;
        EXPECT_TRUE(shellRows(runU("SELECT tbCADBfnID, tbCADName, CAST(tbCADXMin AS INTEGER) "
                                   "FROM tbCad"),
                              rows));
        EXPECT_EQ(rows.join(QLatin1Char('\n')), runU(c.rows));
    }
}

TEST_P(DwgRun, DrawingsNotOpenedAreListedInAFileNamedAfterTheExcavationAndShownOnYes)
{
    file(runU("a.dwg"));
    file(runU("sub/kaputt.dwg"), "\x01\x02");
    startCad({runU("kaputt.dwg")});
    QStringList handed;
    const Module1::DesktopOpener previous =
        Module1::setDesktopOpener([&handed](const QString &target, const QString &) {
            handed << target;
            return true;
        });
    const QString path = listFile("ABC");
    const QString bad = drawings.path() + runU("/sub/kaputt.dwg");
    script({runU("folder: ") + drawings.path(), runU("msgbox: Ja")});
    const int since = mark();
    window->runBatch();
    // Restored before the assertions, since a failing ASSERT would leave the test with an opener
    // that still refers to the local list.
    Module1::setDesktopOpener(previous);
    // The file is expected in Latin-1 with CR LF line ends, so "ö" is one byte.
    EXPECT_EQ(readBytes(path), (bad + runU(" - konnte nicht geöffnet werden.\r\n")).toLatin1());
    // The first text is the folder dialog's, the second the question about the list.
    ASSERT_EQ(textsSince(since).size(), 2);
    EXPECT_EQ(textsSince(since).at(1),
              runU("Einige Zeichnungen konnten nicht geöffnet werden.\r\nDie Liste wurde unter '") +
                  path +
                  runU("' gespeichert.\r\nMöchten Sie sich die Liste anzeigen lassen?"));
    EXPECT_EQ(dialogs().transcript().last().value(runU("title")).toString(),
              runU("Probleme bei der Erzeugung von Befundnummern"));
    EXPECT_EQ(handed, QStringList{path});
    EXPECT_EQ(s.log.last(), runU("Quit"));
}

TEST_P(DwgRun, ListFileNamesAndNoFileWhenEveryDrawingOpened)
{
    file(runU("kaputt.dwg"));
    // No current excavation: the name lookup gives one blank.
    Navigation::setAktAsgID(0);
    startCad({runU("kaputt.dwg")});
    script({runU("folder: ") + drawings.path(), runU("msgbox: Nein")});
    window->runBatch();
    EXPECT_TRUE(QFile::exists(listFile(" ")));
    // Every drawing opens: no file, no question.
    QFile::remove(listFile(" "));
    s = FakeCad::Script{};
    startCad();
    script({runU("folder: ") + drawings.path()});
    const int since = mark();
    window->runBatch();
    // A folder dialog and no message box: the question is asked only when something failed to
    // open.
    EXPECT_EQ(kindsSince(since), QStringList{runU("folder")});
    EXPECT_FALSE(QFile::exists(listFile(" ")));
}

TEST_P(DwgRun, ConversionSavesEachDxfFileAsDwgAndAppendsItsNameToTheLayerList)
{
    QTemporaryDir result;
    ASSERT_TRUE(result.isValid());
    file(runU("A.DXF"));
    file(runU("B.dxf"));
    file(runU("liesmich.txt"));
    file(runU("unter/C.dxf"));
    startCad();
    const QString list = result.path() + runU("/Layerliste.txt");
    // The target folder is asked for first, then the folder with the DXF files.
    script({runU("folder: ") + result.path(), runU("folder: ") + drawings.path()});
    window->convertDxfToDwg();
    QStringList saved;
    for (const QString &entry : s.log)
        if (entry.startsWith(runU("SaveAs ")))
            saved << entry;
    saved.sort();
    // The upper-case extension is accepted, while the text file and unter/C.dxf are left out:
    // unlike the batch run, the conversion stays in the chosen folder.
    EXPECT_EQ(saved, (QStringList{runU("SaveAs ") + result.path() + runU("/A.dwg 24"),
                                  runU("SaveAs ") + result.path() + runU("/B.dwg 24")}));
    QList<QByteArray> names = readBytes(list).split('\n');
    for (QByteArray &n : names)
        n = n.trimmed();
    // Sorted because the order of conversion is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{"A.dwg", "B.dwg"}));
    EXPECT_EQ(readBytes(list).size(), 12); // one CR LF between, none after the last
    EXPECT_EQ(window->ProgressBar->maximum(), 2);
    EXPECT_EQ(window->txtAusgabe->toPlainText(), runU("Verarbeitung beendet."));
    EXPECT_EQ(s.log.last(), runU("Quit"));

    // A second run appends below the first one's names.
    startCad();
    script({runU("folder: ") + result.path(), runU("folder: ") + drawings.path()});
    window->convertDxfToDwg();
    // 12 bytes from the first run, 2 for the line break and 12 for the same two names again make
    // 26.
    EXPECT_EQ(readBytes(list).size(), 26);
    EXPECT_TRUE(readBytes(list).startsWith(readBytes(list).left(12)));
    EXPECT_EQ(readBytes(list).mid(12, 2), QByteArray("\r\n"));

    // An empty folder: maximum 1, nothing saved.
    QTemporaryDir empty;
    // Clears the SaveAs entries of the two earlier runs, which would otherwise fail the last
    // check.
    s.log.clear();
    startCad();
    script({runU("folder: ") + result.path(), runU("folder: ") + empty.path()});
    window->convertDxfToDwg();
    EXPECT_EQ(window->ProgressBar->maximum(), 1);
    EXPECT_FALSE(s.log.join(runU(",")).contains(runU("SaveAs")));
}

TEST_P(DwgRun, ConversionThroughTheDxfProgramFailsNamedAndWritesNothing)
{
    QTemporaryDir result;
    ASSERT_TRUE(result.isValid());
    QFile::copy(testDataPath("/labels.dwg"), drawings.path() + runU("/Plan.dxf"));
    // Used in place of startCad(), so the conversion gets the DXF program and not the fake one.
    DxfCad::registerBackend();
    script({runU("folder: ") + result.path(), runU("folder: ") + drawings.path(), runU("msgbox: OK")});
    const int since = mark();
    window->convertDxfToDwg();
    // Two folder dialogs and one message box; the last must name the file that failed.
    ASSERT_EQ(textsSince(since).size(), 3);
    EXPECT_TRUE(textsSince(since).at(2).startsWith(runU("Datei: Plan.dxf  ")));
    EXPECT_FALSE(QFile::exists(result.path() + runU("/Plan.dwg")));
    // Nothing was written, so nothing is listed.
    EXPECT_FALSE(QFile::exists(result.path() + runU("/Layerliste.txt")));
    EXPECT_FALSE(window->cadApp);
}

// Parameterised tests do not run until they are instantiated, so the suite needs this line.
SEDIMO_DB_BACKENDS(DwgRun);
