#pragma once

#include "OutsideChecker.h"
#include "core_ui/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The scripted dialog service of the running test.
ScriptedDialogService &dialogs();

// Puts the program-wide state a test may change back to what the program
// starts with: the application state, the start-up and command-line flags,
// the current user, excavation and find spot, the pending go-to ids and
// handed-over filters, the field colours, the window opener's registrations,
// the feature switches and the deletion-log kind. The shared main() runs it
// after every test, so that each test of an executable starts as it would in
// a process of its own, in any order.
void resetProgramState();

// Base fixture of every test that touches the runtime services: a fresh data
// folder (also in SEDIMO_DATA_DIR), a fresh scripted dialog service whose
// unexpected dialogs fail the test with their text, an empty call trace, and
// an end hook that only counts (answer 3 never ends the test run).
class SedimoTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends answers to the dialog script.
    void script(const QStringList &lines) { dialogs().addScript(lines); }
    QString dataDir() const { return m_dir->path(); }
    // Path of a file inside the data folder.
    QString dataPath(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // The text of the last dialog shown ("" when none was).
    static QString lastDialogText();
    // Dialogs shown from here on: mark() now, textsSince(mark) or
    // kindsSince(mark) ("msgbox", "error", ...) later.
    static int mark();
    static QStringList textsSince(int mark);
    static QStringList kindsSince(int mark);
    // Whole content of a file as bytes ("" when missing).
    static QByteArray readBytes(const QString &path);
    static void writeBytes(const QString &path, const QByteArray &bytes);
    // Puts a library file of the program's own where a test's loader looks:
    // content "" places none, "program:<file>" a copy of one of the build's
    // libraries, anything else these bytes.
    static void placeLibraryFile(const QString &path, const QByteArray &content);

    // Runs the checks with the rights of an ordinary user, so that a test of
    // refused file access means the same under root (as CI runs) as for
    // anyone else: the superuser writes into read-only files and folders.
    // Without root they simply run. As root they run in a child process that
    // has become an ordinary user (the data folder is handed over to that
    // user first); any failure there fails the test. The checks must not use
    // a server connection (the child shares it).
    void asOrdinaryUser(const std::function<void()> &checks);

    int endCalls() const { return m_endCalls; }
    // Set to false by a test that checks leftover script lines itself.
    bool m_expectScriptUsed = true;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_endCalls = 0;
};
