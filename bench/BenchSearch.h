#pragma once

// What the benchmarks of the global search share: generated rows written in
// batches, and the candidate indexes a run is made with or without.

#include "core/db/Connection.h"
#include "core/db/Schema.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <random>

namespace BenchSearch {

// An index whose effect a row shows: the table, its name in the schema
// definition, its columns.
struct Candidate
{
    const char *table;
    const char *name;
    QStringList columns;
};

inline QString indexSqlName(const Connection &c, const Candidate &k)
{
    const QString name = Schema::indexName(QString::fromUtf8(k.table), QString::fromUtf8(k.name));
    return c.kind() == 0 ? QLatin1Char('"') + name + QLatin1Char('"') : name.toLower();
}

// The candidates as the environment variable asks: unset, those of the
// schema definition; "none", none of them; a comma list of names, exactly
// those.
inline void chooseIndexes(Connection &c, const char *variable, const QList<Candidate> &candidates)
{
    if (!qEnvironmentVariableIsSet(variable))
        return;
    const QStringList wanted = qEnvironmentVariable(variable).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Candidate &k : candidates) {
        const QString name = indexSqlName(c, k);
        c.executeRaw(QStringLiteral("DROP INDEX IF EXISTS ") + name);
        if (!wanted.contains(QString::fromUtf8(k.name)))
            continue;
        c.executeRaw(QStringLiteral("CREATE INDEX ") + name + QStringLiteral(" ON ") +
                     QString::fromUtf8(k.table) + QStringLiteral(" (") +
                     k.columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    c.clearCatalogCache();
}

// Rows as one INSERT of many value lists, for both kinds.
inline void insertRows(Connection &c, const QString &head, const QStringList &rows)
{
    constexpr int kBatch = 500;
    for (int i = 0; i < rows.size(); i += kBatch)
        c.executeRaw(head + QStringLiteral(" VALUES ") + rows.mid(i, kBatch).join(QStringLiteral(", ")));
}

inline QString sqlText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// A moment of two years of changes, at any second.
inline QString stamp(std::mt19937 &rng)
{
    const QDateTime t = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(qint64(rng() % (730 * 86400)));
    return sqlText(t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace BenchSearch
