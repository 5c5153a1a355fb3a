#include "core/db/TextIndex.h"

#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/SqlQuote.h"

namespace TextIndex {

namespace {

// Below U+0250 (Latin up to Latin Extended-B) SQLite's trigram tokenizer
// folds letter case as the program's LIKE does (Unicode simple case
// folding, "ẞ" and "ß" alike); for some later letters it does not, so they
// end a run as a wildcard does.
bool foldsAlike(char32_t c)
{
    return c >= 0x20 && c < 0x250;
}

bool hasIndex(Connection &c, const Schema::Table &t, const QStringList &columns)
{
    if (c.kind() == 0)
        return !c.queryColumn(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = "
                                             "'table' AND name = ?"),
                              {Schema::sqliteTextIndexName(t)})
                    .isEmpty();
    QStringList names;
    for (const QString &col : columns)
        names.append(Navigation::sqlQuote(Schema::postgresTextIndexName(t, col).toLower()));
    return c.queryColumn(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = "
                                        "current_schema() AND indexname IN (") +
                         names.join(QStringLiteral(", ")) + QLatin1Char(')'))
               .value(0)
               .toLongLong() == columns.size();
}

} // namespace

QStringList lookupRuns(const QString &text)
{
    QStringList runs;
    QString run;
    qsizetype length = 0;
    const auto endRun = [&] {
        if (length >= 3)
            runs.append(run);
        run.clear();
        length = 0;
    };
    for (const char32_t c : text.toUcs4()) {
        if (c == U'%' || c == U'_' || !foldsAlike(c)) {
            endRun();
            continue;
        }
        run.append(QChar(char16_t(c)));
        ++length;
    }
    endRun();
    return runs;
}

namespace {

// The candidates' SELECT; a value of the text goes into it as a literal, or
// with binds as "?" and a bound value.
QString candidateSelect(Connection &c, const QString &table, const QStringList &columns,
                        const QString &text, QVariantList *binds)
{
    const Schema::Table *t = Schema::table(table);
    if (!t || columns.isEmpty() || (c.kind() != 0 && c.kind() != 2))
        return QString();
    for (const QString &col : columns) {
        if (!t->textSearchColumns.contains(col, Qt::CaseInsensitive))
            return QString();
    }
    const QStringList runs = lookupRuns(text);
    if (runs.isEmpty() || !hasIndex(c, *t, columns))
        return QString();
    const auto value = [binds](const QString &v) {
        if (!binds)
            return Navigation::sqlQuote(v);
        binds->append(v);
        return QStringLiteral("?");
    };
    QString key;
    for (const Schema::Column &col : t->columns) {
        if (col.type == Schema::ColType::Counter)
            key = col.name;
    }
    if (c.kind() == 2) {
        // The translated LIKE is what the GIN indexes serve; the server
        // picks the rows through them and ORs the columns' bitmaps.
        QStringList parts;
        for (const QString &col : columns)
            parts.append(table + QLatin1Char('.') + col + QStringLiteral(" LIKE ") +
                         value(QLatin1Char('%') + text + QLatin1Char('%')));
        return QStringLiteral("SELECT ") + table + QLatin1Char('.') + key + QStringLiteral(" FROM ") +
               table + QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" OR "));
    }
    // Every run a phrase (its quotes doubled), all of them in the row, in
    // any of the columns.
    QStringList phrases;
    for (QString run : runs)
        phrases.append(QLatin1Char('"') + run.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                       QLatin1Char('"'));
    const QString fts = Schema::sqliteTextIndexName(*t);
    const QString query = QStringLiteral("{") + columns.join(QLatin1Char(' ')) +
                          QStringLiteral("} : (") + phrases.join(QStringLiteral(" AND ")) +
                          QLatin1Char(')');
    return QStringLiteral("SELECT rowid FROM [") + fts + QStringLiteral("] WHERE [") + fts +
           QStringLiteral("] MATCH ") + value(query);
}

} // namespace

QString candidates(Connection &c, const QString &table, const QStringList &columns,
                   const QString &text)
{
    return candidateSelect(c, table, columns, text, nullptr);
}

Bound boundCandidates(Connection &c, const QString &table, const QStringList &columns,
                      const QString &text)
{
    Bound b;
    b.sql = candidateSelect(c, table, columns, text, &b.binds);
    if (b.sql.isEmpty())
        b.binds.clear();
    return b;
}

bool likeReadsIndex(Connection &c)
{
    return c.kind() == 2;
}

bool likeReadsIndex()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    return c && c->isOpen() && likeReadsIndex(*c);
}

Bound boundCandidates(const QString &table, const QStringList &columns, const QString &text)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        return {};
    return boundCandidates(*c, table, columns, text);
}

QString candidates(const QString &table, const QStringList &columns, const QString &text)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        return QString();
    return candidates(*c, table, columns, text);
}

} // namespace TextIndex
