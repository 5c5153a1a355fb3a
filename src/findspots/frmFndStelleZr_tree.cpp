// The city register's "Organisation" view: the structure tree TVAsg of the
// excavations of the shown find spot (for a monument: of the find spots
// assigned to it), read level by level as the user opens nodes with the
// mouse, opening records from it, its pop-ups and the structure output.
#include "frmFndStelleZr.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_status.h"
#include "excavation/AsgTree.h"
#include "excavation/AsgTreeSteps.h"
#include "sources/frmThumb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kZrTreeAnzeigen = QStringLiteral("Anzeigen");
const QString kZrTreeAktualisieren = QStringLiteral("Aktualisieren");

// The id of an excavation or trench key: the key without "ST " or "SC ".
qint32 zrTreeHeadId(const QTreeWidgetItem *node)
{
    return AsgTree::key(node).mid(3).toInt();
}

} // namespace

void frmFndStelleZr::buildTreeControls()
{
    m_tvAsg = std::make_shared<AsgTree>(TVAsg);
    btnTvAsgAkualisieren->setText(kZrTreeAktualisieren);
    connect(btnTvAsgAkualisieren, &QPushButton::clicked, this,
            [this] { btnTvAsgAkualisieren_Click(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { btnDrucken_Click(); });
    connect(btnFilter, &QPushButton::clicked, this, [this] { btnFilter_Click(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    // While the search box holds text its button is the default one: Enter
    // runs the search. Emptying the box leaves it so.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            btnSearch->setDefault(true);
    });
    connect(TVAsg, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { TVAsg_Expand(node); });
    auto *forward =
        new EventForwarder(this, [this](QObject *w, QEvent *e) { return treeEvent(w, e); });
    TVAsg->installEventFilter(forward);
    TVAsg->viewport()->installEventFilter(forward);
}

// ---- Building and filling ---------------------------------------------------

void frmFndStelleZr::fillMainTV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV()"));
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return;
    const FieldValue id = rs.field(QStringLiteral("FndStID"));
    if (Navigation::isEmptyValue(id))
        return;
    // A monument shows the excavations of the find spots assigned to it, not
    // its own.
    const bool monument = Module1::nzLong(rs.field(QStringLiteral("ObjZu1"))) == 1;
    Recordset r;
    scope.step([&] {
        bfnNodeNr = 0;
        flaecheNodeNr = 0;
        fndNodeNr = 0;
        setCursor(Qt::WaitCursor);
        Navigation::lockWindowRedraw(TVAsg, true);
    });
    scope.step([&] {
        r = AsgTree::query(
            (monument ? QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab, "
                                       "tbFundstellen WHERE  tbAusgrab.FndStID = "
                                       "tbFundstellen.FndStID AND tbFundstellen.BDZuordnung = %1 "
                                       "ORDER BY AsgTxt")
                      : QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab "
                                       "WHERE  tbAusgrab.FndStID = %1 ORDER BY AsgTxt"))
                .arg(Module1::nzLong(id)));
    });
    scope.step([&] { m_tvAsg->clear(); });
    scope.step([&] {
        for (; r.isOpen() && !r.isEOF(); r.moveNext()) {
            QTreeWidgetItem *node =
                m_tvAsg->add(nullptr, QStringLiteral("ST %1").arg(AsgTreeSteps::number(r, 0)),
                             QStringLiteral("Maßnahme ") + AsgTreeSteps::text(r, 1), 1,
                             QColor(0, 0, 100), true, QStringLiteral("ZN"));
            m_tvAsg->addPlaceholder(node, QStringLiteral("(SchnittID)"));
        }
    });
    scope.step([&] {
        if (TVAsg->topLevelItemCount() > 0)
            TVAsg->setCurrentItem(TVAsg->topLevelItem(0));
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(TVAsg, false);
        unsetCursor();
    });
}

void frmFndStelleZr::fillAsgTV(QTreeWidgetItem *Node)
{
    if (AsgTree::tag(Node) != QLatin1String("ZN"))
        return;
    setCursor(Qt::WaitCursor);
    Navigation::lockWindowRedraw(TVAsg, true);
    AsgTreeSteps::fillExcavation(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
    Navigation::lockWindowRedraw(TVAsg, false);
    unsetCursor();
}

void frmFndStelleZr::fillChildTVNodeFlaeche(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillTrench(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr},
                             AsgTreeSteps::trenchFeaturesInNoAreaSql(zrTreeHeadId(Node)));
}

void frmFndStelleZr::fillChildTVNodeBefund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillArea(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

void frmFndStelleZr::fillChildTVNodeFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFeature(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

void frmFndStelleZr::fillChildTVNodeEFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFindGroup(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

// ---- Opening, the mouse and the keyboard --------------------------------------

void frmFndStelleZr::TVAsg_Expand(QTreeWidgetItem *Node)
{
    if (!tvAsgMouseExpand) {
        Node->setExpanded(false);
        return;
    }
    AsgTreeSteps::fillByTag({[this](QTreeWidgetItem *n) { fillAsgTV(n); },
                             [this](QTreeWidgetItem *n) { fillChildTVNodeFlaeche(n); },
                             [this](QTreeWidgetItem *n) { fillChildTVNodeBefund(n); },
                             [this](QTreeWidgetItem *n) { fillChildTVNodeFund(n); },
                             [this](QTreeWidgetItem *n) { fillChildTVNodeEFund(n); }},
                            Node);
}

bool frmFndStelleZr::treeEvent(QObject *watched, QEvent *event)
{
    if (watched != TVAsg->viewport())
        return false;
    return AsgTreeSteps::routeTreeMouse(
        event, [this](Qt::MouseButton b, QPoint p) { TVAsg_MouseDown(b, p); },
        [this](Qt::MouseButton b, QPoint p) { TVAsg_MouseUp(b, p); }, [this] { TVAsg_DblClick(); });
}

void frmFndStelleZr::TVAsg_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button != Qt::LeftButton)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAsg_MouseDown()"));
    scope.step([&] {
        QTreeWidgetItem *node = TVAsg->itemAt(pos);
        TVAsg->setCurrentItem(node);
        if (!node) {
            TVAsg->clearSelection();
            frmThumb::unload();
            return;
        }
        AsgTreeSteps::showNodePopup(node, true);
    });
    tvAsgMouseExpand = true;
}

void frmFndStelleZr::TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Q_UNUSED(pos)
    // Only a find spot (not a monument) takes a new excavation.
    const bool findSpot = rs.isOpen() && !rs.isBOF() && !rs.isEOF() &&
                          Module1::nzLong(rs.field(QStringLiteral("ObjZu2"))) == 1;
    AsgTreeSteps::treeMouseUp(this, button, findSpot, tvAsgMouseExpand);
}

void frmFndStelleZr::TVAsg_DblClick()
{
    AsgTreeSteps::treeDblClick(this, TVAsg, [](qint32 asgID) {
        Navigation::setAktAsgID(asgID);
        // Under a monument this is the assigned find spot that owns the
        // excavation.
        Navigation::setAktFndStID(Navigation::getSQLResult(QStringLiteral("FndStID"),
                                                           QStringLiteral("tbAusgrab"),
                                                           QStringLiteral("AsgID = %1").arg(asgID))
                                      .toInt());
    });
}

// ---- The buttons ----------------------------------------------------------------

void frmFndStelleZr::btnTvAsgAkualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnTvAsgAkualisieren_Click()"));
    scope.step([&] {
        const QString caption = btnTvAsgAkualisieren->text();
        if (caption == kZrTreeAnzeigen || caption == kZrTreeAktualisieren)
            fillMainTV();
    });
    scope.step([&] { btnTvAsgAkualisieren->setText(kZrTreeAktualisieren); });
}

void frmFndStelleZr::btnDrucken_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDrucken_Click()"));
    scope.step([&] {
        if (TVAsg->topLevelItemCount() == 0)
            return;
        AsgTreeSteps::textOrPrint(this, TVAsg, txtFSTNr->text(), true);
    });
}
