/*
 * Sends synthetic mouse wheel turns to a hooked widget and checks two results: the calls that
 * reach the form's MouseWheel method, and whether the widget's own wheel handler still runs. The
 * fixture shows a form; a test hooks that form or a control on it through modWheelMouse, sends
 * turns with turn(), then reads the recorded calls and counters. Positions are global, both in the
 * turns sent and in the x and y expected back. TearDown unhooks the form after each test, while
 * the one test that hooks a control unhooks it itself.
 */
#include "core_ui/modWheelMouse.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

struct WheelCall
{
    qint32 keyState, rotation, x, y;
};

// A window that offers the wheel method by name and counts the wheel events
// that reach it itself.
class WheelForm : public QWidget
{
    Q_OBJECT
public:
    QList<WheelCall> calls;
    int ownWheelEvents = 0;

    Q_INVOKABLE void MouseWheel(qint32 keyState, qint32 rotation, qint32 x, qint32 y)
    {
        calls.append({keyState, rotation, x, y});
    }

protected:
    // Accepting the event ends its way up the parents here, so the counter tells whether the hook
    // still let the form have the turn.
    void wheelEvent(QWheelEvent *e) override
    {
        ++ownWheelEvents;
        e->accept();
    }
};

// A control that consumes the wheel and counts it.
class WheelControl : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int ownWheelEvents = 0;

protected:
    void wheelEvent(QWheelEvent *e) override
    {
        ++ownWheelEvents;
        e->accept();
    }
};

// Sends a wheel turn to the widget with the pointer at the global position, as
// the window system delivers it (so that an ignored turn goes on to the parent).
void turn(QWidget *w, QPoint global, int delta, Qt::MouseButtons buttons = Qt::NoButton,
          Qt::KeyboardModifiers mods = Qt::NoModifier, bool sideways = false)
{
    // The local position may lie outside the widget, since a test can deliver a turn to a control
    // while the pointer is elsewhere.
    const QPoint local = w->mapFromGlobal(global);
    QWheelEvent e(local, global, QPoint(), sideways ? QPoint(delta, 0) : QPoint(0, delta),
                  buttons, mods, Qt::NoScrollPhase, false);
    // sendEvent would mark it as sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

class MouseWheel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setGeometry(100, 50, 200, 120);
        form.show();
        // The frame's corner is read back because setGeometry places the area inside the frame;
        // with a title bar the two differ.
        origin = form.frameGeometry().topLeft();
    }
    // Also runs after tests that have already unhooked the form or never hooked it, so unhookWheel
    // has to accept such a widget.
    void TearDown() override { modWheelMouse::unhookWheel(&form); }

    WheelForm form;
    QPoint origin;
};

TEST_F(MouseWheel, ATurnOverTheHookedFormReachesItsMethodAndTheFormItself)
{
    modWheelMouse::hookWheel(&form);
    const QPoint at = origin + QPoint(20, 30);
    turn(&form, at, -240, Qt::LeftButton | Qt::MiddleButton,
         Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(form.calls.size(), 1);
    // Left button 0x1, shift 0x4, control 0x8 and middle button 0x10 add up to 0x1D, the bit
    // layout of the Windows wheel message.
    EXPECT_EQ(form.calls[0].keyState, 0x1 | 0x4 | 0x8 | 0x10);
    EXPECT_EQ(form.calls[0].rotation, -240); // towards the user: negative
    EXPECT_EQ(form.calls[0].x, at.x());
    EXPECT_EQ(form.calls[0].y, at.y());
    EXPECT_EQ(form.ownWheelEvents, 1);

    turn(&form, at, 120, Qt::RightButton);
    ASSERT_EQ(form.calls.size(), 2);
    EXPECT_EQ(form.calls[1].keyState, 0x2);
    EXPECT_EQ(form.calls[1].rotation, 120);
}

TEST_F(MouseWheel, TheRightAndBottomEdgesCountAsInside)
{
    modWheelMouse::hookWheel(&form);
    // QRect::right() is left + width - 1, but the edge expected here lies one pixel further. For a
    // frame at x 100 that is 200 wide, 300 still counts as inside and 301 does not.
    const QRect r = form.frameGeometry();
    const struct
    {
        const char *name;
        QPoint at;
        bool inside;
    } cases[] = {
        {"top left", r.topLeft(), true},
        {"right edge", QPoint(r.left() + r.width(), r.top() + 5), true},
        {"bottom right corner", QPoint(r.left() + r.width(), r.top() + r.height()), true},
        {"right of the edge", QPoint(r.left() + r.width() + 1, r.top() + 5), false},
        {"below the bottom", QPoint(r.left() + 5, r.top() + r.height() + 1), false},
        {"left of the window", QPoint(r.left() - 1, r.top() + 5), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modWheelMouse::isPointInWindow(&form, c.at.x(), c.at.y()), c.inside);
        // Both records start empty for each case, so the counts below belong to this one turn.
        form.calls.clear();
        form.ownWheelEvents = 0;
        turn(&form, c.at, 120);
        EXPECT_EQ(form.calls.size(), c.inside ? 1 : 0);
        // Handed on in either case.
        EXPECT_EQ(form.ownWheelEvents, 1);
    }
}

TEST_F(MouseWheel, APointerLeftOfThePrimaryScreenGivesANegativeX)
{
    form.move(-300, 10);
    const QRect r = form.frameGeometry();
    // A platform that keeps windows on the screen would leave x positive and make the check below
    // meaningless, so the test stops here.
    ASSERT_LT(r.left(), 0);
    modWheelMouse::hookWheel(&form);
    turn(&form, r.topLeft() + QPoint(5, 5), 120);
    ASSERT_EQ(form.calls.size(), 1);
    EXPECT_EQ(form.calls[0].x, r.left() + 5);
}

// The label is not hooked. A QLabel ignores the wheel, so the event moves on to its parent, and
// the form's hook sees it there.
TEST_F(MouseWheel, AControlThatIgnoresTheWheelPassesItToTheHookedForm)
{
    auto *label = new QLabel(QStringLiteral("Karte"), &form);
    label->setObjectName(QStringLiteral("lblKarte"));
    label->setGeometry(10, 10, 50, 20);
    label->show();
    modWheelMouse::hookWheel(&form);
    turn(label, label->mapToGlobal(QPoint(5, 5)), -120);
    EXPECT_EQ(form.ownWheelEvents, 1);
    ASSERT_EQ(form.calls.size(), 1);
    EXPECT_EQ(form.calls[0].rotation, -120);
}

TEST_F(MouseWheel, UnhookingRemovesThePropertyAndTheWheelMethodCalls)
{
    modWheelMouse::hookWheel(&form);
    EXPECT_TRUE(form.property("PrevWndProc").isValid());
    modWheelMouse::unhookWheel(&form);
    EXPECT_FALSE(form.property("PrevWndProc").isValid());
    // Setting a dynamic property to an invalid value removes its name too, so this proves that no
    // empty entry stays behind.
    EXPECT_FALSE(form.dynamicPropertyNames().contains("PrevWndProc"));
    turn(&form, origin + QPoint(10, 10), 120);
    EXPECT_TRUE(form.calls.isEmpty());
    EXPECT_EQ(form.ownWheelEvents, 1);
}

TEST_F(MouseWheel, HookingTwiceCallsTheMethodOnceAndOneUnhookEndsIt)
{
    modWheelMouse::hookWheel(&form);
    modWheelMouse::hookWheel(&form);
    turn(&form, origin + QPoint(10, 10), 120);
    EXPECT_EQ(form.calls.size(), 1);
    EXPECT_EQ(form.ownWheelEvents, 1);
    modWheelMouse::unhookWheel(&form);
    turn(&form, origin + QPoint(10, 10), 120);
    // The count stays at 1 although the form was hooked twice: hooks are not counted, and the
    // first unhook ends them.
    EXPECT_EQ(form.calls.size(), 1);
}

// The turn's delta is (120, 0). Its vertical part is zero, so there is no rotation to report, but
// the form's own handler still gets the event.
TEST_F(MouseWheel, ASidewaysTurnIsOnlyHandedOn)
{
    modWheelMouse::hookWheel(&form);
    turn(&form, origin + QPoint(10, 10), 120, Qt::NoButton, Qt::NoModifier, true);
    EXPECT_TRUE(form.calls.isEmpty());
    EXPECT_EQ(form.ownWheelEvents, 1);
}

// Only the control is hooked here, yet the method called belongs to its window. Three pointer
// positions decide the way: over the control, elsewhere in the window, and outside the window.
TEST_F(MouseWheel, AHookedControlSendsTurnsOutsideItselfToItsWindowsForm)
{
    auto *control = new WheelControl(&form);
    control->setObjectName(QStringLiteral("txtMassstab"));
    control->setGeometry(10, 10, 60, 20);
    control->show();
    modWheelMouse::hookWheel(control);

    // Over the control: the control gets it.
    turn(control, control->mapToGlobal(QPoint(5, 5)), 120);
    EXPECT_TRUE(form.calls.isEmpty());
    EXPECT_EQ(control->ownWheelEvents, 1);

    // Elsewhere in the window: the form's method, and the control never sees it.
    const QPoint elsewhere = form.mapToGlobal(QPoint(150, 90));
    // The control covers 10 to 70 across and 10 to 30 down, so (150, 90) misses it but lies within
    // the form of 200 by 120.
    turn(control, elsewhere, -120);
    ASSERT_EQ(form.calls.size(), 1);
    EXPECT_EQ(form.calls[0].x, elsewhere.x());
    EXPECT_EQ(control->ownWheelEvents, 1);

    // Outside the window altogether: handed on.
    turn(control, form.frameGeometry().bottomRight() + QPoint(50, 50), -120);
    EXPECT_EQ(form.calls.size(), 1);
    EXPECT_EQ(control->ownWheelEvents, 2);
    // TearDown unhooks the form alone, so the control's hook has to be taken off here.
    modWheelMouse::unhookWheel(control);
}

// A parentless widget is returned as its own form; a child gives null instead of its window, and
// null gives null.
TEST(WheelForms, OnlyWindowsAreForms)
{
    QWidget top;
    auto *child = new QWidget(&top);
    EXPECT_EQ(modWheelMouse::formByHwnd(&top), &top);
    EXPECT_EQ(modWheelMouse::formByHwnd(child), nullptr);
    EXPECT_EQ(modWheelMouse::formByHwnd(nullptr), nullptr);
}

} // namespace

#include "tst_MouseWheel.moc"
