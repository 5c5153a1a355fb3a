#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QWidget;

// The Stratify list export (LST): the stratum lists of one excavation as a
// Windows-1252 text file with CR LF line ends, one record of five lines per
// feature that has at least one non-empty list.
namespace Module1 {

// The file's bytes: empty when the excavation has no stratum row, else the
// three header lines and the records in tbStratum key order.
QByteArray stratumListBytes(qint32 asgId);

// The chosen name with ".lst" appended unless it ends so (case aside).
QString stratumFileName(const QString &chosen);

// Writes the excavation's file at the path through a temporary file that
// replaces the old one only when complete; a failure throws SedimoError and
// leaves an old file whole.
void writeStratumFile(const QString &path, qint32 asgId);

// Asks for the file name (save dialog with its overwrite question, filter
// "LST-Format (*.lst)", proposed SedimoStratum.lst in the data folder) and
// writes the file; a cancelled dialog writes nothing. The focus goes back to
// focusBack. Failures reach the caller.
void WriteStratum(qint32 asgId, QWidget *focusBack = nullptr);

} // namespace Module1
