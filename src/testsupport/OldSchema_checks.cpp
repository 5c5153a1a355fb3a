#include "OldSchema.h"

#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

// The elements the upgrade checks add, taken away again (and the row number
// of the storage data that one of them removes, put back). On the file
// database every element goes; on a server only those the checks bring back
// there (the columns they add by statement and the kinds of measure rows):
// the file-only upgrades have no server counterpart, so a server database
// never lacks their elements.
namespace OldSchema {

namespace {

bool isSqlite(Connection &c)
{
    return c.kind() == 0;
}

// The SQLite schema holding the table ("main" or "stamm"), "" when none.
QString sqliteSchemaOf(Connection &c, const QString &table)
{
    for (const QString &schema : {QStringLiteral("main"), QStringLiteral("stamm")}) {
        if (!c.queryColumn(QStringLiteral("SELECT name FROM ") + schema
                               + QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                           {table})
                 .isEmpty())
            return schema;
    }
    return QString();
}

bool hasTable(Connection &c, const QString &table)
{
    c.clearCatalogCache();
    return isSqlite(c) ? !sqliteSchemaOf(c, table).isEmpty() : c.tableExists(table);
}

void run(Connection &c, const QString &sql)
{
    c.executeRaw(sql);
    c.clearCatalogCache();
}

// ---- SQLite: rebuilding a table from its stored definition ---------------

// The stored "CREATE TABLE name (items)" split into its top-level items.
struct CreateSql
{
    QString head;        // up to and including "("
    QStringList items;
};

CreateSql splitCreate(const QString &sql)
{
    CreateSql out;
    const int open = sql.indexOf(QLatin1Char('('));
    const int close = sql.lastIndexOf(QLatin1Char(')'));
    out.head = sql.left(open + 1);
    const QString body = sql.mid(open + 1, close - open - 1);
    int depth = 0;
    QChar quote;
    QString cur;
    for (const QChar ch : body) {
        if (!quote.isNull()) {
            cur += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'') || ch == QLatin1Char('`')) {
            quote = ch;
        } else if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            out.items.append(cur.trimmed());
            cur.clear();
            continue;
        }
        cur += ch;
    }
    if (!cur.trimmed().isEmpty())
        out.items.append(cur.trimmed());
    return out;
}

// The column an item defines ("" for a table constraint).
QString itemColumn(const QString &item)
{
    static const QRegularExpression name(
        QStringLiteral("^(?:\\[([^\\]]+)\\]|\"([^\"]+)\"|`([^`]+)`|([A-Za-z_][A-Za-z0-9_$]*))"));
    const QRegularExpressionMatch m = name.match(item);
    if (!m.hasMatch())
        return QString();
    QString n;
    for (int i = 1; i <= 4 && n.isEmpty(); ++i)
        n = m.captured(i);
    const QString up = n.toUpper();
    if (m.capturedLength(4) > 0
        && (up == QLatin1String("CONSTRAINT") || up == QLatin1String("PRIMARY")
            || up == QLatin1String("UNIQUE") || up == QLatin1String("FOREIGN")
            || up == QLatin1String("CHECK")))
        return QString();
    return n;
}

// Rebuilds an SQLite table with edited items: its rows are kept in the
// columns that remain, its indexes on those columns are made again.
void rebuildSqlite(Connection &c, const QString &table,
                   const std::function<void(QStringList &items)> &edit)
{
    const QString schema = sqliteSchemaOf(c, table);
    if (schema.isEmpty())
        return;
    const QString master = schema + QStringLiteral(".sqlite_master");
    const QStringList create = c.queryColumn(
        QStringLiteral("SELECT sql FROM ") + master
            + QStringLiteral(" WHERE type = 'table' AND lower(name) = lower(?)"),
        {table});
    if (create.isEmpty())
        return;
    const QStringList indexSql = c.queryColumn(
        QStringLiteral("SELECT sql FROM ") + master
            + QStringLiteral(" WHERE type = 'index' AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"),
        {table});
    const QStringList oldColumns = c.queryColumn(
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});

    CreateSql def = splitCreate(create.first());
    edit(def.items);
    QStringList newColumns;
    for (const QString &item : def.items) {
        const QString col = itemColumn(item);
        if (!col.isEmpty())
            newColumns.append(col);
    }
    QStringList common;
    for (const QString &col : newColumns) {
        if (oldColumns.contains(col, Qt::CaseInsensitive))
            common.append(QLatin1Char('[') + col + QLatin1Char(']'));
    }
    // "CREATE TABLE [t] (" becomes "CREATE TABLE schema.[t] (".
    QString head = def.head;
    head.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("CREATE TABLE ") + schema + QLatin1Char('.'));
    const QString quoted = schema + QStringLiteral(".[") + table + QLatin1Char(']');

    Transaction tx(c);
    c.executeRaw(QStringLiteral("DROP TABLE IF EXISTS temp.sedimo_old_rows"));
    c.executeRaw(QStringLiteral("CREATE TEMP TABLE sedimo_old_rows AS SELECT * FROM ") + quoted);
    c.executeRaw(QStringLiteral("DROP TABLE ") + quoted);
    c.executeRaw(head + def.items.join(QStringLiteral(", ")) + QLatin1Char(')'));
    if (!common.isEmpty()) {
        const QString list = common.join(QStringLiteral(", "));
        c.executeRaw(QStringLiteral("INSERT INTO ") + quoted + QStringLiteral(" (") + list
                     + QStringLiteral(") SELECT ") + list
                     + QStringLiteral(" FROM temp.sedimo_old_rows"));
    }
    c.executeRaw(QStringLiteral("DROP TABLE temp.sedimo_old_rows"));
    for (const QString &sql : indexSql) {
        // An index over a column that is gone goes with it.
        const int open = sql.indexOf(QLatin1Char('('));
        bool keep = true;
        const QStringList cols = sql.mid(open + 1, sql.lastIndexOf(QLatin1Char(')')) - open - 1)
                                     .split(QLatin1Char(','));
        for (QString col : cols) {
            col = col.trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']'))
                      .remove(QLatin1Char('"'));
            col = col.section(QLatin1Char(' '), 0, 0);
            keep = keep && newColumns.contains(col, Qt::CaseInsensitive);
        }
        if (!keep)
            continue;
        QString idx = sql;
        idx.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                       QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("CREATE \\1INDEX ") + schema + QLatin1Char('.'));
        c.executeRaw(idx);
    }
    tx.commit();
    c.clearCatalogCache();
}

void removeItems(QStringList &items, const QStringList &columns)
{
    for (int i = items.size() - 1; i >= 0; --i) {
        if (columns.contains(itemColumn(items[i]), Qt::CaseInsensitive))
            items.removeAt(i);
    }
}

// A memo column back to the short text of old.
void narrowItems(QStringList &items, const QStringList &columns)
{
    for (QString &item : items) {
        const QString col = itemColumn(item);
        if (columns.contains(col, Qt::CaseInsensitive))
            item = QLatin1Char('[') + col + QStringLiteral("] VARCHAR(255) COLLATE JET");
    }
}

void removePrimaryKey(QStringList &items)
{
    for (int i = items.size() - 1; i >= 0; --i) {
        if (itemColumn(items[i]).isEmpty()
            && items[i].contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
            items.removeAt(i);
    }
}

// ---- both kinds ------------------------------------------------------------

void dropColumns(Connection &c, const QString &table, const QStringList &columns)
{
    if (!hasTable(c, table))
        return;
    if (isSqlite(c)) {
        // SQLite cannot drop a column an index uses: a rebuild drops both.
        rebuildSqlite(c, table, [&](QStringList &items) { removeItems(items, columns); });
        return;
    }
    for (const QString &col : columns)
        run(c, QStringLiteral("ALTER TABLE ") + table.toLower()
                   + QStringLiteral(" DROP COLUMN IF EXISTS ") + col.toLower());
}

void dropTable(Connection &c, const QString &table)
{
    if (isSqlite(c)) {
        const QString schema = sqliteSchemaOf(c, table);
        if (!schema.isEmpty())
            run(c, QStringLiteral("DROP TABLE ") + schema + QStringLiteral(".[") + table
                       + QLatin1Char(']'));
        return;
    }
    run(c, QStringLiteral("DROP TABLE IF EXISTS ") + table.toLower());
}

// The audit log of old lived in the master-data file.
void moveProtokollToStamm(Connection &c)
{
    if (sqliteSchemaOf(c, QStringLiteral("tbProtokoll")) != QLatin1String("main"))
        return;
    const Schema::Table *def = Schema::table(QStringLiteral("tbProtokoll"));
    if (!def)
        return;
    QStringList cols;
    for (const Schema::Column &col : def->columns)
        cols.append(QLatin1Char('[') + col.name + QLatin1Char(']'));
    const QString list = cols.join(QStringLiteral(", "));
    Transaction tx(c);
    QStringList ddl = Schema::sqliteDdl(*def);
    QString create = ddl.first();
    create.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS "),
                   QStringLiteral("CREATE TABLE stamm."));
    c.executeRaw(create);
    c.executeRaw(QStringLiteral("INSERT INTO stamm.[tbProtokoll] (") + list
                 + QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM main.[tbProtokoll]"));
    c.executeRaw(QStringLiteral("DROP TABLE main.[tbProtokoll]"));
    tx.commit();
    c.clearCatalogCache();
}

// The storage data of old were keyed by a row number of their own and had
// no loan columns.
void oldArchiv(Connection &c)
{
    if (!hasTable(c, QStringLiteral("tbArchiv")))
        return;
    rebuildSqlite(c, QStringLiteral("tbArchiv"), [](QStringList &items) {
        removeItems(items, {QStringLiteral("FndVersW"), QStringLiteral("Eigentuemer"),
                            QStringLiteral("KartonID"), QStringLiteral("ArchivID")});
        removePrimaryKey(items);
        items.prepend(QStringLiteral("[ArchivID] INTEGER"));
        items.append(QStringLiteral("CONSTRAINT [PrimaryKey] PRIMARY KEY ([ArchivID])"));
    });
    run(c, QStringLiteral("CREATE INDEX IF NOT EXISTS main.[tbArchiv$ArchivID] ON [tbArchiv] ([ArchivID])"));
}

// The rights of old: no key over user, right and value, one index each on
// the user and the right.
void oldUserRights(Connection &c)
{
    if (!hasTable(c, QStringLiteral("tbUserRights")))
        return;
    rebuildSqlite(c, QStringLiteral("tbUserRights"), [](QStringList &items) { removePrimaryKey(items); });
    const QString schema = sqliteSchemaOf(c, QStringLiteral("tbUserRights"));
    run(c, QStringLiteral("CREATE INDEX IF NOT EXISTS ") + schema
               + QStringLiteral(".[tbUserRights$UserID] ON [tbUserRights] ([UserID])"));
    run(c, QStringLiteral("CREATE INDEX IF NOT EXISTS ") + schema
               + QStringLiteral(".[tbUserRights$UserRight] ON [tbUserRights] ([UserRight])"));
}

// Text columns of old named the program's collation JET (so did their
// indexes, by inheritance).
void oldTextCollation(Connection &c)
{
    static const QRegularExpression textType(
        QStringLiteral(
            "^((?:\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)\\s+(?:VARCHAR\\(\\d+\\)|TEXT))(?!\\s+COLLATE)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &schema : {QStringLiteral("main"), QStringLiteral("stamm")}) {
        const QStringList tables = c.queryColumn(
            QStringLiteral("SELECT name FROM ") + schema +
            QStringLiteral(".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
        for (const QString &table : tables) {
            rebuildSqlite(c, table, [](QStringList &items) {
                for (QString &item : items)
                    item.replace(textType, QStringLiteral("\\1 COLLATE JET"));
            });
        }
    }
}

void revertFileDatabase(Connection &c)
{
    dropColumns(c, QStringLiteral("tbUser"), {QStringLiteral("UserRights")});
    if (hasTable(c, QStringLiteral("tbEFund"))) {
        rebuildSqlite(c, QStringLiteral("tbEFund"), [](QStringList &items) {
            narrowItems(items, {QStringLiteral("FndProvenienz"), QStringLiteral("FndLiteratur"),
                                QStringLiteral("RestHerstellung"), QStringLiteral("RestZustand"),
                                QStringLiteral("RestMassnahmen")});
            removeItems(items, {QStringLiteral("FndKoordRechts"), QStringLiteral("FndKoordHoch"),
                                QStringLiteral("FndKoordHueNN"), QStringLiteral("FndKoordX"),
                                QStringLiteral("FndKoordY"), QStringLiteral("FndKoordZ")});
        });
    }
    if (hasTable(c, QStringLiteral("tbFndZettelMengen"))) {
        rebuildSqlite(c, QStringLiteral("tbFndZettelMengen"), [](QStringList &items) {
            narrowItems(items, {QStringLiteral("FndzettelKatMenge")});
        });
    }
    dropColumns(c, QStringLiteral("tbCad"), {QStringLiteral("tbCADZMax"), QStringLiteral("tbCADZMin")});
    dropTable(c, QStringLiteral("tbMassnahmeTyp"));
    dropTable(c, QStringLiteral("tbSchnittKomplexZO"));
    moveProtokollToStamm(c);
    dropColumns(c, QStringLiteral("tbQuelle"),
                {QStringLiteral("QuellCalibNew"), QStringLiteral("LastEditor"), QStringLiteral("Owner"),
                 QStringLiteral("IsFndSt"), QStringLiteral("FndStID"), QStringLiteral("PrintIt")});
    dropColumns(c, QStringLiteral("tbAusgrab"),
                {QStringLiteral("AsgBemerkung"), QStringLiteral("FuPuID"),
                 QStringLiteral("LokaleHoehe")});
    dropColumns(c, QStringLiteral("tbAuswahl"),
                {QStringLiteral("UFG"), QStringLiteral("MA"), QStringLiteral("NZ")});
    dropColumns(c, QStringLiteral("tbFotobuch"),
                {QStringLiteral("Sort1"), QStringLiteral("Sort2"), QStringLiteral("Sort3")});
    oldArchiv(c);
    oldUserRights(c);
    oldTextCollation(c);
}

void revertServer(Connection &c)
{
    dropColumns(c, QStringLiteral("tbUser"), {QStringLiteral("UserRights")});
    if (hasTable(c, QStringLiteral("tbMassnahmeTyp")))
        run(c, QStringLiteral("DELETE FROM tbmassnahmetyp"));
    // The index over the find-spot link goes with its columns.
    run(c, QStringLiteral("DROP INDEX IF EXISTS ")
               + c.dialect().quoteIdentifier(Schema::indexName(QStringLiteral("tbQuelle"),
                                                               QStringLiteral("IX_tbQuelle_FndStID"))));
    dropColumns(c, QStringLiteral("tbQuelle"),
                {QStringLiteral("QuellCalibNew"), QStringLiteral("IsFndSt"), QStringLiteral("FndStID"),
                 QStringLiteral("PrintIt")});
    dropColumns(c, QStringLiteral("tbAusgrab"), {QStringLiteral("AsgBemerkung"), QStringLiteral("FuPuID")});
    dropColumns(c, QStringLiteral("tbAuswahl"),
                {QStringLiteral("UFG"), QStringLiteral("MA"), QStringLiteral("NZ")});
    dropColumns(c, QStringLiteral("tbFotobuch"),
                {QStringLiteral("Sort1"), QStringLiteral("Sort2"), QStringLiteral("Sort3")});
}

} // namespace

void revertCheckElements(Connection &c)
{
    if (isSqlite(c))
        revertFileDatabase(c);
    else
        revertServer(c);
}

} // namespace OldSchema
