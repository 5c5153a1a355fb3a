// The city register's address zoom: Enter in the street chooser moves the
// map to the street's box and lists its house numbers, Enter in the
// house-number chooser to a square around the house.
#include "frmFndStelleZr.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/EventForwarder.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr qint16 kZrStreetEnter = 13;
// Half the side of the square shown around a house, in map units.
constexpr double kZrHouseHalfSide = 20;

// The value of a column of the one row read; 0 when there is no row or the
// value is empty.
double zrStreetValue(Recordset &row, int column)
{
    if (!row.isOpen() || row.isEOF())
        return 0;
    return Module1::nzValue(row.field(column), FieldValue(0)).toDouble();
}

} // namespace

void frmFndStelleZr::wireStreetChoosers()
{
    for (int index = 0; index < 2; ++index) {
        QComboBox *combo = CBStrasse[index];
        auto *keys = new EventForwarder(
            this,
            [this, index](QObject *, QEvent *e) {
                if (e->type() != QEvent::KeyPress)
                    return false;
                const int key =
                    AutoCompleteComboBoxModule::keyAsciiOf(static_cast<QKeyEvent *>(e));
                if (key < 0)
                    return false;
                qint16 keyAscii = qint16(key);
                CBStrasse_KeyPress(index, keyAscii);
                // Every key the type-ahead took or Enter used goes no further.
                return keyAscii == 0 || key == kZrStreetEnter;
            },
            EventForwarder::Events::InputOnly);
        combo->installEventFilter(keys);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(keys);
        // Typing opens the list, which then takes the keys.
        if (combo->view())
            combo->view()->installEventFilter(keys);
        // The type-ahead completes what is typed; the chooser's own completer
        // would take Enter away from it.
        combo->setCompleter(nullptr);
    }
}

void frmFndStelleZr::CBStrasse_KeyPress(int index, qint16 &KeyAscii)
{
    QComboBox *combo = CBStrasse[index];
    // The type-ahead completes an empty text to the first entry on Enter;
    // an empty chooser still goes nowhere.
    const bool typedNothing = combo->currentText().isEmpty();
    KeyAscii = AutoCompleteComboBoxModule::autoCompleteKeyPress(combo, KeyAscii, false);
    if (KeyAscii != kZrStreetEnter)
        return;
    combo->hidePopup();
    if (typedNothing || combo->currentText().isEmpty() || combo->currentIndex() < 0)
        return;
    AutoCompleteComboBoxModule::selectMatchingEntry(combo);
    const qint32 id =
        Module1::nzLong(FieldValue::fromVariant(combo->itemData(combo->currentIndex())));
    if (index == 0) {
        ZoomAdress(id);
        fillHausNr();
    } else {
        ZoomHaus(id);
    }
}

void frmFndStelleZr::ZoomAdress(qint32 AdressID)
{
    Recordset box = Navigation::executeSQL(
        QStringLiteral("SELECT STR_RECHTS, STR_OBEN, STR_LINKS, STR_UNTEN FROM tbStrasse "
                       "WHERE ID = ?"),
        {AdressID});
    map.extent.maxX = zrStreetValue(box, 0);
    map.extent.maxY = zrStreetValue(box, 1);
    map.extent.minX = zrStreetValue(box, 2);
    map.extent.minY = zrStreetValue(box, 3);
    box.close();
    zoomToExtent();
}

void frmFndStelleZr::ZoomHaus(qint32 HausID)
{
    Recordset house = Navigation::executeSQL(
        QStringLiteral("SELECT H_RW, H_HW FROM tbHausNr WHERE ID = ?"), {HausID});
    const double e = zrStreetValue(house, 0);
    const double n = zrStreetValue(house, 1);
    house.close();
    map.extent.maxX = e + kZrHouseHalfSide;
    map.extent.maxY = n + kZrHouseHalfSide;
    map.extent.minX = e - kZrHouseHalfSide;
    map.extent.minY = n - kZrHouseHalfSide;
    zoomToExtent();
}
