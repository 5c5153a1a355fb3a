// The feature window's position tree TVSchnitt in the trench scheme: the
// trenches the feature is assigned to and, under each, its areas and
// profiles, each list headed by an entry that starts a new assignment. The
// tree's handlers serve both schemes; the quadrant scheme's fillers and
// dialogs are in frmBfn_quadtree.cpp.
#include "frmBfn.h"

#include "AsgTree.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/UiServices.h"

#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTreeWidget>
#include <QVector>
#include <functional>
#include <optional>

namespace {

const QColor NewEntry(0, 0, 128);

const QString TagNewTrench = QStringLiteral("NewS");
const QString TagNewArea = QStringLiteral("NewF");
const QString TagUnfilled = QStringLiteral("SN");
const QString TagFilled = QStringLiteral("F");
const QString TagArea = QStringLiteral("FL");
const QString TagProfile = QStringLiteral("PR");

// One area or profile of the feature as its trench node lists it.
struct AreaRow
{
    qint32 id;
    QString nr;
    bool isArea;
};

// The feature's areas and profiles by the id of their trench, each trench's
// in the order its node lists them.
using AreasByTrench = QHash<qint32, QVector<AreaRow>>;

// The node model of TVSchnitt lives with the tree, so the window keeps no
// member for it. While fillMainTV builds the tree it also holds the areas
// and profiles of the feature's trenches, read once for all of them: on a
// server each statement is a round trip, and a feature may lie in a hundred
// trenches.
class PositionNodes : public QObject
{
public:
    explicit PositionNodes(QTreeWidget *tree) : QObject(tree), nodes(tree) {}
    AsgTree nodes;
    qint32 areasOf = 0;
    std::optional<AreasByTrench> areas;
};

PositionNodes &holderOf(QTreeWidget *tree)
{
    for (QObject *child : tree->children())
        if (auto *holder = dynamic_cast<PositionNodes *>(child))
            return *holder;
    return *new PositionNodes(tree);
}

AsgTree &nodesOf(QTreeWidget *tree)
{
    return holderOf(tree).nodes;
}

// The rows of a tree query; a query the SQL layer gave up on has no rows to
// read, and that is the filler's error.
Recordset treeRows(const QString &sql, const QVariantList &binds)
{
    Recordset rows = Navigation::executeSQL(sql, binds);
    if (!rows.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmBfn"));
    return rows;
}

// The areas and profiles the feature is assigned to, by trench: areas
// first, then profiles (kind 2 or none: a kind without a value would sort
// first on one database kind and last on the other), each group in sort-key
// order. Taking one trench's rows from this order keeps it.
AreasByTrench readAreas(qint32 bfnID)
{
    Recordset rows =
        treeRows(QStringLiteral("SELECT TbFlaeche.FlaecheSchnittNr, TbFlaeche.FlaecheID, "
                                "TbFlaeche.FlaecheNr, TbFlaeche.FlaecheArt FROM TbFlaeche, "
                                "tbFlaechenZuordnung WHERE tbFlaeche.FlaecheID = "
                                "tbFlaechenZuordnung.FlaecheID AND tbFlaechenZuordnung.BfnID = ? "
                                "ORDER BY IIf(TbFlaeche.FlaecheArt = 1, 1, 2), TbFlaeche.Sort1, "
                                "TbFlaeche.Sort2, TbFlaeche.Sort3, FlaecheNr"),
                 {bfnID});
    AreasByTrench out;
    for (; !rows.isEOF(); rows.moveNext())
        out[Module1::nzLong(rows.field(0))].append({Module1::nzLong(rows.field(1)),
                                                    rows.field(2).toString(),
                                                    Module1::nzLong(rows.field(3)) == 1});
    return out;
}

// Lets go of the areas fillMainTV read, on every way out of it.
struct AreasOfFill
{
    PositionNodes &holder;
    ~AreasOfFill() { holder.areas.reset(); }
};

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

} // namespace

void frmBfn::wireTVSchnitt()
{
    TVSchnitt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVSchnitt->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click opens an assignment; it must not fold the trench.
    TVSchnitt->setExpandsOnDoubleClick(false);
    nodesOf(TVSchnitt);
    connect(TVSchnitt, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (Module1::asgZeit() == 1)
            fillChildTVNode(node);
        else
            fillChildTVNode2(node);
    });
    auto *filter = new EventForwarder(
        TVSchnitt, [this](QObject *w, QEvent *e) { return TVSchnitt_Event(w, e); });
    TVSchnitt->installEventFilter(filter);
    TVSchnitt->viewport()->installEventFilter(filter);
}

void frmBfn::fillMainTV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV()"),
                         [this] { Navigation::lockWindowRedraw(TVSchnitt, false); });
    if (!hasRow(rs))
        return;
    const FieldValue bfnID = rs.field(QStringLiteral("BfnID"));
    if (Navigation::isEmptyValue(bfnID))
        return;
    const qint32 id = Module1::nzLong(bfnID);
    Recordset trenches;
    if (!scope.step([&] {
            trenches = treeRows(
                QStringLiteral("SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt, "
                               "TbSchnittZuordnung WHERE TbSchnittZuordnung.BfnID = ? AND "
                               "TbSchnitt.SchnittID = TbSchnittZuordnung.SchnittID ORDER BY "
                               "TbSchnitt.Sort1, TbSchnitt.Sort2, TbSchnitt.Sort3, "
                               "tbSchnitt.Schnittnr"),
                {id});
        }))
        return;
    PositionNodes &holder = holderOf(TVSchnitt);
    AsgTree &tree = holder.nodes;
    const AreasOfFill areasOfFill{holder};
    if (!trenches.isEOF())
        scope.step([&] {
            holder.areas = readAreas(id);
            holder.areasOf = id;
        });
    scope.step([&] {
        Navigation::lockWindowRedraw(TVSchnitt, true);
        tree.clear();
        tree.add(nullptr, QStringLiteral("BfnID ") + QString::number(id), QStringLiteral("Neu..."),
                 0, NewEntry, true, TagNewTrench);
        // A trench assigned twice gives one node: keys stay unique.
        QSet<qint32> shown;
        for (; !trenches.isEOF(); trenches.moveNext()) {
            const qint32 trench = Module1::nzLong(trenches.field(0));
            if (shown.contains(trench))
                continue;
            shown.insert(trench);
            QTreeWidgetItem *node =
                tree.add(nullptr, QStringLiteral("ID ") + QString::number(trench),
                         Module1::ncSchnitt() + QLatin1Char(' ') + trenches.field(1).toString(), 1,
                         TVSchnitt->palette().text().color(), false, TagUnfilled);
            tree.addPlaceholder(node, QStringLiteral("(FlaecheID)"));
            // The expand handler fills the trench at once.
            node->setExpanded(true);
        }
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(TVSchnitt, false);
        trenches.close();
    });
    scope.step([&] {
        if (TVSchnitt->topLevelItemCount() > 0)
            TVSchnitt->setCurrentItem(TVSchnitt->topLevelItem(0));
    });
}

void frmBfn::fillChildTVNode(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillChildTVNode(ByRef Node As Node)"),
                         [this] { Navigation::lockWindowRedraw(TVSchnitt, false); });
    if (!node)
        return;
    Navigation::lockWindowRedraw(TVSchnitt, true);
    if (AsgTree::tag(node) == TagUnfilled && hasRow(rs)) {
        PositionNodes &holder = holderOf(TVSchnitt);
        AsgTree &tree = holder.nodes;
        const AsgTree::FillScope fill = tree.fillScope();
        const qint32 trench = AsgTree::idOf(node);
        const qint32 bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
        // A trench expanded outside fillMainTV reads the feature's areas itself.
        std::optional<AreasByTrench> ownRead;
        const AreasByTrench *areas =
            holder.areas && holder.areasOf == bfnID ? &*holder.areas : nullptr;
        scope.step([&] { tree.removeChildren(node); });
        if (!areas)
            scope.step([&] {
                ownRead = readAreas(bfnID);
                areas = &*ownRead;
            });
        scope.step([&] {
            tree.add(node, QStringLiteral("SID ") + QString::number(trench),
                     QStringLiteral("Neuer ") + Module1::ncFlaeche() + QStringLiteral("-/") +
                         Module1::ncProfil() + QStringLiteral(" Bezug..."),
                     0, NewEntry, true, TagNewArea);
        });
        scope.step([&] {
            if (!areas)
                return;
            QSet<qint32> shown;
            const QColor normal = TVSchnitt->palette().text().color();
            for (const AreaRow &area : areas->value(trench)) {
                // An area assigned twice gives one node: keys stay unique.
                if (shown.contains(area.id))
                    continue;
                shown.insert(area.id);
                QTreeWidgetItem *child = tree.add(
                    node, QStringLiteral("FD ") + QString::number(area.id),
                    (area.isArea ? Module1::ncFlaeche() : Module1::ncProfil()) + QLatin1Char(' ') +
                        area.nr,
                    area.isArea ? 2 : 3, normal, false, area.isArea ? TagArea : TagProfile);
                AsgTree::setRecordKind(child, area.isArea ? 1 : 2);
            }
        });
        scope.step([&] { AsgTree::setTag(node, TagFilled); });
    }
    Navigation::lockWindowRedraw(TVSchnitt, false);
}

void frmBfn::TVSchnitt_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub TVSchnitt_DblClick()"));
    if (!mayWriteFeature())
        return;
    QTreeWidgetItem *node = selectedNode(TVSchnitt);
    if (!node)
        return;
    if (Module1::asgZeit() != 1) {
        scope.step([&] { TVSchnitt_DblClickQuadrant(node); });
        return;
    }
    if (!hasRow(rs))
        return;
    const qint32 bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    const QString tag = AsgTree::tag(node);
    const qint32 nodeID = AsgTree::idOf(node);
    const qint32 trenchID = AsgTree::idOf(node->parent());
    qint16 document = 0;
    scope.step([&] {
        if (tag == TagUnfilled || tag == TagFilled) {
            if (node->childCount() < 2) {
                Navigation::setGotoSub(bfnID, nodeID, 0);
                document = 30;
            } else {
                DialogService::msgBox(QStringLiteral("Wenn Sie etwas ändern wollen, \r\n") +
                                      QString::fromUtf8("müssen Sie erst die untergeordneten "
                                                        "Bezüge löschen!"));
            }
        } else if (tag == TagNewTrench) {
            Navigation::setGotoSub(bfnID, 0, 0);
            document = 30;
        } else if (tag == TagArea || tag == TagProfile) {
            Navigation::setGotoFlaecheZuordnung(bfnID, trenchID, nodeID, false);
            document = 31;
        } else if (tag == TagNewArea) {
            Navigation::setGotoFlaecheZuordnung(bfnID, trenchID, nodeID, true);
            document = 31;
        }
    });
    if (document == 0)
        return;
    scope.step([&] {
        // A filtered set may hold features of other excavations: the
        // dialog works in the feature's own.
        const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr")));
        if (isFiltered && asg != Navigation::aktAsgID())
            Navigation::setAktAsgID(asg);
    });
    // The dialogs rebuild the tree themselves after their OK and delete.
    scope.step([&] { Navigation::LoadNewDoc(document); });
}

bool frmBfn::TVSchnitt_Event(QObject *watched, QEvent *event)
{
    if (watched == TVSchnitt) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        TVSchnitt_DblClick();
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Any button: a right click then acts on the node under the pointer;
        // a press where no node lies leaves nothing selected.
        QTreeWidgetItem *node = TVSchnitt->itemAt(static_cast<QMouseEvent *>(event)->pos());
        if (node) {
            TVSchnitt->setCurrentItem(node);
        } else {
            TVSchnitt->clearSelection();
            TVSchnitt->setCurrentItem(nullptr);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        TVSchnitt_MouseUp(mouse->button(), mouse->pos());
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        TVSchnitt_DblClick();
        return true;
    default:
        return false;
    }
}

void frmBfn::TVSchnitt_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    if (isFiltered || Module1::asgZeit() != 1)
        return;
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    QTreeWidgetItem *node = TVSchnitt->itemAt(pos);
    if (!node)
        return;
    TVSchnitt->setCurrentItem(node);
    const QString tag = AsgTree::tag(node);
    const qint32 id = AsgTree::idOf(node);
    // No registered procedure: a failed lookup still goes to the error
    // dialog instead of ending the program.
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("TVSchnitt_MouseUp"));
    if (button == Qt::LeftButton) {
        scope.step([&] {
            if (tag == TagFilled)
                txtAusgabe->setPlainText(Navigation::getSchnittBemerkung(id));
            else if (tag == TagArea || tag == TagProfile)
                txtAusgabe->setPlainText(Navigation::getFlaecheBemerkung(id));
        });
        return;
    }
    scope.step([&] {
        if (tag == TagFilled) {
            Navigation::setGotoID(QString::number(id));
            showGotoPopup("mnuPopUpSchnitt", "mnuSchnittSuchen");
        } else if (tag == TagArea || tag == TagProfile) {
            Navigation::setGotoFlaeche(AsgTree::idOf(node->parent()), tag == TagArea ? 1 : 2, false,
                                       id);
            showGotoPopup("mnuPopUpFlaeche", "mnuPopUpGehezuFlaeche");
        }
    });
}

void frmBfn::showGotoPopup(const char *menuName, const char *entryName)
{
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QLatin1String(menuName)) : nullptr;
    auto *entry = main ? main->findChild<QAction *>(QLatin1String(entryName)) : nullptr;
    if (menu && entry) {
        // The mark of an earlier choice must not keep this id pending.
        entry->setProperty("Tag", QStringLiteral("0"));
        menu->setDefaultAction(entry);
        UiServices::popupMenu(menu);
    }
    // The target window marks the entry "0" once it took the id; a menu
    // closed without a choice leaves nothing pending.
    const QString tag = entry ? entry->property("Tag").toString() : QString();
    if (tag.isEmpty() || tag == QLatin1String("0"))
        Navigation::setGotoID(QString());
}
