#pragma once

#include "excavation/ExcavationWindows.h"
#include "excavation/frmAsgEingabe.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

// The excavation window's tests: an empty excavation table and no rights,
// the administrator signed in, the real main window, and the excavation
// window opened as the program opens it. The flags the tests switch are
// back to off afterwards.
class AsgWindowDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(QStringLiteral("DELETE FROM tbUserRights"));
        execRaw(QStringLiteral("DELETE FROM tbAusgrab"));
        Navigation::setAktUserID(1);
        Navigation::setAktAsgID(0);
        Excavation::registerWindows();
        beforeMainWindow();
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        closeWindows();
        delete main.data();
        Module1::setMainWindow(nullptr);
        Module1::setUseUserRights(false);
        Module1::setHasGeoPic(false);
        Module1::setIsLVX(false);
        Module1::setHasMAZuordnungN(false);
        mHelper::setModMuseum(false);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    // Closes every window inside the main window.
    void closeWindows()
    {
        for (QMdiSubWindow *sub :
             main ? main->mdiArea()->subWindowList() : QList<QMdiSubWindow *>())
            delete sub;
    }
    // Rows and windows a test needs before the main window comes up.
    virtual void beforeMainWindow() {}
    frmAsgEingabe *open()
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(4);
        return qobject_cast<frmAsgEingabe *>(w.data());
    }
    template <class T = QLineEdit> static T *ctl(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    // An excavation of owner, who also changed it last, in time scheme zeit.
    void excavation(qint32 id, const char *name, qint32 owner = 1, int zeit = 1)
    {
        execRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenID, AsgBearbeiterIn, "
                               "FndStID, AsgZeit, LastChange) VALUES (%1, '%2', %3, %3, 0, %4, "
                               "'2024-01-01 10:00:00')")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(owner)
                    .arg(zeit));
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // The dialogs shown so far, and the texts of those shown since.

    QPointer<frmMain> main;
};
