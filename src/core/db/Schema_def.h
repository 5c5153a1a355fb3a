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

// The row identity every exchanged table carries; the DDL fills it.
inline Column guid(bool nullable = true)
{
    return col("mGUID", ColType::Guid, 0, nullable);
}

// Time stamp of the record tables: filled on insert, set again on every save.
inline Column lastChange(const char *name = "LastChange", bool nullable = true)
{
    return col(name, ColType::Date, 0, nullable, "Now()");
}

// Short type names for the definition files, so a column fits on one line.
namespace types {
constexpr ColType L = ColType::Long;
constexpr ColType I16 = ColType::Int16;
constexpr ColType B = ColType::Byte;
constexpr ColType D = ColType::Double;
constexpr ColType Dt = ColType::Date;
constexpr ColType G = ColType::Guid;
constexpr ColType T = ColType::Text;
constexpr ColType M = ColType::Memo;
constexpr ColType C = ColType::Counter;
} // namespace types

// The table groups, each in its own file; Schema.cpp joins them in this order.
void addExcavationTables(QList<Table> &out);   // Schema_tables_excavation.cpp
void addFindTables(QList<Table> &out);         // Schema_tables_finds.cpp
void addPlaceTables(QList<Table> &out);        // Schema_tables_places.cpp

} // namespace Schema::def
