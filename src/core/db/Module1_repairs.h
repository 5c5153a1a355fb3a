#pragma once

// Conversions of data that older program versions kept in another form, and
// the small repairs the start-up runs so that later code finds the rows and
// column types it expects. Every procedure works on the program's global
// connection.
namespace Module1 {

// One-off conversion (conversion dialog): the ";"-separated lists of lookup
// entries in the detail columns of the old find table tbFundNeu become one
// tbFundDetails row per entry, with the entry's parent as the main entry.
// Errors go to the error dialog; True when it ran to its end. Running it
// twice inserts every row twice.
bool convertFndDetails();

// One-off conversion (conversion dialog): the ";"-separated staff ids of
// tbTagebuch.TagebuchMitarbeiter become tbTagebuchMAZuordnung rows. Errors go
// to the error dialog; True when it ran to its end. Running it twice inserts
// every row twice.
bool convertTagebuchMA();

// Every excavation gets an editor (user 1 when it had none) and a release
// row for that editor; a second run adds nothing.
void fixAsgAenIdRights();

// Oracle keeps an empty text as Null: restores the blank text part of the
// sort keys of the nine record tables. Nothing on the other kinds.
void fillOracleSort2();

// The year columns of single finds and excavations become 32-bit integers
// (file database only; a column that already is one is left alone).
void widenYearColumns();

// The lookup categories of the material classes (and of the restoration
// steps when that module exists); existing rows are kept.
void insertMaterialClasses();

// Copies the form of every single find into its property rows (category 3)
// where the find has no property row for that form yet.
void convertFndFormToDetails();

// Gives every source folder its closing separator; web sources and paths
// that already end in one are left alone.
void fixQuellPfad();

} // namespace Module1
