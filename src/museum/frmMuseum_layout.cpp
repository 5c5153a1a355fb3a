// The museum window's tabs, its button pictures and the proportional
// re-layout of its controls whenever its size changes.
#include "frmMuseum.h"

#include "core/mHelper.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"
#include "museum/MuseumLayout.h"
#include "pictures/mHelpPic_load.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The strips' tab frames stand below the tabs, at the design place the
// layout reads.
const QRectF kMusTabFramePlace(120, 320, 0, 0);

bool musLaidOut(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
           && name != QLatin1String("FrameObjektdaten") && name != QLatin1String("FrameAusleihe")
           && name != QLatin1String("FrameBilder") && name != QLatin1String("FrameEigenschaften");
}

} // namespace

void frmMuseum::initializeTabs()
{
    for (QTabWidget *strip : {TabStripObjekte, TabStripAusgabe}) {
        const int width = MuseumLayout::tabWidth(Twips::fromPixels(strip->width()));
        strip->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(Twips::toPixels(width) - 24));
    }
}

void frmMuseum::initializeButtons()
{
    RecordWindow::initializeButtons();
    if (btnPicNext) {
        btnPicNext->setIcon(AsgTree::icon(13));
        btnPicPrev->setIcon(AsgTree::icon(14));
    }
    for (QLabel *image : LinkImage)
        if (image)
            image->setCursor(Qt::PointingHandCursor);
}

QHash<QString, QRectF> frmMuseum::currentPlaces() const
{
    QHash<QString, QRectF> places;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (musLaidOut(w) && !places.contains(w->objectName()))
            places.insert(w->objectName(), QRectF(Twips::fromPixels(w->geometry())));
    }
    places.insert(QStringLiteral("FrameObjektdaten"), kMusTabFramePlace);
    return places;
}

void frmMuseum::applyPlaces(const QHash<QString, QRectF> &places)
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!musLaidOut(w))
            continue;
        const auto it = places.constFind(w->objectName());
        if (it == places.constEnd())
            continue;
        const QRectF &r = it.value();
        w->setGeometry(Twips::rect(qRound(r.left()), qRound(r.top()), qRound(r.width()),
                                   qRound(r.height())));
    }
    // The exhibitions' caption gives its place to the protocol's.
    if (QWidget *caption = findChild<QWidget *>(QStringLiteral("lblFieldLabel(301)")))
        caption->hide();
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        if (LinkImage[i])
            LinkImage[i]->raise();
}

void frmMuseum::moveControls()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    const QSize outer = sub ? sub->frameGeometry().size() : size();
    if (!MuseumLayout::passesGate(outer, sub ? sub->isMinimized() : isMinimized()))
        return;
    // The rules work on the outer size; the controls stand in the inner one.
    applyPlaces(MuseumLayout::moveControls(
        QSizeF(Twips::fromPixels(outer.width()), Twips::fromPixels(outer.height())),
        currentPlaces(), mHelper::frameMargin(), aktBildPfad));
    // The picture read when it was shown is fitted to the new size; the file
    // is read again only when it could not be read then.
    if (MuseumLayout::redrawsPicture(aktBildPfad)) {
        if (m_aktBild.isNull())
            mHelpPic::loadWithFIPicBFit(aktBildPfad, PicBShow, &m_aktBild);
        else
            mHelpPic::fitWithFIPicB(m_aktBild, PicBShow);
    }
    initializeTabs();
}

void frmMuseum::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    moveControls();
}
