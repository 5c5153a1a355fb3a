#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QPushButton;
class RecordForm;
namespace ErrPtnr {
class Scope;
}

// Record handling that the trench window and the area and profile window
// share beyond their field rules: the rename question, the record keys and
// the deletion of a record with what hangs on it.
namespace SpatialRecords {

// Asks whether a changed number is meant as a rename (OK) rather than a
// new record (Cancel); true for OK.
bool renameConfirmed();
// The same question for a window that calls its name otherwise: changed is
// its first line ("Sie haben den Namen geändert.").
bool renameConfirmed(const QString &changed, const QString &title);

// The window keys: Ctrl+N runs add, Ctrl+S runs save (OK while adding,
// Save otherwise), both only while the add button is enabled; Ctrl+A
// selects the whole text of the text box that has the focus. True when the
// key was used.
bool previewRecordKeys(QKeyEvent *event, const QPushButton &btnAdd,
                       const std::function<void()> &save, const std::function<void()> &add);
// The same for a record form: Ctrl+S stores a new record with OK while one
// is being added, otherwise runs saveChanges.
bool previewRecordKeys(QKeyEvent *event, RecordForm &form,
                       const std::function<void()> &saveChanges);

// Deletes the record idColumn = id of table in one transaction together
// with the rows that only hang on it (looseRows: statements with one
// parameter, the id), its deletion-log row, where the shape tables exist
// its outlines of the given shape kinds with their vertices, and its
// "gelöscht" audit row. False when nothing was deleted (the failure went to
// the error reporter under scope).
bool deleteRecord(ErrPtnr::Scope &scope, const QString &table, const QString &idColumn, qint32 id,
                  const QString &guid, const QString &label, const QStringList &looseRows,
                  const QList<int> &shapeKinds);

// After a deletion: reads the window's records again and shows the row
// before the deleted one (the first when it was the first) with the count
// and "Datensatz wurde gelöscht "; closes the window when no record is
// left and then returns false.
bool showAfterDeletion(ErrPtnr::Scope &scope, RecordForm &form, long position);

} // namespace SpatialRecords
