/*
 * Replaces the string-table numbers that menu actions carry as text with the strings themselves.
 * The actions are gathered first, each once, and translated in a second pass. A window should go
 * through this once, since a second call would read the loaded captions as numbers.
 */
#include "Module1_captions.h"

#include "core/FieldValue.h"
#include "core/Module1_stringtable.h"
#include "core/SedimoError.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

namespace Module1 {

namespace {

void collect(const QList<QAction *> &actions, QList<QAction *> &out, QSet<QAction *> &seen)
{
    for (QAction *a : actions) {
        // Without this, an action reached twice would be translated twice.
        if (seen.contains(a))
            continue;
        seen.insert(a);
        out.append(a);
        if (QMenu *sub = a->menu())
            collect(sub->actions(), out, seen);
    }
}

} // namespace

void loadMenuCaptions(QWidget *window)
{
    if (!window)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    QList<QAction *> actions;
    QSet<QAction *> seen;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        collect(bar->actions(), actions, seen);
    // Reaches menus outside any menu bar, such as context menus.
    for (QMenu *menu : window->findChildren<QMenu *>())
        collect({menu->menuAction()}, actions, seen);
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        const qint32 number = FieldValue(a->text()).toLong();
        if (number < -32768 || number > 32767)
            throw SedimoError::overflow(QStringLiteral("Module1"));
        a->setText(loadResString(number));
    }
}

} // namespace Module1
