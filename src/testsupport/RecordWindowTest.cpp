/*
 * Builds a shown main window over the full-schema database for each test and gives helpers that
 * open windows in it. SetUp registers the window with Module1; TearDown unregisters and deletes it
 * before the base class closes the database. The window and its area are held in QPointers, so
 * once a test deletes either one, the fixture sees null.
 */
#include "RecordWindowTest.h"

#include "StandInMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>

void RecordWindowTest::SetUp()
{
    FullSchemaDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    main = new QMainWindow;
    main->resize(m_mainSize);
    if (m_mainHasArea) {
        area = new QMdiArea(main);
        main->setCentralWidget(area);
    }
    StandInMain::addStatusPanels(main);
    Module1::setMainWindow(main);
    main->show();
}

void RecordWindowTest::TearDown()
{
    Module1::setMainWindow(nullptr);
    // The windows go before the database they read.
    Navigation::resetOpenerForTests();
    // Deleted on its own because an area made by showInArea has no parent; deleting main would not
    // reach it.
    delete area.data();
    delete main.data();
    flush();
    FullSchemaDbTest::TearDown();
}

QAction *RecordWindowTest::mainEntry(const char *name, const QString &tag)
{
    auto *entry = new QAction(main);
    entry->setObjectName(QLatin1String(name));
    // A null tag sets no property, while an empty but non-null one is still stored.
    if (!tag.isNull())
        entry->setProperty("Tag", tag);
    return entry;
}

QMenu *RecordWindowTest::mainMenu(const char *name)
{
    auto *menu = new QMenu(main);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void RecordWindowTest::rights(qint32 user, std::initializer_list<int> numbers)
{
    execRaw(QStringLiteral("DELETE FROM tbUserRights"));
    for (int n : numbers)
        execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES "
                               "(%1, %2, 1)")
                    .arg(user)
                    .arg(n));
    Navigation::setAktUserID(user);
}

QWidget *RecordWindowTest::openDocument(qint16 doc)
{
    // The events below may delete the window; the QPointer then yields nullptr instead of a
    // dangling pointer.
    QPointer<QWidget> w = Navigation::LoadNewDoc(doc);
    QCoreApplication::processEvents();
    return w.data();
}

QMdiSubWindow *RecordWindowTest::showInArea(QWidget *w)
{
    if (!area) {
        // A main window without an area, or a test closed the area or put
        // another main window in place: the window gets an area of its own.
        area = new QMdiArea;
        area->resize(m_mainSize);
        area->show();
    }
    QMdiSubWindow *sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    QCoreApplication::processEvents();
    return sub;
}

QString RecordWindowTest::titleAt(int i)
{
    return dialogs().transcript().at(i).value(QStringLiteral("title")).toString();
}

void RecordWindowTest::flush()
{
    QCoreApplication::processEvents();
    // processEvents leaves deleteLater objects waiting when no event loop runs, so their deletion
    // is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
