#pragma once

// What the benchmarks of the global search share: generated rows written in
// batches, and the candidate indexes a run is made with or without.

#include "BenchDatabases.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"

#include <QDateTime>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// The collect run over the criteria and the count its statement
// (countStatement of the collected criteria) finds, timed.
template <typename CountStatement>
void timeSearch(benchmark::State &state, const BenchDb *db, void (*criteria)(SearchFormState &),
                CountStatement countStatement)
{
    BenchDatabases::use(*db);
    SearchFormState s;
    criteria(s);
    qint64 found = -1;
    for (auto _ : state) {
        SearchCriteria c;
        c.collectSearchCriteria(s);
        found = db->conn->query(countStatement(c)).field(0).toLongLong();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

// The plan of a statement as the database reports it, on stderr (on the
// server with the times of one run when analyze is set).
inline void printPlan(const QString &title, const BenchDb *db, const QString &jetSql, bool analyze)
{
    BenchDatabases::use(*db);
    const QString sql = db->conn->translate(jetSql);
    QSqlQuery q(db->conn->database());
    QStringList plan;
    const QString explain = db->kind == 0 ? QStringLiteral("EXPLAIN QUERY PLAN ")
                            : analyze     ? QStringLiteral("EXPLAIN (ANALYZE) ")
                                          : QStringLiteral("EXPLAIN ");
    if (q.exec(explain + sql)) {
        while (q.next())
            plan << q.value(db->kind == 0 ? 3 : 0).toString();
    } else {
        plan << q.lastError().text();
    }
    std::fprintf(stderr, "%s:\n", qPrintable(title));
    for (const QString &line : plan)
        std::fprintf(stderr, "  %s\n", qPrintable(line));
}

} // namespace BenchSearch
