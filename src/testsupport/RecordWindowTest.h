#pragma once

#include "TestDb.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

class QAction;
class QMdiSubWindow;
class QMenu;

// The shared fixture of the record-window tests, run on both database kinds:
// the full schema, a stand-in main window (its three status panels and a
// window area filling it, shown) that is the program's main window, the
// window opener, and the dialog transcript read back by what was shown.
// Whatever a test switches program-wide (current user and excavation,
// pending go-to ids, variant flags, feature switches) goes back to the
// program's start after each test (the shared main() resets it); the fixture
// closes its windows first.
//
//   class TrenchTest : public RecordWindowTest { ... };
//   TEST_P(TrenchTest, ...) { rights(1, {5}); auto *w = openDocument(27); ... }
//   SEDIMO_DB_BACKENDS(TrenchTest);
class RecordWindowTest : public FullSchemaDbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QString u(const char *s) { return QString::fromUtf8(s); }

    // An entry of the main window's menus that the window under test reaches
    // by its name, with the Tag it carries.
    QAction *mainEntry(const char *name, const QString &tag = QString());
    // A menu of the main window reached by its name.
    QMenu *mainMenu(const char *name);
    // The user holds exactly these rights (every other row of
    // tbUserRights goes) and is the current user.
    void rights(qint32 user, std::initializer_list<int> numbers);
    // Opens a document through the window opener and lets the events run; the
    // window opened, or nullptr (it may have closed itself again).
    QWidget *openDocument(qint16 doc);
    // Shows a window in the area, deleted when it is closed; events run.
    // Without an area (the main window has none, a test closed it or put
    // another main window in place) the window gets an area of its own.
    QMdiSubWindow *showInArea(QWidget *w);

    static QString titleAt(int i);
    // A control of a window by its name; fails the test when missing.
    template <class T = QLineEdit> static T *ctl(const QObject *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // First column of the first row of a statement run as given.
    QVariant value(const QString &sql) { return scalarRaw(sql); }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // Lets posted events and deferred deletions run.
    static void flush();

    // Set before SetUp runs: the main window's size; whether it has a window
    // area (false: the tested windows open in an area of their own, and the
    // windows the opener opens stand apart as windows of their own).
    QSize m_mainSize{1280, 900};
    bool m_mainHasArea = true;
    QPointer<QMainWindow> main;
    QPointer<QMdiArea> area;
};
