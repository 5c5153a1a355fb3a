#pragma once

#include <QString>

class FieldValue;

// SQL value literals of the export and import code.
namespace mExportDB {

// The date literal of a value for the database kind in force
// (Module1::dbKind): "#yyyy-MM-dd[ hh:mm:ss]#" for the file database,
// "TO_DATE('MM-dd-yyyy[ hh:mm:ss]','MM-DD-YYYY[ HH24:MI:SS]')" for Oracle and
// "TIMESTAMP 'yyyy-MM-dd[ hh:mm:ss]'" for PostgreSQL. forceOracle and
// forceJet pick a form whatever the kind (forceJet wins); dropTime leaves the
// time out. A value that is no date (Empty, Null, a number, a text that
// does not read as a date) gives "NULL".
QString getSQLDate(const FieldValue &value, bool forceOracle = false, bool forceJet = false,
                   bool dropTime = false);
// The date as "yyyy-MM-dd" (no time part, or dropTime) or "yyyy-MM-dd hh:mm:ss";
// "" for a value that is no date.
QString getDateText(const FieldValue &value, bool dropTime);
// 0 gives "False", -1 gives "True", anything else "".
QString boolToText(qint16 value);

} // namespace mExportDB
