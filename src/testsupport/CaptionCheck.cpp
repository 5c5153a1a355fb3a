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
        const int shortfall = Twips::captionShortfall(w);
        if (shortfall <= 0)
            continue;
        out.append(QStringLiteral("%1 (%2) \"%3\": %4 pixels too narrow")
                       .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                            captionOf(w))
                       .arg(shortfall));
    }
    return out;
}

void expectCaptionsFit(QWidget *window)
{
    const QString name = window ? window->objectName() : QStringLiteral("(none)");
    for (const QString &clipped : clippedCaptions(window))
        ADD_FAILURE() << name.toStdString() << ": " << clipped.toStdString();
}
