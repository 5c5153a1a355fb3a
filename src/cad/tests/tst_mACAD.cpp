// The CAD link: which file it opens, what it asks the program, and the only
// messages it shows, with the scripted CAD program and with the DXF backend.

#include "cad/DxfCad.h"
#include "cad/mACAD.h"
#include "core/ErrPtnr.h"
#include "core/Module1_files.h"
#include "core/Module1_state.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Gives each test its own pair of folders, "dwg" standing for the configured drawing folder and
// "stored" for the one passed by the caller. Tests put files into either one and then read what
// the scripted program logged.
class CadLinkTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        QDir(dataDir()).mkpath(u("dwg"));
        QDir(dataDir()).mkpath(u("stored"));
        // The drawing path is a global that outlives the test, so the old value is kept here and
        // put back in TearDown.
        m_oldDwgPath = Module1::dwgPath;
        // The trailing slash is needed because folder and file name are joined by plain
        // concatenation, as in stored + "plan.dwg".
        Module1::dwgPath = dataPath(u("dwg/"));
        stored = dataPath(u("stored/"));
    }
    void TearDown() override
    {
        Module1::dwgPath = m_oldDwgPath;
        FakeCad::uninstall();
        SedimoTest::TearDown();
    }
    // One byte is enough: only the file's existence matters, since the scripted program takes its
    // drawings from Script::drawings by path.
    void touch(const QString &path) { writeBytes(path, QByteArrayLiteral("x")); }
    // Compares the whole first word of a log line, so "ActiveLayout Model" is found under
    // "ActiveLayout" and not under "Active". The matching lines keep the order of the calls.
    QStringList logged(const FakeCad::Script &s, const char *member) const
    {
        QStringList out;
        for (const QString &line : s.log)
            if (line.section(QLatin1Char(' '), 0, 0) == QLatin1String(member))
                out << line;
        return out;
    }

    QString stored;
    const mACAD::Corner lower{1, 2, 0};
    const mACAD::Corner upper{3.5, 4, 7};

private:
    QString m_oldDwgPath;
};

} // namespace

TEST_F(CadLinkTest, ChoosesTheFileAndZoomsToTheCorners)
{
    struct Case { const char *name; bool inDwgPath; bool inStored; bool nano; };
    // The first case has the file in both folders and expects the one in dwgPath to win; the
    // second expects the stored folder as fallback.
    for (const Case &c : {Case{"both", true, true, false}, Case{"stored only", false, true, false},
                          Case{"nano", true, false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own file name because files stay on disk between rounds. With a
        // shared name, "stored only" would find the file that "both" left in dwgPath.
        const QString file = u("plan_") + QString::number(qHash(QLatin1String(c.name))) + u(".dwg");
        if (c.inDwgPath)
            touch(Module1::dwgPath + file);
        if (c.inStored)
            touch(stored + file);
        const QString chosen = (c.inDwgPath ? Module1::dwgPath : stored) + file;
        // The fake writes its log into this local object, so the script has to outlive every call
        // made while it is installed.
        FakeCad::Script s;
        s.drawings.insert(chosen, CadDrawing{});
        FakeCad::install(s);
        const int before = mark();
        if (c.nano)
            mACAD::showBefInNanoCad(stored, file, lower, upper);
        else
            mACAD::showBefInAcad(stored, file, lower, upper);
        EXPECT_TRUE(textsSince(before).isEmpty());
        EXPECT_EQ(logged(s, "Open"), QStringList{u("Open ") + chosen});
        EXPECT_EQ(logged(s, "Visible"), QStringList{u("Visible 1")});
        EXPECT_EQ(logged(s, "ZoomWindow"), QStringList{u("ZoomWindow (1, 2, 0) (3.5, 4, 7)")});
        // Only the AutoCAD route scales the view after zooming to the window; the nanoCAD route
        // must leave that call out.
        EXPECT_EQ(logged(s, "ZoomScaled"),
                  c.nano ? QStringList() : QStringList{u("ZoomScaled 0.1 1")});
        EXPECT_EQ(logged(s, "ActiveLayout"), QStringList{u("ActiveLayout Model")});
        EXPECT_EQ(s.log.last(), u("Activate"));
        // Uninstalled within the round, before the script it uses goes out of scope.
        FakeCad::uninstall();
    }
}

TEST_F(CadLinkTest, MissingFileIsNamedWithTheStoredFolderAfterShowingTheProgram)
{
    FakeCad::Script s;
    FakeCad::install(s);
    script({u("msgbox: OK")});
    mACAD::showBefInAcad(stored, u("fehlt.dwg"), lower, upper);
    EXPECT_EQ(lastDialogText(), u("Kann Datei: ") + stored + u("fehlt.dwg nicht finden"));
    // The program is made visible before the file is looked for, so that one call is logged even
    // though nothing is opened or activated.
    EXPECT_EQ(s.log, QStringList{u("Visible 1")});
}

TEST_F(CadLinkTest, AnOpenDrawingOfThatNameIsShownNotOpenedAgain)
{
    touch(stored + u("plan.dwg"));
    FakeCad::Script s;
    // The same file name in a different folder: an open drawing is recognised by its name and not
    // by its full path.
    s.drawings.insert(u("/elsewhere/plan.dwg"), CadDrawing{});
    FakeCad::install(s);
    CadConnector::getRunning(u("AutoCAD.Application"))->DocumentsOpen(u("/elsewhere/plan.dwg"));
    // The line above logged an Open of its own, which would otherwise be counted against the call
    // under test.
    s.log.clear();
    mACAD::showBefInAcad(stored, u("plan.dwg"), lower, upper);
    EXPECT_TRUE(logged(s, "Open").isEmpty());
    EXPECT_EQ(logged(s, "ZoomWindow").size(), 1);
}

TEST_F(CadLinkTest, WithoutARunningProgramOneIsCreatedAndReachedAgain)
{
    touch(stored + u("plan.dwg"));
    FakeCad::Script s;
    s.noRunningInstance = true;
    s.drawings.insert(stored + u("plan.dwg"), CadDrawing{});
    FakeCad::install(s);
    // Proves the starting state, so that the successful lookup after the call can only come from
    // the instance created by it.
    ASSERT_FALSE(CadConnector::getRunning(u("NanoCAD.Application")));
    mACAD::showBefInNanoCad(stored, u("plan.dwg"), lower, upper);
    EXPECT_TRUE(CadConnector::getRunning(u("NanoCAD.Application")));
    EXPECT_EQ(logged(s, "Open").size(), 1);
}

TEST_F(CadLinkTest, UnreachableProgramGivesOnlyItsMessage)
{
    touch(stored + u("plan.dwg"));
    for (const bool nano : {false, true}) {
        FakeCad::Script s;
        // Both flags are needed: with a running instance the program would be reached without
        // creating one.
        s.createFails = true;
        s.noRunningInstance = true;
        FakeCad::install(s);
        script({u("msgbox: OK")});
        const int before = mark();
        if (nano)
            mACAD::showBefInNanoCad(stored, u("plan.dwg"), lower, upper);
        else
            mACAD::showBefInAcad(stored, u("plan.dwg"), lower, upper);
        EXPECT_EQ(textsSince(before),
                  QStringList{nano ? u("Kann NanoCAD nicht erreichen") : u("Kann AutoCAD nicht erreichen")});
        EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Abbruch"));
        // With no program object there is nothing to call, so not even Visible may appear.
        EXPECT_TRUE(s.log.isEmpty());
    }
}

TEST_F(CadLinkTest, AFailingOpenOrCallIsPassedOverSilently)
{
    touch(stored + u("plan.dwg"));
    FakeCad::Script s;
    // The file exists on disk and passes the search; it is the program's Open that fails. The zoom
    // is then skipped, but the program is still brought to the front.
    s.openFails.insert(stored + u("plan.dwg"));
    FakeCad::install(s);
    // This mark also serves the second half of the test, so the last text check covers both runs.
    const int before = mark();
    mACAD::showBefInAcad(stored, u("plan.dwg"), lower, upper);
    EXPECT_TRUE(textsSince(before).isEmpty());
    EXPECT_EQ(logged(s, "Open").size(), 1);
    EXPECT_TRUE(logged(s, "ZoomWindow").isEmpty());
    EXPECT_EQ(s.log.last(), u("Activate"));

    // A failing zoom leaves the steps after it running.
    FakeCad::Script t;
    t.drawings.insert(stored + u("plan.dwg"), CadDrawing{});
    t.failingMembers.insert(u("ZoomWindow"), 5);
    FakeCad::install(t);
    mACAD::showBefInAcad(stored, u("plan.dwg"), lower, upper);
    EXPECT_TRUE(textsSince(before).isEmpty());
    EXPECT_EQ(logged(t, "ZoomScaled").size(), 1);
}

TEST_F(CadLinkTest, RegistersItsCallWithTheErrorReporter)
{
    FakeCad::Script s;
    FakeCad::install(s);
    // The drawing is never created here, so the call ends in the missing-file message, which needs
    // an answer.
    script({u("msgbox: OK")});
    mACAD::showBefInAcad(stored, u("plan.dwg"), lower, upper);
    const QStringList entries = ErrPtnr::entries();
    ASSERT_FALSE(entries.isEmpty());
    // Only the end of the entry is compared, which leaves whatever the reporter puts in front of
    // it open.
    EXPECT_TRUE(entries.first().endsWith(u("[mACAD] Sub showBefInAcad()  "))) << entries.first().toStdString();
}

// With the DXF backend the drawing is handed to the desktop's program.
TEST_F(CadLinkTest, DxfBackendHandsReadableDrawingsToTheDesktop)
{
    // A desktop that knows a program for every type.
    const QString bin = dataPath(u("bin"));
    ASSERT_TRUE(QDir().mkdir(bin));
    writeBytes(bin + u("/xdg-mime"), "#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] && echo cad.desktop\nexit 0\n");
    QFile::setPermissions(bin + u("/xdg-mime"), QFile::permissions(bin + u("/xdg-mime")) | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + oldPath);
    QStringList handed;
    // The opener records the target instead of starting a program, and reports success. It refers
    // to the local list, so the previous opener must be restored before the test ends.
    const Module1::DesktopOpener previous =
        Module1::setDesktopOpener([&](const QString &target, const QString &) {
            handed << target;
            return true;
        });
    const QString dxf = testDataPath("/labels_r2000.dxf");
    QFile::copy(dxf, stored + u("plan.dxf"));
    // DXF content under a .dwg name: it is handed over, while the binary drawing below with the
    // same extension is not.
    QFile::copy(dxf, stored + u("ascii.dwg"));
    QFile::copy(dxf, stored + u("plan.txt"));
    QFile::copy(testDataPath("/binary.dwg"), stored + u("alt.dwg"));
    DxfCad::registerBackend();
    struct Case { const char *file; bool handedOver; };
    for (const Case &c : {Case{"plan.dxf", true}, Case{"ascii.dwg", true}, Case{"alt.dwg", false},
                          Case{"plan.txt", false}}) {
        SCOPED_TRACE(c.file);
        handed.clear();
        const int before = mark();
        mACAD::showBefInAcad(stored, u(c.file), lower, upper);
        EXPECT_TRUE(textsSince(before).isEmpty());
        EXPECT_EQ(handed, c.handedOver ? QStringList{stored + u(c.file)} : QStringList());
    }
    // The text file was read all the same: it is open now.
    EXPECT_NO_THROW(CadConnector::getRunning(u("AutoCAD.Application"))->DocumentsItem(u("plan.txt")));
    // Shown again, not opened twice (beside the empty drawing of the start).
    handed.clear();
    mACAD::showBefInAcad(stored, u("plan.dxf"), lower, upper);
    // The four are the empty starting drawing, plan.dxf, ascii.dwg and plan.txt. The binary
    // alt.dwg was never opened, and the second showing of plan.dxf added nothing.
    EXPECT_EQ(CadConnector::getRunning(u("AutoCAD.Application"))->DocumentsCount(), 4);
    Module1::setDesktopOpener(previous);
    qputenv("PATH", oldPath);
}
