#include "core/db/mDBHelper_schema.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace mDBHelper {

namespace {

const QString kModule = QStringLiteral("mDBHelper");
const QString kMainFile = QStringLiteral("Kelvasa.mdb");
const QString kStammFile = QStringLiteral("KelvasaStamm.mdb");
const QString kPrimaryKey = QStringLiteral("PrimaryKey");
// SQLite has no table without columns: a new table holds this column until
// its first real column arrives.
const QString kPlaceholder = QStringLiteral("sedimo_leer");

// ---------------------------------------------------------------- errors

SedimoError schemaError(qint32 number, const QString &text, DbFailure kind = DbFailure::Other)
{
    SedimoError e(number, text, kModule);
    e.setDbFailure(kind);
    return e;
}

SedimoError missingTable(const QString &table)
{
    return schemaError(3265, QStringLiteral("Die Tabelle '%1' wurde nicht gefunden.").arg(table),
                       DbFailure::MissingObject);
}

// ---------------------------------------------------------------- column types

// The ADOX data-type codes: the column type of the schema definition each
// stands for, whose one mapping gives the SQL type (text types: sized takes
// the caller's size, otherwise the provider's default 255).
struct TypeMap
{
    qint32 code;
    Schema::ColType type;
    bool sized;
};

const TypeMap kTypes[] = {
    {2, Schema::ColType::Int16, false},    // adSmallInt
    {3, Schema::ColType::Long, false},     // adInteger
    {4, Schema::ColType::Single, false},   // adSingle
    {5, Schema::ColType::Double, false},   // adDouble
    {6, Schema::ColType::Currency, false}, // adCurrency
    {7, Schema::ColType::Date, false},     // adDate
    {11, Schema::ColType::Bit, false},     // adBoolean (stored -1/0)
    {16, Schema::ColType::Byte, false},    // adTinyInt
    {17, Schema::ColType::Byte, false},    // adUnsignedTinyInt
    {18, Schema::ColType::Long, false},    // adUnsignedSmallInt
    {72, Schema::ColType::Guid, false},    // adGUID
    {128, Schema::ColType::Binary, false}, // adBinary
    {133, Schema::ColType::Date, false},   // adDBDate
    {134, Schema::ColType::Date, false},   // adDBTime
    {135, Schema::ColType::Date, false},   // adDBTimeStamp
    {8, Schema::ColType::Text, false},     // adBSTR
    {129, Schema::ColType::Text, false},   // adChar
    {130, Schema::ColType::Text, false},   // adWChar
    {200, Schema::ColType::Text, false},   // adVarChar
    {201, Schema::ColType::Memo, false},   // adLongVarChar
    {202, Schema::ColType::Text, true},    // adVarWChar: size from the caller
    {203, Schema::ColType::Memo, false},   // adLongVarWChar (memo)
    {204, Schema::ColType::Binary, false}, // adVarBinary
    {205, Schema::ColType::Binary, false}, // adLongVarBinary
};

// The codes a source database may report that the definition has no column
// type for (exact decimals, 64-bit integers).
struct ExtraType
{
    qint32 code;
    const char *sqlite;
    const char *pg;
};

const ExtraType kExtraTypes[] = {
    {14, "DECIMAL", "NUMERIC"},     // adDecimal
    {19, "BIGINT", "BIGINT"},       // adUnsignedInt
    {20, "BIGINT", "BIGINT"},       // adBigInt
    {21, "BIGINT", "NUMERIC(20)"},  // adUnsignedBigInt
    {131, "DECIMAL", "NUMERIC"},    // adNumeric
};

// The SQL type of a type code with its size; "" for an unknown code.
QString sqlTypeOfCode(qint32 code, int size, bool sqlite)
{
    const Schema::SqlTarget target = sqlite ? Schema::SqlTarget::SQLite : Schema::SqlTarget::PostgreSQL;
    for (const TypeMap &t : kTypes) {
        if (t.code == code)
            return Schema::sqlType(t.type, t.sized ? size : 255, target);
    }
    for (const ExtraType &t : kExtraTypes) {
        if (t.code == code)
            return QLatin1String(sqlite ? t.sqlite : t.pg);
    }
    return QString();
}

// The type names of getfieldTypOfTableColumn by type code.
QString typeName(qint32 code)
{
    switch (code) {
    case 2: return QStringLiteral("Short");
    case 3: return QStringLiteral("Long");
    case 4: return QStringLiteral("Single");
    case 5: return QStringLiteral("Double");
    case 6: return QStringLiteral("Currency");
    case 7: return QStringLiteral("DateTime");
    case 11: return QStringLiteral("Bit");
    case 17: return QStringLiteral("Byte");
    case 72: return QStringLiteral("GUID");
    case 128: return QStringLiteral("Binary");
    case 131: return QStringLiteral("Decimal");
    case 202: return QStringLiteral("Text");
    case 203: return QStringLiteral("Memo");
    default: return QString();
    }
}

// The type code of an SQLite declared type: text with a length is 202,
// text without one 203.
qint32 codeOfSqliteType(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    const int paren = d.indexOf(QLatin1Char('('));
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    const bool sized = paren >= 0;
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *n : names) {
            if (base == QLatin1String(n))
                return true;
        }
        return false;
    };
    if (is({"SMALLINT", "SHORT", "INTEGER2", "INT2"}))
        return 2;
    if (is({"INTEGER", "INT", "LONG", "INTEGER4", "INT4", "MEDIUMINT"}))
        return 3;
    if (is({"FLOAT4", "SINGLE", "IEEESINGLE"}))
        return 4;
    if (is({"DOUBLE", "DOUBLE PRECISION", "REAL", "FLOAT", "FLOAT8", "IEEEDOUBLE"}))
        return 5;
    if (is({"CURRENCY", "MONEY"}))
        return 6;
    if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return 7;
    if (is({"BIT", "BOOLEAN", "BOOL", "YESNO", "LOGICAL"}))
        return 11;
    if (is({"TINYINT", "BYTE", "INTEGER1"}))
        return 17;
    if (is({"GUID", "UNIQUEIDENTIFIER"}))
        return 72;
    if (is({"BLOB", "BINARY", "VARBINARY", "LONGBINARY", "IMAGE"}))
        return 128;
    if (is({"DECIMAL", "NUMERIC", "DEC"}))
        return 131;
    if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT", "CLOB"}))
        return 203;
    if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "NVARCHAR", "NCHAR", "STRING",
            "CHARACTER VARYING", "VARYING CHARACTER", "NATIVE CHARACTER"}))
        return sized ? 202 : 203;
    return 0;
}

// The type code of a PostgreSQL column from information_schema.
qint32 codeOfPgType(const QString &dataType, const QVariant &maxLength, const QVariant &precision,
                    const QVariant &scale)
{
    const QString t = dataType.toLower();
    if (t == QLatin1String("smallint"))
        return 2;
    if (t == QLatin1String("integer"))
        return 3;
    if (t == QLatin1String("real"))
        return 4;
    if (t == QLatin1String("double precision"))
        return 5;
    if (t == QLatin1String("numeric"))
        return precision.toInt() == 19 && scale.toInt() == 4 ? 6 : 131;
    if (t.startsWith(QLatin1String("timestamp")) || t == QLatin1String("date")
        || t.startsWith(QLatin1String("time")))
        return 7;
    if (t == QLatin1String("boolean"))
        return 11;
    if (t == QLatin1String("uuid"))
        return 72;
    if (t == QLatin1String("bytea"))
        return 128;
    if (t == QLatin1String("text"))
        return 203;
    if (t == QLatin1String("character varying") || t == QLatin1String("character"))
        return maxLength.isNull() ? 203 : 202;
    return 0;
}

// ---------------------------------------------------------------- small SQL helpers

QString exactQuoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// All rows of a read, the statement finished before it returns (an open
// SQLite statement would block the DDL that follows).
QList<QVariantList> readRows(Connection &c, const QString &sql, const QVariantList &binds = {})
{
    QList<QVariantList> rows;
    QSqlQuery q = c.run(sql, binds, true, true);
    while (q.next()) {
        QVariantList row;
        const int n = q.record().count();
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        rows.append(row);
    }
    q.finish();
    return rows;
}

QString cleanPath(const QString &path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// ---------------------------------------------------------------- target file

// The database a tool works on: a connection (the program's or one of its
// own) and, on SQLite, the schema that holds the file ("main" or the
// attached master-data file).
struct Target
{
    Connection *conn = nullptr;
    std::unique_ptr<Connection> own;
    QString schema; // SQLite only

    bool sqlite() const { return conn->kind() == 0; }
    const SqlDialect &dialect() const { return conn->dialect(); }
    QString q(const QString &name) const { return dialect().quoteIdentifier(name); }
    // A table or index name with its schema (SQLite) for DDL.
    QString qualified(const QString &name) const
    {
        return sqlite() ? q(schema) + QLatin1Char('.') + q(name) : q(name);
    }
};

Connection &requireGlobal()
{
    Connection *c = Module1::dbConnection().get();
    if (!c || !c->isOpen())
        throw schemaError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."));
    return *c;
}

// The SQLite schema of the connection that holds the file; "" when the file
// is not open on it.
QString sqliteSchemaOfFile(Connection &c, const QString &path)
{
    const QString wanted = cleanPath(path);
    for (const QVariantList &row : readRows(c, QStringLiteral("SELECT name, file FROM pragma_database_list"))) {
        const QString file = row.value(1).toString();
        if (!file.isEmpty() && cleanPath(file) == wanted)
            return row.value(0).toString();
    }
    return QString();
}

// Opens (or finds) the SQLite file at path.
void openSqliteTarget(Target &t, Connection *base, const QString &path)
{
    if (base && base->kind() == 0) {
        const QString schema = sqliteSchemaOfFile(*base, path);
        if (!schema.isEmpty()) {
            t.conn = base;
            t.schema = schema;
            return;
        }
    }
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = path;
    t.own = std::make_unique<Connection>(p);
    t.own->open(); // a missing file fails here
    t.conn = t.own.get();
    t.schema = QStringLiteral("main");
}

// The target of the table tools: base is the connection whose file name
// "Kelvasa.mdb" is replaced by myDB when no folder is given.
void resolveTarget(Target &t, Connection &base, const QString &myDB, const QString &myPath)
{
    if (base.kind() == 1)
        throw schemaError(3251, QStringLiteral("Der Vorgang wird vom Provider nicht unterstützt."));
    if (!myPath.isEmpty()) {
        QString folder = myPath;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        openSqliteTarget(t, &base, folder + myDB);
        return;
    }
    if (base.kind() == 2) {
        // Main and master-data file share the server database.
        if (myDB == kMainFile || myDB == kStammFile) {
            t.conn = &base;
            return;
        }
        openSqliteTarget(t, nullptr, Module1::dbFolder() + myDB);
        return;
    }
    QString path = base.params().mainFile;
    path.replace(kMainFile, myDB); // case-sensitive, as the connection text is
    openSqliteTarget(t, &base, path);
}

// SQLite: the schema (main first, then the attached files) that holds the
// table; "" when none does.
QString sqliteSchemaOfTable(Connection &c, const QString &table)
{
    for (const QVariantList &row : readRows(c, QStringLiteral("SELECT name FROM pragma_database_list"))) {
        const QString schema = row.value(0).toString();
        if (schema == QLatin1String("temp"))
            continue;
        const QList<QVariantList> hit =
            readRows(c, QStringLiteral("SELECT 1 FROM ") + c.dialect().quoteIdentifier(schema)
                            + QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                     {table});
        if (!hit.isEmpty())
            return schema;
    }
    return QString();
}

// The target of the tools that work on a given connection as it is.
void targetOfConnection(Target &t, Connection &c, const QString &table)
{
    t.conn = &c;
    if (c.kind() == 0) {
        t.schema = sqliteSchemaOfTable(c, table);
        if (t.schema.isEmpty())
            throw missingTable(table);
    }
}

// ---------------------------------------------------------------- SQLite table definitions

// A token of an SQLite CREATE statement with its place in the text.
struct Tok
{
    int pos = 0;
    int len = 0;
    QString text;
    bool word = false;   // unquoted name or keyword
    QString bare;        // name without its quotes
};

QList<Tok> tokenizeDdl(const QString &s)
{
    QList<Tok> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        Tok t;
        t.pos = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')
            || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            QString bare;
            while (j < n) {
                if (s.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && s.at(j + 1) == close) {
                        bare += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                bare += s.at(j);
                ++j;
            }
            t.len = qMin(j + 1, n) - i;
            t.bare = bare;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            int j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')
                             || s.at(j) == QLatin1Char('$') || (c.isDigit() && s.at(j) == QLatin1Char('.'))))
                ++j;
            t.len = j - i;
            t.word = !c.isDigit();
            t.bare = s.mid(i, t.len);
        } else {
            t.len = 1;
            t.bare = QString(c);
        }
        t.text = s.mid(t.pos, t.len);
        out.append(t);
        i = t.pos + t.len;
    }
    return out;
}

bool isWord(const Tok &t, const char *word)
{
    return t.word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The items of CREATE TABLE name ( items ) tail: column definitions first,
// then table constraints.
struct TableDef
{
    QStringList items;
    QString tail;

    static bool isConstraint(const QString &item)
    {
        const QList<Tok> t = tokenizeDdl(item);
        return !t.isEmpty()
               && (isWord(t[0], "CONSTRAINT") || isWord(t[0], "PRIMARY") || isWord(t[0], "UNIQUE")
                   || isWord(t[0], "CHECK") || isWord(t[0], "FOREIGN"));
    }
    static QString columnOf(const QString &item)
    {
        const QList<Tok> t = tokenizeDdl(item);
        return t.isEmpty() ? QString() : t[0].bare;
    }
    void addColumn(const QString &def)
    {
        int at = 0;
        while (at < items.size() && !isConstraint(items[at]))
            ++at;
        items.insert(at, def);
    }
    void removeColumn(const QString &column)
    {
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            if (!isConstraint(items[i]) && columnOf(items[i]).compare(column, Qt::CaseInsensitive) == 0)
                items.removeAt(i);
        }
    }
};

TableDef parseCreateTable(const QString &sql)
{
    const QList<Tok> toks = tokenizeDdl(sql);
    int open = -1;
    for (int i = 0; i < toks.size(); ++i) {
        if (toks[i].text == QLatin1String("(")) {
            open = i;
            break;
        }
    }
    if (open < 0)
        throw schemaError(3251, QStringLiteral("Die Tabellendefinition ist nicht lesbar."));
    TableDef def;
    int depth = 0;
    int itemStart = toks[open].pos + 1;
    for (int i = open; i < toks.size(); ++i) {
        const QString &t = toks[i].text;
        if (t == QLatin1String("(")) {
            ++depth;
        } else if (t == QLatin1String(")")) {
            if (--depth == 0) {
                def.items.append(sql.mid(itemStart, toks[i].pos - itemStart).trimmed());
                def.tail = sql.mid(toks[i].pos + 1).trimmed();
                return def;
            }
        } else if (t == QLatin1String(",") && depth == 1) {
            def.items.append(sql.mid(itemStart, toks[i].pos - itemStart).trimmed());
            itemStart = toks[i].pos + 1;
        }
    }
    throw schemaError(3251, QStringLiteral("Die Tabellendefinition ist nicht lesbar."));
}

// Removes token ranges [from, to) (token indexes) from an item's text.
QString removeTokens(const QString &item, const QList<Tok> &toks, int from, int to)
{
    const int start = toks[from].pos;
    const int end = to < toks.size() ? toks[to].pos : int(item.size());
    return QString(item.left(start) + QLatin1Char(' ') + item.mid(end)).trimmed();
}

// Starts of column constraints: a named constraint's clause ends at the next.
bool startsColumnConstraint(const QList<Tok> &toks, int i)
{
    const Tok &t = toks[i];
    if (isWord(t, "NOT"))
        return i + 1 < toks.size() && isWord(toks[i + 1], "NULL");
    return isWord(t, "CONSTRAINT") || isWord(t, "PRIMARY") || isWord(t, "NULL") || isWord(t, "UNIQUE")
           || isWord(t, "CHECK") || isWord(t, "DEFAULT") || isWord(t, "COLLATE")
           || isWord(t, "REFERENCES") || isWord(t, "GENERATED") || isWord(t, "AS");
}

// Depth-0 token indexes of an item.
QList<int> topLevel(const QList<Tok> &toks)
{
    QList<int> out;
    int depth = 0;
    for (int i = 0; i < toks.size(); ++i) {
        if (toks[i].text == QLatin1String("(")) {
            if (depth == 0)
                out.append(i);
            ++depth;
        } else if (toks[i].text == QLatin1String(")")) {
            --depth;
        } else if (depth == 0) {
            out.append(i);
        }
    }
    return out;
}

// Removes the primary key from a table definition (table constraint or
// column constraint); false when it had none.
bool dropPrimaryKeyFromDef(TableDef &def)
{
    bool found = false;
    for (int k = int(def.items.size()) - 1; k >= 0; --k) {
        const QString item = def.items[k];
        const QList<Tok> toks = tokenizeDdl(item);
        const QList<int> top = topLevel(toks);
        for (int n = 0; n + 1 < top.size(); ++n) {
            if (!isWord(toks[top[n]], "PRIMARY") || !isWord(toks[top[n + 1]], "KEY"))
                continue;
            found = true;
            if (TableDef::isConstraint(item)) {
                def.items.removeAt(k);
                break;
            }
            int from = top[n];
            if (n >= 2 && isWord(toks[top[n - 2]], "CONSTRAINT"))
                from = top[n - 2];
            int m = n + 2;
            while (m < top.size()) {
                const Tok &t = toks[top[m]];
                if (isWord(t, "ASC") || isWord(t, "DESC") || isWord(t, "AUTOINCREMENT")) {
                    ++m;
                } else if (isWord(t, "ON") && m + 2 < top.size() && isWord(toks[top[m + 1]], "CONFLICT")) {
                    m += 3;
                } else {
                    break;
                }
            }
            def.items[k] = removeTokens(item, toks, from, m < top.size() ? top[m] : int(toks.size()));
            break;
        }
    }
    return found;
}

// The named constraints of a definition of one kind ("FOREIGN" also finds
// column constraints "CONSTRAINT x REFERENCES"), in the order they stand.
QStringList namedConstraints(const TableDef &def, const char *kind)
{
    QStringList names;
    for (const QString &item : def.items) {
        const QList<Tok> toks = tokenizeDdl(item);
        const QList<int> top = topLevel(toks);
        for (int n = 0; n + 2 < top.size(); ++n) {
            if (!isWord(toks[top[n]], "CONSTRAINT"))
                continue;
            const Tok &what = toks[top[n + 2]];
            if (isWord(what, kind)
                || (qstrcmp(kind, "FOREIGN") == 0 && isWord(what, "REFERENCES")))
                names.append(toks[top[n + 1]].bare);
        }
    }
    return names;
}

// Removes the constraint of that name; false when there is none.
bool dropNamedConstraintFromDef(TableDef &def, const QString &name)
{
    for (int k = 0; k < def.items.size(); ++k) {
        const QString item = def.items[k];
        const QList<Tok> toks = tokenizeDdl(item);
        const QList<int> top = topLevel(toks);
        for (int n = 0; n + 1 < top.size(); ++n) {
            if (!isWord(toks[top[n]], "CONSTRAINT")
                || toks[top[n + 1]].bare.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (n == 0) { // a table constraint
                def.items.removeAt(k);
                return true;
            }
            int m = n + 3;
            while (m < top.size() && !startsColumnConstraint(toks, top[m]))
                ++m;
            def.items[k] = removeTokens(item, toks, top[n], m < top.size() ? top[m] : int(toks.size()));
            return true;
        }
    }
    return false;
}

QString sqliteTableSql(Target &t, const QString &table, QString *storedName = nullptr)
{
    const QList<QVariantList> rows = readRows(
        *t.conn,
        QStringLiteral("SELECT name, sql FROM ") + t.q(t.schema)
            + QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
        {table});
    if (rows.isEmpty())
        throw missingTable(table);
    if (storedName)
        *storedName = rows[0].value(0).toString();
    return rows[0].value(1).toString();
}

QStringList sqliteColumns(Target &t, const QString &table)
{
    QStringList cols;
    for (const QVariantList &row : readRows(*t.conn,
                                            QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                            {table, t.schema}))
        cols.append(row.value(0).toString());
    return cols;
}

bool sqliteHasRows(Target &t, const QString &table)
{
    return !readRows(*t.conn, QStringLiteral("SELECT 1 FROM ") + t.qualified(table)
                                  + QStringLiteral(" LIMIT 1"))
                .isEmpty();
}

// Writes a table definition of the same schema object again: create the new
// table, copy the rows of the kept columns, drop the old table, rename, and
// create its indexes and triggers again, all in one transaction. Foreign
// keys are switched off meanwhile, so dropping the old table neither
// cascades nor fails on rows that refer to it; they are checked at the end.
void rebuildSqliteTable(Target &t, const QString &table, const TableDef &def,
                        const std::function<QString(const QString &)> &rewriteDependant = {})
{
    Connection &c = *t.conn;
    QString name;
    sqliteTableSql(t, table, &name);
    const QStringList oldCols = sqliteColumns(t, table);

    const QList<QVariantList> dependants = readRows(
        c,
        QStringLiteral("SELECT type, sql FROM ") + t.q(t.schema)
            + QStringLiteral(".sqlite_master WHERE type IN ('index', 'trigger') AND lower(tbl_name) = lower(?)"
                             " AND sql IS NOT NULL ORDER BY type, name"),
        {name});
    const QList<QVariantList> seq = readRows(
        c, QStringLiteral("SELECT 1 FROM ") + t.q(t.schema)
               + QStringLiteral(".sqlite_master WHERE name = 'sqlite_sequence'"));
    QVariant oldSeq;
    if (!seq.isEmpty()) {
        const QList<QVariantList> s = readRows(c, QStringLiteral("SELECT seq FROM ") + t.q(t.schema)
                                                      + QStringLiteral(".sqlite_sequence WHERE name = ?"),
                                               {name});
        if (!s.isEmpty())
            oldSeq = s[0].value(0);
    }

    // Tables whose foreign keys refer to this one.
    QStringList referencing;
    for (const QVariantList &row : readRows(c, QStringLiteral("SELECT name FROM ") + t.q(t.schema)
                                                   + QStringLiteral(".sqlite_master WHERE type = 'table'"))) {
        const QList<QVariantList> fks = readRows(
            c, QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(?, ?) WHERE lower(\"table\") = lower(?)"),
            {row.value(0), t.schema, name});
        if (!fks.isEmpty() && row.value(0).toString().compare(name, Qt::CaseInsensitive) != 0)
            referencing.append(row.value(0).toString());
    }
    const bool fkOn = readRows(c, QStringLiteral("PRAGMA foreign_keys")).value(0).value(0).toInt() != 0;
    // The switch cannot change inside a transaction: refuse when rows of
    // other tables may refer to this one.
    if (fkOn && c.transactionDepth() > 0 && !referencing.isEmpty())
        throw schemaError(3211, QStringLiteral("Die Tabelle '%1' kann innerhalb einer Transaktion nicht "
                                               "umgebaut werden.").arg(name));

    const QString temp = name + QStringLiteral("_sedimo_neu");
    QStringList kept;
    const QString newSql = QStringLiteral("CREATE TABLE ") + t.qualified(temp) + QStringLiteral(" (")
                           + def.items.join(QStringLiteral(", ")) + QLatin1Char(')')
                           + (def.tail.isEmpty() ? QString() : QLatin1Char(' ') + def.tail);

    if (fkOn && c.transactionDepth() == 0)
        c.executeRaw(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        Transaction tx(c);
        c.executeRaw(newSql);
        const QStringList newCols = sqliteColumns(t, temp);
        for (const QString &col : oldCols) {
            for (const QString &nc : newCols) {
                if (nc.compare(col, Qt::CaseInsensitive) == 0)
                    kept.append(t.q(col));
            }
        }
        if (!kept.isEmpty())
            c.executeRaw(QStringLiteral("INSERT INTO ") + t.qualified(temp) + QStringLiteral(" (")
                         + kept.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                         + kept.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.qualified(name));
        c.executeRaw(QStringLiteral("DROP TABLE ") + t.qualified(name));
        c.executeRaw(QStringLiteral("ALTER TABLE ") + t.qualified(temp) + QStringLiteral(" RENAME TO ")
                     + t.q(name));
        // Indexes and triggers in the schema of the table: their stored text
        // names no schema.
        static const QRegularExpression head(
            QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+|TEMP\\s+|TEMPORARY\\s+)?(INDEX|TRIGGER)\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QVariantList &row : dependants) {
            QString sql = row.value(1).toString();
            if (rewriteDependant)
                sql = rewriteDependant(sql);
            const QRegularExpressionMatch m = head.match(sql);
            if (!m.hasMatch())
                continue;
            sql.insert(m.capturedEnd(0), t.q(t.schema) + QLatin1Char('.'));
            c.executeRaw(sql);
        }
        if (oldSeq.isValid()) {
            c.executeRaw(QStringLiteral("UPDATE ") + t.q(t.schema)
                             + QStringLiteral(".sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"),
                         {oldSeq, name, oldSeq});
        }
        bool violated = false;
        QStringList checked = referencing;
        checked.append(name);
        for (const QString &child : checked) {
            violated = violated
                       || !readRows(c, QStringLiteral("PRAGMA ") + t.q(t.schema) + QStringLiteral(".foreign_key_check(")
                                           + t.q(child) + QLatin1Char(')'))
                               .isEmpty();
        }
        if (violated)
            throw schemaError(3201, QStringLiteral("Der Umbau der Tabelle '%1' verletzt eine Beziehung.").arg(name));
        tx.commit();
    } catch (...) {
        if (fkOn && c.transactionDepth() == 0)
            c.executeRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
        c.clearCatalogCache();
        throw;
    }
    if (fkOn && c.transactionDepth() == 0)
        c.executeRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// ---------------------------------------------------------------- indexes

// An index of a table: the name the tools give it (its name without the
// "<table>$" that keeps index names unique in the database), the name in the
// catalogue, and whether it is the primary key.
struct IndexInfo
{
    QString name;
    QString physical;
    bool primary = false;
};

QString physicalIndexName(const QString &table, const QString &name)
{
    return Schema::indexName(table, name);
}

QString logicalIndexName(const QString &table, const QString &physical)
{
    const QString prefix = table + QLatin1Char('$');
    if (physical.startsWith(prefix, Qt::CaseInsensitive))
        return physical.mid(prefix.size());
    return physical;
}

QList<IndexInfo> indexesOf(Target &t, const QString &table)
{
    QList<IndexInfo> out;
    if (t.sqlite()) {
        QString name;
        sqliteTableSql(t, table, &name);
        const QList<QVariantList> pk = readRows(
            *t.conn, QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE pk > 0"), {name, t.schema});
        if (!pk.isEmpty())
            out.append({kPrimaryKey, QString(), true});
        for (const QVariantList &row :
             readRows(*t.conn, QStringLiteral("SELECT name, origin FROM pragma_index_list(?, ?) ORDER BY seq DESC"),
                      {name, t.schema})) {
            if (row.value(1).toString() == QLatin1String("pk"))
                continue;
            const QString physical = row.value(0).toString();
            out.append({logicalIndexName(name, physical), physical, false});
        }
        return out;
    }
    const QList<QVariantList> rows = readRows(
        *t.conn,
        QStringLiteral("SELECT i.relname, x.indisprimary FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid"
                       " WHERE x.indrelid = to_regclass(?)::oid ORDER BY x.indisprimary DESC, i.oid"),
        {t.q(table)});
    if (rows.isEmpty() && !t.conn->tableExists(table))
        throw missingTable(table);
    for (const QVariantList &row : rows) {
        const QString physical = row.value(0).toString();
        const bool primary = row.value(1).toBool();
        out.append({primary ? kPrimaryKey : logicalIndexName(table, physical), physical, primary});
    }
    return out;
}

void dropPrimaryKey(Target &t, const QString &table)
{
    if (t.sqlite()) {
        QString name;
        TableDef def = parseCreateTable(sqliteTableSql(t, table, &name));
        if (!dropPrimaryKeyFromDef(def))
            throw schemaError(3265, QStringLiteral("Die Tabelle '%1' hat keinen Primärschlüssel.").arg(table),
                              DbFailure::MissingObject);
        rebuildSqliteTable(t, name, def);
    } else {
        const QList<QVariantList> rows = readRows(
            *t.conn,
            QStringLiteral("SELECT conname FROM pg_constraint WHERE conrelid = to_regclass(?)::oid AND contype = 'p'"),
            {t.q(table)});
        if (rows.isEmpty())
            throw schemaError(3265, QStringLiteral("Die Tabelle '%1' hat keinen Primärschlüssel.").arg(table),
                              DbFailure::MissingObject);
        t.conn->executeRaw(QStringLiteral("ALTER TABLE ") + t.q(table) + QStringLiteral(" DROP CONSTRAINT ")
                           + exactQuoted(rows[0].value(0).toString()));
    }
    t.conn->clearCatalogCache();
}

void dropIndex(Target &t, const QString &table, const IndexInfo &index)
{
    if (index.primary) {
        dropPrimaryKey(t, table);
        return;
    }
    if (t.sqlite())
        t.conn->executeRaw(QStringLiteral("DROP INDEX ") + t.qualified(index.physical));
    else
        t.conn->executeRaw(QStringLiteral("DROP INDEX ") + exactQuoted(index.physical));
    t.conn->clearCatalogCache();
}

void createIndex(Target &t, const QString &table, const QString &name, const QStringList &columns, bool unique)
{
    QStringList cols;
    for (const QString &c : columns)
        cols.append(t.q(c));
    t.conn->executeRaw(QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString())
                       + QStringLiteral("INDEX ") + t.qualified(physicalIndexName(table, name))
                       + QStringLiteral(" ON ") + t.q(table) + QStringLiteral(" (")
                       + cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
    t.conn->clearCatalogCache();
}

// The table's name as the catalogue holds it (SQLite keeps the letter case
// of its creation; index names are built from it).
QString storedTableName(Target &t, const QString &table)
{
    if (!t.sqlite())
        return table;
    QString name;
    sqliteTableSql(t, table, &name);
    return name;
}

// The default of a new column. The callers write two defaults in the file
// database's own form: "Now()" (the current local time, as every LastChange
// column of the schema has it) and a date literal "#MM/DD/YYYY#"; both go
// through the translator's column-default rules. Every other value is a
// literal.
QString defaultClause(const SqlDialect &d, const FieldValue &value)
{
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::QString) {
        static const QRegularExpression expression(
            QStringLiteral("^\\s*(now\\s*\\(\\s*\\)|#\\d{1,2}/\\d{1,2}/\\d{4}#)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = expression.match(v.toString());
        if (m.hasMatch()) {
            const QString ddl = d.translate(QStringLiteral("CREATE TABLE sedimo_vorgabe (c DATETIME DEFAULT ")
                                            + m.captured(1) + QLatin1Char(')'));
            const int at = ddl.indexOf(QLatin1String("DEFAULT"), 0, Qt::CaseInsensitive);
            const int close = ddl.lastIndexOf(QLatin1Char(')'));
            if (at < 0 || close < at)
                throw schemaError(3075, QStringLiteral("Der Vorgabewert '%1' ist nicht lesbar.").arg(v.toString()));
            const QString expr = ddl.mid(at + 7, close - at - 7).trimmed();
            // A default that is not a plain literal must stand in parentheses.
            return expr.startsWith(QLatin1Char('\'')) || expr.startsWith(QLatin1Char('('))
                       ? expr
                       : QString(QLatin1Char('(') + expr + QLatin1Char(')'));
        }
    }
    return d.literal(v);
}

// Runs a step of a tool that skips failing steps; ok turns false on failure.
void quietStep(bool &ok, const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &) {
        ok = false;
    }
}

} // namespace

// ---------------------------------------------------------------- the tools

void fCreateTableADOX(const QString &tblName, const QString &myDB, const QString &myPath)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Sub fCreateTableADOX(tblName As String, Optional myDB As "
                                                 "String = \"Kelvasa.mdb\", Optional myPath As String = \"\")"));
    Target t;
    scope.step([&] { resolveTarget(t, requireGlobal(), myDB, myPath); });
    scope.step([&] {
        if (!t.conn)
            throw schemaError(3704, QStringLiteral("Die Zieldatei ist nicht geöffnet."));
        if (t.sqlite())
            t.conn->executeRaw(QStringLiteral("CREATE TABLE ") + t.qualified(tblName) + QStringLiteral(" (")
                               + t.q(kPlaceholder) + QStringLiteral(" INTEGER)"));
        else
            t.conn->executeRaw(QStringLiteral("CREATE TABLE ") + t.q(tblName) + QStringLiteral(" ()"));
        t.conn->clearCatalogCache();
    });
}

void fCreateFieldAdoX(const QString &TableName, const QString &columnName, qint32 ColumnType, qint16 size,
                      bool autoIncrement, const FieldValue &defaultValue, bool allowEmpty, bool primaryKey,
                      bool identity, const QString &myDB, const QString &myPath, bool uniqueIndex)
{
    ErrPtnr::Scope scope(
        kModule, QStringLiteral("Sub fCreateFieldAdoX(TableName As String, columnName As String, ByVal ColumnType "
                                "As Long, Optional size As Integer = 255, Optional autoIncrement As Boolean = "
                                "False, Optional defaultValue As Variant, Optional allowEmpty As Boolean = False, "
                                "Optional primaryKey As Boolean = False, Optional identity As Boolean = False, "
                                "Optional myDB As String = \"Kelvasa.mdb\", Optional myPath As String = \"\", "
                                "Optional uniqueIndex As Boolean = False)"));
    scope.param(QStringLiteral("TableName"), TableName);
    scope.param(QStringLiteral("columnName"), columnName);
    scope.param(QStringLiteral("ColumnType"), ColumnType);

    Target t;
    QString columnDef;   // the column's definition
    bool autoKey = false; // the column is the auto-increment primary key
    scope.step([&] { resolveTarget(t, requireGlobal(), myDB, myPath); });
    scope.step([&] {
        if (!t.conn)
            throw schemaError(3704, QStringLiteral("Die Zieldatei ist nicht geöffnet."));
        const bool sqlite = t.sqlite();
        if (ColumnType == 202 && size <= 0)
            throw schemaError(3421, QStringLiteral("Die Feldgröße %1 ist ungültig.").arg(size));
        const QString sqlType = sqlTypeOfCode(ColumnType, size, sqlite);
        if (sqlType.isEmpty())
            throw schemaError(3421, QStringLiteral("Der Datentyp %1 wird nicht unterstützt.").arg(ColumnType));
        // The identity switch means "generated": a counter for numbers, a
        // fresh GUID for GUID columns (which get one anyway).
        const bool autoInc = autoIncrement || identity;
        if (identity && ColumnType != 3 && ColumnType != 72)
            throw schemaError(3421, QStringLiteral("Ein erzeugter Wert ist nur für Zahl- und GUID-Felder möglich."));
        autoKey = ColumnType == 3 && autoInc;

        QString def = t.q(columnName) + QLatin1Char(' ');
        if (autoKey) {
            def += Schema::sqlType(Schema::ColType::Counter, 0,
                                   sqlite ? Schema::SqlTarget::SQLite : Schema::SqlTarget::PostgreSQL);
        } else {
            def += sqlType;
            if (ColumnType == 11)
                def += QStringLiteral(" NOT NULL"); // over the allow-empty switch
            else if (primaryKey)
                def += QStringLiteral(" NOT NULL");
            if (ColumnType == 72)
                def += QStringLiteral(" DEFAULT ")
                       + Schema::guidDefault(sqlite ? Schema::SqlTarget::SQLite : Schema::SqlTarget::PostgreSQL);
            else if (!defaultValue.isEmpty() && !defaultValue.isNull())
                def += QStringLiteral(" DEFAULT ") + defaultClause(t.dialect(), defaultValue);
            else if (ColumnType == 11)
                def += QStringLiteral(" DEFAULT 0"); // a truth value is never Null
        }
        // Allow-empty: empty texts are always allowed here, and columns are
        // nullable unless they are Boolean or key columns.
        Q_UNUSED(allowEmpty);
        columnDef = def;
    });
    scope.step([&] {
        if (columnDef.isEmpty())
            throw schemaError(3421, QStringLiteral("Die Spalte '%1' ist nicht beschrieben.").arg(columnName));
        Connection &c = *t.conn;
        const bool withKey = primaryKey || autoKey;
        if (t.sqlite()) {
            QString table;
            TableDef def = parseCreateTable(sqliteTableSql(t, TableName, &table));
            for (const QString &col : sqliteColumns(t, table)) {
                if (col.compare(columnName, Qt::CaseInsensitive) == 0)
                    throw schemaError(3010, QStringLiteral("Das Feld '%1' ist bereits in der Tabelle '%2' "
                                                           "vorhanden.").arg(columnName, table),
                                      DbFailure::Duplicate);
            }
            const bool placeholder = sqliteColumns(t, table).contains(kPlaceholder, Qt::CaseInsensitive);
            const bool generated = columnDef.contains(QLatin1String("randomblob"));
            const bool needsRebuild = withKey
                                      || ((generated || columnDef.contains(QLatin1String("NOT NULL")))
                                          && sqliteHasRows(t, table));
            if (needsRebuild) {
                if (withKey
                    && !readRows(c, QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE pk > 0"),
                                 {table, t.schema}).isEmpty())
                    throw schemaError(3283, QStringLiteral("Die Tabelle '%1' hat bereits einen "
                                                           "Primärschlüssel.").arg(table));
                def.addColumn(columnDef);
                if (withKey && !autoKey)
                    def.items.append(QStringLiteral("CONSTRAINT ") + t.q(kPrimaryKey) + QStringLiteral(" PRIMARY KEY (")
                                     + t.q(columnName) + QLatin1Char(')'));
                def.removeColumn(kPlaceholder);
                rebuildSqliteTable(t, table, def);
            } else {
                c.executeRaw(QStringLiteral("ALTER TABLE ") + t.qualified(table) + QStringLiteral(" ADD COLUMN ")
                             + columnDef);
                if (placeholder)
                    c.executeRaw(QStringLiteral("ALTER TABLE ") + t.qualified(table) + QStringLiteral(" DROP COLUMN ")
                                 + t.q(kPlaceholder));
            }
        } else {
            // A text column names the server's text collation, which a
            // database of an earlier version may not have yet.
            if (columnDef.contains(QStringLiteral(" COLLATE ") + Schema::serverTextCollation())) {
                for (const QString &sql : Schema::serverCollationDdl())
                    c.executeRaw(sql);
            }
            QString sql = QStringLiteral("ALTER TABLE ") + t.q(TableName) + QStringLiteral(" ADD COLUMN ") + columnDef;
            if (withKey)
                sql += QStringLiteral(", ADD CONSTRAINT ") + t.q(physicalIndexName(TableName, kPrimaryKey))
                       + QStringLiteral(" PRIMARY KEY (") + t.q(columnName) + QLatin1Char(')');
            c.executeRaw(sql);
        }
        c.clearCatalogCache();
    });
    scope.step([&] {
        if (!uniqueIndex)
            return;
        const QString table = storedTableName(t, TableName);
        // Numbered after the indexes the table has now (the primary key too).
        const int count = int(indexesOf(t, table).size());
        createIndex(t, table, QStringLiteral("IDX") + QString::number(count), {columnName}, true);
    });
    if (t.own)
        t.own->close();
    if (Connection *g = Module1::dbConnection().get())
        g->clearCatalogCache();
}

void fCreateMultiFieldKeyAdoX(const QString &tblName, const QStringList &columns, const QString &myDB,
                              const QString &myPath)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Sub fCreateMultiFieldKeyAdoX(tblName As String, colNames() As "
                                                 "String, Optional myDB As String = \"Kelvasa.mdb\", Optional "
                                                 "myPath As String = \"\")"));
    Target t;
    QString table = tblName;
    scope.step([&] {
        resolveTarget(t, requireGlobal(), myDB, myPath);
        table = storedTableName(t, tblName);
    });
    scope.step([&] {
        if (!t.conn)
            throw schemaError(3704, QStringLiteral("Die Zieldatei ist nicht geöffnet."));
        if (columns.isEmpty())
            throw schemaError(3283, QStringLiteral("Der Schlüssel hat keine Felder."));
        QStringList cols;
        for (const QString &c : columns)
            cols.append(t.q(c));
        if (t.sqlite()) {
            TableDef def = parseCreateTable(sqliteTableSql(t, table));
            if (!readRows(*t.conn, QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE pk > 0"),
                          {table, t.schema}).isEmpty())
                throw schemaError(3283, QStringLiteral("Die Tabelle '%1' hat bereits einen Primärschlüssel.").arg(table));
            def.items.append(QStringLiteral("CONSTRAINT ") + t.q(kPrimaryKey) + QStringLiteral(" PRIMARY KEY (")
                             + cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
            rebuildSqliteTable(t, table, def);
        } else {
            t.conn->executeRaw(QStringLiteral("ALTER TABLE ") + t.q(table) + QStringLiteral(" ADD CONSTRAINT ")
                               + t.q(physicalIndexName(table, kPrimaryKey)) + QStringLiteral(" PRIMARY KEY (")
                               + cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        t.conn->clearCatalogCache();
    });
    for (int i = 0; i < columns.size(); ++i) {
        scope.step([&] {
            createIndex(t, table, kPrimaryKey + QStringLiteral("_IDX_") + QString::number(i), {columns[i]}, false);
        });
    }
    if (t.own)
        t.own->close();
    if (Connection *g = Module1::dbConnection().get())
        g->clearCatalogCache();
}

void createLinkedTable(const QString &remoteTable, const QString &linkedTable, const QString &remoteDB,
                       const QString &password)
{
    Q_UNUSED(password); // the files carry no password here
    Connection &c = requireGlobal();
    if (linkedTable.compare(remoteTable, Qt::CaseInsensitive) != 0)
        throw schemaError(3251, QStringLiteral("Eine Verknüpfung unter anderem Namen ('%1' für '%2') wird nicht "
                                               "unterstützt.").arg(linkedTable, remoteTable));
    Target t;
    if (c.kind() == 2) {
        // Both files live in the one server database: nothing to link.
        t.conn = &c;
        if (!c.tableExists(remoteTable))
            throw missingTable(remoteTable);
        return;
    }
    if (c.kind() != 0)
        throw schemaError(3251, QStringLiteral("Der Vorgang wird vom Provider nicht unterstützt."));
    // Unqualified names reach the attached file's tables already.
    const QString schema = sqliteSchemaOfFile(c, Module1::dbFolder() + remoteDB);
    if (schema.isEmpty())
        throw schemaError(3024, QStringLiteral("Die Datei '%1' ist nicht mit der Datenbank verbunden.").arg(remoteDB),
                          DbFailure::MissingObject);
    t.conn = &c;
    t.schema = schema;
    sqliteTableSql(t, remoteTable); // throws when missing
}

bool createJetDatabase(const QString &path, qint32 engineType, const QString &password, bool showError)
{
    Q_UNUSED(engineType); // one file format here
    bool result = true;
    auto create = [&] {
        if (!password.isEmpty())
            throw schemaError(3251, QStringLiteral("Datenbanken mit Kennwort werden nicht unterstützt."));
        if (QFileInfo::exists(path))
            throw schemaError(3204, QStringLiteral("Datenbank ist bereits vorhanden."), DbFailure::Duplicate);
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw SedimoError::fileAccess(path, kModule);
        }
        // Write the file's header page, so it is an SQLite database and not
        // just an empty file.
        sqlite3 *db = nullptr;
        const QByteArray native = QFile::encodeName(path);
        int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA journal_mode = DELETE; CREATE TABLE sedimo_neu (a); DROP TABLE sedimo_neu;",
                              nullptr, nullptr, nullptr);
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        if (rc != SQLITE_OK) {
            QFile::remove(path);
            throw schemaError(3051, QStringLiteral("Die Datenbank '%1' kann nicht angelegt werden: %2")
                                        .arg(path, message));
        }
    };
    if (!showError) {
        try {
            create();
        } catch (const std::exception &) {
            result = false;
        }
        return result;
    }
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function createJetDatabase(strPath As String, lngType As Long, "
                                                 "strPassword As String, bShowError As Boolean) As Boolean"));
    // A file that was not created is never answered True, whichever way the
    // user leaves the dialog.
    if (!scope.step(create))
        result = false;
    return result;
}

namespace {

// The SQLite file of the column tools.
void fileTarget(Target &t, const QString &path)
{
    const std::shared_ptr<Connection> g = Module1::dbConnection();
    Connection *base = g && g->isOpen() && g->kind() == 0 ? g.get() : nullptr;
    openSqliteTarget(t, base, path);
}

SedimoError missingColumn(const QString &table, const QString &column)
{
    return schemaError(3265, QStringLiteral("Das Feld '%1' ist in der Tabelle '%2' nicht vorhanden.")
                                 .arg(column, table),
                       DbFailure::MissingObject);
}

// Rewrites the table with the changed definition and lets every connection
// forget what it knew of the table.
void rewriteFileTable(Target &t, const QString &table, const TableDef &def,
                      const std::function<QString(const QString &)> &rewriteDependant = {})
{
    rebuildSqliteTable(t, table, def, rewriteDependant);
    t.conn->clearCatalogCache();
    if (t.own)
        t.own->close();
    if (Connection *g = Module1::dbConnection().get())
        g->clearCatalogCache();
}

// The text without its clauses "COLLATE <collation>" (outside quotes).
QString withoutCollation(const QString &sql, const QString &collation)
{
    const QList<Tok> toks = tokenizeDdl(sql);
    QString out = sql;
    for (int i = int(toks.size()) - 2; i >= 0; --i) {
        if (!isWord(toks[i], "COLLATE") ||
            toks[i + 1].bare.compare(collation, Qt::CaseInsensitive) != 0)
            continue;
        int from = toks[i].pos;
        while (from > 0 && out.at(from - 1).isSpace())
            --from;
        out.remove(from, toks[i + 1].pos + toks[i + 1].len - from);
    }
    return out;
}

} // namespace

QStringList removeFileCollation(const QString &path, const QString &collation)
{
    Target t;
    fileTarget(t, path);
    // Every table whose definition, index or trigger names the collation.
    QStringList tables;
    for (const QVariantList &row :
         readRows(*t.conn, QStringLiteral("SELECT type, tbl_name, sql FROM ") + t.q(t.schema) +
                               QStringLiteral(".sqlite_master WHERE type IN ('table', 'index', "
                                              "'trigger') AND sql IS NOT NULL ORDER BY rowid"))) {
        const QString sql = row.value(2).toString();
        if (withoutCollation(sql, collation) != sql && !tables.contains(row.value(1).toString()))
            tables.append(row.value(1).toString());
    }
    const auto strip = [&](const QString &sql) { return withoutCollation(sql, collation); };
    for (const QString &table : tables) {
        QString name;
        TableDef def = parseCreateTable(sqliteTableSql(t, table, &name));
        for (QString &item : def.items)
            item = strip(item);
        rewriteFileTable(t, name, def, strip);
    }
    return tables;
}

QStringList fileTableColumns(const QString &path, const QString &table)
{
    Target t;
    fileTarget(t, path);
    QString name;
    sqliteTableSql(t, table, &name); // throws when missing
    return sqliteColumns(t, name);
}

void reorderFileTableColumns(const QString &path, const QString &table, const QStringList &order)
{
    Target t;
    fileTarget(t, path);
    QString name;
    TableDef def = parseCreateTable(sqliteTableSql(t, table, &name));
    QStringList columns;
    QStringList constraints;
    for (const QString &item : def.items)
        (TableDef::isConstraint(item) ? constraints : columns).append(item);
    QStringList ordered;
    QStringList left = columns;
    for (const QString &wanted : order) {
        int found = -1;
        for (int i = 0; i < left.size() && found < 0; ++i) {
            if (TableDef::columnOf(left[i]).compare(wanted, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            throw missingColumn(name, wanted);
        ordered.append(left.takeAt(found));
    }
    if (!left.isEmpty())
        throw missingColumn(name, TableDef::columnOf(left.first()));
    if (ordered == columns)
        return;
    def.items = ordered + constraints;
    rewriteFileTable(t, name, def);
}

void redefineFileTableColumn(const QString &path, const QString &table, const QString &column,
                             qint32 adoType, bool makeOptional)
{
    Target t;
    fileTarget(t, path);
    QString name;
    TableDef def = parseCreateTable(sqliteTableSql(t, table, &name));
    int k = -1;
    for (int i = 0; i < def.items.size() && k < 0; ++i) {
        if (!TableDef::isConstraint(def.items[i])
            && TableDef::columnOf(def.items[i]).compare(column, Qt::CaseInsensitive) == 0)
            k = i;
    }
    if (k < 0)
        throw missingColumn(name, column);

    const QString item = def.items[k];
    const QList<Tok> toks = tokenizeDdl(item);
    const QList<int> top = topLevel(toks);
    auto posOf = [&](int n) { return n < top.size() ? toks[top[n]].pos : int(item.size()); };
    int typeEnd = 1;
    while (typeEnd < top.size() && !startsColumnConstraint(toks, top[typeEnd]))
        ++typeEnd;
    const QString oldType = item.mid(posOf(1), posOf(typeEnd) - posOf(1)).trimmed();
    bool isKey = false;
    for (int n = typeEnd; n + 1 < top.size(); ++n)
        isKey = isKey || (isWord(toks[top[n]], "PRIMARY") && isWord(toks[top[n + 1]], "KEY"));
    const bool retype = adoType != 0;
    QString newType = oldType;
    if (retype) {
        newType = sqlTypeOfCode(adoType, 255, true);
        if (newType.isEmpty())
            throw schemaError(3421, QStringLiteral("Der Datentyp %1 wird nicht unterstützt.").arg(adoType));
    }

    // The declared type with its collation, as the new type is written.
    QString oldFull = oldType;
    for (int n = typeEnd; n + 1 < top.size(); ++n) {
        if (isWord(toks[top[n]], "COLLATE"))
            oldFull += QStringLiteral(" COLLATE ") + toks[top[n + 1]].text;
    }
    bool changed = retype && newType.simplified().compare(oldFull.simplified(), Qt::CaseInsensitive) != 0;
    QStringList rest;
    for (int n = typeEnd; n < top.size();) {
        const Tok &tok = toks[top[n]];
        // The new type brings its own collation.
        if (retype && isWord(tok, "COLLATE")) {
            n += 2;
            continue;
        }
        if (makeOptional && !isKey && isWord(tok, "NOT") && n + 1 < top.size()
            && isWord(toks[top[n + 1]], "NULL")) {
            changed = true;
            n += 2;
            continue;
        }
        rest.append(item.mid(posOf(n), posOf(n + 1) - posOf(n)).trimmed());
        ++n;
    }
    if (!changed)
        return;
    QString newItem = toks[0].text + QLatin1Char(' ') + newType;
    if (!rest.isEmpty())
        newItem += QLatin1Char(' ') + rest.join(QLatin1Char(' '));
    def.items[k] = newItem;
    rewriteFileTable(t, name, def);
}

QString getForeignKeyName(Connection &conn, const QString &tableName)
{
    QString result;
    try {
        Target t;
        targetOfConnection(t, conn, tableName);
        if (t.sqlite()) {
            const QStringList names = namedConstraints(parseCreateTable(sqliteTableSql(t, tableName)), "FOREIGN");
            if (!names.isEmpty())
                result = names.first();
        } else {
            const QList<QVariantList> rows = readRows(
                conn,
                QStringLiteral("SELECT conname FROM pg_constraint WHERE conrelid = to_regclass(?)::oid AND contype = 'f'"
                               " ORDER BY oid"),
                {t.q(tableName)});
            if (!rows.isEmpty())
                result = logicalIndexName(tableName, rows[0].value(0).toString());
        }
    } catch (const std::exception &) {
        result.clear();
    }
    return result;
}

bool dropKey(Connection &conn, const QString &keyName, const QString &tableName)
{
    bool ok = true;
    Target t;
    quietStep(ok, [&] { targetOfConnection(t, conn, tableName); });
    quietStep(ok, [&] {
        if (!t.conn)
            throw missingTable(tableName);
        if (t.sqlite()) {
            QString table;
            TableDef def = parseCreateTable(sqliteTableSql(t, tableName, &table));
            if (keyName.compare(kPrimaryKey, Qt::CaseInsensitive) == 0 && !dropNamedConstraintFromDef(def, keyName)) {
                dropPrimaryKey(t, table);
                return;
            }
            if (keyName.compare(kPrimaryKey, Qt::CaseInsensitive) != 0 && !dropNamedConstraintFromDef(def, keyName))
                throw schemaError(3265, QStringLiteral("Der Schlüssel '%1' wurde nicht gefunden.").arg(keyName),
                                  DbFailure::MissingObject);
            rebuildSqliteTable(t, table, def);
        } else {
            const QList<QVariantList> rows = readRows(
                conn, QStringLiteral("SELECT conname, contype FROM pg_constraint WHERE conrelid = to_regclass(?)::oid"),
                {t.q(tableName)});
            QString physical;
            for (const QVariantList &row : rows) {
                const QString name = row.value(0).toString();
                const bool primary = row.value(1).toString() == QLatin1String("p");
                if (name.compare(keyName, Qt::CaseInsensitive) == 0
                    || logicalIndexName(tableName, name).compare(keyName, Qt::CaseInsensitive) == 0
                    || (primary && keyName.compare(kPrimaryKey, Qt::CaseInsensitive) == 0))
                    physical = name;
            }
            if (physical.isEmpty())
                throw schemaError(3265, QStringLiteral("Der Schlüssel '%1' wurde nicht gefunden.").arg(keyName),
                                  DbFailure::MissingObject);
            conn.executeRaw(QStringLiteral("ALTER TABLE ") + t.q(tableName) + QStringLiteral(" DROP CONSTRAINT ")
                            + exactQuoted(physical));
        }
    });
    conn.clearCatalogCache();
    return ok;
}

bool dropIndexes(Connection &conn, const QString &tableName, const QString &columnName, const QString &indexName,
                 bool dropPrimaryKeySwitch, const QString &myDB, bool dropAll)
{
    bool ok = true;
    Target t;
    QString table = tableName;
    bool tableFound = false;
    quietStep(ok, [&] {
        resolveTarget(t, conn, myDB, QString());
        table = storedTableName(t, tableName);
        tableFound = t.sqlite() || t.conn->tableExists(tableName);
    });
    if (!t.conn)
        return false;
    if (dropPrimaryKeySwitch)
        quietStep(ok, [&] { dropPrimaryKey(t, table); });
    auto dropNamed = [&](const QString &name) {
        for (const IndexInfo &index : indexesOf(t, table)) {
            if (index.name.compare(name, Qt::CaseInsensitive) == 0
                || index.physical.compare(name, Qt::CaseInsensitive) == 0) {
                dropIndex(t, table, index);
                return;
            }
        }
        throw schemaError(3265, QStringLiteral("Der Index '%1' wurde nicht gefunden.").arg(name),
                          DbFailure::MissingObject);
    };
    if (!indexName.isEmpty()) {
        quietStep(ok, [&] { dropNamed(indexName); });
    } else if (tableFound && dropAll) {
        // Deletes the first index while there is one. An index that cannot
        // be dropped (a constraint needs it) is passed over and makes the
        // answer False; every index is tried at most once, so the loop ends.
        QStringList failed;
        quietStep(ok, [&] {
            const int bound = int(indexesOf(t, table).size());
            for (int round = 0; round < bound; ++round) {
                const QList<IndexInfo> indexes = indexesOf(t, table);
                const IndexInfo *next = nullptr;
                for (const IndexInfo &index : indexes) {
                    if (!failed.contains(index.name, Qt::CaseInsensitive)) {
                        next = &index;
                        break;
                    }
                }
                if (!next)
                    break;
                const IndexInfo index = *next;
                try {
                    dropIndex(t, table, index);
                } catch (const std::exception &) {
                    failed.append(index.name);
                }
            }
            if (!failed.isEmpty())
                throw schemaError(3211, QStringLiteral("Nicht alle Indizes der Tabelle '%1' wurden gelöscht.").arg(table));
        });
    } else if (tableFound) {
        quietStep(ok, [&] { dropNamed(columnName); });
    }
    if (t.own)
        t.own->close();
    conn.clearCatalogCache();
    return ok;
}

QString getfieldTypOfTableColumn(const QString &tableName, const QString &columnName)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function getfieldTypOfTableColumn(tblName As String, colName As "
                                                 "String) As String"));
    QString result;
    scope.step([&] {
        Connection &c = requireGlobal();
        qint32 code = 0;
        if (c.kind() == 0) {
            for (const QVariantList &row :
                 readRows(c, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tableName})) {
                if (row.value(0).toString() == columnName) {
                    code = codeOfSqliteType(row.value(1).toString());
                    break;
                }
            }
        } else {
            // The server folds unquoted names to lower case, as the tables
            // were created: a name matches in its folded form.
            const QList<QVariantList> rows = readRows(
                c,
                QStringLiteral("SELECT column_name, data_type, character_maximum_length, numeric_precision,"
                               " numeric_scale FROM information_schema.columns"
                               " WHERE table_schema = ANY (current_schemas(false)) AND lower(table_name) = lower(?)"
                               " ORDER BY array_position(current_schemas(false), table_schema::text), ordinal_position"),
                {tableName});
            for (const QVariantList &row : rows) {
                const QString name = row.value(0).toString();
                if (name == columnName || name == columnName.toLower()) {
                    code = codeOfPgType(row.value(1).toString(), row.value(2), row.value(3), row.value(4));
                    break;
                }
            }
        }
        result = typeName(code);
    });
    return result;
}

QStringList tableIndexNames(Connection &conn, const QString &tableName)
{
    Target t;
    targetOfConnection(t, conn, tableName);
    QStringList names;
    for (const IndexInfo &index : indexesOf(t, storedTableName(t, tableName)))
        names.append(index.name);
    return names;
}

} // namespace mDBHelper
