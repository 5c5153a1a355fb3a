#include "core/db/SqlDialect.h"

#include "core/NumberText.h"
#include "core/SedimoError.h"
#include "core/db/SqlTranslator.h"

#include <QHash>
#include <QUuid>
#include <cmath>

// The translation rules (file-database dialect -> SQLite | PostgreSQL), each
// applied outside quoted texts only ('R&D #[x]#' stays as it is):
//
//  #[Name]#, [Name], "Name"   -> [Name] | "name" (PostgreSQL folds quoted names
//                                like unquoted ones, so they find the schema's
//                                columns; a column alias after AS keeps its case)
//  SELECT x AS Summe          -> unchanged | SELECT x AS "Summe"
//  a & '-' & b                -> jetconcat(a, '-', b) (registered, Null-safe) |
//                                concat(a, '-', b); without a literal operand
//                                (CASE WHEN (a) IS NULL AND (b) IS NULL THEN NULL
//                                ELSE concat(a, b) END); a bound value alone is
//                                CAST(? AS TEXT) there. "&" binds looser than
//                                + - * / and tighter than comparisons.
//  a || ', ' || b             -> unchanged | as "&": a statement given only in the
//                                servers' (Oracle) form keeps Oracle's meaning, where
//                                Null joins as an empty text
//  NVL(a, b)                  -> SedimoError 3085 | COALESCE(a, b) (servers' form)
//  #03/01/2015#, #2015-03-01 14:05:09#
//                             -> '2015-03-01 00:00:00' | TIMESTAMP '2015-03-01 00:00:00'
//  True, False                -> -1, 0
//  {guid {abc-...}}           -> '{ABC-...}' (the braces inside optional; anything but
//                                8-4-4-4-12 hexadecimal digits: SedimoError 3075)
//  x = y, x IN (..), x BETWEEN a AND b, ORDER BY x, GROUP BY x, SELECT DISTINCT x
//                             -> x COLLATE JET = y, ... (registered: German order,
//                                letter case ignored), except where an operand is
//                                known to be no text: a column of the schema
//                                definition that holds no text, a number, date,
//                                GUID, True, False or Null | unchanged (see
//                                SqlTranslator.cpp, applyTextRules)
//  SELECT l INTO t FROM ...   -> CREATE TABLE t AS SELECT l FROM ...
//                                (INTO t IN 'file' and INTO [file].t: SedimoError
//                                3075; such a table is written over the file's
//                                own connection)
//  DELETE * FROM t            -> DELETE FROM t (also DELETE t.* FROM t)
//  x LIKE 'a%'                -> x LIKE 'a%' (registered Unicode like) |
//                                x ILIKE 'a%' COLLATE jet_pattern ESCAPE '' (text
//                                columns compare in a collation PostgreSQL
//                                refuses for LIKE; the pattern's explicit one
//                                decides; a backslash is no escape character)
//                                Wildcards stay % and _ ("*" and "?" are plain
//                                characters for the engine's OLE DB provider)
//  ORDER BY a, b DESC         -> unchanged | ORDER BY a NULLS FIRST, b DESC NULLS LAST
//  SELECT t.*, u.* FROM t, u UNION SELECT ... ORDER BY t.c
//                             -> unchanged | ... ORDER BY <position of t.c> NULLS FIRST
//                                (after a set operation PostgreSQL sorts by output
//                                columns only; where the position is unknown: c)
//  a ^ b, POWER(a, b)         -> pow(a, b) | power(CAST(a AS DOUBLE PRECISION), b);
//                                "^" binds tighter than the sign and * /, from the left
//  Chr(13)                    -> char(13) | chr(13)
//  Format(d, "h:mm")          -> (CAST(strftime('%H', d) AS INTEGER) || strftime(':%M', d)) |
//                                to_char(d, 'FMHH24:MI'); any other format: 3075
//  DateAdd('d', n, x)         -> datetime(x, (n) || ' days') |
//                                (CAST(x AS TIMESTAMP) + (n) * INTERVAL '1 day');
//                                also 'ww', 'h', 'n', 's'; 'm' and 'yyyy' ->
//                                addmonths(datetime(x), n) (registered; stops at the
//                                month's last day) | INTERVAL '1 month' / '1 year'.
//                                The portable form of date arithmetic (x - 1 is
//                                not translated); any other interval: 3075
//  a / b                      -> a *1.0/ b | a *1::float8/ b
//  a MOD b                    -> a % b
//  UPDATE a, b SET a.x = b.y WHERE c
//                             -> UPDATE a SET x = b.y FROM b WHERE c
//  UPDATE a INNER JOIN b ON c SET a.x = b.y WHERE w
//                             -> UPDATE a SET x = b.y FROM b WHERE (c) AND (w)
//  UPDATE t SET t.x = 1       -> UPDATE t SET x = 1
//  DDL types                  -> TEXT(n)/MEMO: VARCHAR(n)/TEXT | VARCHAR(n)/TEXT
//                                COLLATE jet;
//                                LONG/INTEGER: INTEGER; SHORT/BYTE/BIT/YESNO:
//                                INTEGER | SMALLINT; COUNTER: INTEGER PRIMARY KEY
//                                AUTOINCREMENT | SERIAL; DOUBLE: REAL | DOUBLE
//                                PRECISION; SINGLE: REAL; CURRENCY: REAL |
//                                NUMERIC(19,4); DATETIME: TEXT | TIMESTAMP(0);
//                                GUID: TEXT COLLATE NOCASE | VARCHAR(38);
//                                LONGBINARY: BLOB | BYTEA
//  ALTER TABLE t ALTER COLUMN c MEMO
//                             -> SELECT 0 WHERE 0 (SQLite keeps any value in any
//                                column) | ALTER TABLE t ALTER COLUMN c TYPE TEXT
//  ALTER TABLE t ADD (c FLOAT) -> ALTER TABLE t ADD c DOUBLE PRECISION
//  Now()                      -> now() (registered; in a column default
//                                (datetime('now', 'localtime'))) | LOCALTIMESTAMP(0)
//  Date(), Time()             -> today at midnight, now on day zero 1899-12-30
//  Nz(a, b) / Nz(a)           -> COALESCE(a, b) / nz(a) | COALESCE(CAST(a AS TEXT), '')
//  IIf(c, a, b)               -> (CASE WHEN c THEN a ELSE b END)
//  IsNull(a)                  -> (a IS NULL)
//  Len, Left, Right, Mid, UCase, LCase, InStr, CStr, CLng, CInt, CDbl, Val,
//  Year, Month, Day, Hour, Minute, Second, Int, Fix
//                             -> the target's own functions (see SqlTranslator.cpp);
//                                on PostgreSQL the searched text of InStr, Val,
//                                Replace and strpos in the collation jet_pattern
//  Round(x[, n]), CLng, CInt  -> half to even: jetround(x[, n]) (registered) |
//                                round() of a double precision scaled as a numeric
//  Count, Sum, Avg, Min, Max, Abs, Sqrt, Coalesce, Upper, Lower, Trim, ... pass.
//  Any other function         -> SedimoError 3085 naming it.
//
// Oracle gets exactly what the program sent to its servers: markers become
// double quotes and "&" becomes "||" (now outside literals only). Jet gets
// the markers as brackets.

namespace {

constexpr int kMaxCached = 20000;

QString numberText(double d)
{
    if (!std::isfinite(d))
        throw SedimoError::invalidArgument(QStringLiteral("SqlDialect"));
    return NumberText::shortest(d);
}

// What every dialect writes the same way; dates, blobs and names differ.
QString commonLiteral(const SqlDialect &d, const QVariant &v, QString (*blob)(const QByteArray &))
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::QDate:
        return d.dateLiteral(v.toDate().startOfDay(), false);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return d.dateLiteral(dt, dt.time() != QTime(0, 0));
    }
    case QMetaType::QTime:
        return d.dateLiteral(QDateTime(QDate(1899, 12, 30), v.toTime()), true);
    case QMetaType::QByteArray:
        return blob(v.toByteArray());
    case QMetaType::QUuid:
        return sqlQuote(v.toUuid().toString(QUuid::WithBraces).toUpper());
    default:
        return sqlQuote(v.toString());
    }
}

QString doubleQuoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

class SqliteDialect : public SqlDialect
{
public:
    Target target() const override { return Target::SQLite; }
    QString literal(const QVariant &value) const override
    {
        return commonLiteral(*this, value, [](const QByteArray &b) -> QString {
            return QStringLiteral("X'") + QString::fromLatin1(b.toHex()) + QLatin1Char('\'');
        });
    }
    // Dates are stored as local-time text; a date alone is midnight, so that
    // it equals a stored date without time.
    QString dateLiteral(const QDateTime &dt, bool withTime) const override
    {
        if (!dt.isValid())
            return QStringLiteral("NULL");
        const QDateTime v = withTime ? dt : QDateTime(dt.date(), QTime(0, 0));
        return QLatin1Char('\'') + v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               + QLatin1Char('\'');
    }
    QString quoteIdentifier(const QString &name) const override
    {
        if (name.contains(QLatin1Char(']')))
            return doubleQuoted(name);
        return QLatin1Char('[') + name + QLatin1Char(']');
    }

protected:
    QString translateUncached(const QString &jetSql) const override
    {
        return SqlTranslator::translate(jetSql, Target::SQLite);
    }
};

class PostgresDialect : public SqlDialect
{
public:
    Target target() const override { return Target::PostgreSQL; }
    QString literal(const QVariant &value) const override
    {
        return commonLiteral(*this, value, [](const QByteArray &b) -> QString {
            return QStringLiteral("'\\x") + QString::fromLatin1(b.toHex())
                   + QStringLiteral("'::bytea");
        });
    }
    QString dateLiteral(const QDateTime &dt, bool withTime) const override
    {
        if (!dt.isValid())
            return QStringLiteral("NULL");
        const QDateTime v = withTime ? dt : QDateTime(dt.date(), QTime(0, 0));
        return QStringLiteral("TIMESTAMP '") + v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               + QLatin1Char('\'');
    }
    // Folded to lower case like an unquoted name: the schema creates its
    // tables unquoted.
    QString quoteIdentifier(const QString &name) const override
    {
        return doubleQuoted(name.toLower());
    }

protected:
    QString translateUncached(const QString &jetSql) const override
    {
        return SqlTranslator::translate(jetSql, Target::PostgreSQL);
    }
};

class OracleDialect : public SqlDialect
{
public:
    Target target() const override { return Target::Oracle; }
    QString literal(const QVariant &value) const override
    {
        return commonLiteral(*this, value, [](const QByteArray &b) -> QString {
            return QStringLiteral("HEXTORAW('") + QString::fromLatin1(b.toHex().toUpper())
                   + QStringLiteral("')");
        });
    }
    QString dateLiteral(const QDateTime &dt, bool withTime) const override
    {
        if (!dt.isValid())
            return QStringLiteral("NULL");
        if (withTime && dt.time() != QTime(0, 0))
            return QStringLiteral("TO_DATE('")
                   + dt.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"))
                   + QStringLiteral("','MM-DD-YYYY HH24:MI:SS')");
        return QStringLiteral("TO_DATE('") + dt.toString(QStringLiteral("MM-dd-yyyy"))
               + QStringLiteral("','MM-DD-YYYY')");
    }
    QString quoteIdentifier(const QString &name) const override { return doubleQuoted(name); }

protected:
    QString translateUncached(const QString &jetSql) const override
    {
        return SqlTranslator::translate(jetSql, Target::Oracle);
    }
};

class JetDialect : public SqlDialect
{
public:
    Target target() const override { return Target::Jet; }
    QString literal(const QVariant &value) const override
    {
        return commonLiteral(*this, value, [](const QByteArray &b) -> QString {
            return QStringLiteral("0x") + QString::fromLatin1(b.toHex());
        });
    }
    QString dateLiteral(const QDateTime &dt, bool withTime) const override
    {
        if (!dt.isValid())
            return QStringLiteral("NULL");
        if (withTime && dt.time() != QTime(0, 0))
            return QLatin1Char('#') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                   + QLatin1Char('#');
        return QLatin1Char('#') + dt.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
    }
    QString quoteIdentifier(const QString &name) const override
    {
        // A "]" would end the bracket early; the statement reader takes a
        // double-quoted name with its quotes doubled as well.
        if (name.contains(QLatin1Char(']')))
            return doubleQuoted(name);
        return QLatin1Char('[') + name + QLatin1Char(']');
    }

protected:
    QString translateUncached(const QString &jetSql) const override
    {
        return SqlTranslator::translate(jetSql, Target::Jet);
    }
};

} // namespace

struct SqlDialect::Cache
{
    QHash<QString, QString> translations;
};

SqlDialect::SqlDialect() : m_cache(std::make_unique<Cache>()) {}

SqlDialect::~SqlDialect() = default;

const SqlDialect &SqlDialect::forKind(int kind)
{
    switch (kind) {
    case 0:
        return forTarget(Target::SQLite);
    case 1:
        return forTarget(Target::Oracle);
    case 2:
        return forTarget(Target::PostgreSQL);
    default:
        throw SedimoError::invalidArgument(QStringLiteral("SqlDialect"));
    }
}

const SqlDialect &SqlDialect::forTarget(Target target)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    static const OracleDialect oracle;
    static const JetDialect jet;
    switch (target) {
    case Target::SQLite:
        return sqlite;
    case Target::PostgreSQL:
        return postgres;
    case Target::Oracle:
        return oracle;
    case Target::Jet:
        break;
    }
    return jet;
}

QString SqlDialect::translate(const QString &jetSql) const
{
    const auto it = m_cache->translations.constFind(jetSql);
    if (it != m_cache->translations.constEnd())
        return it.value();
    QString out = translateUncached(jetSql);
    // Statements with values written into them never repeat; keep the cache
    // from growing without bound.
    if (m_cache->translations.size() >= kMaxCached)
        m_cache->translations.clear();
    m_cache->translations.insert(jetSql, out);
    return out;
}

QList<SqlDialect::InChunk> SqlDialect::inChunks(const QVariantList &values, int maxPerChunk)
{
    if (maxPerChunk < 1)
        throw SedimoError::invalidArgument(QStringLiteral("SqlDialect"));
    QList<InChunk> chunks;
    for (qsizetype start = 0; start < values.size(); start += maxPerChunk) {
        InChunk c;
        c.values = values.mid(start, maxPerChunk);
        QString p = QStringLiteral("(");
        for (qsizetype i = 0; i < c.values.size(); ++i)
            p += i ? QStringLiteral(", ?") : QStringLiteral("?");
        c.placeholders = p + QLatin1Char(')');
        chunks.append(std::move(c));
    }
    return chunks;
}

QList<SqlDialect::RowsChunk>
SqlDialect::rowChunks(const QString &row, const QList<QVariantList> &rows, int maxValuesPerChunk)
{
    if (maxValuesPerChunk < 1)
        throw SedimoError::invalidArgument(QStringLiteral("SqlDialect"));
    QList<RowsChunk> chunks;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &values = rows.at(i);
        if (chunks.isEmpty() || chunks.last().values.size() + values.size() > maxValuesPerChunk) {
            RowsChunk c;
            c.firstRow = i;
            chunks.append(std::move(c));
        }
        RowsChunk &c = chunks.last();
        if (c.rowCount > 0)
            c.rows += QStringLiteral(", ");
        c.rows += row;
        c.values += values;
        ++c.rowCount;
    }
    return chunks;
}

QString sqlQuote(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
