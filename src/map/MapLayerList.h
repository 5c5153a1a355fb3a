#pragma once

#include <QList>
#include <QString>
#include <QVector>

class QComboBox;
class QListWidget;

// The layer list of the map window: one entry per shape kind, one label
// entry per kind, one entry per WMS layer of the chosen server, then
// "Objekte aus Suche", "Binnenkonturen" and, with georeferenced pictures,
// "GeoPics". A kind and a label entry carry their kind code in Qt::UserRole.
namespace MapLayerList {

struct Kind
{
    QString caption;
    int code = 0;
};

// The kind table: 11 rows in the find-spot register variants, else 9, the
// captions formed from the current terms.
QList<Kind> kindTable(bool findSpotVariant);

// What the list remembers between builds.
struct State
{
    // Check states of the kind and label entries (2N), made at the first
    // build.
    QVector<bool> layerChecks;
    // Position (from 1; 0 before the first build) and check state of the
    // inner-contour and picture entries.
    qint32 innerContourEntry[2] = {0, 0};
    qint32 geoPicEntry[2] = {0, 0};
    // True while code fills or changes the list: its check events are
    // ignored then.
    bool layerListBuilding = false;
};

struct Variant
{
    bool findSpotVariant = false; // isZr or isFndStMode
    bool cityVariant = false;     // isZr
    bool hasGeoPic = false;
};

// Builds the list (and fills the object-kind combo while it is empty). The
// server's layer field gives the WMS entries: split at ",", none when its
// first name is empty.
void fillLayerList(QListWidget *list, QComboBox *cbObjektAuswahl, State &state,
                   const Variant &variant, const QString &serverLayers);

// The position (from 1) of the search-result entry: right after the WMS
// entries; 0 when the list has none.
int searchEntryPosition(const QListWidget *list, const State &state);

} // namespace MapLayerList
