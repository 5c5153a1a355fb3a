#pragma once

#include <QString>

class Connection;

// File-level tools of the file database (Kelvasa.mdb with the master-data
// file KelvasaStamm.mdb in the database folder, both SQLite files).
//
// The master-data file is ATTACHed to the program's connection, which stands
// for the links of every master-data table. A table of another file is made
// reachable under a name of its own ("tbAuswahlImp" for tbAuswahl of another
// folder's master-data file) by attaching that file under a schema of its own
// and a temporary view with the link's name, so unqualified names work on
// the program's connection; such links are read-only and last for the run
// (getConnection sets them up again on every new connection).
//
// The tools that name a file work on that file of the database folder: on
// the program's connection when it has the file open, else over a connection
// of their own, whatever the database kind of the run.
namespace Module1 {

// The file names of the main and the master-data database in the database folder.
inline const QString kMainFile = QStringLiteral("Kelvasa.mdb");
inline const QString kStammFile = QStringLiteral("KelvasaStamm.mdb");

// Points every added link at the master-data file of the database folder
// (a missing file is an error), makes tbQuelle.QuellCalib optional and,
// when it stands at index 13 (an older layout), moves it to index 16.
// Errors go to the caller.
void relinkStammTables();

// Creates an empty database file; an existing file is an error. Errors go
// to the caller.
void createJetDB(const QString &path);

// Makes sourceTable of the file sourcePath reachable on the program's
// connection as linkName. Only on the file database; a name already in use,
// a missing file or table are errors to the caller.
void addLinkedTable(const QString &sourcePath, const QString &linkName, const QString &sourceTable);

// Deletes the table (or link) of that name from the main file of the
// database folder: 1 when deleted, else the help context of the error (a
// missing table gives 5003265). Reports nothing.
qint32 deleteTableDef(const QString &table);

// Deletes the table or link of that name on the program's connection: a
// link loses only the link, a table goes with its rows. False after any
// error, without a message. A master-data table has no link of its own to
// remove: False.
bool dropLinkedTable(const QString &table);

// Moves column of table in the file myDB of the database folder directly in
// front of target (position "BEFORE", any letter case) or directly behind it
// (any other word); the other columns keep their order. Errors go to the
// caller.
void moveColumnBefore(const QString &table, const QString &column, const QString &target,
                      const QString &position, const QString &myDB);

// Gives a column of a table in the file myDB of the database folder the type
// of an ADOX type code (203 memo, 3 long integer, ...), keeping rows, keys
// and indexes: the file database's form of "ALTER TABLE ... ALTER COLUMN".
// Errors go to the caller.
void alterColumnType(const QString &table, const QString &column, qint32 adoType,
                     const QString &myDB = kMainFile);

// Sets the links added in this run up again on a newly opened connection of
// the file database (getConnection calls it). A link whose file or table is
// gone is dropped.
void restoreLinkedTables(Connection &connection);

} // namespace Module1
