// The city register's "Organisation" view: the structure tree TVAsg of the
// excavations of the shown find spot (for a monument: of the find spots
// assigned to it), read level by level as the user opens nodes with the
// mouse, opening records from it, its pop-ups and the structure output.
#include "frmFndStelleZr.h"

#include "FindSpotStructureTree.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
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

} // namespace

void frmFndStelleZr::buildTreeControls()
{
    m_tvAsg = std::make_shared<FindSpotStructureTree>(
        this, TVAsg, true,
        FindSpotStructureTree::Handlers{[this](Qt::MouseButton b) { TVAsg_MouseUp(b, QPoint()); },
                                        [this] { TVAsg_DblClick(); }});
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
}

void frmFndStelleZr::fillMainTV()
{
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return;
    const FieldValue id = rs.field(QStringLiteral("FndStID"));
    if (Navigation::isEmptyValue(id))
        return;
    // A monument shows the excavations of the find spots assigned to it, not
    // its own.
    const bool monument = Module1::nzLong(rs.field(QStringLiteral("ObjZu1"))) == 1;
    m_tvAsg->rebuild(
        (monument ? QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab, "
                                   "tbFundstellen WHERE  tbAusgrab.FndStID = "
                                   "tbFundstellen.FndStID AND tbFundstellen.BDZuordnung = %1 "
                                   "ORDER BY AsgTxt")
                  : QStringLiteral("SELECT tbAusgrab.AsgID, tbAusgrab.AsgTxt FROM tbAusgrab "
                                   "WHERE  tbAusgrab.FndStID = %1 ORDER BY AsgTxt"))
            .arg(Module1::nzLong(id)));
}

void frmFndStelleZr::fillAsgTV(QTreeWidgetItem *Node)
{
    m_tvAsg->fillExcavation(Node);
}

void frmFndStelleZr::TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos)
{
    Q_UNUSED(pos)
    // Only a find spot (not a monument) takes a new excavation.
    const bool findSpot = rs.isOpen() && !rs.isBOF() && !rs.isEOF() &&
                          Module1::nzLong(rs.field(QStringLiteral("ObjZu2"))) == 1;
    AsgTreeSteps::treeMouseUp(this, button, findSpot, m_tvAsg->expandPermit());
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
