#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;

// The rows every new database starts with: the lookup entries, categories,
// measure kinds, find-ticket categories, store locations, reserved records
// and the administrator that the program reaches by a fixed id. The program
// relies on these ids; their texts are ours where nothing else fixes them.
namespace Schema {

// One fixed row: its table, the columns written (the key columns first) and
// their values (an invalid QVariant writes Null).
struct BootstrapRow
{
    QString table;
    QStringList columns;
    QVariantList values;
    int keyColumns = 1; // the leading columns that identify the row

    QVariant value(const QString &column) const; // without regard to case; invalid when not written
};

// Every bootstrap row, master data first, in insertion order.
const QList<BootstrapRow> &bootstrapRows();

// Whether the bootstrap data holds the row of that table whose (single) key
// column has that value, e.g. ("tbAuswahl", 961).
bool bootstrapHas(const QString &table, qint64 key);

// The link kinds of a source link (tbQuellenBezug.QuellenBezugKategorie):
// codes fixed in the program, not lookup entries. 391 feature, 392 find
// group, 393 feature complex, 394 trench, 395 single find, 396 area or
// profile, 397 building phase.
const QList<int> &sourceLinkKinds();

// Inserts every bootstrap row that is missing, in one transaction, into the
// tables the connection has (a table the database lacks is left out; the
// master-data tables of a file database are found in its attached
// master-data file). Rows already there, even with other values, stay as
// they are, so running it again changes nothing. On PostgreSQL the key
// sequences are moved past the inserted ids. Throws SedimoError.
void insertBootstrapData(Connection &c);

} // namespace Schema
