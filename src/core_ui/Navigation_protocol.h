#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class RecordForm;
class Recordset;
class Transaction;

// The one protocol of every record window's seven buttons: moving through
// the records, starting, completing and cancelling the adding of a record,
// saving the current record and deleting it after a confirmation. It
// switches the window's buttons, locks the main window's menus and tool bar
// while a record is being added, and writes the status texts.
namespace Navigation {

// The usual question of the delete confirmation.
QString defaultDeleteQuestion();

// Executes one button on rs for the record window frm:
// "btnAnfang", "btnZurueck", "btnVor", "btnEnde", "btnAdd" (starts an add,
// or cancels the one pending), "btnAktualisieren" (saves; completes a
// pending add) or "btnDelete" (asks delText; deletes the current row of
// rsLinked too; writes the "gelöscht" audit row to protTable with the field
// nameField of rs as the record's label). Other names run no branch. Then a
// closed or empty rs disables the record buttons (disableIfEmpty) and closes
// the window (unloadIfEmpty). lVal: the user named with the last change.
//
// True after first, last, starting an add, completing an add and a delete;
// false otherwise (a caller looks at it only after "btnDelete": false means
// nothing was deleted). failed, when given, tells whether a step failed and
// went to the error dialog, so that a caller does not treat the save as done.
//
// A store the database refuses keeps a new record pending (the window stays
// adding, OK stores it again, closing asks before it is lost). A completed
// add leaves the stored record current, found again by its key, and its id
// in frm.addedId. A delete runs with its audit row and withDelete (the
// window's own rows that go with the record, its deletion-log row) in one
// transaction: when any of it fails, nothing is deleted and the record stays
// current. A save ("btnAktualisieren") likewise runs withSave (the window's
// "angelegt"/"geändert" audit row and the rows it writes with the record,
// rs on the stored row) in the transaction of the row: when any of it
// fails, nothing is stored and the add or the edits stay pending in rs.
bool Navigieren(const QString &buttonName, Recordset &rs, RecordForm &frm,
                Recordset *rsLinked = nullptr, const QString &delText = defaultDeleteQuestion(),
                bool unloadIfEmpty = true, bool disableIfEmpty = true,
                const QString &protTable = QString(), qint16 nameField = 1, qint32 lVal = 0,
                bool *failed = nullptr, const std::function<void()> &withDelete = {},
                const std::function<void()> &withSave = {});

// Reads the whole list of rs again and stands on the row that was current,
// found by its key (every key column, else its row identity mGUID, else all
// its values), wherever the re-read put it. False when the list no longer
// holds that row: a changed row leaves rs at the former position (or the
// last row), a new one (added) leaves rs without a current row; either way
// the caller shows the row rs stands on, never the former one.
bool requeryAtRow(Recordset &rs, bool added = false);

// Reads the row just stored in rs back from the database and keeps it
// current: the row alone where the list is kept (database kinds 0 and 1,
// a list of one table); on a server, or over several tables, the whole list
// by requeryAtRow. False when rs no longer stands on that row.
bool rereadStored(Recordset &rs, bool added = false);

// A transaction for a write on rs: on its connection, or the program's for
// a recordset of none; none without a connection.
std::unique_ptr<Transaction> transactionFor(const Recordset &rs);

// After a direct jump to a record: the four move buttons enabled, status
// "Status ".
void enableNaviButtons(RecordForm &frm);

// The two looks of the add button: the add picture without text, and the
// text "Cancel" while a new record is pending (windows tell the two apart by
// that text).
void setAddButtonNormal(RecordForm &frm);
void setAddButtonCancel(RecordForm &frm);

} // namespace Navigation
