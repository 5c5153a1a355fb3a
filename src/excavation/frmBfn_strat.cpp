// The feature's stratigraphic relations: the relation list with its three
// orders, the text of every relation that points at a related feature, the
// relation dialog, the go-to pop-up and the label above the list.
#include "frmBfn.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_befundtext.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/UiServices.h"
#include "excavation/Navigation_stratdot.h"
#include "reports/frmBeschreibung.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// The relations in one of the three orders; the sort keys are those of the
// feature the row shows.
QString stratOrder(qint16 order)
{
    switch (order) {
    case 1:
        return QStringLiteral("tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, "
                              "tbAuswahl.AuswahlKategorie");
    case 2:
        return QStringLiteral("tbBefund.Sort1 DESC, tbBefund.Sort2 DESC, tbBefund.Sort3 DESC, "
                              "tbAuswahl.AuswahlKategorie DESC");
    default:
        return QStringLiteral("tbAuswahl.AuswahlKategorie, tbBefund.Sort1, tbBefund.Sort2, "
                              "tbBefund.Sort3");
    }
}

QTreeWidgetItem *selectedStratRow(const ListView *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

template <class T> T *mainChild(const QString &name)
{
    QObject *main = Module1::mainWindow();
    return main ? main->findChild<T *>(name) : nullptr;
}

// The relations of the feature whose id is bound, in one of the orders.
QString stratListSQL(qint16 sortOrder)
{
    return QStringLiteral("SELECT tbBefund.BfnID, tbAuswahl.AuswahlKategorie, tbBefund.BfnNr FROM "
                          "tbBefund, tbStrat, tbAuswahl WHERE tbStrat.StratBfnID = ? AND "
                          "tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund.BfnID = "
                          "tbStrat.StratBezugBfnID ORDER BY ") +
           stratOrder(sortOrder);
}

} // namespace

void frmBfn::StratListFuellen(qint16 sortOrder)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub StratListFuellen(sortOrder As Integer)"));
    scope.param(QStringLiteral("sortOrder"), sortOrder);
    scope.step([&] {
        fillReport(LVStratigraphie, stratListSQL(sortOrder), shownFeatureId(),
                   {{QStringLiteral("BfnID"), 1},
                    {QStringLiteral("Stratigraphischer Bezug"), 2200},
                    {QStringLiteral("Bef.-Nr."), 1000},
                    {QString(), 0}});
    });
}

void frmBfn::LVStratigraphie_ColumnClick()
{
    // Each header click moves on to the next order: 0, 1, 2, 0, ...
    stratSortOrder = stratSortOrder < 2 ? qint16(stratSortOrder + 1) : qint16(0);
    StratListFuellen(stratSortOrder);
}

void frmBfn::LVStratigraphie_Click()
{
    txtAusgabe->clear();
    const QTreeWidgetItem *row = selectedStratRow(LVStratigraphie);
    if (!row || row->text(0).contains(QLatin1String("Neu")))
        return;
    stratTxtAusgabe(row->text(1), row->text(0).toInt());
}

void frmBfn::stratTxtAusgabe(const QString &auswahlKat, qint32 bfnNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub stratTxtAusgabe(auswahlKat As String, "
                                              "bfnNr As Long)"));
    scope.param(QStringLiteral("bfnNr"), bfnNr);
    scope.param(QStringLiteral("auswahlKat"), auswahlKat);
    Recordset relations;
    scope.step([&] {
        // Every relation that points at the feature, in the order the
        // header clicks chose, sorted by the first feature of each.
        relations = Navigation::executeSQL(
            QStringLiteral("SELECT tbAuswahl.AuswahlKategorie, tbBefund.BfnNr FROM tbBefund, "
                           "tbStrat, tbAuswahl WHERE tbStrat.StratBezugBfnID = ? AND "
                           "tbAuswahl.AuswahlID = tbStrat.StratAuswahlID AND tbBefund.BfnID = "
                           "tbStrat.StratBfnID ORDER BY ") +
                stratOrder(stratSortOrder),
            QVariantList{bfnNr});
    });
    QString number;
    scope.step([&] { number = Navigation::bfnNrSuchen(QString::number(bfnNr), 2); });
    scope.step([&] { Navigation::RsTxtAusgabe(relations, txtAusgabe, number); });
}

void frmBfn::LvStratigraphie_ItemDblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LvStratigraphie_ItemDblClick()"));
    const qint32 bfnID = shownFeatureId();
    const QTreeWidgetItem *row = selectedStratRow(LVStratigraphie);
    if (bfnID == 0 || !row)
        return;
    const QString text = row->text(0);
    const QString kind = row->text(1);
    scope.step([&] {
        if (text.contains(QLatin1String("Neu"))) {
            Navigation::setGotoSub(bfnID, 0, 0);
            return;
        }
        // A relation no longer found ("0") makes the dialog start a new one.
        const qint32 stratID =
            Navigation::stratIDSuchen(bfnID, kind, text.toInt()).trimmed().toInt();
        Navigation::setGotoSub(bfnID, stratID, 0);
    });
    scope.step([&] { Navigation::LoadNewDoc(13, false); });
    scope.step([&] { StratListFuellen(0); });
}

void frmBfn::LVStratigraphie_RightClick()
{
    if (isFiltered || LVStratigraphie->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem *row = selectedStratRow(LVStratigraphie);
    // The new-entry row offers nothing: nothing here equates features of
    // two excavations.
    if (!row || row->text(0).toLower().contains(QLatin1String("neu")))
        return;
    auto *menu = mainChild<QMenu>(QStringLiteral("mnuPopUpQuelleBfn"));
    auto *entry = mainChild<QAction>(QStringLiteral("mnuGehezuQuelleBfn"));
    if (!menu || !entry)
        return;
    Navigation::setGotoID(row->text(0));
    // The mark of an earlier choice must not keep this id pending.
    entry->setProperty("Tag", QString());
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    if (entry->property("Tag").toString().isEmpty())
        Navigation::setGotoID(QString());
}

void frmBfn::Label9_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        auto *menu = mainChild<QMenu>(QStringLiteral("mnuPopUpStrat"));
        if (!menu)
            return;
        if (auto *exportEntry = mainChild<QAction>(QStringLiteral("mnuPopUpStratExport")))
            menu->setDefaultAction(exportEntry);
        UiServices::popupMenu(menu);
        return;
    }
    // The new-entry row alone is no relation to draw.
    if (LVStratigraphie->topLevelItemCount() > 1)
        stratGraphizAusgabe();
}

void frmBfn::stratGraphizAusgabe()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub stratGraphizAusgabe()"));
    scope.step([&] {
        Recordset relations = Navigation::executeSQL(
            QStringLiteral("SELECT tbStrat.StratAuswahlID, tbBefund.BfnNr FROM tbBefund, tbStrat "
                           "WHERE tbStrat.StratBfnID = ? AND tbBefund.BfnID = "
                           "tbStrat.StratBezugBfnID"),
            QVariantList{shownFeatureId()});
        frmBeschreibung *viewer = frmBeschreibung::instance();
        Navigation::writeStratDot(relations, viewer->picGraphiz,
                                  Module1::nzValue(rs.field(QStringLiteral("BfnNr"))).toString());
        viewer->showGraphiz();
    });
}
