#pragma once

#include <QString>
#include <functional>

class FieldValue;
class Recordset;

namespace ErrPtnr {
class Scope;
}

// The steps that the one-value lookups share, so that each of them answers
// the error dialog the same way.
namespace RecordLookup {

// Runs the statement that buildSql gives, tests for a row, calls noRow or
// read(recordset at its first row), and closes the recordset, each as a step
// of the scope. Going on after a failed query or row test counts as "no
// row"; going on after a failed read leaves what read had set so far.
void runLookup(ErrPtnr::Scope &scope, const std::function<QString()> &buildSql,
               const std::function<void()> &noRow, const std::function<void(Recordset &)> &read);

// Throws 91 when the SQL layer handed back no open recordset (the user left
// its error dialog), before anything reads from it.
void requireOpen(const Recordset &rs);

// A field value read into a text result: Null cannot be converted (94);
// numbers and dates give their text.
QString textOf(const FieldValue &value);

// The first field of the statement's first row as a whole number, run through
// runLookup: noRow when there is no row, 0 when the user left the procedure.
qint32 byIdLong(ErrPtnr::Scope &scope, const QString &sql, qint32 noRow);

} // namespace RecordLookup
