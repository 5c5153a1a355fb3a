#include "CaptionCheck.h"

#include "core_ui/Twips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString();
}

// How much of the caption the control's own container hides: a control
// wide enough for its caption still loses the part beyond the right edge of
// the frame that holds it.
int cutAtFrameEdge(QWidget *w)
{
    const QWidget *frame = w->parentWidget();
    if (!frame || w->isWindow() || captionOf(w).isEmpty())
        return 0;
    const int visible = frame->width() - w->x();
    if (visible >= w->width())
        return 0;
    if (visible <= 0)
        return w->width();
    const QSize whole = w->size();
    w->resize(visible, whole.height());
    const int cut = Twips::captionShortfall(w);
    w->resize(whole);
    return cut;
}

} // namespace

QStringList clippedCaptions(QWidget *window)
{
    QStringList out;
    if (!window)
        return out;
    QList<QWidget *> controls{window};
    controls += window->findChildren<QWidget *>();
    window->ensurePolished();
    // Parents come before their children: each layout works with the room
    // its parent's layout gave it.
    for (QWidget *w : std::as_const(controls)) {
        if (w->layout())
            w->layout()->activate();
    }
    for (const QWidget *w : std::as_const(controls)) {
        if (w->isHidden() && Twips::sizedByLayout(w))
            continue;
        const QString name = QStringLiteral("%1 (%2) \"%3\"")
                                 .arg(w->objectName(),
                                      QString::fromLatin1(w->metaObject()->className()),
                                      captionOf(w));
        const int shortfall = Twips::captionShortfall(w);
        if (shortfall > 0) {
            out.append(name + QStringLiteral(": %1 pixels too narrow").arg(shortfall));
            continue;
        }
        const int cut = cutAtFrameEdge(const_cast<QWidget *>(w));
        if (cut > 0)
            out.append(name + QStringLiteral(": %1 pixels cut at its frame's edge").arg(cut));
    }
    return out;
}

void expectCaptionsFit(QWidget *window)
{
    const QString name = window ? window->objectName() : QStringLiteral("(none)");
    for (const QString &clipped : clippedCaptions(window))
        ADD_FAILURE() << name.toStdString() << ": " << clipped.toStdString();
}
