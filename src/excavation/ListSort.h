#pragma once

#include <QString>

class QTreeWidget;

// The column sort of the record windows' explorer-style lists: a click on a
// column header sorts the list by that column in the list's current order
// and then reverses the order for the next click, so that the first click
// sorts ascending and every further click turns the list round.
namespace ListSort {

// Orders record numbers as the numbering does: leading number, text part
// (German, without regard to case), trailing number, so "2" < "2a" < "10".
// Negative, zero or positive like a comparison function.
int compareRecordNumbers(const QString &a, const QString &b);

// German text order without regard to case ("apfel", "Äpfel", "Zebra").
int compareGermanText(const QString &a, const QString &b);

// How a column of that caption is compared: "BefundNr" as record numbers,
// the id columns ("BfnID", "ID") as whole numbers, every other as German
// text.
int compareForColumn(const QString &caption, const QString &a, const QString &b);

// The header click: sorts the items by the column in the list's current
// order (ascending at first), keeping items with equal values in their
// order, then flips the order.
void sortByHeaderClick(QTreeWidget *list, int column);

// The order the next header click sorts in: 0 ascending, 1 descending.
int sortOrder(const QTreeWidget *list);

} // namespace ListSort
