/*
 * Offers a map point through the main window's pop-up menu, handing it over in the action's Tag
 * property, and can put the point on the clipboard first.
 */
#include "Navigation_mappoint.h"

#include "Navigation_status.h"
#include "UiServices.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QString>

namespace Navigation {

bool popupMapPointMenu(const QString &tag)
{
    auto *menu = qobject_cast<QMenu *>(mainWindowChild(QStringLiteral("mnuPopUpKartierung")));
    auto *toPoint =
        qobject_cast<QAction *>(mainWindowChild(QStringLiteral("mnuPopUpGeheZuKoord_0")));
    auto *toExtent =
        qobject_cast<QAction *>(mainWindowChild(QStringLiteral("mnuPopUpGeheZuKoord_1")));
    // Only the menu and the point entry are required; the extent entry may be missing.
    if (!menu || !toPoint)
        return false;
    toPoint->setProperty("Tag", tag);
    toPoint->setVisible(true);
    if (toExtent)
        toExtent->setVisible(false);
    menu->setDefaultAction(toPoint);
    UiServices::popupMenu(menu);
    toPoint->setProperty("Tag", QString());
    return true;
}

bool copyMapPointAndPopup(const QString &easting, const QString &northing)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // replace changes the string it is called on, hence the copies: "12,5" and "7,25" give
    // "12.5,7.25" here, while the menu below still gets "12,5;7,25".
    clipboard->setText(QString(easting).replace(QLatin1Char(','), QLatin1Char('.')) +
                       QLatin1Char(',') +
                       QString(northing).replace(QLatin1Char(','), QLatin1Char('.')));
    return popupMapPointMenu(easting + QLatin1Char(';') + northing);
}

} // namespace Navigation
