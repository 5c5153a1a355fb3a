// The find-spot window's "Organisation" view: the structure tree TVAsg of the
// excavations at the shown find spot (trenches, areas and profiles,
// features, find groups and single finds, read node by node as the user
// opens them with the mouse), opening records from it, its pop-ups, the
// structure output, and the switch of the find-spot filter.
#include "frmFndStelle.h"

#include "frmFndStFilter.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "excavation/AsgTree.h"
#include "excavation/AsgTreeSteps.h"
#include "excavation/FindsEntry.h"
#include "shell/Module1_menus.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kFstTreeAnzeigen = QStringLiteral("Anzeigen");
const QString kFstTreeAktualisieren = QStringLiteral("Aktualisieren");
const QString kFstFiltern = QStringLiteral("Filtern");
const QString kFstFilterAus = QStringLiteral("Filter AUS");

// The id of an excavation or trench key: the key without "ST " or "SC ".
qint32 fstTreeHeadId(const QTreeWidgetItem *node)
{
    return AsgTree::key(node).mid(3).toInt();
}

} // namespace

void frmFndStelle::buildTreeControls()
{
    m_tvAsg = std::make_shared<AsgTree>(TVAsg);
    for (QWidget *w : {static_cast<QWidget *>(TVAsg), static_cast<QWidget *>(btnTvAsgAkualisieren),
                       static_cast<QWidget *>(txtSearch), static_cast<QWidget *>(btnSearch)}) {
        w->setEnabled(true);
        w->setToolTip(QString());
    }
    // The search text is no field of the record. While the box holds text
    // its button is the default one: Enter runs the search.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            btnSearch->setDefault(true);
    });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { btnSearch_Click(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    btnDrucken = new QPushButton(QStringLiteral("Struktur drucken"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnDrucken->setAutoDefault(false);
    btnDrucken->setGeometry(Twips::rect(12720, 8145, 1920, 345));
    auto *bar = findChild<QFrame *>(QStringLiteral("Frame2"));
    btnFilter = new QPushButton(kFstFiltern, bar);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    btnFilter->setAutoDefault(false);
    btnFilter->setGeometry(Twips::rect(12960, 105, 1200, 375));

    connect(btnTvAsgAkualisieren, &QPushButton::clicked, this,
            [this] { btnTvAsgAkualisieren_Click(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { btnDrucken_Click(); });
    connect(btnFilter, &QPushButton::clicked, this, [this] { btnFilter_Click(); });
    connect(TVAsg, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { TVAsg_Expand(node); });
    auto *forward =
        new EventForwarder(this, [this](QObject *w, QEvent *e) { return treeEvent(w, e); });
    TVAsg->installEventFilter(forward);
    TVAsg->viewport()->installEventFilter(forward);
}

void frmFndStelle::btnSearch_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSearch_Click(Index As Integer)"));
    scope.step([&] {
        if (txtSearch->text().isEmpty())
            return;
        // The map view jumps to a coordinate, the Organisation view searches
        // its structure tree.
        if (isMapView())
            searchJumpsToCoordinate();
        else
            m_tvAsg->searchText(txtSearch->text());
    });
}

// ---- Building and filling ---------------------------------------------------

void frmFndStelle::fillMainTV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV()"));
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return;
    const FieldValue id = rs.field(QStringLiteral("FndStID"));
    if (Navigation::isEmptyValue(id))
        return;
    Recordset r;
    scope.step([&] {
        bfnNodeNr = 0;
        flaecheNodeNr = 0;
        fndNodeNr = 0;
        setCursor(Qt::WaitCursor);
        Navigation::lockWindowRedraw(TVAsg, true);
    });
    scope.step([&] {
        r = AsgTree::query(QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM "
                                          "tbAusgrab WHERE  tbAusgrab.FndStID = %1 ORDER BY "
                                          "AsgTxt")
                               .arg(id.toLongLong()));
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
    // Drawing and the pointer come back also when the fill was left.
    Navigation::lockWindowRedraw(TVAsg, false);
    unsetCursor();
}

void frmFndStelle::fillAsgTV(QTreeWidgetItem *Node)
{
    if (AsgTree::tag(Node) != QLatin1String("ZN"))
        return;
    setCursor(Qt::WaitCursor);
    Navigation::lockWindowRedraw(TVAsg, true);
    AsgTreeSteps::fillExcavation(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
    Navigation::lockWindowRedraw(TVAsg, false);
    unsetCursor();
}

void frmFndStelle::fillChildTVNodeFlaeche(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillTrench(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr},
                             AsgTreeSteps::trenchFeaturesInNoAreaSql(fstTreeHeadId(Node)));
}

void frmFndStelle::fillChildTVNodeBefund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillArea(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

void frmFndStelle::fillChildTVNodeFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFeature(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

void frmFndStelle::fillChildTVNodeEFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFindGroup(this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr});
}

// ---- Opening, the mouse and the keyboard --------------------------------------

void frmFndStelle::TVAsg_Expand(QTreeWidgetItem *Node)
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

bool frmFndStelle::treeEvent(QObject *watched, QEvent *event)
{
    if (watched != TVAsg->viewport())
        return false;
    return AsgTreeSteps::routeTreeMouse(
        event, [this](Qt::MouseButton b, QPoint p) { TVAsg_MouseDown(b, p); },
        [this](Qt::MouseButton b, QPoint p) { TVAsg_MouseUp(b, p); }, [this] { TVAsg_DblClick(); });
}

void frmFndStelle::TVAsg_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button == Qt::RightButton)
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
        AsgTreeSteps::showNodePopup(node, false);
    });
    tvAsgMouseExpand = true;
}

void frmFndStelle::TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Q_UNUSED(pos)
    AsgTreeSteps::treeMouseUp(this, button, true, tvAsgMouseExpand);
}

void frmFndStelle::TVAsg_DblClick()
{
    AsgTreeSteps::treeDblClick(this, TVAsg, [](qint32 asgID) { Navigation::setAktAsgID(asgID); });
}

// ---- The buttons ----------------------------------------------------------------

void frmFndStelle::btnTvAsgAkualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnTvAsgAkualisieren_Click()"));
    scope.step([&] {
        const QString caption = btnTvAsgAkualisieren->text();
        if (caption == kFstTreeAnzeigen || caption == kFstTreeAktualisieren)
            fillMainTV();
    });
    scope.step([&] { btnTvAsgAkualisieren->setText(kFstTreeAktualisieren); });
}

void frmFndStelle::btnDrucken_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDrucken_Click()"));
    scope.step([&] {
        if (TVAsg->topLevelItemCount() == 0)
            return;
        AsgTreeSteps::textOrPrint(this, TVAsg, txtFSTNr->text(), true);
    });
}

// ---- The filter -----------------------------------------------------------------

void frmFndStelle::reopenAllFindSpots()
{
    rs = Module1::openMyDatabase(QStringLiteral("tbFundstellen"), false, QString(),
                                 QStringLiteral("ORDER BY FndStNr"));
    if (rs.isOpen())
        rs.setSort(QStringLiteral("FndStNr"));
}

void frmFndStelle::btnFilter_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFilter_Click()"));
    bool may = false;
    scope.step([&] { may = checkChanged(); });
    if (!may)
        return;
    dropUnsavedRowEdit();
    if (btnFilter->text() == kFstFiltern) {
        FindSpotFilter filter;
        scope.step([&] { filter = frmFndStFilter::getFilterString(this); });
        if (filter.isEmpty())
            return;
        bool read = false;
        bool empty = false;
        scope.step([&] {
            Recordset filtered = Navigation::executeSQL(filter.sql, filter.values);
            if (!filtered.isOpen())
                return; // reported; the register stays as it is
            rs = filtered;
            read = true;
            empty = rs.isBOF() && rs.isEOF();
        });
        if (!read)
            return;
        if (empty) {
            scope.step([&] { reopenAllFindSpots(); });
            scope.step([&] {
                DialogService::msgBox(
                    QStringLiteral("Keine Datensätze vorhanden. Der Filter wird aufgehoben."),
                    MsgStyle::OKOnly, QString(), this);
            });
            scope.step([&] { showFindSpot(Navigation::aktFndStID()); });
            return;
        }
        m_filterCondition = filter.condition;
        m_filterMapCondition = filter.mapCondition;
        m_filterValues = filter.values;
        // The map list follows the filter (it reads the members above).
        scope.step([&] { RefreshMapKoord(); });
        scope.step([&] { btnFilter->setText(kFstFilterAus); });
        scope.step([&] { showRecord(); });
    } else {
        m_filterCondition.clear();
        m_filterMapCondition.clear();
        m_filterValues.clear();
        scope.step([&] { reopenAllFindSpots(); });
        // The map list follows the filter (it reads the members above).
        scope.step([&] { RefreshMapKoord(); });
        scope.step([&] { btnFilter->setText(kFstFiltern); });
        scope.step([&] { showFindSpot(Navigation::aktFndStID()); });
    }
    scope.step([&] { Navigation::showCountRs(rs, 0); });
}
