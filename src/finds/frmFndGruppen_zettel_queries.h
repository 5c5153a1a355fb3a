#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class FieldValue;
class Recordset;

// What the find ticket reads from and writes to the database, without the
// window: the quantities per material category, the totals of the single
// finds per material class, the coordinates and the group's map point.
namespace FndTicket {

// The six quantity texts of a find group, index = category 0..5. Rows are
// matched to categories by their category number (the first row of a
// number wins), so a duplicate or missing row never shifts a text into the
// neighbouring box. A group without rows gets none; a group with some rows
// gets its missing categories inserted once (empty), then reading stops.
QStringList readQuantities(qint32 grpId);

// Writes the six texts: inserts all six rows for a group without rows,
// otherwise updates the rows that exist. Empty texts are stored as "" on
// the file database and as Null on the servers.
void writeQuantities(qint32 grpId, const QStringList &texts);

// Per material class 100 + 10*i: [i][0] the sum of the single finds'
// quantities rounded half to even (Null as 0), [i][1] the id of one single
// find of the class, 0 when the sum is 0.
using Totals = std::array<std::array<qint32, 2>, 6>;
Totals totals(qint32 grpId);

// A coordinate as its box shows it: "0" for Null and 0, else six decimals
// with the decimal comma, rounded half to even ("1234,567890").
QString coordinateText(const FieldValue &stored);
// The number a typed coordinate stores: "1.234,5", "1234,5" and "1234.5"
// all give 1234.5, an empty box 0. ok is false for a text that is no number.
double coordinateNumber(const QString &text, bool *ok);

// A computed or normalised coordinate: six decimals with the decimal comma,
// also for 0 ("0,000000").
QString sixDecimals(double value);

// "Berechnen": the local triple as typed and the global triple computed from
// it with the excavation's two-point transformation in memory (mHelper).
// ok is false when easting or northing is missing (empty or the bare "0")
// or a local value is no number once its points are read as commas (a
// grouped "1.234,5"); nothing is computed then. An empty local height leaves
// global[2] empty: the height box keeps its value.
struct GlobalComputation
{
    bool ok = false;
    QString local[3];
    QString global[3];
};
GlobalComputation computeGlobal(const QString &x, const QString &y, const QString &z);

// Copies the group's six coordinates into those of its single finds whose
// six coordinates are all 0.
void pushCoordinates(qint32 grpId);

// Gives a find's map point (kind 9 find group, 10 single find, owner bezId
// of the current excavation) its one vertex at (east, north, height),
// creating the point named label when the find has none. Throws a
// SedimoError when the point is not stored (the shape store has reported
// why), so that the caller's transaction keeps no coordinates without it.
void setMapPoint(qint32 bezId, qint32 kind, const QString &label, double east, double north,
                 double height);

// Places the group's map point (kind 9) at (east, north, height) when both
// east and north are non-zero, else removes it. label names the point. A
// failure throws, as setMapPoint does.
void placeMapPoint(qint32 grpId, const QString &label, double east, double north, double height);

// One line of the find tree: classes (Tag "HN <class>"), main materials
// (Tag "MM <main id> <class>"), single finds (key "EFN <id>", Tag "FN") and
// sub materials (Tag "NOWAY"). A line with a key can be expanded.
struct TreeLine
{
    QString text;
    QString key;
    QString tag;
    int picture = 7;
    quint32 rgb = 0; // 0xRRGGBB
    bool bold = false;
};

// The share of a quantity in the group total in percent, two decimals
// rounded half to even, decimal comma, no trailing zeros ("66,67", "0,12",
// "99,5", "0"); "0" when the total is 0 or less.
QString shareText(qint32 quantity, qint64 total);

// The class level: one line per class entry of the material classes (the
// entries 1050 to 1055 stand for classes 100 to 150), in lookup order.
QList<TreeLine> classLines(qint32 grpId);
// The children of a class line (main materials with a quantity, then the
// class's single finds) or of a main-material line (its sub materials with
// a quantity); nothing for any other Tag.
QList<TreeLine> childLines(qint32 grpId, const QString &tag);
// The single find a tree key names ("EFN 4711" gives 4711), else 0.
qint32 singleFindOfKey(const QString &key);

// --- context lists: what the feature, trench, area, phase, complex and
// coarse-dating combos offer. Each gives an open recordset of (id, text) in
// list order, or a closed one when the combo is to be left without entries.
// A scope or an id of 0 means none.

// The top-level dating entries of the chosen periods, with the blank entry
// 0 at its sort position.
Recordset datingEntries();
// The features of the excavation; with scope 0 those of every excavation.
Recordset featureEntries(qint32 scope);
// Scheme 1: the feature's trenches, else those of the excavation. Other
// schemes: the feature's quadrants; none without a feature.
Recordset trenchEntries(quint8 scheme, qint32 feature, qint32 scope);
// Scheme 1: the trench's areas and profiles ("F  - 3"), only those of the
// feature when one is chosen. Other schemes: the quadrant's feature areas.
// None without a trench or quadrant.
Recordset areaEntries(quint8 scheme, qint32 trenchOrQuadrant, qint32 feature);
// The feature's building phases, else those of the excavation.
Recordset phaseEntries(qint32 feature, qint32 scope);
// The feature's complexes, else those of the excavation.
Recordset complexEntries(qint32 feature, qint32 scope);

// --- the small labels of many find groups, read at once ---

// What the ticket shows of a group (its texts, the context combos' texts by
// the rules the window fills them with), for the small labels. The
// quantities stay empty: the small labels print none.
struct LabelTicket
{
    qint32 grpId = 0;
    qint32 asgId = 0;
    QString fndNr, datum, lage, sonstiges, bemerkung, schnitt, flaeche, bfnNr;
    QString koord[6];
};
// The groups in the order of the ids (ids that name no group are left
// out), as the window shows them one after the other from where it stands.
// searchSet: the window shows a search's groups, so the context lists
// follow each group's excavation; otherwise they follow the current
// excavation, which showing a group makes its own (currentAsg before the
// first group that has one). The area list is filled for a group whose
// trench its trench list holds; any other group finds the list as the group
// before left it (areasShown: the window's now, item data and text). The
// rows are read in one statement per 500 groups; each context list once per
// run and argument.
QList<LabelTicket> labelTickets(const QList<qint32> &ids, bool searchSet, qint32 currentAsg,
                                const QList<QPair<qint32, QString>> &areasShown);

} // namespace FndTicket
