// The city register's filter and search: "Filtern" narrows the record list,
// the map and the go-to list to the find spots of a filter; the search box
// searches the structure tree or, in the map view, centres a coordinate.
#include "frmFndStelleZr.h"

#include "FindSpotStructureTree.h"
#include "frmFndStFilterZr.h"
#include "frmFndStelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Navigation_status.h"
#include "excavation/AsgTree.h"

#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The caption doubles as the filter's state: btnFilter_Click compares the button's text with it,
// and drawShapeLayer compares the same text with its own "Filtern" literal, so a new wording has
// to change in both places.
const QString kZrFiltern = QStringLiteral("Filtern");
const QString kZrFilterAus = QStringLiteral("Filter AUS");

} // namespace

// Replaces rs with the whole table in the order of FndStNr. The old record position goes with the
// old set, which is why btnFilter_Click ends with geheZu.
void frmFndStelleZr::reopenAllFindSpots()
{
    rs = Module1::openMyDatabase(QStringLiteral("tbFundstellen"), false, QString(),
                                 QStringLiteral("ORDER BY FndStNr"));
}

// Works as a toggle: a caption other than "Filtern" means a filter is on and the click lifts it;
// otherwise a filter is asked for and applied.
void frmFndStelleZr::btnFilter_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFilter_Click()"));
    bool may = false;
    scope.step([&] { may = checkChanged(); });
    if (!may)
        return;
    // Taken before rs is replaced, so that geheZu can be given the same find spot at the end;
    // stays 0 without a current record.
    qint32 previous = 0;
    scope.step([&] {
        if (rs.isOpen() && !rs.isBOF() && !rs.isEOF())
            previous = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    });
    if (btnFilter->text() != kZrFiltern) {
        // Emptied before loadMapData, which reads them and would otherwise load the filtered
        // points again.
        m_filterMapCondition.clear();
        m_filterValues.clear();
        scope.step([&] { reopenAllFindSpots(); });
        scope.step([&] { loadMapData(); });
        scope.step([&] { fillFSTNr(); });
        scope.step([&] {
            btnFilter->setText(kZrFiltern);
            btnFilter->setPalette(QPalette());
            ShapeFilter->setVisible(false);
        });
    } else {
        FindSpotFilter filter;
        // A provider, when one is set, takes the place of frmFndStFilterZr.
        scope.step([&] {
            filter = m_filterProvider ? m_filterProvider(this)
                                      : frmFndStFilterZr::getFilterString(this);
        });
        // An empty filter leaves records, map and caption as they are.
        if (!filter.isEmpty()) {
            bool read = false;
            bool empty = false;
            // Both flags start false, so a read that fails runs neither branch below and leaves
            // the caption and the filter members alone.
            scope.step([&] { read = openFilteredRecords(filter, rs, empty); });
            if (read && empty) {
                // The filter members and the caption have not been touched yet, so only the record
                // list has to be put back.
                scope.step([&] { reopenAllFindSpots(); });
                scope.step([&] {
                    DialogService::msgBox(
                        QStringLiteral("Keine Datensätze vorhanden. Der Filter wird aufgehoben."),
                        MsgStyle::OKOnly, QString(), this);
                });
            } else if (read) {
                m_filterMapCondition = filter.mapCondition;
                m_filterValues = filter.values;
                // The map, the work table and the extent read the members
                // above; the go-to list holds the find spots on the map.
                scope.step([&] { loadMapData(); });
                scope.step([&] {
                    FormBoxes::fillGoTo(FndStZrMapData::open(m_filterMapCondition, m_filterValues),
                                        CBAsgNr);
                });
                scope.step([&] {
                    btnFilter->setText(kZrFilterAus);
                    QPalette red = btnFilter->palette();
                    red.setColor(QPalette::Button, Qt::red);
                    btnFilter->setPalette(red);
                    ShapeFilter->setVisible(true);
                    ShapeFilter->raise();
                });
            }
        }
    }
    scope.step([&] { geheZu(previous, false); });
}

void frmFndStelleZr::btnSearch_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSearch_Click(Index As Integer)"));
    scope.step([&] {
        const QString text = txtSearch->text();
        if (text.isEmpty())
            return;
        if (!isMapView()) {
            m_tvAsg->tree().searchText(text);
            return;
        }
        // "easting,northing" with points as decimal separators.
        double x = 0, y = 0;
        // Text that does not parse as a pair leaves the map where it is.
        if (frmFndStelle::parseCoordinatePair(text, &x, &y))
            centerMapOn(x, y);
    });
}
