#pragma once

#include <QString>

class QTreeWidget;

// The column sort of the linked-record lists of the trench and the area and
// profile windows: a record-number column compares like record numbers
// (leading number, text part, trailing number: "2", "2a", "10"), any other
// column as German text without regard to case.
namespace ListSort {

// Negative, 0 or positive as a sorts before, with or after b.
int compareRecordNumbers(const QString &a, const QString &b);
int compareText(const QString &a, const QString &b);

// True for the columns that hold record numbers ("BefundNr").
bool isRecordNumberColumn(const QString &caption);

// The list's sort-order value: 0 sorts ascending, 1 descending.
int sortOrder(const QTreeWidget *list);

// A click on a column header: sorts the top-level items by that column in
// the list's current sort order, then flips the order, so that the first
// click sorts ascending and each further click reverses.
void headerClick(QTreeWidget *list, int column);

} // namespace ListSort
