#pragma once

#include <QList>
#include <QString>

// The statements over the store-location tree tbStandort that reach the
// locations some levels below one location without walking the tree row by
// row: one copy of the table per level, each copy the children of the one
// before ("the chain"). Copy s0 is the starting location, bound as the first
// value; copy s<depth> runs over the locations depth levels below it.
namespace StandortChains {

// "tbStandort s0, tbStandort s1, ..." for the copies 0..depth.
QString chainTables(qint32 depth);
// "s0.ID_Standort = ? AND s1.Standort_Nr = s0.ID_Standort AND ...".
QString chainCondition(qint32 depth);

// The ids of the locations depth levels below the bound location that an
// archive row names as its current (ZEB2004) or standard (ZEB2003) place.
// Values: the location.
QString archivedBelow(qint32 depth);
// Deletes the locations depth levels below the bound location. Values: the
// location.
QString deleteBelow(qint32 depth);

// The date that marks the first-level rows of one manual creation, as the
// statements write and compare it.
QString creationMarker();
// A new child named by the first value below every location depth levels
// below the bound location whose first-level ancestor carries the creation
// marker (depth >= 2). Values: name, level, place, the location.
QString insertBelowMarked(qint32 depth);

} // namespace StandortChains

// A list file of store locations: one column per level below the chosen
// location, a name in a deeper column goes below the name written last in
// the column to its left.
namespace StandortList {

struct Row
{
    qint32 column = 0; // 0: a child of the chosen location
    QString name;
    qint32 parent = -1; // the row (index) it goes below; -1: the chosen location
    qint32 place = 0;   // its Sortierung among its siblings, from 1
};

enum class Problem { None, NoParent };

struct Result
{
    QList<Row> rows;
    Problem problem = Problem::None;
    qint32 line = 0;   // 1-based line of the problem
    qint32 column = 0; // 1-based column of the problem
};

// The rows the text asks for, or the first cell that has no parent (then no
// rows). Line ends LF or CR alone count as CR LF; the cells are cut by the
// program's splitter, which reports a cell beyond the first line's count
// and drops it when the user goes on.
Result parse(const QString &text);

// The message that refuses a list with a problem.
QString problemText(const Result &r);

} // namespace StandortList
