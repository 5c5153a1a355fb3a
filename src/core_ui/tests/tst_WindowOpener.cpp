/*
 * Drives Navigation::LoadNewDoc by document number against factories that the tests register per
 * window class, and checks what opens, closes, gets a caption and ends up in front. The fixture
 * supplies a real main window with an MDI area and hands it to Module1, so the opener works on
 * live Qt windows. Factories, main window, modes and pending record id are program-wide state,
 * which is why the fixture resets the opener before and after each test. Stub windows write into
 * tallies owned by the fixture, which therefore have to outlive them. Closed windows linger until
 * their deferred deletion is delivered, so tests hold them through QPointer and flush those events
 * before expecting null.
 */
#include "core/DialogService.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core_ui/Navigation_opener.h"
#include "core/SedimoError.h"
#include "testsupport/TestFixtures.h"
#include "core/TextLiterals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// One tally per class name, shared by the windows its stub factory builds. Two loads and one
// unload therefore mean that one window was replaced, while two loads and no unload mean that two
// windows coexist.
struct Counts
{
    int loads = 0;
    int unloads = 0;
    QList<qint16> numbers; // the document numbers the factory was asked for
};

// A record window that counts its loads and unloads.
class StubWindow : public QWidget
{
public:
    // The class name becomes the object name, which lets a test tell which factory produced a
    // window. The tally is kept as a raw pointer, so it must stay valid as long as the window can
    // be closed.
    StubWindow(const QString &cls, Counts *counts) : m_counts(counts)
    {
        setObjectName(cls);
        ++counts->loads;
    }

protected:
    // Counts the close, not the destruction: unloads goes up while the object still exists and
    // waits for its deferred deletion.
    void closeEvent(QCloseEvent *event) override
    {
        ++m_counts->unloads;
        event->accept();
    }

private:
    Counts *m_counts;
};

class StubDialog : public QDialog
{
public:
    StubDialog(const QString &cls, Counts *counts) : m_counts(counts)
    {
        setObjectName(cls);
        ++counts->loads;
        connect(this, &QDialog::finished, this, [this] { ++m_counts->unloads; });
    }

private:
    Counts *m_counts;
};

// Registered in full by the test for numbers without a window, so that a load count of zero there
// cannot be put down to a missing factory.
const char *const kAllClasses[] = {
    "frmFndGruppen", "frmBild", "frmBfn", "frmAsgEingabe", "frmBauPhaseEingabe", "frmBfnAngabe",
    "frmBfnKomplex", "frmFndStelleZr", "frmFndStelle", "frmUserEingabe", "frmQuelle", "frmStrat",
    "frmBfnKompZu", "frmBaubezug", "frmRtf", "frmQuellenBezug", "frmFndStKoord", "frmStammDaten",
    "frmSearchReplace", "frmSchnitt", "frmFlaeche", "frmTagebuch", "frmSchnittZuordnung",
    "frmFlaecheZuordnung", "frmMitarbeiter", "frmFotoBuch", "frmMaZuordnung", "frmACADShow",
    "frmImEx", "frmStammFormFunktion", "frmSchnittKompZu", "frmSucheGlobal",
    "frmKartierungLayer", "frmMuseum"};

class WindowOpener : public SedimoTest
{
protected:
    // The opener is reset before anything else is built because tests rely on starting with no
    // registered class and with picture numbering at 1. The main window is handed to Module1 once
    // its central area is in place.
    void SetUp() override
    {
        SedimoTest::SetUp();
        Navigation::resetOpenerForTests();
        m_main = std::make_unique<QMainWindow>();
        // Owned by the main window through its Qt parent; the member is a plain view of it and is
        // invalid once m_main has been reset.
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->show();
        Module1::setMainWindow(m_main.get());
    }

    // The order matters: Module1 lets go of the main window before it is destroyed, and pending
    // deletions run while m_counts still exists, since the stubs point into it. Both modes are put
    // back because the find spot test switches them on.
    void TearDown() override
    {
        Module1::setMainWindow(nullptr);
        Navigation::resetOpenerForTests();
        m_main.reset();
        flushDeletes();
        Module1::setIsZr(false);
        Module1::setIsFndStMode(false);
        Module1::resetStateForTests();
        SedimoTest::TearDown();
    }

    // Registers a counting stub for a window class (a dialog for the modal
    // documents).
    Counts &stub(const char *cls, bool dialog = false)
    {
        // Returns the live tally, so a test can register first and read the counts after opening.
        // Registering the same class again continues the same tally instead of zeroing it.
        const QString name = QString::fromLatin1(cls);
        // References to std::map elements survive later insertions, so the pointer captured by the
        // factory and the returned reference stay valid when a test registers further classes.
        Counts *c = &m_counts[name];
        Navigation::registerWindow(name, [name, c, dialog](qint16 number) -> QWidget * {
            // Noted before the window is built, because one class can serve several document
            // numbers: frmSucheGlobal is asked for 39 and for 40.
            c->numbers.append(number);
            if (dialog)
                return new StubDialog(name, c);
            return new StubWindow(name, c);
        });
        return *c;
    }

    // Delivers just the deferred deletions, without running timers or other posted events. Until
    // this runs, a closed window is still reachable through its QPointer.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The MDI area wraps each record window in a QMdiSubWindow, which becomes its parent. The
    // result is null for a widget with another parent or none; w itself must still be alive.
    QMdiSubWindow *frameOf(QWidget *w) const { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    // Lists by creation, not by stacking, so a reopened window shows up last even if another one
    // is in front.
    QStringList captionsInArea() const
    {
        QStringList list;
        for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder))
            list.append(sub->widget()->windowTitle());
        return list;
    }

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    std::map<QString, Counts> m_counts;
};

TEST_F(WindowOpener, PictureWindowsAreNumberedAndTheNumberIsNeverGivenAgain)
{
    Counts &c = stub("frmBild");
    QPointer<QWidget> first = Navigation::LoadNewDoc(2);
    QPointer<QWidget> second = Navigation::LoadNewDoc(2);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), u("Bildanzeige 1"));
    EXPECT_EQ(second->windowTitle(), u("Bildanzeige 2"));
    EXPECT_EQ(c.loads, 2);

    frameOf(first)->close();
    frameOf(second)->close();
    flushDeletes();
    EXPECT_TRUE(m_area->subWindowList().isEmpty());

    // Windows 1 and 2 are gone by now, yet the next one gets 3: the numbering counts openings and
    // does not look for free numbers. pictureWindowCount accordingly says 3 with a single picture
    // window open.
    QPointer<QWidget> third = Navigation::LoadNewDoc(2);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->windowTitle(), u("Bildanzeige 3"));
    EXPECT_EQ(Navigation::pictureWindowCount(), 3);
}

TEST_F(WindowOpener, OpenWindowComesForwardAndReopenLoadsItAfresh)
{
    Counts &c = stub("frmBfn");
    QPointer<QWidget> first = Navigation::LoadNewDoc(3);
    ASSERT_TRUE(first);
    // The trailing blank belongs to the caption, and the opener's search by caption depends on it.
    EXPECT_EQ(first->windowTitle(), u("Befund Verwaltung "));
    EXPECT_EQ(m_area->activeSubWindow(), frameOf(first));

    // Another window in front; asking again brings the first one back.
    stub("frmQuelle");
    QPointer<QWidget> other = Navigation::LoadNewDoc(11);
    ASSERT_TRUE(other);
    EXPECT_EQ(m_area->activeSubWindow(), frameOf(other));
    // Without the reopen argument a loaded window is activated and returned as it is, so the tally
    // stays at one load and no unload.
    EXPECT_EQ(Navigation::LoadNewDoc(3), first);
    EXPECT_EQ(m_area->activeSubWindow(), frameOf(first));
    EXPECT_EQ(c.loads, 1);
    EXPECT_EQ(c.unloads, 0);

    // With reopen set, the old window is closed and the factory runs again, which gives loads 2
    // and unloads 1. The replacement comes after the source window in creation order, as the
    // caption list below confirms.
    QPointer<QWidget> fresh = Navigation::LoadNewDoc(3, true);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(c.unloads, 1);
    EXPECT_EQ(c.loads, 2);
    EXPECT_EQ(fresh->windowTitle(), u("Befund Verwaltung "));
    flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_EQ(captionsInArea(),
              (QStringList{u("Quellen Verwaltung "), u("Befund Verwaltung ")}));
}

// A window that, like a source window on an empty excavation, shows a modal
// dialog of its own while it is being shown.
class DialogOnShowWindow : public QWidget
{
public:
    explicit DialogOnShowWindow(const QString &cls) { setObjectName(cls); }

protected:
    // Runs a nested event loop inside the show event, so LoadNewDoc is still on the stack while
    // the chooser is open and the activation changes underneath it.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_asked)
            return;
        // Set before exec, because another show event can arrive during the nested loop or later
        // and would otherwise open a further chooser.
        m_asked = true;
        QDialog chooser(window());
        // Has to be armed before exec, which blocks. Using the dialog as context drops the timer
        // if the dialog goes away first.
        QTimer::singleShot(50, &chooser, &QDialog::accept);
        chooser.exec();
    }

private:
    bool m_asked = false;
};

TEST_F(WindowOpener, AWindowThatAsksWhileOpeningComesToTheFrontAndStaysActive)
{
    stub("frmBfn");
    QPointer<QWidget> before = Navigation::LoadNewDoc(3);
    ASSERT_TRUE(before);
    // Makes the frame the active window beforehand, so that the final checks show it getting its
    // activation back and not merely having gained it late.
    m_main->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), m_main.get());
    Navigation::registerWindow(u("frmQuelle"), [](qint16) -> QWidget * {
        return new DialogOnShowWindow(u("frmQuelle"));
    });
    QPointer<QWidget> opened = Navigation::LoadNewDoc(11);
    ASSERT_TRUE(opened);
    // The activation the closed dialog hands back to the frame comes later.
    QTest::qWait(200);
    EXPECT_EQ(m_area->activeSubWindow(), frameOf(opened));
    // Stacking order runs from bottom to top, so the last entry is the window in front. This is
    // checked apart from the active child because the two can differ.
    EXPECT_EQ(m_area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(opened));
    EXPECT_EQ(QApplication::activeWindow(), m_main.get());
}

// Plays the platform's part when the frame gets its activation back after a
// dialog: the focus returns to the widget that had it before the dialog, and
// its record window becomes the active child again.
class FocusReturn : public QObject
{
public:
    // Sees the frame's events through an event filter, which Qt removes when this object is
    // destroyed. The focus target sits in a QPointer because its window may close earlier.
    FocusReturn(QWidget *frame, QWidget *focus) : m_focus(focus) { frame->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && m_focus)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
        // Lets the event continue to the frame; the filter adds the focus change and swallows
        // nothing.
        return false;
    }

private:
    QPointer<QWidget> m_focus;
};

// A document opened right after a dialog closed (the output menu's file or
// date dialog), before the frame has its activation back: the opener hands
// the activation back to the frame, and once it is back the new window, not
// the record window that had the focus before the dialog, is the active
// child; of two such windows the one opened last, also when the second is
// shown through showChildWindow.
TEST_F(WindowOpener, AWindowOpenedRightAfterADialogComesToTheFront)
{
    // Needs a real input field, as the focus has to sit inside the older record window before the
    // dialog opens. Giving it back then pulls that window forward and competes with the new one.
    Navigation::registerWindow(u("frmAsgEingabe"), [](qint16) -> QWidget * {
        auto *w = new QWidget;
        w->setObjectName(u("frmAsgEingabe"));
        auto *field = new QLineEdit(w);
        field->setObjectName(u("txtAsgTxt"));
        return w;
    });
    stub("frmRtf");
    // Both rounds share one fixture, so each must leave the area empty. The second round adds a
    // window through showChildWindow while the activation is still outstanding.
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two windows" : "one window");
        QPointer<QWidget> before = Navigation::LoadNewDoc(4);
        ASSERT_TRUE(before);
        m_main->activateWindow();
        QTest::qWait(50);
        auto *field = before->findChild<QLineEdit *>();
        field->setFocus();
        ASSERT_EQ(QApplication::activeWindow(), m_main.get());
        ASSERT_EQ(m_area->activeSubWindow(), frameOf(before));
        {
            // The inner scope destroys the chooser before the next document is opened, leaving the
            // frame without its activation, which the assertion below requires.
            QDialog chooser(m_main.get());
            QTimer::singleShot(50, &chooser, &QDialog::accept);
            chooser.exec();
        }
        ASSERT_NE(QApplication::activeWindow(), m_main.get())
            << "the frame had its activation back at once: nothing to observe";
        // Installed after the dialog has closed, so it reacts to the activation that the opener
        // brings about. It lives for one round, which keeps the first round's filter out of the
        // second.
        FocusReturn platform(m_main.get(), field);
        QPointer<QWidget> opened = Navigation::LoadNewDoc(16);
        ASSERT_TRUE(opened);
        if (two) {
            auto *burial = new QWidget;
            burial->setWindowTitle(u("Bestattung"));
            Navigation::showChildWindow(burial);
            // The checks below now apply to the window shown last, not to document 16.
            opened = burial;
        }
        QTest::qWait(200);
        EXPECT_EQ(QApplication::activeWindow(), m_main.get());
        EXPECT_EQ(m_area->activeSubWindow(), frameOf(opened));
        EXPECT_EQ(m_area->subWindowList(QMdiArea::StackingOrder).last(), frameOf(opened));
        m_area->closeAllSubWindows();
        flushDeletes();
    }
}

TEST_F(WindowOpener, DocumentsSearchedWithAFixedFlagIgnoreReopen)
{
    Counts &c = stub("frmAsgEingabe");
    QPointer<QWidget> first = Navigation::LoadNewDoc(4);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), u("Ausgrabung Verwaltung "));
    // Unlike document 3, document 4 returns the loaded window even with reopen set: loads stays at
    // 1 and nothing is closed.
    EXPECT_EQ(Navigation::LoadNewDoc(4, true), first);
    EXPECT_EQ(c.loads, 1);
    EXPECT_EQ(c.unloads, 0);
}

TEST_F(WindowOpener, ClosedSingleWindowIsLoadedAgainEvenBeforeItsDeletion)
{
    Counts &c = stub("frmFndGruppen");
    QPointer<QWidget> first = Navigation::LoadNewDoc(1);
    ASSERT_TRUE(first);
    frameOf(first)->close();
    EXPECT_EQ(c.unloads, 1);
    // The closed window still exists until events run; it is not handed out.
    ASSERT_TRUE(first);
    // Asked for before the deletions are flushed, so the old and new objects exist side by side
    // and the comparison is between two live windows.
    QPointer<QWidget> second = Navigation::LoadNewDoc(1);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(c.loads, 2);
    flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_EQ(captionsInArea(), QStringList{u("Fund Verwaltung ")});
}

TEST_F(WindowOpener, NewInstanceRowsOpenASecondWindowOnlyWhenTheCaptionDiffers)
{
    Counts &areas = stub("frmFlaeche");
    QPointer<QWidget> a = Navigation::LoadNewDoc(28);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), u("Fläche- und Profilverwaltung "));
    EXPECT_EQ(Navigation::LoadNewDoc(28), a);
    // Document 28 has a fixed caption, so reopening replaces the window: two loads but also one
    // unload, leaving one window.
    QPointer<QWidget> b = Navigation::LoadNewDoc(28, true);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(areas.loads, 2);
    EXPECT_EQ(areas.unloads, 1);

    Counts &search = stub("frmSucheGlobal");
    QPointer<QWidget> features = Navigation::LoadNewDoc(39);
    // Reopen does not build a second window under the same caption. Document 40 uses the same
    // class with another caption and gets its own window, so the factory sees 39 and 40 once each
    // and nothing is closed.
    EXPECT_EQ(Navigation::LoadNewDoc(39, true), features);
    QPointer<QWidget> finds = Navigation::LoadNewDoc(40);
    ASSERT_TRUE(features && finds);
    EXPECT_NE(features, finds);
    EXPECT_EQ(finds->windowTitle(), u("Fund-Recherche "));
    EXPECT_EQ(search.numbers, (QList<qint16>{39, 40}));
    EXPECT_EQ(search.unloads, 0);
}

// Reopening closes the old window first, and the window then activated
// behind it must not take the record id meant for the reopened one.
TEST_F(WindowOpener, ReopeningKeepsThePendingRecordIdFromTheWindowActivatedBehind)
{
    stub("frmBfn");
    stub("frmFlaeche");
    QPointer<QWidget> features = Navigation::LoadNewDoc(3);
    QPointer<QWidget> area = Navigation::LoadNewDoc(28);
    ASSERT_TRUE(features && area);

    QStringList takenByFeatures;
    // Behaves like a record window that picks up the pending id when it is activated. Closing the
    // area window can activate the features window behind it, and if the id were visible at that
    // moment, "77" would be taken here and be missing for the reopened window.
    QObject::connect(m_area, &QMdiArea::subWindowActivated, m_area,
                     [&](QMdiSubWindow *sub) {
                         if (!sub || sub->widget() != features || Navigation::gotoID().isEmpty())
                             return;
                         takenByFeatures.append(Navigation::gotoID());
                         Navigation::setGotoID(QString());
                     });
    Navigation::setGotoID(u("77"));
    QPointer<QWidget> fresh = Navigation::LoadNewDoc(28, true);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, area);
    EXPECT_TRUE(takenByFeatures.isEmpty());
    EXPECT_EQ(Navigation::gotoID(), u("77"));
    // The pending id is global, so it is cleared before the next test can see it.
    Navigation::setGotoID(QString());
}

TEST_F(WindowOpener, CaptionsMustMatchExactlyCaseAndTrailingBlankIncluded)
{
    Counts &c = stub("frmBfn");
    QPointer<QWidget> w = Navigation::LoadNewDoc(3);
    ASSERT_TRUE(w);
    w->setWindowTitle(u("befund Verwaltung "));
    // Not found, but the shared instance is still loaded: it gets the caption again.
    EXPECT_EQ(Navigation::LoadNewDoc(3), w);
    EXPECT_EQ(w->windowTitle(), u("Befund Verwaltung "));
    EXPECT_EQ(c.loads, 1);

    Counts &search = stub("frmSucheGlobal");
    QPointer<QWidget> s = Navigation::LoadNewDoc(39);
    ASSERT_TRUE(s);
    // Dropping the trailing blank is enough to miss the search. Document 39 does not fall back on
    // a shared instance as document 3 does, so a second window is loaded and loads becomes 2.
    s->setWindowTitle(u("Befund-Recherche"));
    QPointer<QWidget> s2 = Navigation::LoadNewDoc(39);
    ASSERT_TRUE(s2);
    EXPECT_NE(s, s2);
    EXPECT_EQ(search.loads, 2);
}

TEST_F(WindowOpener, ModalDocumentReturnsAfterItsDialogClosedAndLoadsAgainNextTime)
{
    Counts &c = stub("frmBfnAngabe", true);
    bool returned = false;
    int handled = 0;
    // Called while LoadNewDoc is still waiting for the dialog, hence returned must be false in
    // here. Accepting emits finished, which the stub counts as the unload.
    dialogs().setDialogHandler(QStringLiteral("frmBfnAngabe"), [&](QDialog *d) {
        ++handled;
        EXPECT_FALSE(returned);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), u("Befundangabe"));
        EXPECT_EQ(d->parentWidget(), m_main.get());
        d->accept();
    });
    QPointer<QWidget> w = Navigation::LoadNewDoc(6);
    returned = true;
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(c.unloads, 1);
    flushDeletes();
    EXPECT_FALSE(w);

    // Put back so that the handler's check also holds on the second opening, which needs a new
    // dialog: two loads in total.
    returned = false;
    Navigation::LoadNewDoc(6);
    returned = true;
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(c.loads, 2);
}

// Runs own dialogs as a user would who makes each one hide itself without
// closing it (a dialog that keeps its state for the next opening).
class HidingDialogService : public DialogService
{
public:
    int message(const MessageRequest &) override { return MsgResult::Cancel; }
    InputAnswer input(const InputRequest &) override { return {}; }
    QString file(const FileRequest &) override { return {}; }
    QString folder(const FileRequest &) override { return {}; }
    qint64 color(const QString &, qint64, QObject *) override { return -1; }
    int error(const ErrPtnr::ErrorReport &) override { return 2; }
    QString menu(const MenuRequest &) override { return {}; }
    // Shows and hides without accept or reject, so finished is not emitted and the dialog is not
    // reported as closed. The dialog is remembered through a QPointer, which would turn null if
    // the opener deleted it.
    int exec(QObject *dialog) override
    {
        auto *d = qobject_cast<QDialog *>(dialog);
        d->show();
        shown.append(d);
        d->hide();
        return 0;
    }
    QList<QPointer<QDialog>> shown;
};

TEST_F(WindowOpener, ModalDialogThatOnlyHidItselfStaysLoadedForTheNextOpening)
{
    Counts &c = stub("frmStrat", true);
    auto hiding = std::make_unique<HidingDialogService>();
    HidingDialogService *service = hiding.get();
    // Installing hands over the ownership and returns the previous service, which has to be put
    // back before the test ends; the raw pointer remains for reading the record.
    std::unique_ptr<DialogService> previous = DialogService::install(std::move(hiding));
    QPointer<QWidget> first = Navigation::LoadNewDoc(13);
    // Would destroy the first dialog here if the opener had scheduled its deletion, so its
    // survival shows that hiding alone does not unload it.
    flushDeletes();
    QPointer<QWidget> second = Navigation::LoadNewDoc(13);
    // Takes the hiding service back and keeps it alive to the end of the test, because service
    // still points to it in the checks below.
    const std::unique_ptr<DialogService> used = DialogService::install(std::move(previous));
    ASSERT_EQ(service->shown.size(), 2);
    EXPECT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(service->shown.at(0), service->shown.at(1));
    EXPECT_EQ(c.loads, 1);
}

TEST_F(WindowOpener, OpenDialogAnswersTheSearchOfAnotherDocumentWithTheSameCaption)
{
    Counts &complex = stub("frmBfnKompZu", true);
    Counts &trench = stub("frmSchnittKompZu", true);
    QPointer<QWidget> fromInside;
    dialogs().setDialogHandler(QStringLiteral("frmBfnKompZu"), [&](QDialog *d) {
        // A nested call while document 14 is still open. Documents 14 and 38 carry the same
        // caption, so the search finds the open dialog and returns it, and the factory for
        // frmSchnittKompZu is not called.
        fromInside = Navigation::LoadNewDoc(38);
        d->reject();
    });
    QPointer<QWidget> outer = Navigation::LoadNewDoc(14);
    EXPECT_EQ(complex.loads, 1);
    EXPECT_EQ(trench.loads, 0);
    EXPECT_EQ(fromInside, outer);
}

TEST_F(WindowOpener, NumbersWithoutWindowOpenNothingButStillCloseTheHoverPreview)
{
    std::vector<Counts *> all;
    for (const char *cls : kAllClasses)
        all.push_back(&stub(cls, true));
    for (int n : {0, -1, 10, 12, 18, 19, 21, 23, 24, 25, 46, 32767}) {
        SCOPED_TRACE(n);
        // A new visible preview for each number, so every call has to hide it again, even though
        // it opens no document. The list includes zero, a negative number, gaps between valid
        // numbers and 32767, the largest qint16.
        QWidget thumb;
        thumb.setObjectName(QStringLiteral("frmThumb"));
        thumb.show();
        EXPECT_FALSE(Navigation::LoadNewDoc(qint16(n)));
        EXPECT_FALSE(thumb.isVisible());
        EXPECT_FALSE(Navigation::hasDocumentWindow(qint16(n)));
    }
    for (Counts *c : all)
        EXPECT_EQ(c->loads, 0);
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(WindowOpener, FindSpotDocumentFollowsTheMode)
{
    Counts &zr = stub("frmFndStelleZr");
    Counts &plain = stub("frmFndStelle");
    // With neither mode set, document 8 has no window: both factories are registered, yet neither
    // is called.
    EXPECT_FALSE(Navigation::LoadNewDoc(8));
    EXPECT_EQ(zr.loads + plain.loads, 0);

    Module1::setIsFndStMode(true);
    QPointer<QWidget> w = Navigation::LoadNewDoc(8);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), u("frmFndStelle"));
    EXPECT_EQ(w->windowTitle(), u("Fundstellen Verwaltung "));
    frameOf(w)->close();

    // The find spot mode is still on here, so this also shows which flag wins when both are set:
    // frmFndStelleZr is loaded. The earlier window was closed first, so it cannot answer the
    // search.
    Module1::setIsZr(true);
    w = Navigation::LoadNewDoc(8);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), u("frmFndStelleZr"));
    EXPECT_EQ(zr.loads, 1);
    EXPECT_EQ(plain.loads, 1);
}

// A window class without a factory is a fault of the program: the error report names the
// window and its class, and nothing opens.
TEST_F(WindowOpener, WindowWithoutAFactoryIsAnErrorReportAndNothingOpens)
{
    EXPECT_FALSE(Navigation::hasDocumentWindow(3));
    script({QStringLiteral("error: 2")});
    // Marks the current end of the recorded dialogs, so the checks below see just what this one
    // call reports.
    const int from = mark();
    EXPECT_FALSE(Navigation::LoadNewDoc(3));
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    const QString report = textsSince(from).value(0);
    EXPECT_TRUE(report.contains(u("Für das Fenster \"Befund Verwaltung\" (frmBfn) ist keine "
                                  "Fensterfabrik registriert.")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(u("noch nicht"))) << report.toStdString();
    EXPECT_TRUE(m_area->subWindowList().isEmpty());

    // Registering is enough for hasDocumentWindow to change its answer; no window has to be
    // opened.
    stub("frmBfn");
    EXPECT_TRUE(Navigation::hasDocumentWindow(3));
}

TEST_F(WindowOpener, FailingWindowIsReportedAndNothingIsReturned)
{
    // The exception leaves the factory in the middle of opening. LoadNewDoc has to turn it into an
    // error report and a null result, without leaving an empty child frame in the area.
    Navigation::registerWindow(QStringLiteral("frmQuelle"), [](qint16) -> QWidget * {
        throw SedimoError(7, QStringLiteral("Nicht genügend Speicher"));
    });
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Navigation::LoadNewDoc(11));
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(WindowOpener, CaptionsUseTheTermsInForceWhenOpening)
{
    using Module1::Write_INI;
    const QString s = QStringLiteral("NameConvention");
    ASSERT_TRUE(Write_INI(s, u("Ausgrabungsbezeichnung"), u("Grabung")));
    ASSERT_TRUE(Write_INI(s, u("Schnitt"), u("Sondage")));
    ASSERT_TRUE(Write_INI(s, u("Fläche"), u("Planum")));
    ASSERT_TRUE(Write_INI(s, u("Profil"), u("Schnittbild")));
    ASSERT_TRUE(Write_INI(s, u("NameKomplex"), u("Verbund")));
    ASSERT_TRUE(Write_INI(s, u("NamePhase"), u("Bauphase")));
    // Writing the settings does not change the terms in force; this call loads them, so it must
    // come after the writes and before any caption is asked for.
    Module1::loadNameConvention();
    // Captions are put together from the terms: document 28 joins "Planum" and "Schnittbild" into
    // "Planum- und Schnittbildverwaltung ". An empty caption marks documents whose windows keep
    // their own title.
    const struct
    {
        qint16 number;
        const char *caption;
    } cases[] = {
        {4, "Grabung Verwaltung "},     {5, "Bauphase Verwaltung "},
        {7, "Verbund Verwaltung "},     {14, "Verbund Zuordnung "},
        {15, "Bauphase Zuordnung "},    {28, "Planum- und Schnittbildverwaltung "},
        {30, "Sondage Zuordnung "},     {31, "Planum-/Schnittbildzuordnung "},
        {38, "Verbund Zuordnung "},     {16, ""},
        {35, ""},                       {36, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Navigation::documentCaption(c.number), u(c.caption));
    }

    stub("frmFlaeche");
    QPointer<QWidget> w = Navigation::LoadNewDoc(28);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u("Planum- und Schnittbildverwaltung "));
}

TEST_F(WindowOpener, WindowsThatKeepTheirOwnCaptionAreNotRetitled)
{
    stub("frmRtf");
    Navigation::registerWindow(QStringLiteral("frmACADShow"), [](qint16) -> QWidget * {
        auto *w = new QWidget;
        w->setWindowTitle(QStringLiteral("Stammdatenabgleich"));
        return w;
    });
    // Document 16 opens another window on each call, whereas document 35 is loaded once and then
    // returned again, although neither has a caption from the opener to search by.
    QPointer<QWidget> doc1 = Navigation::LoadNewDoc(16);
    QPointer<QWidget> doc2 = Navigation::LoadNewDoc(16);
    ASSERT_TRUE(doc1 && doc2);
    EXPECT_NE(doc1, doc2);
    QPointer<QWidget> acad = Navigation::LoadNewDoc(35);
    ASSERT_TRUE(acad);
    EXPECT_EQ(acad->windowTitle(), QStringLiteral("Stammdatenabgleich"));
    EXPECT_EQ(Navigation::LoadNewDoc(35), acad);
}

TEST_F(WindowOpener, LockingTheMainMenusSetsAllFourWhateverTheirEarlierState)
{
    const char *const locked[] = {"mnuDateneingabe", "mnuSuchen", "mnuWindow", "mnuAusgabe"};
    QList<QMenu *> menus;
    for (const char *name : locked) {
        QMenu *m = m_main->menuBar()->addMenu(QString::fromLatin1(name));
        m->setObjectName(QString::fromLatin1(name));
        menus.append(m);
    }
    QMenu *other = m_main->menuBar()->addMenu(QStringLiteral("mnuFile"));
    other->setObjectName(QStringLiteral("mnuFile"));
    // Disables mnuSuchen in advance. Unlocking must enable it too, which shows that the lock sets
    // a state and does not restore the earlier one; mnuFile stays untouched.
    menus[1]->menuAction()->setEnabled(false);

    Navigation::lockMainMenus(true);
    for (QMenu *m : menus)
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    EXPECT_TRUE(other->menuAction()->isEnabled());

    Navigation::lockMainMenus(false);
    for (QMenu *m : menus)
        EXPECT_TRUE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
}

} // namespace
