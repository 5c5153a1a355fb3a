// The right button on the Add button: the main window's batch creation of
// feature numbers, told which feature to come back to.
#include "frmBfn.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core_ui/UiServices.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

void frmBfn::btnAdd_RightClick()
{
    // Not while a new feature is open.
    if (!btnAdd->text().isEmpty())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_MouseDown(Button As Integer, "
                                              "Shift As Integer, X As Single, Y As Single)"));
    // Both are asked, in this order, whatever the first answers.
    const bool settled = checkChanged();
    const bool allowed = mayWriteFeature();
    if (!settled || !allowed)
        return;
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpBFN")) : nullptr;
    auto *entry =
        main ? main->findChild<QAction *>(QStringLiteral("mnuPopUpCreatBfnList")) : nullptr;
    if (!menu || !entry)
        return;
    // The batch reopens this window and goes back to the feature shown
    // now; "0" when there is none.
    entry->setProperty("Tag", QString::number(shownFeatureId()));
    menu->setDefaultAction(entry);
    scope.step([&] { UiServices::popupMenu(menu); });
    entry->setProperty("Tag", QString());
}
