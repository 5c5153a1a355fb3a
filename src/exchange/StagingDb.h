#pragma once

#include "core/db/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Connection;

// The staging database of the bulk import: one file database in the data
// folder's "Tmp/" folder that each import run creates empty, in which the
// exchange rows and the identifying columns of the local rows are matched
// with a few set statements. It is always a file database, whatever the
// program works on, so its statements are SQLite's and compare values
// byte for byte: the rows are brought to one form (see canonicalValue)
// before they are staged.
namespace StagingDb {

// The staging file of the import runs.
inline QString defaultFileName()
{
    return QStringLiteral("KelvasaImp.mdb");
}
// "<data folder>/Tmp/".
QString folder();
// The staging file of that name in folder().
QString path(const QString &fileName = defaultFileName());

// Removes the staging file of that name with its journal files; true when
// none of them is left. Until made() takes a new one, open() opens none.
bool remove(const QString &fileName = defaultFileName());
// Takes the empty file just created at path(fileName) as the one of this
// import run.
void made(const QString &fileName = defaultFileName());

// A connection of its own to the staging file (a file database, nothing
// attached), opened. Only a file made anew for the run (made()) is opened:
// one left by an earlier run may hold its tables, or be damaged, as the
// file is written without protection against a crash. Throws SedimoError
// when it was not made anew or cannot be opened.
std::unique_ptr<Connection> open(const QString &fileName = defaultFileName());

// One column of a staging table, spelt as the schema spells it.
struct Column
{
    QString name;
    Schema::ColType type = Schema::ColType::Long;
    bool notNull = false; // key columns: no Null, and a text key no empty text
    bool unique = false;  // GUID columns and the id of a local-row table
};

// The type a staging column is declared with: the plain SQLite affinities,
// so that stored values keep the form they were staged in.
QString declaredType(Schema::ColType type);
// "CREATE TABLE <name> (...)" with the columns in order and, when given,
// the primary key over primaryKey in its order.
QString createTable(const QString &name, const QList<Column> &columns,
                    const QStringList &primaryKey = {});
// An identifier as the staging statements write it (double quotes).
QString quoted(const QString &name);

} // namespace StagingDb
