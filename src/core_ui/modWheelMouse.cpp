#include "modWheelMouse.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <exception>

namespace modWheelMouse {
namespace {

const char *const kPropName = "PrevWndProc";

// Stands in the window's event path in front of the window itself.
class WheelFilter : public QObject
{
public:
    explicit WheelFilter(QWidget *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || !m_window)
            return false;
        return wheelWindowProc(m_window, event);
    }

private:
    QPointer<QWidget> m_window;
};

qint32 keyStateOf(const QWheelEvent &e)
{
    qint32 state = 0;
    const Qt::MouseButtons b = e.buttons();
    if (b & Qt::LeftButton)
        state |= 0x1;
    if (b & Qt::RightButton)
        state |= 0x2;
    if (e.modifiers() & Qt::ShiftModifier)
        state |= 0x4;
    if (e.modifiers() & Qt::ControlModifier)
        state |= 0x8;
    if (b & Qt::MiddleButton)
        state |= 0x10;
    if (b & Qt::XButton1)
        state |= 0x20;
    if (b & Qt::XButton2)
        state |= 0x40;
    return state;
}

// Calls the form's MouseWheel; false when the form offers none.
bool callMouseWheel(QWidget *form, qint32 keyState, qint32 rotation, qint32 x, qint32 y)
{
    if (!form)
        return false;
    try {
        return QMetaObject::invokeMethod(form, "MouseWheel", Qt::DirectConnection,
                                         Q_ARG(qint32, keyState), Q_ARG(qint32, rotation),
                                         Q_ARG(qint32, x), Q_ARG(qint32, y));
    } catch (const std::exception &) {
        // The form reports its own errors; none may leave the event dispatch.
        return true;
    }
}

bool isDroppedCombo(QWidget *w)
{
    auto *combo = qobject_cast<QComboBox *>(w);
    return combo && combo->view() && combo->view()->isVisible();
}

} // namespace

void hookWheel(QWidget *hwnd)
{
    // A second hook would put the filter in front of itself; the first one
    // already does the work.
    if (!hwnd || hwnd->property(kPropName).isValid())
        return;
    auto *filter = new WheelFilter(hwnd);
    hwnd->installEventFilter(filter);
    hwnd->setProperty(kPropName, QVariant::fromValue<QObject *>(filter));
}

void unhookWheel(QWidget *hwnd)
{
    if (!hwnd)
        return;
    const QVariant v = hwnd->property(kPropName);
    if (QObject *filter = v.value<QObject *>()) {
        hwnd->removeEventFilter(filter);
        delete filter;
    }
    hwnd->setProperty(kPropName, QVariant());
}

bool isPointInWindow(const QWidget *hwnd, qint32 x, qint32 y)
{
    if (!hwnd)
        return false;
    const QRect r = hwnd->isWindow() ? hwnd->frameGeometry()
                                     : QRect(hwnd->mapToGlobal(QPoint(0, 0)), hwnd->size());
    // The rectangle's right and bottom as the window system gives them: the
    // first coordinate past the window, which still counts as inside.
    const qint32 right = r.left() + r.width();
    const qint32 bottom = r.top() + r.height();
    return r.left() <= x && x <= right && r.top() <= y && y <= bottom;
}

QWidget *formByHwnd(QWidget *hwnd)
{
    if (!hwnd)
        return nullptr;
    if (hwnd->isWindow() || qobject_cast<QMdiSubWindow *>(hwnd->parentWidget()))
        return hwnd;
    return nullptr;
}

bool wheelWindowProc(QWidget *hwnd, QEvent *event)
{
    if (!hwnd || !event || event->type() != QEvent::Wheel)
        return false;
    const auto *wheel = static_cast<const QWheelEvent *>(event);
    // Only the vertical wheel; a sideways turn goes on as any other event.
    const qint32 rotation = wheel->angleDelta().y();
    if (rotation == 0)
        return false;
    const qint32 keyState = keyStateOf(*wheel);
    const QPoint pos = wheel->globalPosition().toPoint();

    if (QWidget *form = formByHwnd(hwnd)) {
        if (isPointInWindow(form, pos.x(), pos.y()))
            callMouseWheel(form, keyState, rotation, pos.x(), pos.y());
        return false;
    }
    // A hooked control: a turn over another part of its window goes to that
    // window's form and ends here, unless the control's list is open.
    QWidget *root = hwnd->window();
    if (!isPointInWindow(hwnd, pos.x(), pos.y()) && isPointInWindow(root, pos.x(), pos.y())
        && !isDroppedCombo(hwnd)) {
        if (callMouseWheel(formByHwnd(root), keyState, rotation, pos.x(), pos.y())) {
            event->accept();
            return true;
        }
    }
    return false;
}

} // namespace modWheelMouse
