/*
 * Builds labels, boxes and frames from positions in twips, converted to pixels through Twips, and
 * maximises a window's frame once. Each created widget gets a parent, which owns and deletes it.
 */
#include "LoanWindowParts.h"

#include "core_ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace LoanWindowParts {

QLabel *labelAbove(QWidget *parent, const char *text, int left, int top, int width)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    // For a box at top 1000 the label spans 745 to 985, leaving 15 twips between them.
    label->setGeometry(Twips::rect(left, top - 255, width, 240));
    return label;
}

QLineEdit *lineBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(Twips::rect(left, top, width, 285));
    return box;
}

QFrame *captionFrame(QWidget *parent, const char *name, const char *caption, const QRect &r)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(Twips::toPixels(r));
    // The title is a child of the frame, so its position counts from the frame's corner.
    if (caption) {
        auto *title = new QLabel(QString::fromUtf8(caption), frame);
        title->setObjectName(QLatin1String(name) + QStringLiteral("_caption"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setGeometry(Twips::rect(120, 60, 3000, 240));
    }
    return frame;
}

void maximiseOnFirstShow(QWidget *window, bool &done)
{
    if (done)
        return;
    // Without a QMdiSubWindow as parent, done stays false and a later showing tries again.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        done = true;
        sub->showMaximized();
    }
}

} // namespace LoanWindowParts
