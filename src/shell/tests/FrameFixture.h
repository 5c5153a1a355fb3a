#pragma once

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "shell/frmMain.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QPointer>

// A loaded main window over a file database in the test's data folder,
// without a connection. beforeLoad runs between the state reset and the
// creation of the window.
class FrameTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::resetStateForTests();
        Module1::setDbKind(0);
        Module1::setDbFolder(dataDir() + QLatin1Char('/'));
        beforeLoad();
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        delete main.data();
        Navigation::setAktAsgID(0);
        Module1::setDbKind(0);
        Module1::resetStateForTests();
        SedimoTest::TearDown();
    }
    virtual void beforeLoad() {}

    QAction *action(const QString &name) const { return main->findChild<QAction *>(name); }

    QPointer<frmMain> main;
};
