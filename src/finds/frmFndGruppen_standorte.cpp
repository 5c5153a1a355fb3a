// The archive tab's store-location tree of the customer variant: filled
// level by level on the first expansion, opened along a location's path, the
// place a new location is picked, and the log of location changes.
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/mHelper_ui.h"
#include "museum/StandortTree.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Forwards the presses on the tree's surface before the tree handles them.
class StandortPressFilter : public QObject
{
public:
    StandortPressFilter(QObject *parent, std::function<void(const QPoint &)> press)
        : QObject(parent), m_press(std::move(press))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_press(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    }

private:
    std::function<void(const QPoint &)> m_press;
};

} // namespace

void frmFndGruppen::wireStandortTree()
{
    m_standortTree = std::make_shared<StandortTree>(tvStandort);
    PicScreen = new QLabel(this);
    PicScreen->setObjectName(QStringLiteral("PicScreen"));
    PicScreen->hide();
    // Expanding from code fills the node before expandItem returns, so a
    // path can be opened node by node.
    connect(tvStandort, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        fillStandortChildTVNode(tvStandort, node, qint16(StandortTree::levelOf(node) + 1));
    });
    tvStandort->viewport()->installEventFilter(new StandortPressFilter(
        tvStandort, [this](const QPoint &at) { tvStandort_MouseDown(at); }));
}

void frmFndGruppen::fillStandortTV()
{
    fillStandortMainTV(tvStandort, 1,
                       QStringLiteral("SELECT * FROM tbStandort WHERE Standort_Kat = 1 ORDER BY "
                                      "Sortierung"));
}

void frmFndGruppen::fillStandortMainTV(QTreeWidget *, qint16, const QString &sql)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillStandortMainTV(tv As TreeView, "
                                              "level As Integer, sql As String)"));
    m_standortTree->clear();
    scope.step([&] { m_standortTree->loadRoots(sql); });
}

void frmFndGruppen::fillStandortChildTVNode(QTreeWidget *, QTreeWidgetItem *node, qint16 level)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillStandortChildTVNode(tv As "
                                              "TreeView, node As Node, level As Integer)"));
    const bool deep = deepStandortTree();
    if (level >= 4 && !deep)
        return;
    if (AsgTree::tag(node) != QLatin1String("ST"))
        return;
    scope.step([&] {
        m_standortTree->loadChildren(node, level,
                                     QStringLiteral("SELECT * FROM TbStandort WHERE "
                                                    "TbStandort.Standort_Nr = ? ORDER BY "
                                                    "Sortierung"),
                                     {AsgTree::idOf(node)}, level < 3 || deep);
    });
}

void frmFndGruppen::searchStandort(qint32 id, bool refill)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub searchStandort(id As Long, refill As Boolean)"),
                         [this] { mHelper::showDesktopSnapshot(PicScreen, false); });
    scope.step([&] { mHelper::showDesktopSnapshot(PicScreen, true); });
    scope.step([&] {
        const qint32 level =
            Navigation::getSQLResult(QStringLiteral("Standort_Kat"), QStringLiteral("tbStandort"),
                                     QStringLiteral("ID_Standort = ") + QString::number(id))
                .toInt();
        if (level >= 2) {
            if (refill)
                fillStandortTV();
            QList<qint32> path;
            qint32 next = id;
            for (qint32 k = 0; k < level; ++k) {
                Recordset row = Navigation::openRowsOrFail(
                    QStringLiteral("SELECT * FROM tbStandort WHERE ID_Standort = ") +
                    QString::number(next));
                if (row.isEOF())
                    throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                                      QStringLiteral("frmFndGruppen"));
                if (k > 0)
                    path.prepend(row.field(0).toLong());
                next = row.field(QStringLiteral("Standort_Nr")).toLong();
            }
            for (qint32 ancestor : path)
                selectStandortNode(ancestor);
        }
        selectStandortNode(id);
    });
    mHelper::showDesktopSnapshot(PicScreen, false);
}

void frmFndGruppen::selectStandortNode(qint32 id)
{
    if (tvStandort->topLevelItemCount() == 0)
        return;
    if (!tvStandort->currentItem())
        tvStandort->setCurrentItem(tvStandort->topLevelItem(0));
    QTreeWidgetItem *node = m_standortTree->find(StandortTree::Kind::Location, id);
    if (!node)
        return;
    tvStandort->setCurrentItem(node);
    tvStandort->scrollToItem(node);
    tvStandort->expandItem(node);
}

void frmFndGruppen::tvStandort_MouseDown(const QPoint &at)
{
    // What lies under the pointer is the new place the save takes, nothing
    // when the press is beside the nodes.
    QTreeWidgetItem *node = tvStandort->itemAt(at);
    tvStandort->setCurrentItem(node);
    if (!node)
        tvStandort->clearSelection();
    if (chkStandortChange->isChecked())
        markArchivChanged();
}

void frmFndGruppen::StandortWechsel(qint32 oldID, qint32 newID, const QString &reason, qint16 kind)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub StandortWechsel(oldID As Long, newID As "
                                              "Long, reason As String, kind As Integer)"));
    scope.step([&] {
        const QDateTime now = QDateTime::currentDateTime();
        Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbStWechsel(ST_Wechsel_FndID, ST_Wechsel_FndArt, "
                           "ST_Wechsel_AltST, ST_Wechsel_NeuST, ST_Wechsel_Bearbeiter, "
                           "ST_Wechsel_Grund, lastChange) VALUES(?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{Module1::nzLong(oRsArchiv.field(QStringLiteral("FndID"))), kind, oldID,
                         newID, Navigation::aktUserID(), reason, now.addMSecs(-now.time().msec())});
    });
}
