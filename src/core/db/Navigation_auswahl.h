#pragma once

#include "core/Navigation_lookup.h" // Navigation::getAuswahlText

#include <QString>

class QObject;
class Recordset;

// The entries of the pick lists (tbAuswahl): reading, renaming, placing,
// creating and renumbering single entries, the period filter of the lists
// and the dating helpers. Everything runs on the program's connection.
//
// Within one category and parent (a "group"; the top-level entries of a
// category form one group) Sortierung is an entry's position.
namespace Navigation {

// The id of the entry whose text equals the given one (letter case aside,
// no wildcard meaning): under the given parent, or, with parent 0, among
// the top-level feature short descriptions (category 9). 0 when there is
// none.
qint32 getAuswahlIDByKat(const QString &text, qint32 parentID);

// Renames the entry.
void setAuswahlText(const QString &newText, qint32 auswahlID);
// Renames the entry and, unless the position is negative, sets its position
// (no other entry moves).
void setAuswahlTextSort(const QString &newText, qint32 auswahlID, qint32 sortierung);

// The id of the group's entry with the given text (letter case aside), or of
// a new entry created at the position after its group's entries at and
// behind that position moved one place down. A found entry is left as it
// is. A negative ufg writes no period flags (the column defaults hold);
// otherwise the three flags are written. Parent 0 means top level.
qint32 insertAuswahl(const QString &text, qint32 parentID, qint32 category, qint32 sortierung,
                     qint16 ufg, qint16 ma, qint16 nz);

// The parent id as text; " " when there is no such entry. An entry without
// parent fails (its Null parent has no text form).
QString getAuswahlParentVar(qint32 auswahlID);
// The parent id; 0 when there is no such entry or it has no parent.
qint32 getAuswahlParentID(qint32 auswahlID);

} // namespace Navigation

// A combo box bound to a recordset: it lists one column of the rows and takes
// another column's value as the value of the chosen row.
class DataBoundCombo
{
public:
    virtual ~DataBoundCombo() = default;
    virtual void setRowSource(const Recordset &rows, const QString &listField,
                              const QString &boundColumn) = 0;
};

namespace Module1 {

// Numbers the entries of a category 0, 1, 2 ... in the order of their texts,
// each group from 0: only under the given parent (not 0), or only the
// top-level group, or every group of the category. Without force this
// happens only when the last entry of that order stands at position 0.
void renumberAuswahlSortierung(qint16 category, bool force, qint32 parentID, bool topLevelOnly);

// Binds the combo to the placeholder entry and the top-level dating entries
// of the chosen periods.
void fillDCDatierung(DataBoundCombo &combo);

// The next free position of a group (its highest plus 1; 1 for an empty
// group). Parent 0 means top level.
qint32 getNextAuswahlSortierung(qint32 category, qint32 parentID);
// The entry's position; 0 when there is no such entry or it has none.
qint32 getAuswahlSortierung(qint32 auswahlID);

// The condition (" AND (...)") that keeps pick lists to the periods chosen
// under "Stammdaten-Zeitauswahl"; "" when none is chosen.
QString getZeitFilterSQL();

// Offers to fill the two empty year boxes (any object with a "text"
// property) from the years stored under the dating entry, when the
// automatic dating switch is on.
void setzeDatierungJahre(qint32 datierungID, QObject *fromYearBox, QObject *toYearBox);

} // namespace Module1
