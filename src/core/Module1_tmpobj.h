#pragma once

#include <QList>
#include <QString>

class Recordset;

// The three temporary working lists of records (1 single finds, 2 find
// groups, 3 features): text files of record IDs in the data folder, one ID a
// line, lines separated by CR LF without a line break after the last one.
// They survive a restart and are shared by everybody using the data folder.
namespace Module1 {

// The file of a kind ("tmp_F_obj.txt", "tmp_F_Nr.txt", "tmp_Bef.txt" in the
// data folder); "" for a kind other than 1, 2 and 3.
QString tmpObjFilePath(qint16 kind);

// The whole content of the kind's file; "" for an unknown kind or a missing file.
QString readTmpObjFile(qint16 kind);
// Replaces the file's content by the text exactly (no line break added).
// False for an unknown kind or when the file cannot be written.
bool writeTmpObjFile(qint16 kind, const QString &text);
// Appends the ID (after a CR LF when the file is not empty); creates the
// file when it is missing. False for an unknown kind or a failed write.
bool addTmpObj(qint32 id, qint16 kind);
// Removes every line holding the ID, and the empty and over-long lines, and
// writes the rest back (also when nothing is left). False for an empty or
// missing list, otherwise the answer of writeTmpObjFile.
bool removeTmpObj(qint16 kind, qint32 id);
// Deletes the kind's file without asking. False for an unknown kind.
bool clearTmpObj(qint16 kind);

// The IDs of a list's text that reach a query: lines that are not empty, at
// most 255 characters long and a whole 32-bit number, in file order.
QList<qint32> tmpObjIds(const QString &text);

// The records of the kind's list with the excavation's name and their
// numbers, in the records' sort order (client-side recordset). IDs of
// records deleted meanwhile do not appear; an empty list gives the same
// columns and no rows. A closed recordset for an unknown kind.
Recordset getTmpObjRs(qint16 kind);

} // namespace Module1
