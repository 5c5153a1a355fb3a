#pragma once

#include <QtGlobal>

// Turns an empty PostgreSQL database (or schema) into a Sedimo database, as
// the template pair does for the file database: the installer's part, run
// by sedimo_mktemplate --server, never by the program's start.
namespace ServerSetup {

struct Outcome
{
    int tablesCreated = 0;
    qint64 rowsAdded = 0;         // the rows every database starts with and the coordinate systems
    qint64 coordinateSystems = 0; // of rowsAdded: the rows of tbEPSG
    bool changed() const { return tablesCreated > 0 || rowsAdded > 0; }
};

// Works on the program's connection (Module1::dbConnection, a PostgreSQL
// one), in its schema: creates every table of the schema definition that is
// missing, inserts the rows every database starts with (the administrator
// without a password among them, so the first start asks for one) and loads
// the coordinate systems delivered with the program into an empty tbEPSG;
// all in one transaction, so a failure leaves the database as it was.
// Tables of other programs are left alone. A table that has one of Sedimo's
// names but lacks a column of its definition stops the set-up before
// anything is written. Running it again changes nothing; the outcome says
// what was done. Throws SedimoError.
Outcome setUp();

} // namespace ServerSetup
