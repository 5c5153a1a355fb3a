// The find-spot window's "Organisation" view: the structure tree TVAsg of the
// excavations at the shown find spot (trenches, areas and profiles,
// features, find groups and single finds, read node by node as the user
// opens them with the mouse), opening records from it, its pop-ups, the
// structure output, and the switch of the find-spot filter.
#include "frmFndStelle.h"

#include "FindSpotStructureTree.h"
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

} // namespace

void frmFndStelle::buildTreeControls()
{
    m_tvAsg = std::make_shared<FindSpotStructureTree>(
        this, TVAsg, false,
        FindSpotStructureTree::Handlers{[this](Qt::MouseButton b) { TVAsg_MouseUp(b, QPoint()); },
                                        [this] { TVAsg_DblClick(); }});
    for (QWidget *w : {static_cast<QWidget *>(TVAsg), static_cast<QWidget *>(btnTvAsgAkualisieren),
                       static_cast<QWidget *>(txtSearch), static_cast<QWidget *>(btnSearch)})
        w->setEnabled(true);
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
            m_tvAsg->tree().searchText(txtSearch->text());
    });
}

// ---- Building and filling ---------------------------------------------------

void frmFndStelle::fillMainTV()
{
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return;
    const FieldValue id = rs.field(QStringLiteral("FndStID"));
    if (Navigation::isEmptyValue(id))
        return;
    m_tvAsg->rebuild(QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab "
                                    "WHERE  tbAusgrab.FndStID = %1 ORDER BY AsgTxt")
                         .arg(id.toLongLong()));
}

// ---- Opening, the mouse and the keyboard --------------------------------------

void frmFndStelle::fillAsgTV(QTreeWidgetItem *Node)
{
    m_tvAsg->fillExcavation(Node);
}

void frmFndStelle::TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Q_UNUSED(pos)
    AsgTreeSteps::treeMouseUp(this, button, true, m_tvAsg->expandPermit());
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
        scope.step([&] { read = openFilteredRecords(filter, rs, empty); });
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
