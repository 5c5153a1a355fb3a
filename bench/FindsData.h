#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Connection;

// A finds-like table for the benchmarks: record numbers such as "12a" with
// their sort keys, a few texts with umlauts, a weight, a date, a flag and a
// column that is mostly Null. The rows are the same in every run (fixed
// seed), so figures of two runs compare.
namespace FindsData {

struct Row
{
    QString nr;          // "12a"
    int sort1 = 0;
    QString sort2;
    int sort3 = 0;
    QString bezeichnung;
    QString material;
    QString bemerkung;
    double gewicht = 0;
    QDateTime datum;
    bool inventarisiert = false;
    QString altNr;       // null text for most rows
};

// The columns after the key, in the order the values of storedValues() give
// them.
const QStringList &columns();

std::vector<Row> generate(int count, quint32 seed = 4711);

// Creates the table (key FndID generated, LastChange filled by a default)
// on the connection's kind, with the declared types the program's file
// database uses for such columns.
void createTable(Connection &c, const QString &table);

// The values of a row as the database stores them (dates as text and flags
// as -1/0 in the file database), in the order of columns().
QVariantList storedValues(const Row &r, int kind);

// Writes the rows in one transaction (SQLite: one prepared statement;
// PostgreSQL: many rows per statement).
void fill(Connection &c, const QString &table, const std::vector<Row> &rows);

} // namespace FindsData
