#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ExListView;
class ListView;
class QComboBox;
class QWidget;
class Recordset;

namespace mHelper {
class ValueTable;
}

// Filling the record windows' lists and combo boxes from recordsets and
// arrays.
//
// Column description Headers (a mHelper::ValueTable, first index = row of
// the description): Headers.at(i, 0) is a column's caption (in the standard
// list also its key, so it must be unique), Headers.at(i, 1) its width in
// twips. The rows from the lower bound + offset up to the upper bound - 1
// describe the columns; the last row is not used. A width of exactly 1 in
// row 0 marks a hidden key column (the first field, as a rule the record
// id, is the invisible item text). The fill may write fitted widths back.
namespace Navigation {

// Fills the standard list with one item per record: the first field is the
// item text, the following fields the sub-items in column order (fields
// beyond the last column are not shown). Null or an empty text shows as " ";
// a double field with two decimals and a decimal comma; other values in
// their German text form. Without add the list is rebuilt (columns from
// Headers, fitted to the list's width unless keepWidths; the last column
// fills the rest less 80 twips and, withScrollBar, a scroll bar's width);
// with add an empty row precedes the appended rows. neuStr adds a navy bold
// new-entry row first. backColor (0x00BBGGRR) is applied when above 0 and
// the list is rebuilt. True when the fill ran to its end; errors go to the
// error reporter, and leaving there gives False (rows added stay).
bool fillListWithRsOH(Recordset oRsSql, ListView *LView, mHelper::ValueTable &Headers,
                      qint16 offset, const QString &neuStr, bool add, bool withScrollBar,
                      bool keepWidths, qint32 backColor, bool lockRedraw, bool closeRs);

// The same for the explorer-style list: no margin, column widths handed to
// the control in pixels, every field written to the sub-item of its number,
// the new-entry row emphasised instead of coloured; the drawing is always
// locked during the fill and the recordset always closed at its end.
bool fillExListWithRsOH(Recordset oRsSql, ExListView *LView, mHelper::ValueTable &Headers,
                        qint16 offset, const QString &neuStr, bool add, bool withScrollBar,
                        bool keepWidths, qint32 backColor);

// Fills the combo box from a client-side recordset: the text of field
// indexShowField per record (Null gives ""), and as item datum (Qt::UserRole,
// 32-bit) the value of the first field whose name contains "ID" (letter case
// aside), when there is one. A forward-only recordset (no record count) adds
// nothing. Without add the combo box is cleared first; adjustWidth widens the
// drop-down list. The recordset is closed at the end. firstRowEmpty has no
// effect (an empty first entry comes from the statement). True.
bool fillComboWithRs(Recordset oRsSql, QComboBox *ComboB, qint16 indexShowField = 0,
                     bool firstRowEmpty = false, bool adjustWidth = false, bool add = false);

// Fills the combo box from the rows of a table: the text mArray.at(i, 1)
// with the item datum mArray.at(i, 0) for every row i of the first index.
// True.
bool fillComboWith2DArray(mHelper::ValueTable mArray, QComboBox *ComboB, bool adjustWidth,
                          bool add);

// Replaces the entries by the texts (no item data).
void fillComboWithArray(const QStringList &mArray, QComboBox *ComboB, bool adjustWidth);

// The item datum of the chosen entry; 0 when none is chosen.
qint32 getComboItemData(const QComboBox *ComboB);

// Removes every column and item and switches the list to the report view.
void clearListView(ListView *LView);
// Removes every item; the columns stay.
void clearExListView(ExListView *LView);

// Switches the control's drawing off (lockIt) or on again with a repaint.
void lockWindowRedraw(QWidget *ctl, bool lockIt);

} // namespace Navigation
