#pragma once

#include <QList>
#include <QString>

class FieldValue;

// Exports of query results to files.
namespace mExportDB {

// Runs the statement (Navigation::executeSQL) and writes its rows to files
// named fileName plus the extension of each output chosen. Only the text
// output exists so far: fileName + ".txt", replaced when present,
// Windows-1252 with CR LF, a first line of the field names, then one line
// per row with the fields separated by delimiter, Null empty and every line
// break inside a value written as "; ". value, otherValues and text belong
// to the other outputs and are not read.
//
// Any other output switched on (or the text output off) throws SedimoError
// before the statement runs: those outputs are not built, and nothing may
// look as if it had been written. When the statement fails and the user
// left the error dialog, no file is written.
void exportDBEX(const QString &fileName, const QString &sql, qint32 value,
                const QString &delimiter, bool textOutput,
                const QList<bool> &otherOutputs = {}, const QList<FieldValue> &otherValues = {},
                const QString &text = QString());

// One value as the text export writes it: "" for Null and Empty, numbers
// with a decimal comma, dates as dd.MM.yyyy[ hh:mm:ss], every CR LF, CR or
// LF as "; ".
QString exportText(const FieldValue &value);

} // namespace mExportDB
