/*
 * Rebuilds the block of recent-folder entries in a menu from the ten numbered LastDBPath settings.
 * Filling first clears the old block, then inserts one entry per stored folder behind a marker
 * separator. Entries are told apart by object name alone, so the menu's other actions stay
 * untouched.
 */
#include "Module1_folders_menu.h"

#include "core/Module1_settings.h"

#include <QAction>
#include <QMenu>

namespace Module1 {

namespace {

const QString &itemPrefix()
{
    static const QString p = QStringLiteral("mnuLastBDFolder");
    return p;
}

QAction *separatorOf(QMenu *menu)
{
    const QString name = itemPrefix() + QLatin1Char('0');
    for (QAction *a : menu->actions()) {
        if (a->objectName() == name)
            return a;
    }
    QAction *sep = menu->addSeparator();
    sep->setObjectName(name);
    return sep;
}

} // namespace

void clearLastDBPathMenu(QMenu *menu)
{
    if (!menu)
        return;
    separatorOf(menu)->setVisible(true);
    const QString separatorName = itemPrefix() + QLatin1Char('0');
    // actions() returns a list of its own, so removing and deleting entries in the loop does not
    // upset the iteration.
    for (QAction *a : menu->actions()) {
        if (a->objectName().startsWith(itemPrefix()) && a->objectName() != separatorName) {
            menu->removeAction(a);
            delete a;
        }
    }
}

void fillLastDBPathMenu(QMenu *menu)
{
    if (!menu)
        return;
    clearLastDBPathMenu(menu);
    QAction *separator = separatorOf(menu);
    // The entries go right below the separator, in list order.
    const QList<QAction *> actions = menu->actions();
    const qsizetype at = actions.indexOf(separator);
    // Inserting each entry before this same action keeps 1 above 2; null, when the separator comes
    // last, makes insertAction append.
    QAction *before = at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    bool any = false;
    for (int i = 1; i <= 10; ++i) {
        const QString folder = Read_INI(QStringLiteral("LastDBPath"), QString::number(i));
        if (folder.isEmpty())
            continue;
        // "&" in a folder name is no mnemonic.
        auto *item =
            new QAction(QString(folder).replace(QLatin1Char('&'), QStringLiteral("&&")), menu);
        // The settings number is kept, so an empty setting 2 leaves the names ending in 1 and 3.
        item->setObjectName(itemPrefix() + QString::number(i));
        item->setData(folder);
        menu->insertAction(before, item);
        any = true;
    }
    separator->setVisible(any);
}

} // namespace Module1
