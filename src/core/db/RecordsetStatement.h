#pragma once

#include <QList>
#include <QString>

// What a recordset needs to know of the SELECT it was opened with to write
// changes back: whether it reads one base table only (no join, grouping,
// DISTINCT, set operation or computed column), which table, and which base
// column each item of the select list reads. Works on the translated
// statement (SQLite or PostgreSQL text).
struct RecordsetStatement
{
    struct Item
    {
        bool star = false;       // "*" or "t.*"
        bool computed = false;   // anything but a plain column
        QString columnSql;       // the column as written ("BfnNr", "\"Feld x\"", "[Feld x]")
        QString column;          // its name without quotes
        bool quoted = false;     // written between quotes or brackets
        QString alias;           // "" when none (unquoted)
    };

    bool updatable = false;      // one base table, plain columns only
    QString tableSql;            // the table as written
    QString table;               // its name without quotes or schema
    QList<Item> items;
    qsizetype fromPos = -1;      // where " FROM" starts in the text (to add hidden columns)
    QString selectList;          // the select list as written

    static RecordsetStatement analyse(const QString &sql);

    // The statement with more columns read after the select list.
    QString withHiddenColumns(const QString &sql, const QString &columns) const;
};
