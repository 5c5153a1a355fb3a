#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The program writes its statements in the file database's (Jet) dialect.
// A dialect turns such a statement into what its database understands:
// SQLite for the file database, PostgreSQL for the server. The translation
// works on tokens, so nothing inside a quoted text changes, and it is cached
// per statement text. A construct it does not know fails loudly (SedimoError)
// rather than reaching the database with another meaning.
//
// Rules: "#[" "]#" identifier markers (outside literals), "[name]" quoting,
// "&" as Null-safe text concatenation with Jet precedence, "#date#"
// literals, True/False as -1/0, {Guid {...}}, SELECT ... INTO, DELETE * FROM,
// LIKE without regard to case (wildcards "%" and "_", as the engine reads
// them through its OLE DB provider; "*" and "?" are ordinary characters
// there; on PostgreSQL in the pattern collation, since its text columns
// compare in one that refuses LIKE), on PostgreSQL "||" and NVL of a
// statement in the servers' form with Oracle's meaning, Null ordering of ORDER BY, Jet DDL type names, Now(), "/" as
// floating-point division, "^" as power, UPDATE a, b SET ... WHERE, ORDER BY
// after UNION, and the Jet functions the program uses (DateAdd is the portable
// form of date arithmetic). On SQLite the statements carry the German,
// case-insensitive collation JET wherever texts are compared, sorted or
// grouped, since the stored schema names none. The rules with examples are
// listed in SqlDialect.cpp.
class SqlDialect
{
public:
    enum class Target { Jet, SQLite, PostgreSQL, Oracle };

    SqlDialect();
    virtual ~SqlDialect();
    SqlDialect(const SqlDialect &) = delete;
    SqlDialect &operator=(const SqlDialect &) = delete;

    // The dialect of a database kind (0 SQLite, 1 Oracle, 2 PostgreSQL).
    static const SqlDialect &forKind(int kind);
    // The dialect of a target (Jet: only the markers become brackets).
    static const SqlDialect &forTarget(Target target);

    virtual Target target() const = 0;
    // Translates a Jet-dialect statement (cached). Throws SedimoError on a
    // construct it cannot translate.
    QString translate(const QString &jetSql) const;

    // A literal of a value in this dialect (texts with doubled apostrophes,
    // numbers with "." whatever the locale, dates per dialect, Null as NULL).
    virtual QString literal(const QVariant &value) const = 0;
    // A date literal in this dialect's own form (not the Jet form).
    virtual QString dateLiteral(const QDateTime &dt, bool withTime) const = 0;
    // An identifier quoted for this dialect.
    virtual QString quoteIdentifier(const QString &name) const = 0;

    // Splits a long IN list into chunks of at most maxPerChunk bound values:
    // returns "(?, ?, ...)" texts and the values of each chunk.
    struct InChunk
    {
        QString placeholders;
        QVariantList values;
    };
    static QList<InChunk> inChunks(const QVariantList &values, int maxPerChunk = 500);

    // Splits rows for multi-row INSERT ... VALUES statements into chunks of
    // at most maxValuesPerChunk bound values (at least one row each): `row`
    // is the text of one row, such as "(?, ?, 0)", whose "?" take that row's
    // values. Each chunk holds "row, row, ...", the values in row order and
    // the index of its first row.
    struct RowsChunk
    {
        QString rows;
        QVariantList values;
        qsizetype firstRow = 0;
        qsizetype rowCount = 0;
    };
    static QList<RowsChunk> rowChunks(const QString &row, const QList<QVariantList> &rows,
                                      int maxValuesPerChunk = 500);

protected:
    virtual QString translateUncached(const QString &jetSql) const = 0;

private:
    struct Cache;
    mutable std::unique_ptr<Cache> m_cache;
};

// Quotes a text as an SQL string literal: apostrophes doubled.
QString sqlQuote(const QString &text);
