#pragma once

#include <QString>

class Recordset;

namespace mHelper {

// The text that opens the older-row question of the import, for the stored
// row local and the staged row imported of a table: "Die Änderung in
// Tabelle " + the table name without its "tb" + " von Datensatz " + the
// stored row's second column + " in der importierten Datei ist älter, als
// Ihre eigenen Änderungen.".
QString getDSString(const QString &table, const Recordset &local, const Recordset &imported);

} // namespace mHelper
