#include "FocusValidation.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

// The record window around a control: the child of a window-area frame, or
// the top-level window.
const QWidget *recordWindow(const QWidget *w)
{
    while (w->parentWidget() && !w->parentWidget()->inherits("QMdiSubWindow") && !w->isWindow())
        w = w->parentWidget();
    return w;
}

class FocusValidator : public QObject
{
public:
    FocusValidator(QWidget *box, std::function<bool()> check)
        : QObject(box)
        , m_box(box)
        , m_check(std::move(check))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::FocusOut || m_holding || s_returning)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || !m_box->isVisible())
            return false;
        // Only a move to another control of the same window is a leaving:
        // a window closing or another window taking the focus is none.
        const QWidget *next = QApplication::focusWidget();
        if (!next || recordWindow(next) != recordWindow(m_box))
            return false;
        m_holding = true;
        if (m_check()) {
            m_holding = false;
            return false;
        }
        QPointer<QWidget> box(m_box);
        QMetaObject::invokeMethod(
            this,
            [this, box] {
                // The control the refused move reached gives the focus
                // back unchecked: the user never meant to leave it.
                s_returning = true;
                if (box)
                    box->setFocus(Qt::OtherFocusReason);
                s_returning = false;
                m_holding = false;
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_box;
    std::function<bool()> m_check;
    bool m_holding = false;
    static inline bool s_returning = false;
};

} // namespace

namespace FocusValidation {

void attach(QWidget *box, std::function<bool()> check)
{
    new FocusValidator(box, std::move(check));
}

} // namespace FocusValidation
