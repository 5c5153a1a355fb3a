#pragma once

#include "Module1_cmdline.h"

#include <QString>

class Connection;

// Which optional tables and columns the open database has. Databases of
// different ages and variants differ; the start-up asks once and keeps the
// answers for the run, so that windows, reports and the data exchange can
// read them without a query. Every probe opens "... WHERE 0 = 1" and takes
// any error as "absent": nothing is shown or logged.
namespace Module1 {

// The flags of the run (all False at start). The setters are for the checks
// below, the start-up and the procedures that make a module available.
bool hasArchiv();
void setHasArchiv(bool value);
bool hasBestattungen();
void setHasBestattungen(bool value);
bool hasCAD();
void setHasCAD(bool value);
bool hasGemarkung();
void setHasGemarkung(bool value);
bool hasFndStObj();
void setHasFndStObj(bool value);
bool hasFotobuchArt();
void setHasFotobuchArt(bool value);
bool hasGeoPic();
void setHasGeoPic(bool value);
bool hasAusgrabZusatz();
void setHasAusgrabZusatz(bool value);
bool hasRest();
void setHasRest(bool value);
bool hasMAZuordnungN();
void setHasMAZuordnungN(bool value);

// Adds the archive row every find group (kind 1) and single find (kind 2)
// needs and lacks: box number "Eingefügt", dated a day before the find's
// last change (the moment of the repair when it has none). Silent; the
// rows added. A run that creates finds calls it before it ends, so that no
// start takes its finds for damage.
qint64 addMissingArchivRows();

// Flag checks: each sets its flag from one probe on the global connection.
void checkArchiv();
void checkBestattungen();
void checkCAD();
// Sets the flag only with a find-spot variant on; True when it did and the
// table opened.
bool checkGemarkung();
void checkFndStObj();
void checkFotobuchArt();
bool checkGeoPic();
void checkAusgrabZusatz();
void checkRest();
// Sets no flag: the start-up stores the answer in hasMAZuordnungN.
bool checkMAZuordnungN();

// Presence tests without a flag: one query per call.
bool existsBesprechung();
bool existsAsgEPSG();
bool existsEPSGSrText();
bool existsFndEigenschaftenBild();
bool existsUserRights();
bool existsShapesArea();
bool existsAuswahlOrg();
bool existsEPSG();
bool existsMusObj();
bool existsShapes();
bool existsSoftVer();

// True when the table opens on the global connection (tableExists) or on
// the given one (tableExistsOn; False without a connection). A name that is
// not a plain table name is not sent to the database: False.
bool tableExists(const QString &tableName);
bool tableExistsOn(const QString &tableName, Connection *connection);

// Sets the cadastral-district, find-spot object, archive, excavation
// supplement, drawing and restoration flags again, after the global
// connection was switched to another database.
void checkModuleTables();

// The version text: major "." minor "." revision with at least three digits
// (1, 6, 12 give "1.6.012").
QString softVerText(int major, int minor, int revision);
// The running program's version text.
QString programVersionText();
// True when the running version has a row in tbSoftVer. False when the row
// was just added, on a server database (which keeps no version record), or
// after an error the user chose to pass over.
bool checkSoftVer();

// Test support: every flag and both variants back to False.
void resetSchemaFlagsForTests();

} // namespace Module1
