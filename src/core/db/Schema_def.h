#pragma once

// Builders for the table definitions (Schema_tables_*.cpp); not for other use.
#include "Schema.h"

#include <initializer_list>

namespace Schema::def {

inline Column col(const char *name, ColType type, int length = 0, bool nullable = true,
                  const char *defaultValue = "")
{
    Column c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.length = length;
    c.nullable = nullable;
    c.defaultValue = QString::fromUtf8(defaultValue);
    return c;
}

inline Index idx(const char *name, std::initializer_list<const char *> columns, bool unique = false)
{
    Index i;
    i.name = QString::fromUtf8(name);
    for (const char *c : columns)
        i.columns.append(QString::fromUtf8(c));
    i.unique = unique;
    return i;
}

inline Table table(const char *name, DbFile file, std::initializer_list<Column> columns,
                   std::initializer_list<const char *> primaryKey,
                   std::initializer_list<Index> indexes = {})
{
    Table t;
    t.name = QString::fromUtf8(name);
    t.file = file;
    t.columns = QList<Column>(columns);
    for (const char *k : primaryKey)
        t.primaryKey.append(QString::fromUtf8(k));
    t.indexes = QList<Index>(indexes);
    return t;
}

// The table groups, each in its own file; Schema.cpp joins them in this order.
void addExcavationTables(QList<Table> &out);   // Schema_tables_excavation.cpp
void addFindTables(QList<Table> &out);         // Schema_tables_finds.cpp
void addPlaceTables(QList<Table> &out);        // Schema_tables_places.cpp

} // namespace Schema::def
