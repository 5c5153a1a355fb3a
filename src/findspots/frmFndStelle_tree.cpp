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

using AsgTreeSteps::fillNode;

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
    // Every opening reads the excavation's first level anew, and the running
    // numbers start again.
    bfnNodeNr = 0;
    flaecheNodeNr = 0;
    fndNodeNr = 0;
    setCursor(Qt::WaitCursor);
    Navigation::lockWindowRedraw(TVAsg, true);
    const qint32 asgID = fstTreeHeadId(Node);
    auto addTrench = [this, Node](const Recordset &r) {
        QTreeWidgetItem *node =
            m_tvAsg->add(Node, QStringLiteral("SC %1").arg(AsgTreeSteps::number(r, 0)),
                         Module1::ncSchnitt() + QLatin1Char(' ') + AsgTreeSteps::text(r, 1), 1,
                         QColor(0, 0, 100), true, QStringLiteral("SN"));
        m_tvAsg->addPlaceholder(node, QStringLiteral("(FlaecheID)"));
    };
    fillNode(
        this, QStringLiteral("Public Sub fillAsgTV(Node As Node)"), *m_tvAsg, Node, "ZN",
        {{QStringLiteral("SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt WHERE  "
                         "TbSchnitt.SchnittAsgNr = %1 ORDER BY TbSchnitt.Sort1, TbSchnitt.Sort2, "
                         "TbSchnitt.Sort3, TbSchnitt.SchnittNr ")
              .arg(asgID),
          addTrench, "ZN"},
         {QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE "
                         "tbBefund.BfnAsgNr = %1 AND NOT EXISTS (SELECT tbSchnittZuordnung.BfnID "
                         "FROM tbSchnittZuordnung WHERE tbSchnittZuordnung.BfnID = "
                         "tbBefund.BfnID) ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                         "tbBefund.Sort3, tbBefund.BfnNr")
              .arg(asgID),
          [this, Node](const Recordset &r) {
              AsgTreeSteps::addFeature(*m_tvAsg, Node, r, bfnNodeNr);
          },
          "ZN"},
         {QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                         "TbFundGrp.FndBfnNr = 0 AND TbFundGrp.FndFlaeche = 0 AND "
                         "TbFundGrp.FndAsgNr = %1 AND TbFundGrp.FndSchnitt = 0 ORDER BY Sort1, "
                         "Sort2, Sort3, FndNr")
              .arg(asgID),
          [this, Node](const Recordset &r) {
              AsgTreeSteps::addFindGroup(*m_tvAsg, Node, r, fndNodeNr);
          },
          "ZN"}});
    Navigation::lockWindowRedraw(TVAsg, false);
    unsetCursor();
}

void frmFndStelle::fillChildTVNodeFlaeche(QTreeWidgetItem *Node)
{
    // A feature on an area of any trench is shown under its areas alone.
    AsgTreeSteps::fillTrench(
        this, *m_tvAsg, Node, {bfnNodeNr, flaecheNodeNr, fndNodeNr},
        QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbSchnittZuordnung, tbBefund "
                       "WHERE tbSchnittZuordnung.SchnittID = %1 AND tbSchnittZuordnung.BfnID = "
                       "tbBefund.BfnID AND NOT EXISTS (SELECT tbFlaechenZuordnung.BfnID FROM "
                       "tbFlaechenZuordnung WHERE tbFlaechenZuordnung.BfnID = tbBefund.BfnID) "
                       "ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
            .arg(fstTreeHeadId(Node)));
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
    const QString tag = AsgTree::tag(Node);
    if (tag == QLatin1String("SN") || tag == QLatin1String("SF"))
        fillChildTVNodeFlaeche(Node);
    else if (tag == QLatin1String("ZN"))
        fillAsgTV(Node);
    else if (tag == QLatin1String("FLN") || tag == QLatin1String("FLF"))
        fillChildTVNodeBefund(Node);
    else if (tag == QLatin1String("BLN"))
        fillChildTVNodeFund(Node);
    else
        fillChildTVNodeEFund(Node);
}

bool frmFndStelle::treeEvent(QObject *watched, QEvent *event)
{
    if (watched != TVAsg->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        TVAsg_MouseDown(me->button(), me->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton)
            TVAsg_DblClick();
        // A right press neither selects nor opens anything.
        return me->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        TVAsg_MouseUp(me->button(), me->position().toPoint());
        return me->button() == Qt::RightButton;
    }
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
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
        const QString kind = AsgTree::key(node).left(2);
        const qint32 id = AsgTree::idOf(node);
        // A trench or area node leaves a pop-up shown before as it is.
        if (kind == QLatin1String("BF"))
            frmThumb::showBefundBeschreibung(id, false, true, QString());
        else if (kind == QLatin1String("FG"))
            frmThumb::showFundBeschreibung(id, true, QString());
        else if (kind == QLatin1String("FN"))
            frmThumb::showEinzelFundBeschreibung(id, false, true, QString());
        else if (kind == QLatin1String("ST"))
            frmThumb::showMassnahmeBeschreibung(fstTreeHeadId(node), QString());
    });
    tvAsgMouseExpand = true;
}

void frmFndStelle::TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Q_UNUSED(pos)
    if (button != Qt::RightButton) {
        tvAsgMouseExpand = false;
        return;
    }
    tvAsgMouseExpand = true;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAsg_MouseUp()"));
    scope.step([&] {
        auto *menu =
            qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpNewASG")));
        if (!menu)
            return;
        auto *entry =
            qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuAddNewASG")));
        menu->setDefaultAction(entry);
        UiServices::popupMenu(menu);
    });
}

void frmFndStelle::TVAsg_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAsg_DblClick()"));
    scope.step([] { frmThumb::unload(); });
    QTreeWidgetItem *node = TVAsg->currentItem();
    if (node) {
        bool opened = false;
        scope.step([&] {
            const QTreeWidgetItem *root = node;
            while (root->parent())
                root = root->parent();
            Navigation::setAktAsgID(fstTreeHeadId(root));
            Navigation::enableMainToolbar(true);
        });
        scope.step([&] {
            const QString key = AsgTree::key(node);
            const QString kind = key.left(2);
            const qint32 id = AsgTree::idOf(node);
            const qint32 asgID = Navigation::aktAsgID();
            opened = true;
            if (kind == QLatin1String("ST")) {
                Module1::closeOpenWindows(true);
                if (QPointer<QWidget> w = Navigation::LoadNewDoc(4, true))
                    QMetaObject::invokeMethod(w, "geheZu", Q_ARG(qint32, asgID));
            } else if (kind == QLatin1String("SC")) {
                Navigation::setGotoAsg(asgID, false, key.mid(3).toInt());
                Navigation::LoadNewDoc(27, true);
            } else if (kind == QLatin1String("FL")) {
                Navigation::setGotoFlaeche(fstTreeHeadId(node->parent()), AsgTree::recordKind(node),
                                           false, id);
                Navigation::LoadNewDoc(28, true);
            } else if (kind == QLatin1String("BF")) {
                Navigation::setMainMenuEnabled("mnuAusgabe", true);
                if (QPointer<QWidget> w = Navigation::LoadNewDoc(3))
                    QMetaObject::invokeMethod(w, "GotoBefund", Q_ARG(qint32, id));
            } else if (kind == QLatin1String("FG") || kind == QLatin1String("FN")) {
                Navigation::setMainMenuEnabled("mnuAusgabe", true);
                FindsEntry::gotoFund(id, kind == QLatin1String("FN"), false);
            } else {
                opened = false;
            }
        });
        if (opened) {
            scope.step([] {
                Navigation::enableMainToolbar(true);
                Navigation::setMainMenuEnabled("mnuAusgabe", true);
            });
        }
    }
    scope.step([] { frmThumb::unload(); });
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
