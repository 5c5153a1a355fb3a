#pragma once

// What the remapping and the label copy of the master-data window share: the
// one form of their UPDATE statements, the time literal, and running a step's
// statements before appending them to the log Stammzuordnung.sql.
#include <QList>
#include <QString>
#include <functional>

namespace ErrPtnr {
class Scope;
}

namespace AcadRemap {

// "UPDATE " table " SET " column " = " value ", LastChange = " time
// " WHERE " condition. value and condition are statement text of the
// program's own: ids as digits, texts already quoted.
QString updateStatement(const QString &table, const QString &column, const QString &value,
                        const QString &time, const QString &condition);

// The date-time literal of this moment for the database kind in force.
QString timeLiteral();

// The log file of the window's statements in the data folder.
QString logPath();

// A statement of a step, built for a time literal; forLog asks for the text
// the log holds (which may leave out a part that only guards the run).
using Statement = std::function<QString(const QString &time, bool forLog)>;

// Runs the statements one by one through Navigation::UpdateSQL, results not
// looked at, then appends each to the log in logOrder (indexes into
// statements; empty: the order they ran in), every text built again with a
// fresh time literal. A log entry that cannot be written goes to the error
// dialog of the scope's procedure; the answer is obeyed as for any step.
void runAndLog(ErrPtnr::Scope &scope, const QList<Statement> &statements,
               const QList<int> &logOrder = {});

} // namespace AcadRemap
