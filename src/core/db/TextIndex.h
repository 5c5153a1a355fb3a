#pragma once

#include <QStringList>
#include <QVariantList>

class Connection;

// The trigram indexes of the "contains" searches (Schema::Table::
// textSearchColumns) as the statements use them. An index only narrows the
// rows a search compares: the search's own case-blind LIKE still decides
// every row, so a statement with the candidates finds exactly the rows it
// finds without them.
namespace TextIndex {

// The stretches of a contains text ("%text%", with % and _ as wildcards)
// that the SQLite trigram index looks up: the runs of three or more
// characters between wildcards whose letter-case folding the index shares
// with the program's LIKE (Latin letters with their umlauts and accents,
// digits, punctuation, blanks). Empty when the text has no such run.
QStringList lookupRuns(const QString &text);

// A SELECT in the statements' form of the counter keys of those rows of
// `table` that may contain `text` (as '%text%') in one of `columns` (bare
// names), for "<key> IN (...)"; "" when the index cannot narrow them: the
// text has no run of three characters, a column has no trigram index, or
// the connection's database lacks the index (an older database before its
// start-up step, PostgreSQL without pg_trgm).
QString candidates(Connection &c, const QString &table, const QStringList &columns,
                   const QString &text);
// The same on the program's connection; "" without one.
QString candidates(const QString &table, const QStringList &columns, const QString &text);

// The candidates' SELECT for a statement that binds its pattern: the text
// reaches the database only as the bound values, one for each "?" of sql in
// order. Empty sql where candidates() gives "".
struct Bound
{
    QString sql;
    QVariantList binds;
};
Bound boundCandidates(Connection &c, const QString &table, const QStringList &columns,
                      const QString &text);
// The same on the program's connection; empty without one.
Bound boundCandidates(const QString &table, const QStringList &columns, const QString &text);

// Whether the database compares a LIKE on an indexed column through the
// index itself (PostgreSQL: the GIN indexes are built on what the
// translated LIKE compares), so that a condition over the columns of one
// table needs no candidates: the planner weighs the index against the
// statement's other conditions. SQLite cannot; its statements take the
// candidates.
bool likeReadsIndex(Connection &c);

// Whether the program's connection compares a LIKE through the index; false
// without one.
bool likeReadsIndex();

} // namespace TextIndex
