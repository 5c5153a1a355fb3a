#pragma once

#include <QString>
#include <QStringList>

// The new empty database made from a copy of the office's own database.
namespace mExportDB {

// The tables of the main file whose rows an empty database does not keep,
// in the order they are emptied: the excavation, find, source, find-spot,
// map, staff, protocol and version tables, then the pictures, meetings,
// links, work tables and the museum and loan records that point at them.
// tbMitarbeiterZuordnungN belongs to them only with withDatedStaff. The
// lists of the main file (measure types, store locations, borrowers, place,
// street and map-sheet lists, signatures, coordinate systems, thesaurus
// concordance) are not among them.
QStringList emptiedTables(bool withDatedStaff);

// Empties the copy Kelvasa.mdb in folder (which may end in a separator):
// every table of emptiedTables(Module1::hasMAZuordnungN()) that the copy
// has, in one transaction over a connection of its own, which is the export
// connection while it runs and is closed and released at the end. A listed
// table the copy does not have holds no rows and is passed over. The
// master-data file beside it is not touched.
// False, and the copy as it was, when the folder holds no Kelvasa.mdb, the
// copy cannot be opened, or any delete fails (the SQL layer's error dialog
// reports it; unless a repeat succeeds, the copy stays unchanged); True
// when every listed table of the copy is empty.
bool emptyNewDatabase(const QString &folder);

} // namespace mExportDB
