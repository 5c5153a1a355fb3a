/*
 * Decides whether a script or real widgets answer the program's dialogs, and sends pop-up menus
 * down the same path. The chosen service goes into DialogService; a menu is flattened into named
 * entries for it, and the name it answers is matched back to an action. A flag set by the scripted
 * service's callback records a dialog the script did not foresee, until the next install clears
 * it.
 */
#include "UiServices.h"

#include "ScriptedDialogService.h"
#include "WidgetDialogService.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace UiServices {

namespace {

bool g_unscripted = false;

// Both lists grow in step, so an index means the same item in each. A sub-menu contributes its
// entries in its own place, and actions that are hidden or have no objectName cannot be chosen.
void collectEntries(const QMenu *menu, QList<MenuEntry> &entries, QList<QAction *> &actions)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (const QMenu *sub = a->menu()) {
            collectEntries(sub, entries, actions);
            continue;
        }
        if (a->objectName().isEmpty() || !a->isVisible())
            continue;
        QString caption = a->text();
        caption.remove(QLatin1Char('&'));
        entries.append({a->objectName(), caption, a->isEnabled()});
        actions.append(a);
    }
}

} // namespace

void install()
{
    g_unscripted = false;
    const QString transcript = qEnvironmentVariable("SEDIMO_DIALOG_TRANSCRIPT");
    // A variable that is set but empty still selects the scripted service.
    if (qEnvironmentVariableIsSet("SEDIMO_DIALOG_SCRIPT")) {
        const QString path = qEnvironmentVariable("SEDIMO_DIALOG_SCRIPT");
        const QStringList lines = ScriptedDialogService::readScriptFile(path);
        if (lines.isEmpty())
            std::fprintf(stderr, "sedimo: dialog script %s is empty or unreadable\n",
                         path.toLocal8Bit().constData());
        auto s = std::make_unique<ScriptedDialogService>(lines);
        s->setTranscriptFile(transcript);
        s->setUnexpectedCallback([](const QString &what) {
            g_unscripted = true;
            std::fprintf(stderr, "sedimo: %s\n", what.toLocal8Bit().constData());
        });
        DialogService::install(std::move(s));
        return;
    }
    auto w = std::make_unique<WidgetDialogService>();
    w->setTranscriptFile(transcript);
    DialogService::install(std::move(w));
}

QTranslator *installTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The unique_ptr frees the translator when loading fails; after success it is released to its
    // parent, the application object.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        std::fprintf(stderr, "sedimo: Qt's German translations (qtbase_de.qm) are missing in %s\n",
                     folder.toLocal8Bit().constData());
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

bool hadUnscriptedDialog()
{
    return g_unscripted;
}

QAction *popupMenu(QMenu *menu)
{
    if (!menu)
        return nullptr;
    MenuRequest r;
    r.objectName = menu->objectName();
    r.menu = menu;
    QList<QAction *> actions;
    collectEntries(menu, r.entries, actions);

    // The real menu triggers the chosen action itself; a scripted choice
    // does not, so it is triggered here, once either way.
    QAction *triggered = nullptr;
    QList<QMetaObject::Connection> conns;
    for (QAction *a : actions)
        conns.append(
            QObject::connect(a, &QAction::triggered, menu, [&triggered, a] { triggered = a; }));
    const QString name = DialogService::instance().menu(r);
    // The lambdas write to a local variable by reference, so the connections must be gone before
    // this function returns.
    for (const QMetaObject::Connection &c : conns)
        QObject::disconnect(c);
    if (name.isEmpty())
        return nullptr;
    QAction *chosen = nullptr;
    for (QAction *a : actions) {
        if (a->objectName() == name) {
            chosen = a;
            break;
        }
    }
    // A name that matches no entry, or a disabled one, counts as no choice.
    if (!chosen || !chosen->isEnabled())
        return nullptr;
    if (triggered != chosen)
        chosen->trigger();
    return chosen;
}

} // namespace UiServices
