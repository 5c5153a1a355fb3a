// Ware types of ceramics: the button cmdWA opens the main window's ware-type
// menu for the chosen main material, and Enter in CBMaterialUnter replaces
// the single find's properties by those of the chosen ware type.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/mCreateGUID.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/UiServices.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

void frmFndGruppen::wireWareType()
{
    connect(cmdWA, &QPushButton::clicked, this, [this] { cmdWA_Click(); });
}

void frmFndGruppen::cmdWA_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdWA_Click()"));
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpWarenArt")) : nullptr;
    if (!menu)
        return;
    auto action = [main](const char *name) {
        return main->findChild<QAction *>(QLatin1String(name));
    };
    QAction *edit = action("mnuPopUpWAEdit");
    QAction *remove = action("mnuPopUpWADelete");
    QAction *create = action("mnuPopUpWANew");
    for (QAction *a : {edit, remove, create})
        if (a)
            a->setProperty("Tag", QString());
    const bool wareType = CBMaterialUnter->currentIndex() >= 0;
    for (QAction *a : {edit, remove})
        if (a)
            a->setVisible(wareType);
    if (CBMaterialHaupt->currentIndex() < 0)
        return;
    if (create)
        create->setEnabled(true);
    const qint32 remembered = wareType ? Navigation::getComboItemData(CBMaterialUnter) : 0;
    menu->setProperty("Tag", QString::number(remembered));
    const qint32 mainMaterial = Navigation::getComboItemData(CBMaterialHaupt);
    if (create)
        create->setProperty("Tag", QString::number(mainMaterial));
    scope.step([&] { UiServices::popupMenu(menu); });
    scope.step([&] {
        const QSignalBlocker block(CBMaterialUnter);
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                               "(AuswahlTypNr <> 900 AND AuswahlNr = ? ") +
                    Module1::getZeitFilterSQL() +
                    QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"),
                QVariantList{mainMaterial}),
            CBMaterialUnter, 1, false, true);
        CBMaterialUnter->setCurrentIndex(remembered == 0 ? -1
                                                         : CBMaterialUnter->findData(remembered));
    });
}

void frmFndGruppen::takeOverWareType()
{
    if (aktMaterialNr() != 1)
        return;
    const qint32 findID = onRow(oRsFnd) ? Module1::nzLong(oRsFnd.field(0)) : 0;
    if (findID == 0)
        return;
    if (!(ownEFund || Module1::isUserAllowedToWrite(11, Navigation::aktAsgID()))) {
        DialogService::msgBox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"));
        return;
    }
    if (DialogService::msgBox(QStringLiteral("Möchten Sie die vorhandenen Funddetails löschen\r\n"
                                             "und die Angaben der Warenart eintragen lassen?"),
                              MsgStyle::Question | MsgStyle::YesNo,
                              QStringLiteral("Fundetails aus Warenart eintragen")) !=
        MsgResult::Yes)
        return;
    const qint32 wareType =
        CBMaterialUnter->currentIndex() < 0 ? 0 : Navigation::getComboItemData(CBMaterialUnter);
    std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        return;
    // The properties go and come together: a refusal of any row leaves the
    // former ones.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub takeOverWareType()"));
    scope.step([&] {
        Transaction tx(*conn);
        conn->execute(QStringLiteral("DELETE FROM tbFundDetails WHERE FndDetailFndID = ? AND "
                                     "FndDetailsKat = 1"),
                      QVariantList{findID});
        Recordset rows = conn->query(QStringLiteral("SELECT FndDetailAuswahlHauptID, "
                                                    "FndDetailAuswahlID FROM tbWarenDetails "
                                                    "WHERE WarenartID = ?"),
                                     QVariantList{wareType});
        const bool server = Module1::dbKind() != 0;
        while (onRow(rows)) {
            QVariantList values{findID, Module1::nzLong(rows.field(0)),
                                Module1::nzLong(rows.field(1))};
            if (server) {
                values << mCreateGUID::newGUIDString();
                insertDetailRow(*conn,
                                QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                               "FndDetailAuswahlHauptID, FndDetailAuswahlID, "
                                               "FndDetailsKat, mGUID) VALUES (?, ?, ?, 1, ?)"),
                                values);
            } else {
                insertDetailRow(*conn,
                                QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                               "FndDetailAuswahlHauptID, FndDetailAuswahlID, "
                                               "FndDetailsKat) VALUES (?, ?, ?, 1)"),
                                values);
            }
            rows.moveNext();
        }
        rows.close();
        tx.commit();
    });
    fillCBEigensHaupt();
    writeDataInList();
}

void frmFndGruppen::insertDetailRow(Connection &c, const QString &sql, const QVariantList &values)
{
    try {
        c.execute(sql, values);
    } catch (const SedimoError &e) {
        if (e.dbFailure() != DbFailure::Duplicate)
            throw;
    }
}
