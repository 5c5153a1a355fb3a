#include "core/db/Schema.h"

#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema_bootstrap.h"
#include "core/db/Schema_def.h"
#include "core/db/SqlDialect.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <initializer_list>

namespace Schema {

namespace {

const QString kModule = QStringLiteral("Schema");
const QString kPrimaryKey = QStringLiteral("PrimaryKey");
// ICU's comparison strength 2 (letters and accents, not case) is what the
// file database's German collation without regard to case decides. Written in ICU's own
// keyword form: a server session opens the collator of the language-tag form
// ("de-DE-u-ks-level2", the same collator) some forty times slower, and every new session
// pays that at its first text comparison.
const QString kTextCollation = QStringLiteral("jet");
const QString kTextCollationLocale = QStringLiteral("de-DE@colStrength=secondary");
const QString kPatternCollation = QStringLiteral("jet_pattern");
const QString kPatternCollationLocale = QStringLiteral("de-DE");

// The text columns the "contains" searches read through a trigram index:
// those of the global search's text fields over features, find groups,
// single finds, sources and museum objects, and of the simple text search
// over the diary and the photo log.
struct TextSearch
{
    const char *table;
    std::initializer_list<const char *> columns;
};
const TextSearch kTextSearch[] = {
    {"tbBefund", {"BfnMemo", "BfnLage", "BfnNr"}},
    {"tbFundGrp",
     {"FndNr", "FndMemo", "FndSonstiges", "FndLage", "RestAltBeschreibung", "RestAltBemerkung"}},
    {"tbEFund",
     {"FndNr", "FndMemo", "FndVerbleib", "FndProvenienz", "FndLiteratur", "RestBeschreibung",
      "RestBemerkung", "RestHerstellung", "RestZustand", "RestMassnahmen"}},
    {"tbQuelle", {"Beschreibung", "Herkunft", "Groesse"}},
    {"tbMusObj", {"MusObj_Protokoll", "MusObj_Museales"}},
    {"tbTagebuch",
     {"TagebuchWetter", "TagebuchArbeiten", "TagebuchBesucher", "TagebuchBemerkungen"}},
    // Not the photo kind: older databases lack that column.
    {"tbFotobuch", {"FotobuchName", "FotobuchBeschreibung", "FotobuchBemerkung"}},
};

struct Catalogue
{
    QList<Table> tables;
    QHash<QString, int> byName; // lower-case name -> position
};

const Catalogue &catalogue()
{
    static const Catalogue c = [] {
        Catalogue out;
        def::addExcavationTables(out.tables);
        def::addFindTables(out.tables);
        def::addPlaceTables(out.tables);
        for (int i = 0; i < out.tables.size(); ++i)
            out.byName.insert(out.tables[i].name.toLower(), i);
        // The map's fetch finds a view's geometries by their extent.
        out.tables[out.byName.value(QStringLiteral("tbshapes"))].extentColumns = {
            QStringLiteral("MinX"), QStringLiteral("MaxX"), QStringLiteral("MinY"),
            QStringLiteral("MaxY")};
        for (const TextSearch &ts : kTextSearch) {
            Table &t = out.tables[out.byName.value(QString::fromUtf8(ts.table).toLower())];
            for (const char *c : ts.columns)
                t.textSearchColumns.append(QString::fromUtf8(c));
        }
        return out;
    }();
    return c;
}

QString doubleQuoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Words PostgreSQL reserves even as column names; such a name is written
// quoted (in lower case, so it is the same name as the folded unquoted one).
bool pgReserved(const QString &lower)
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char *w : {"all",
                              "analyse",
                              "analyze",
                              "and",
                              "any",
                              "array",
                              "as",
                              "asc",
                              "asymmetric",
                              "authorization",
                              "binary",
                              "both",
                              "case",
                              "cast",
                              "check",
                              "collate",
                              "collation",
                              "column",
                              "concurrently",
                              "constraint",
                              "create",
                              "cross",
                              "current_catalog",
                              "current_date",
                              "current_role",
                              "current_schema",
                              "current_time",
                              "current_timestamp",
                              "current_user",
                              "default",
                              "deferrable",
                              "desc",
                              "distinct",
                              "do",
                              "else",
                              "end",
                              "except",
                              "false",
                              "fetch",
                              "for",
                              "foreign",
                              "freeze",
                              "from",
                              "full",
                              "grant",
                              "group",
                              "having",
                              "ilike",
                              "in",
                              "initially",
                              "inner",
                              "intersect",
                              "into",
                              "is",
                              "isnull",
                              "join",
                              "lateral",
                              "leading",
                              "left",
                              "like",
                              "limit",
                              "localtime",
                              "localtimestamp",
                              "natural",
                              "not",
                              "notnull",
                              "null",
                              "offset",
                              "on",
                              "only",
                              "or",
                              "order",
                              "outer",
                              "overlaps",
                              "placing",
                              "primary",
                              "references",
                              "returning",
                              "right",
                              "select",
                              "session_user",
                              "similar",
                              "some",
                              "symmetric",
                              "table",
                              "tablesample",
                              "then",
                              "to",
                              "trailing",
                              "true",
                              "union",
                              "unique",
                              "user",
                              "using",
                              "variadic",
                              "verbose",
                              "when",
                              "where",
                              "window",
                              "with"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words.contains(lower);
}

// A name for PostgreSQL DDL: unquoted and thus folded to lower case; quoted
// in lower case where an unquoted name is not possible.
QString pgName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    const QString lower = name.toLower();
    if (plain.match(lower).hasMatch() && !pgReserved(lower))
        return lower;
    return doubleQuoted(lower);
}

QString sqliteName(const QString &name)
{
    return SqlDialect::forTarget(SqlDialect::Target::SQLite).quoteIdentifier(name);
}

QString nameFor(const QString &name, SqlTarget target)
{
    return target == SqlTarget::SQLite ? sqliteName(name) : pgName(name);
}

// A default written in the file database's dialect ("0", "True", "'x'",
// "Now()"), in the target's form: the translator's column-default rules,
// so a date default uses no function of our own connection.
QString translatedDefault(const QString &jet, SqlTarget target)
{
    const SqlDialect &d = SqlDialect::forTarget(
        target == SqlTarget::SQLite ? SqlDialect::Target::SQLite : SqlDialect::Target::PostgreSQL);
    const QString ddl = d.translate(QStringLiteral("CREATE TABLE sedimo_vorgabe (c LONG DEFAULT ") +
                                    jet + QLatin1Char(')'));
    const int at = ddl.indexOf(QLatin1String("DEFAULT"), 0, Qt::CaseInsensitive);
    const int close = ddl.lastIndexOf(QLatin1Char(')'));
    if (at < 0 || close < at)
        throw SedimoError(3075, QStringLiteral("Der Vorgabewert '%1' ist nicht lesbar.").arg(jet),
                          kModule);
    const QString expr = ddl.mid(at + 7, close - at - 7).trimmed();
    static const QRegularExpression literal(
        QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?|'([^']|'')*'|NULL)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (expr.startsWith(QLatin1Char('(')) || literal.match(expr).hasMatch())
        return expr;
    return QLatin1Char('(') + expr + QLatin1Char(')');
}

// The default of a column in the target's form; "" = none.
QString columnDefault(const Column &c, SqlTarget target)
{
    if (!c.defaultValue.isEmpty())
        return translatedDefault(c.defaultValue, target);
    if (c.type == ColType::Guid && c.name.compare(QLatin1String("mGUID"), Qt::CaseInsensitive) == 0)
        return guidDefault(target);
    if (c.type == ColType::Date &&
        c.name.compare(QLatin1String("LastChange"), Qt::CaseInsensitive) == 0)
        return translatedDefault(QStringLiteral("Now()"), target);
    if (c.type == ColType::Bit)
        return QStringLiteral("0"); // a truth value is never Null
    return QString();
}

SedimoError definitionError(const QString &text)
{
    SedimoError e(3251, text, kModule);
    e.setDbFailure(DbFailure::Other);
    return e;
}

// The column that is the table's auto-increment key, nullptr when none. Such
// a column is the whole primary key (the file database allows no other).
const Column *counterKey(const Table &t)
{
    const Column *found = nullptr;
    for (const Column &c : t.columns) {
        if (c.type != ColType::Counter)
            continue;
        if (found || t.primaryKey.size() != 1 ||
            t.primaryKey.first().compare(c.name, Qt::CaseInsensitive) != 0)
            throw definitionError(
                QStringLiteral("Die Tabelle '%1': ein Autowert-Feld muss allein der "
                               "Primärschlüssel sein.")
                    .arg(t.name));
        found = &c;
    }
    return found;
}

QStringList ddl(const Table &t, SqlTarget target)
{
    const bool sqlite = target == SqlTarget::SQLite;
    const Column *counter = counterKey(t);
    QStringList items;
    for (const Column &c : t.columns) {
        QString item =
            nameFor(c.name, target) + QLatin1Char(' ') + sqlType(c.type, c.length, target);
        const bool key = t.primaryKey.contains(c.name, Qt::CaseInsensitive);
        if (&c != counter && (!c.nullable || key || c.type == ColType::Bit))
            item += QStringLiteral(" NOT NULL");
        const QString dflt = &c == counter ? QString() : columnDefault(c, target);
        if (!dflt.isEmpty())
            item += QStringLiteral(" DEFAULT ") + dflt;
        items.append(item);
    }
    if (!t.primaryKey.isEmpty() && !(counter && sqlite)) {
        QStringList cols;
        for (const QString &k : t.primaryKey)
            cols.append(nameFor(k, target));
        // The schema tools know the key by this name.
        items.append(QStringLiteral("CONSTRAINT ") +
                     nameFor(sqlite ? kPrimaryKey : indexName(t.name, kPrimaryKey), target) +
                     QStringLiteral(" PRIMARY KEY (") + cols.join(QStringLiteral(", ")) +
                     QLatin1Char(')'));
    }
    QStringList out;
    if (!sqlite)
        out = serverCollationDdl();
    out.append(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + nameFor(t.name, target) +
               QStringLiteral(" (") + items.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const Index &i : t.indexes) {
        if (!indexOnTarget(t, i, target))
            continue;
        QStringList cols;
        for (const QString &c : i.columns)
            cols.append(nameFor(c, target));
        out.append(QStringLiteral("CREATE ") + (i.unique ? QStringLiteral("UNIQUE ") : QString()) +
                   QStringLiteral("INDEX IF NOT EXISTS ") +
                   nameFor(indexName(t.name, i.name), target) + QStringLiteral(" ON ") +
                   nameFor(t.name, target) + QStringLiteral(" (") +
                   cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    if (sqlite) {
        out.append(sqliteTextIndexDdl(t));
        out.append(sqliteExtentIndexDdl(t));
    } else if (!t.extentColumns.isEmpty()) {
        out.append(postgresExtentIndexDdl(t));
        out.append(postgresPartIndexDdl(t));
    }
    return out;
}

// The counter key that is the rowid of a table with a trigram index.
const Column &textIndexKey(const Table &t)
{
    const Column *key = counterKey(t);
    if (!key)
        throw definitionError(
            QStringLiteral("Die Tabelle '%1': ein Textindex braucht ein Autowert-Feld als "
                           "Primärschlüssel.")
                .arg(t.name));
    return *key;
}

SedimoError fileExists(const QString &path)
{
    SedimoError e(3204, QStringLiteral("Datenbank ist bereits vorhanden: %1").arg(path), kModule);
    e.setDbFailure(DbFailure::Duplicate);
    return e;
}

// One file of the pair: created empty (never over an existing file), then
// its tables in one transaction.
// created: gets the path once the file is ours.
void createFile(const QString &path, const QList<const Table *> &tables, QStringList &created)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path))
                throw fileExists(path);
            throw SedimoError::fileAccess(path, kModule);
        }
    }
    created.append(path);
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = path;
    Connection c(p);
    c.open(); // rollback journal
    Transaction tx(c);
    for (const Table *t : tables) {
        for (const QString &sql : sqliteDdl(*t))
            c.executeRaw(sql);
    }
    tx.commit();
    c.close();
}

} // namespace

const Column *Table::column(const QString &name) const
{
    for (const Column &c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const QList<Table> &tables()
{
    return catalogue().tables;
}

const Table *table(const QString &name)
{
    const Catalogue &c = catalogue();
    const auto it = c.byName.constFind(name.toLower());
    return it == c.byName.constEnd() ? nullptr : &c.tables[it.value()];
}

int textLimit(const QString &tableName, const QString &columnName)
{
    const Table *t = table(tableName);
    const Column *c = t ? t->column(columnName) : nullptr;
    if (!c || c->type != ColType::Text)
        return 0;
    return c->length > 0 ? c->length : 255;
}

QString sqlType(ColType type, int length, SqlTarget target)
{
    const bool pg = target == SqlTarget::PostgreSQL;
    // On SQLite the declared names keep what the recordsets and the schema
    // tools read from them (VARCHAR(n) keeps the length, DATETIME marks
    // dates, BIT truth values, GUID the GUID columns) while the affinities
    // stay safe: VARCHAR has text affinity, so "0012" stays "0012". A text
    // column names no collation: the file stays open to any SQLite (the
    // sqlite3 shell checks and changes it), and the statements apply the
    // program's collation JET where they compare or sort texts.
    switch (type) {
    case ColType::Text: {
        const QString n = QString::number(length > 0 ? length : 255);
        return pg ? QString(QStringLiteral("VARCHAR(") + n + QStringLiteral(") COLLATE ") +
                            kTextCollation)
                  : QString(QStringLiteral("VARCHAR(") + n + QLatin1Char(')'));
    }
    case ColType::Memo:
        return pg ? QString(QStringLiteral("TEXT COLLATE ") + kTextCollation)
                  : QStringLiteral("TEXT");
    case ColType::Long:
        return QStringLiteral("INTEGER");
    case ColType::Int16:
    case ColType::Byte:
        return pg ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
    case ColType::Bit:
        // Stored as -1/0 on both.
        return pg ? QStringLiteral("SMALLINT") : QStringLiteral("BIT");
    case ColType::Double:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColType::Single:
        return QStringLiteral("REAL");
    case ColType::Currency:
        return pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("REAL");
    case ColType::Date:
        return pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATETIME");
    case ColType::Guid:
        return pg ? QStringLiteral("VARCHAR(38)") : QStringLiteral("GUID COLLATE NOCASE");
    case ColType::Binary:
        return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    case ColType::Counter:
        return pg ? QStringLiteral("SERIAL") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    throw definitionError(QStringLiteral("Unbekannter Spaltentyp %1.").arg(int(type)));
}

QString castType(ColType type, int length, SqlTarget target)
{
    QString t = sqlType(type, length, target);
    const qsizetype collate = t.indexOf(QLatin1String(" COLLATE "));
    if (collate >= 0)
        t.truncate(collate);
    return t;
}

QString serverTextCollation()
{
    return kTextCollation;
}

QString serverPatternCollation()
{
    return kPatternCollation;
}

QStringList serverCollationDdl()
{
    return {QStringLiteral("CREATE COLLATION IF NOT EXISTS ") + kTextCollation +
                QStringLiteral(" (provider = icu, locale = '") + kTextCollationLocale +
                QStringLiteral("', deterministic = false)"),
            QStringLiteral("CREATE COLLATION IF NOT EXISTS ") + kPatternCollation +
                QStringLiteral(" (provider = icu, locale = '") + kPatternCollationLocale +
                QStringLiteral("')")};
}

QString guidDefault(SqlTarget target)
{
    if (target == SqlTarget::PostgreSQL)
        return QStringLiteral("('{' || upper(gen_random_uuid()::text) || '}')");
    // A version-4 GUID from SQLite's own random source: no function of our
    // connection, so any SQLite that opens the file fills it too.
    return QStringLiteral(
        "('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || "
        "substr(hex(randomblob(2)), 2)"
        " || '-' || substr('89AB', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2)"
        " || '-' || hex(randomblob(6)) || '}')");
}

QString indexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('$') + index;
}

QString sqliteTextIndexName(const Table &t)
{
    return indexName(t.name, QStringLiteral("Text"));
}

QStringList sqliteTextIndexDdl(const Table &t)
{
    if (t.textSearchColumns.isEmpty())
        return {};
    const QString fts = sqliteName(sqliteTextIndexName(t));
    const QString base = sqliteName(t.name);
    const QString key = textIndexKey(t).name;
    QStringList cols;
    QStringList oldValues;
    QStringList newValues;
    for (const QString &c : t.textSearchColumns) {
        cols.append(sqliteName(c));
        oldValues.append(QStringLiteral("old.") + sqliteName(c));
        newValues.append(QStringLiteral("new.") + sqliteName(c));
    }
    const QString list = cols.join(QStringLiteral(", "));
    const QString insertNew = QStringLiteral("INSERT INTO ") + fts + QStringLiteral("(rowid, ") +
                              list + QStringLiteral(") VALUES (new.") + sqliteName(key) +
                              QStringLiteral(", ") + newValues.join(QStringLiteral(", ")) +
                              QStringLiteral("); ");
    // An external-content FTS5 table forgets a row only when told the values
    // it indexed.
    const QString deleteOld = QStringLiteral("INSERT INTO ") + fts + QLatin1Char('(') + fts +
                              QStringLiteral(", rowid, ") + list +
                              QStringLiteral(") VALUES ('delete', old.") + sqliteName(key) +
                              QStringLiteral(", ") + oldValues.join(QStringLiteral(", ")) +
                              QStringLiteral("); ");
    const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    return {QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS ") + fts +
                QStringLiteral(" USING fts5(") + list + QStringLiteral(", content='") + t.name +
                QStringLiteral("', content_rowid='") + key +
                QStringLiteral("', tokenize='trigram case_sensitive 0')"),
            trigger + sqliteName(sqliteTextIndexName(t) + QStringLiteral("_ai")) +
                QStringLiteral(" AFTER INSERT ON ") + base + QStringLiteral(" BEGIN ") + insertNew +
                QStringLiteral("END"),
            trigger + sqliteName(sqliteTextIndexName(t) + QStringLiteral("_ad")) +
                QStringLiteral(" AFTER DELETE ON ") + base + QStringLiteral(" BEGIN ") + deleteOld +
                QStringLiteral("END"),
            trigger + sqliteName(sqliteTextIndexName(t) + QStringLiteral("_au")) +
                QStringLiteral(" AFTER UPDATE OF ") + sqliteName(key) + QStringLiteral(", ") + list +
                QStringLiteral(" ON ") + base + QStringLiteral(" BEGIN ") + deleteOld + insertNew +
                QStringLiteral("END")};
}

QString sqliteTextIndexFill(const Table &t)
{
    QStringList cols;
    for (const QString &c : t.textSearchColumns)
        cols.append(sqliteName(c));
    const QString list = cols.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ") + sqliteName(sqliteTextIndexName(t)) +
           QStringLiteral("(rowid, ") + list + QStringLiteral(") SELECT ") +
           sqliteName(textIndexKey(t).name) + QStringLiteral(", ") + list +
           QStringLiteral(" FROM ") + sqliteName(t.name);
}

QString sqliteIndexKey(const Table &t)
{
    return textIndexKey(t).name;
}

QString extentIndexName(const Table &t)
{
    return indexName(t.name, QStringLiteral("Extent"));
}

namespace {

// The box of a row of the extent index: its key and bounds, read from the
// row prefix ("new." in a trigger, "" over the table). An R*Tree refuses a
// box whose lower bound lies above its upper one and stores 32-bit bounds
// rounded outwards: each box holds its row's extent, so the statement's own
// comparison of the extent decides.
QString extentBox(const Table &t, const QString &row)
{
    const QStringList &e = t.extentColumns;
    const auto bound = [&](const QString &a, const QString &b, const char *f) -> QString {
        return QString::fromLatin1(f) + QStringLiteral("(coalesce(") + row + sqliteName(a) +
               QStringLiteral(", 0), coalesce(") + row + sqliteName(b) + QStringLiteral(", 0))");
    };
    return row + sqliteName(textIndexKey(t).name) + QStringLiteral(", ") +
           bound(e[0], e[1], "min") + QStringLiteral(", ") + bound(e[0], e[1], "max") +
           QStringLiteral(", ") + bound(e[2], e[3], "min") + QStringLiteral(", ") +
           bound(e[2], e[3], "max");
}

} // namespace

QStringList sqliteExtentIndexDdl(const Table &t)
{
    if (t.extentColumns.size() != 4)
        return {};
    const QString rtree = sqliteName(extentIndexName(t));
    const QString base = sqliteName(t.name);
    const QString key = sqliteName(textIndexKey(t).name);
    const QString insertNew = QStringLiteral("INSERT INTO ") + rtree + QStringLiteral(" VALUES (") +
                              extentBox(t, QStringLiteral("new.")) + QStringLiteral("); ");
    const QString deleteOld = QStringLiteral("DELETE FROM ") + rtree +
                              QStringLiteral(" WHERE id = old.") + key + QStringLiteral("; ");
    const QString trigger = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ");
    const QString name = extentIndexName(t);
    QStringList cols;
    for (const QString &c : t.extentColumns)
        cols.append(sqliteName(c));
    return {QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS ") + rtree +
                QStringLiteral(" USING rtree(id, minx, maxx, miny, maxy)"),
            trigger + sqliteName(name + QStringLiteral("_ai")) + QStringLiteral(" AFTER INSERT ON ") +
                base + QStringLiteral(" BEGIN ") + insertNew + QStringLiteral("END"),
            trigger + sqliteName(name + QStringLiteral("_ad")) + QStringLiteral(" AFTER DELETE ON ") +
                base + QStringLiteral(" BEGIN ") + deleteOld + QStringLiteral("END"),
            trigger + sqliteName(name + QStringLiteral("_au")) + QStringLiteral(" AFTER UPDATE OF ") +
                key + QStringLiteral(", ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" ON ") +
                base + QStringLiteral(" BEGIN ") + deleteOld + insertNew + QStringLiteral("END")};
}

QString sqliteExtentIndexFill(const Table &t)
{
    return QStringLiteral("INSERT INTO ") + sqliteName(extentIndexName(t)) +
           QStringLiteral(" SELECT ") + extentBox(t, QString()) + QStringLiteral(" FROM ") +
           sqliteName(t.name);
}

QString postgresTextIndexName(const Table &t, const QString &column)
{
    return indexName(t.name, column + QStringLiteral("Text"));
}

QString postgresExtentBox(const Table &t, const QString &prefix)
{
    const QStringList &e = t.extentColumns;
    if (e.size() != 4)
        return QString();
    const auto point = [&](const QString &x, const QString &y) -> QString {
        return QStringLiteral("point(") + prefix + pgName(x) + QStringLiteral(", ") + prefix +
               pgName(y) + QLatin1Char(')');
    };
    return QStringLiteral("box(") + point(e[0], e[2]) + QStringLiteral(", ") + point(e[1], e[3]) +
           QLatin1Char(')');
}

QString postgresExtentIndexDdl(const Table &t)
{
    if (t.extentColumns.size() != 4)
        return QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + pgName(extentIndexName(t)) +
           QStringLiteral(" ON ") + pgName(t.name) + QStringLiteral(" USING gist (") +
           postgresExtentBox(t, QString()) + QLatin1Char(')');
}

QString postgresPartIndexName(const Table &t)
{
    return indexName(t.name, QStringLiteral("Part"));
}

QString postgresPartIndexDdl(const Table &t)
{
    if (t.extentColumns.size() != 4)
        return QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + pgName(postgresPartIndexName(t)) +
           QStringLiteral(" ON ") + pgName(t.name) + QStringLiteral(" ((") +
           pgName(textIndexKey(t).name) + QStringLiteral(" % ") +
           QString::number(kServerViewParts) + QStringLiteral("))");
}

QStringList postgresTextIndexDdl(const Table &t, const QString &trigramSchema)
{
    QStringList out;
    for (const QString &c : t.textSearchColumns)
        out.append(QStringLiteral("CREATE INDEX IF NOT EXISTS ") +
                   pgName(postgresTextIndexName(t, c)) + QStringLiteral(" ON ") + pgName(t.name) +
                   QStringLiteral(" USING gin (") + pgName(c) + QStringLiteral(" COLLATE ") +
                   kPatternCollation + QLatin1Char(' ') + pgName(trigramSchema) +
                   QStringLiteral(".gin_trgm_ops)"));
    return out;
}

QString trigramSchema(Connection &c)
{
    return c.queryColumn(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n "
                                        "ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'"))
        .value(0);
}

QString installTrigramExtension(Connection &c, QString *why)
{
    QString schema = trigramSchema(c);
    if (!schema.isEmpty())
        return schema;
    // In the schema every role reads, never in a schema of its own that a
    // DROP SCHEMA ... CASCADE would take along with every index over it. In
    // a transaction of its own (a savepoint inside the caller's), so that a
    // refusal changes nothing else.
    try {
        Transaction tx(c);
        c.executeRaw(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public"));
        tx.commit();
    } catch (const SedimoError &e) {
        if (why)
            *why = e.description();
        return QString();
    }
    schema = trigramSchema(c);
    if (schema.isEmpty() && why)
        *why = QStringLiteral("pg_trgm ist nach CREATE EXTENSION nicht vorhanden.");
    return schema;
}

bool indexOnTarget(const Table &t, const Index &i, SqlTarget target)
{
    if (target == SqlTarget::SQLite)
        return true;
    for (const QString &name : i.columns) {
        const Column *c = t.column(name);
        if (c && c->type == ColType::Memo)
            return false;
    }
    return true;
}

QStringList sqliteDdl(const Table &t)
{
    return ddl(t, SqlTarget::SQLite);
}

QStringList postgresDdl(const Table &t)
{
    return ddl(t, SqlTarget::PostgreSQL);
}

void createFileDatabase(const QString &mainPath, const QString &stammPath)
{
    createFileDatabase(mainPath, stammPath, tables());
    // The rows the program relies on by fixed ids; master-data rows reach the
    // master-data file through the attached connection.
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = mainPath;
    p.stammFile = stammPath;
    Connection c(p);
    c.open();
    insertBootstrapData(c);
    c.close();
}

void createFileDatabase(const QString &mainPath, const QString &stammPath,
                        const QList<Table> &tables)
{
    // Both or neither: an existing file of the pair stops before anything
    // is written.
    for (const QString &path : {mainPath, stammPath}) {
        if (QFileInfo::exists(path))
            throw fileExists(path);
    }
    if (QFileInfo(mainPath).absoluteFilePath() == QFileInfo(stammPath).absoluteFilePath())
        throw SedimoError::invalidArgument(kModule);
    QList<const Table *> mainTables;
    QList<const Table *> stammTables;
    for (const Table &t : tables)
        (t.file == DbFile::Stamm ? stammTables : mainTables).append(&t);

    QStringList created;
    try {
        createFile(mainPath, mainTables, created);
        createFile(stammPath, stammTables, created);
    } catch (...) {
        for (const QString &path : created)
            QFile::remove(path);
        throw;
    }
}

void createServerSchema(Connection &c)
{
    createServerSchema(c, tables());
    insertBootstrapData(c);
}

void createServerSchema(Connection &c, const QList<Table> &tables)
{
    if (c.kind() != 2)
        throw SedimoError::invalidArgument(kModule);
    Transaction tx(c);
    // Every table's list starts with the collations; once is enough here.
    QSet<QString> collationsDone;
    for (const Table &t : tables) {
        for (const QString &sql : postgresDdl(t)) {
            if (sql.startsWith(QLatin1String("CREATE COLLATION"))) {
                if (collationsDone.contains(sql))
                    continue;
                collationsDone.insert(sql);
            }
            c.executeRaw(sql);
        }
    }
    // The trigram indexes only where pg_trgm is there or may be installed;
    // without them the searches compare every row, as they always could.
    QString why;
    const QString trigram = installTrigramExtension(c, &why);
    if (!trigram.isEmpty()) {
        for (const Table &t : tables) {
            for (const QString &sql : postgresTextIndexDdl(t, trigram))
                c.executeRaw(sql);
        }
    }
    tx.commit();
    c.clearCatalogCache();
}

} // namespace Schema
