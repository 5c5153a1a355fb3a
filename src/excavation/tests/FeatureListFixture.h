/*
 * Lets tests drive the feature window with synthetic input and check which dialogs it opens. SetUp
 * seeds the rows and the Navigation state, registers the stub dialogs and then opens the main
 * window; a test calls open(), finds widgets by object name, sends mouse and key events, and
 * compares the list contents or the entries in opened. TearDown removes the windows before it
 * resets the Navigation state.
 */
#pragma once
// The feature window in the real main window on both database kinds, with
// feature 202 ("2") of excavation 40 shown and the dialogs its lists open
// replaced by stubs that record the hand-over they were opened with.
#include "MainFrame.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class FeatureListFixture : public FullSchemaDbTest
{
protected:
    // What a stub dialog saw when it was opened.
    struct Opened
    {
        qint16 number;
        QString gotoID;
        qint32 subID;
        bool isNew;
        qint32 asg;
    };

    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Testgrabung', 1), "
                  "(41, 'Burgberg', 1)"));
        Navigation::setAktAsgID(40);
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (202, '2', 40, 2, ' ', 0, 'g202')"));
        Excavation::registerWindows();
        for (const char *cls : {"frmBfnAngabe", "frmStrat", "frmBfnKompZu", "frmBaubezug"})
            Navigation::registerWindow(u(cls), [this, cls](qint16 n) -> QWidget * {
                // The hand-over is copied the moment the window is created, because these are
                // shared Navigation values that later calls can change.
                opened.append({n, Navigation::gotoID(), Navigation::gotoSubID(),
                               Navigation::gotoNew(), Navigation::aktAsgID()});
                auto *d = new QDialog;
                d->setObjectName(u(cls));
                stubs.append(d);
                return d;
            });
        for (const char *cls : {"frmBfnAngabe", "frmStrat", "frmBfnKompZu", "frmBaubezug"})
            dialogs().setDialogHandler(u(cls), [this](QDialog *d) {
                // Runs before accept(), so a test can change data while the dialog still counts as
                // open. The caller then sees an accepted dialog; an empty function is skipped.
                if (whileDialog)
                    whileDialog();
                d->accept();
            });
        main = MainFrame::open();
    }
    void TearDown() override
    {
        // The QPointers turn null when a stub was already deleted elsewhere, so no dialog is
        // deleted twice.
        for (const QPointer<QWidget> &w : stubs)
            delete w.data();
        MainFrame::close(main);
        // This state lives outside the fixture object and would otherwise outlast the test.
        Navigation::resetOpenerForTests();
        Navigation::resetContextForTests();
        Navigation::setBfnFilterSQL(QString());
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    frmBfn *open()
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        // Lets queued events run before the test looks at the window. Should the window be deleted
        // meanwhile, the QPointer is null and so is the result, as it is for a window of another
        // class.
        QCoreApplication::processEvents();
        return qobject_cast<frmBfn *>(w.data());
    }
    template <class T = ListView> static T *ctl(QWidget *w, const char *name)
    {
        // The name is the Qt object name. EXPECT_NE does not end the test, so a caller still gets
        // the null pointer when nothing matches.
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    template <class T> T *mainChild(const char *name)
    {
        T *c = main->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Each row's cells joined by "|", the hidden id first.
    static QStringList rows(const QTreeWidget *list)
    {
        QStringList out;
        // Only top-level items are read, in displayed order; a row with the cells 202, 2 and an
        // empty third one gives "202|2|".
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
    {
        // The fourth argument is the button that caused the event, the fifth the buttons held
        // afterwards: a left press reports left in both, a left release reports left and then
        // none.
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                          ? Qt::MouseButtons()
                          : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void click(QTreeWidget *list, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        // An item view receives its mouse input through the viewport, so the events go there and
        // pos is in viewport coordinates, as at() and below() return them.
        mouse(list->viewport(), QEvent::MouseButtonPress, button, pos);
        mouse(list->viewport(), QEvent::MouseButtonRelease, button, pos);
    }
    static void doubleClick(QTreeWidget *list, const QPoint &pos)
    {
        // Follows the order Qt delivers for a real double click: press, release, double click,
        // release. Handlers for a single click therefore run first.
        click(list, pos);
        mouse(list->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, pos);
        mouse(list->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, pos);
    }
    static void key(QWidget *w, int k, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        // sendEvent delivers at once, so the key's direct effects are complete on return. No
        // release event follows.
        QApplication::sendEvent(w, &press);
    }
    static QPoint at(QTreeWidget *list, int row)
    {
        // The row must be an existing top-level index, since the item is used without a null
        // check.
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
    // A point below the last row.
    static QPoint below(QTreeWidget *list) { return QPoint(10, list->viewport()->height() - 3); }

    QPointer<frmMain> main;
    // One entry for each stub created, in the order of opening.
    QList<Opened> opened;
    QList<QPointer<QWidget>> stubs;
    // Runs while a stub dialog is open (a dialog that changes the data).
    std::function<void()> whileDialog;
};
