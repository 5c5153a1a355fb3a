#pragma once

#include "core/db/mExportDB_export.h"

#include <QString>
#include <QVariantList>

// The export of find spots into a file database of their own.
namespace mExportDB {

// The statement that reads the export's rows: one per find spot with a
// centre point (tbFndStKoord joined on it) that meets condition (conditions
// over tbFundstellen and that tbFndStKoord row with "?" placeholders; empty:
// every such find spot), with its units, sheet-free place data and monument
// type looked up, ordered by FndStNr and Denkmaltyp.
QString fndStExportSql(const QString &condition);

// Writes the find spots that meet condition (bound to binds) into the table
// tbFundstellen of FndStExport.mdb in folder: FndStID, FndStNr, Denkmaltyp,
// ASCIIzeichenNr, Beschreibung, Landkreis, RegBez, Gemeinde, Gemarkung,
// Flur, Flurstueck, FndStKoordX, FndStKoordY. While exportDBOpen() is False
// an existing file is removed and the file made anew first (and the flag
// set). The rows are read on the program's connection and written over a
// second connection to the file, in one transaction; the file's path is
// that connection's parameter, never statement text. Returns the number of
// rows written; -1 when the read failed and its error was reported. Other
// errors go to the caller.
qint64 getFndStExport(const QString &folder, const QString &condition, const QVariantList &binds);

} // namespace mExportDB
