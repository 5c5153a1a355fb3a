#include "Recordset.h"

#include "SqliteBulk.h"

#include "Connection.h"
#include "RecordsetFilter.h"
#include "RecordsetStatement.h"
#include "Schema.h"
#include "core/SedimoError.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <new>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <vector>

using RecordsetFilter::ValueClass;

namespace {

const QString kSource = QStringLiteral("Recordset");
const QString kRowIdAlias = QStringLiteral("sedimo_rowid");

// The local date of a key yyyyMMddhhmmss. A local date costs a time-zone
// lookup (a file-system check per value unless TZ is set); the same dates
// come again and again while a list is read or walked.
QDateTime cachedDate(qint64 key)
{
    thread_local QHash<qint64, QDateTime> seen;
    // The rows of a column often share their date (the stamp of one import),
    // a few columns at a time: the latest dates are looked at first.
    struct Recent
    {
        qint64 key = -1;
        QDateTime date;
    };
    thread_local Recent recent[16];
    Recent &slot = recent[quint64(key) % 16];
    if (slot.key == key)
        return slot.date;
    auto it = seen.constFind(key);
    if (it == seen.constEnd()) {
        if (seen.size() > 65536)
            seen.clear();
        it = seen.insert(key, RecordsetFilter::dateFromKey(key));
    }
    slot.key = key;
    slot.date = it.value();
    return slot.date;
}

inline char16_t codeUnit(char c) { return char16_t(uchar(c)); }
inline char16_t codeUnit(QChar c) { return c.unicode(); }

// The key yyyyMMddhhmmss of a timestamp text "yyyy-MM-dd hh:mm:ss" (as the
// server writes it and the file database stores it); false for any other
// form.
template <class Char> bool timestampKey(const Char *text, qsizetype length, qint64 &key)
{
    static const char form[] = "0000-00-00 00:00:00";
    if (length != 19)
        return false;
    qint64 k = 0;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = codeUnit(text[i]);
        if (form[i] != '0') {
            if (c != char16_t(form[i]))
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        } else {
            k = k * 10 + (c - u'0');
        }
    }
    key = k;
    return true;
}

SedimoError errNoCurrent()
{
    return SedimoError(3021,
                       QStringLiteral("Entweder BOF oder EOF ist True, oder der aktuelle Datensatz "
                                      "wurde gelöscht. Der angeforderte Vorgang benötigt einen "
                                      "aktuellen Datensatz."),
                       kSource);
}

SedimoError errClosed()
{
    return SedimoError(3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                       kSource);
}

SedimoError errNoField(const QString &name)
{
    return SedimoError(3265,
                       QStringLiteral("Das Element wurde in der Auflistung, die dem angeforderten "
                                      "Namen oder Ordinalwert entspricht, nicht gefunden. (")
                           + name + QLatin1Char(')'),
                       kSource);
}

SedimoError errNotUpdatable()
{
    SedimoError e(3027, QStringLiteral("Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt."),
                  kSource);
    e.setDbFailure(DbFailure::NotUpdatable);
    return e;
}

SedimoError errConflict()
{
    SedimoError e(qint32(0x80040E38u),
                  QStringLiteral("Die Zeile für die Aktualisierung kann nicht gefunden werden. Einige "
                                 "Werte wurden möglicherweise seit dem letzten Lesen geändert."),
                  kSource);
    e.setDbFailure(DbFailure::Conflict);
    return e;
}

SedimoError errForwardOnly()
{
    return SedimoError(qint32(0x80040E24u), QStringLiteral("Das Rowset unterstützt keinen Rückwärtsabruf."),
                       kSource);
}

SedimoError errArguments()
{
    return SedimoError(3001,
                       QStringLiteral("Die Argumente sind vom falschen Typ, liegen außerhalb des "
                                      "zulässigen Bereichs oder sind miteinander unvereinbar."),
                       kSource);
}

QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Column types as the file database's declared type names say them; the
// SQLite driver reports anything but INTEGER, REAL and BLOB as text.
struct DeclaredType
{
    QMetaType::Type type = QMetaType::UnknownType;
    bool date = false;
    bool flag = false;
    int length = 0; // a text column's declared size ("VARCHAR(255)"), 0 when none is given
};

DeclaredType declaredType(const char *decl)
{
    DeclaredType t;
    if (!decl)
        return t;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME")) {
        t.type = QMetaType::QDateTime;
        t.date = true;
    } else if (d == "BIT" || d.contains("BOOL") || d.contains("YESNO") || d == "LOGICAL") {
        t.type = QMetaType::Bool;
        t.flag = true;
    } else if (d.contains("BIGINT") || d == "INT8") {
        t.type = QMetaType::LongLong;
    } else if (d.contains("INT") || d == "COUNTER" || d == "AUTOINCREMENT") {
        t.type = QMetaType::Int;
    } else if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("DEC")
               || d.contains("NUM") || d.contains("CURRENCY") || d.contains("MONEY") || d == "SINGLE") {
        t.type = QMetaType::Double;
    } else if (d.contains("BLOB") || d.contains("BINARY") || d.contains("IMAGE")) {
        t.type = QMetaType::QByteArray;
    } else {
        t.type = QMetaType::QString;
        // The size the table declares, as the server reports it for the same column.
        const int open = d.indexOf('('), close = d.indexOf(')', open + 1);
        if (open > 0 && close > open + 1) {
            bool ok = false;
            const int n = d.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
            if (ok && n > 0)
                t.length = n;
        }
    }
    return t;
}

struct ColMeta
{
    QString baseSql;        // the column in write statements ("" = not writable)
    bool sqliteDate = false; // stored as text yyyy-MM-dd hh:mm:ss
    bool numericFlag = false; // truth value stored as -1/0
    bool numericText = false; // the driver hands numbers as text (PostgreSQL numeric)
    bool sqliteOrigin = false; // SQLite named the base table and column
};

} // namespace

// ---- the rows, shared by a recordset and its clones -----------------------

// The rows in blocks of cells: row i holds width cells at its place in
// block i / kBlockRows. Reading a large table otherwise spends most of its
// time allocating one list per row. Blocks, unlike one growing array, are
// never copied while the rows come in, and a block of 256 rows stays below
// the size the C library maps afresh from the system on every allocation
// (each new page of such a mapping costs a fault; heap memory is reused).
// The first block grows from a few rows, since most recordsets hold few.
struct Rows
{
    static constexpr std::size_t kBlockShift = 8;
    static constexpr std::size_t kBlockRows = std::size_t(1) << kBlockShift;

    // Raw storage: only the cells of the rows counted are constructed, so a
    // reader builds each value where it stays instead of over an empty one.
    std::vector<QVariant *> blocks;
    std::size_t count = 0;
    std::size_t width = 0;
    std::size_t firstCapacity = 0; // rows the first block holds so far

    Rows() = default;
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;
    ~Rows() { release(); }

    void reset(std::size_t w)
    {
        release();
        width = w;
    }
    std::size_t size() const { return count; }
    QVariant *operator[](std::size_t i)
    {
        return blocks[i >> kBlockShift] + (i & (kBlockRows - 1)) * width;
    }
    const QVariant *operator[](std::size_t i) const
    {
        return blocks[i >> kBlockShift] + (i & (kBlockRows - 1)) * width;
    }
    // A new row of invalid values at the end (rows of the first block move
    // while it grows: pointers to rows do not survive it).
    QVariant *append()
    {
        QVariant *row = place();
        std::uninitialized_value_construct_n(row, width);
        ++count;
        return row;
    }
    // A new row at the end whose cells construct(i, cell) builds in place,
    // one after the other; a failure leaves the rows as they were.
    template <class Construct> void appendBuilt(Construct construct)
    {
        QVariant *row = place();
        std::size_t built = 0;
        try {
            for (; built < width; ++built)
                construct(int(built), row + built);
        } catch (...) {
            std::destroy_n(row, built);
            throw;
        }
        ++count;
    }
    void swap(Rows &o)
    {
        blocks.swap(o.blocks);
        std::swap(count, o.count);
        std::swap(width, o.width);
        std::swap(firstCapacity, o.firstCapacity);
    }

private:
    QVariant *allocate(std::size_t rows) const
    {
        return static_cast<QVariant *>(
            ::operator new(std::max<std::size_t>(rows * width, 1) * sizeof(QVariant)));
    }
    void addBlock(QVariant *block)
    {
        try {
            blocks.push_back(block);
        } catch (...) {
            ::operator delete(block);
            throw;
        }
    }
    // Room for row count, its cells not constructed.
    QVariant *place()
    {
        if (count < kBlockRows) {
            if (count >= firstCapacity) {
                const std::size_t cap = std::min(kBlockRows, std::max<std::size_t>(4, firstCapacity * 4));
                QVariant *grown = allocate(cap);
                if (blocks.empty()) {
                    addBlock(grown);
                } else {
                    QVariant *old = blocks[0];
                    std::uninitialized_move_n(old, count * width, grown);
                    std::destroy_n(old, count * width);
                    ::operator delete(old);
                    blocks[0] = grown;
                }
                firstCapacity = cap;
            }
        } else if ((count >> kBlockShift) >= blocks.size()) {
            addBlock(allocate(kBlockRows));
        }
        return (*this)[count];
    }
    void release()
    {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const std::size_t first = b << kBlockShift;
            const std::size_t rows = count > first ? std::min(kBlockRows, count - first) : 0;
            std::destroy_n(blocks[b], rows * width);
            ::operator delete(blocks[b]);
        }
        blocks.clear();
        count = 0;
        firstCapacity = 0;
    }
};

struct Store
{
    QList<FieldInfo> fields; // visible, then hidden (keys, row id)
    QList<ColMeta> meta;
    int visible = 0;
    QHash<QString, int> byName;   // as spelt
    QHash<QString, int> byLower;  // lower case
    Rows rows;
    std::vector<char> deleted;
    quint64 gen = 0; // changes whenever rows are added, deleted or read anew

    bool disconnected = false;
    bool declaredUpdatable = false; // a rowset file's row type said so
    bool server = false;
    std::unique_ptr<QSqlQuery> serverQuery;
    bool serverStepped = false; // SQLite: past the driver's first row
    sqlite3_stmt *serverStmt = nullptr; // SQLite: the query's statement
    PGresult *serverPg = nullptr;       // PostgreSQL: the query's whole result
    std::vector<char> pgNumeric;        // its columns held as decimal text
    int pgRows = 0, pgRow = -1;         // its row count, the current row
    quint64 serverStamp = 0;            // the connection's session it runs in
    // The current row's columns not yet read from the query.
    bool lazyRow = false;
    std::vector<char> lazyPending;
    // number() answers taken straight from the cursor (directNumberReads()).
    quint64 directNumbers = 0;
    bool serverAtEnd = false;
    bool serverEmpty = false;

    // Rows that another window of the program stored while this recordset
    // held them: by serial, the values as first read, which the window's
    // controls still show (takeNewerRow).
    QHash<int, QList<QVariant>> bases;

    Connection *conn = nullptr;
    bool sqlite = false;
    QString sql;      // as given
    QString execSql;  // as run (with hidden columns)
    QVariantList binds;

    // Write-back.
    bool updatable = false;
    QString tableSql;
    QString table;
    QList<int> keyCols;      // field indices of the key (or the row id)
    bool rowIdKey = false;
    QString returningList;   // every field's base column, in field order
    std::optional<QStringList> sequencedKeys; // key columns a sequence fills (PostgreSQL)
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared;
    QSqlQuery lastRun;
    QHash<QByteArray, QString> insertStatements; // by the columns given
    quint64 preparedGen = 0;

    int fieldIndex(const QString &name) const
    {
        auto it = byName.constFind(name);
        if (it != byName.constEnd())
            return it.value();
        it = byLower.constFind(name.toLower());
        return it != byLower.constEnd() ? it.value() : -1;
    }

    void indexNames()
    {
        byName.clear();
        byLower.clear();
        for (int i = visible - 1; i >= 0; --i) {
            byName.insert(fields.at(i).name, i);
            byLower.insert(fields.at(i).name.toLower(), i);
        }
    }

    // Column i of the query's current row as the driver hands it.
    QVariant driverValue(const QSqlQuery &q, int i) const
    {
        QVariant v = q.value(i);
        if (meta.at(i).numericText && v.typeId() == QMetaType::QString && !v.isNull())
            v = v.toDouble();
        return v;
    }

    void readRow(const QSqlQuery &q, QVariant *out) const
    {
        const int n = int(fields.size());
        for (int i = 0; i < n; ++i)
            out[i] = driverValue(q, i);
    }

    // SQLite: the fields that hold the row id (an INTEGER PRIMARY KEY or
    // the hidden rowid) and those whose column has a default.
    std::optional<std::vector<char>> hasDefault;
    QList<int> rowIdFields;

    bool insertNeedsNoReadBack(const QByteArray &given)
    {
        if (!hasDefault) {
            std::vector<char> dflt(fields.size(), 1); // unknown: read back
            QString rowIdColumn;
            int pkCount = 0;
            QHash<QString, bool> byColumn;
            QSqlQuery q = conn->run(QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"),
                                    {table}, true, true);
            while (q.next()) {
                const QString name = q.value(0).toString().toLower();
                byColumn.insert(name, !q.value(2).isNull());
                if (q.value(3).toInt() > 0) {
                    ++pkCount;
                    if (q.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        rowIdColumn = name;
                }
            }
            q.finish();
            if (pkCount != 1)
                rowIdColumn.clear();
            rowIdFields.clear();
            for (int i = 0; i < fields.size(); ++i) {
                const QString col = fields.at(i).baseColumn.toLower();
                if ((rowIdKey && i == fields.size() - 1) || (!rowIdColumn.isEmpty() && col == rowIdColumn)) {
                    rowIdFields.append(i);
                    dflt[i] = 0;
                    continue;
                }
                const auto it = byColumn.constFind(col);
                if (it != byColumn.constEnd())
                    dflt[i] = it.value() ? 1 : 0;
            }
            hasDefault = std::move(dflt);
        }
        for (int i = 0; i < fields.size(); ++i) {
            const bool givenHere = i < given.size() && given.at(i) == '1';
            if (!givenHere && (*hasDefault)[i] && !rowIdFields.contains(i))
                return false;
        }
        return true;
    }

    // A server cursor over an executed query, read forward. SQLite steps
    // the statement itself, without the driver's row cache; a PostgreSQL
    // query holds its whole result (the connection never reads PostgreSQL
    // rows one by one), which later statements on the connection leave
    // alone. A row's columns are read when first asked for: a long forward
    // read asks for a few of many columns.
    void startServer(QSqlQuery &&q)
    {
        serverAtEnd = serverEmpty = false;
        serverStepped = false;
        lazyRow = false;
        rows.reset(std::size_t(fields.size()));
        rows.append();
        deleted.assign(1, 0);
        serverQuery = std::make_unique<QSqlQuery>(std::move(q));
        serverStmt = sqlite ? statementOf(*serverQuery) : nullptr;
        serverPg = sqlite ? nullptr : pgResultOf(*serverQuery);
        pgNumeric.clear();
        if (serverPg) {
            pgRows = PQntuples(serverPg);
            pgNumeric.resize(fields.size(), 0);
            for (int i = 0, n = std::min(int(fields.size()), PQnfields(serverPg)); i < n; ++i) {
                if (PQfformat(serverPg, i) != 0)
                    continue;
                switch (PQftype(serverPg, i)) {
                case 20:   // int8
                case 21:   // int2
                case 23:   // int4
                case 700:  // float4
                case 701:  // float8
                case 1700: // numeric
                    pgNumeric[std::size_t(i)] = 1;
                    break;
                default:
                    break;
                }
            }
        }
        serverStamp = conn->sessionStamp();
        if (!fetchServer())
            serverAtEnd = serverEmpty = true;
    }

    bool fetchServer()
    {
        lazyRow = false;
        if (!serverQuery)
            return false;
        // A closed connection has finalized the statement and dropped the
        // result: the rows end there.
        if (conn->sessionStamp() != serverStamp) {
            serverQuery.reset();
            return false;
        }
        bool row;
        if (serverStmt) {
            row = serverStepped ? stepSqlite(serverStmt, *serverQuery) : serverQuery->next();
            serverStepped = true;
        } else {
            row = serverQuery->next();
        }
        if (!row) {
            serverQuery->finish();
            return false;
        }
        pgRow = serverPg ? serverQuery->at() : -1;
        lazyRow = true;
        lazyPending.assign(fields.size(), 1);
        return true;
    }

    // The current server row's column i, read from the query if not yet.
    void materialize(int i)
    {
        if (!lazyRow || !lazyPending[std::size_t(i)])
            return;
        if (conn->sessionStamp() != serverStamp)
            throw errNoCurrent();
        QVariant &out = rows[0][i];
        if (serverStmt) {
            out = sqliteValue(serverStmt, i);
        } else {
            out = serverQuery->value(i);
            if (meta.at(i).numericText && out.typeId() == QMetaType::QString && !out.isNull())
                out = out.toDouble();
        }
        lazyPending[std::size_t(i)] = 0;
    }
    void materializeAll()
    {
        if (!lazyRow)
            return;
        for (int i = 0, n = int(fields.size()); i < n; ++i)
            materialize(i);
    }
    // A numeric column of the current server row straight from the
    // statement; false where the stored value is no number (the caller
    // then reads the field as usual).
    bool lazyNumber(int i, double &out) const
    {
        if (!lazyRow || !lazyPending[std::size_t(i)] || conn->sessionStamp() != serverStamp)
            return false;
        if (serverPg)
            return pgNumber(i, out);
        if (!serverStmt)
            return false;
        // One call into the connection; the value's own accessors take no
        // lock.
        sqlite3_value *v = sqlite3_column_value(serverStmt, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_FLOAT:
            out = sqlite3_value_double(v);
            return true;
        case SQLITE_INTEGER:
            out = double(sqlite3_value_int64(v));
            return true;
        default:
            return false;
        }
    }

    // A PostgreSQL number as the driver would hand it, parsed from the
    // result's text without the driver's conversions (a text, then a
    // number); false where the value is Null, no number or anything but
    // plain decimal text.
    bool pgNumber(int i, double &out) const
    {
        if (pgRow < 0 || pgRow >= pgRows || !pgNumeric[std::size_t(i)])
            return false;
        // A number's text is never empty: an empty one is Null, which the
        // usual way reads.
        const int length = PQgetlength(serverPg, pgRow, i);
        if (length <= 0)
            return false;
        const char *text = PQgetvalue(serverPg, pgRow, i);
        const char *end = text + length;
        double v;
        const auto parsed = std::from_chars(text, end, v);
        if (parsed.ec != std::errc() || parsed.ptr != end)
            return false;
        out = v;
        return true;
    }

    // A text column of the current server row straight from the statement,
    // decoded as sqliteValue does; false where the stored value is no text.
    bool lazyText(int i, QString &out) const
    {
        if (!lazyRow || !serverStmt || !lazyPending[std::size_t(i)] ||
            conn->sessionStamp() != serverStamp ||
            sqlite3_column_type(serverStmt, i) != SQLITE_TEXT)
            return false;
        out = sqliteText(serverStmt, i);
        return true;
    }

    void readAll(QSqlQuery &q)
    {
        readRows(q, rows);
        deleted.assign(rows.size(), 0);
        bases.clear();
    }

    // Every row of an executed query, read once from first to last.
    void readRows(QSqlQuery &q, Rows &into)
    {
        const int n = int(fields.size());
        into.reset(std::size_t(n));
        sqlite3_stmt *stmt = sqlite ? statementOf(q) : nullptr;
        if (stmt && q.next()) {
            // The driver stands on the first row without having stepped
            // past it; the rest is read from the statement itself, which
            // saves the driver's row cache and a copy of every value.
            std::vector<RepeatedText> last(static_cast<std::size_t>(n));
            do {
                into.appendBuilt([&](int i, QVariant *cell) {
                    readSqliteCell(stmt, i, last[std::size_t(i)], cell);
                });
            } while (stepSqlite(stmt, q));
        } else if (PGresult *res = pgResultOf(q)) {
            // The driver would turn each value's text into a value of its
            // own, then copied here; the common types are read from the
            // result's text once, the others through the driver.
            const std::vector<PgText> how = pgTexts(res, n);
            std::vector<RepeatedText> last(static_cast<std::size_t>(n));
            while (q.next()) {
                const int row = q.at();
                into.appendBuilt([&](int i, QVariant *cell) {
                    const PgText h = how[std::size_t(i)];
                    if (h == PgText::Text && !PQgetisnull(res, row, i)) {
                        // The result keeps every row's text: the previous
                        // row's is compared where it stands.
                        RepeatedText &l = last[std::size_t(i)];
                        const char *text = PQgetvalue(res, row, i);
                        const int length = PQgetlength(res, row, i);
                        if (!l.same(text, length)) {
                            l.value = QString::fromUtf8(text, length);
                            l.text = text;
                            l.length = length;
                        }
                        new (cell) QVariant(l.value);
                        return;
                    }
                    if (!pgValue(h, res, row, i, cell))
                        new (cell) QVariant(driverValue(q, i));
                });
            }
        } else if (!stmt) {
            while (q.next())
                readRow(q, into.append());
        }
        q.finish();
    }

    // How a column of a PostgreSQL result is read from its text form:
    // as the driver hands that type, or by the driver itself.
    enum class PgText : char { Driver, Text, Int, Double, Bool, Timestamp };
    static std::vector<PgText> pgTexts(PGresult *res, int n);
    static bool pgValue(PgText how, PGresult *res, int row, int col, QVariant *cell);

    // A column's text of the row before: the texts of a column often come
    // again from row to row (the name of the excavation, a dating, the stamp
    // of one import), and the same text then shares the value read before
    // instead of holding a copy of its own.
    struct RepeatedText
    {
        QString value;
        const char *text = nullptr; // where its bytes are kept
        int length = -1;
        std::string kept;           // a copy where the reader moves on

        bool same(const char *bytes, int size) const
        {
            return length == size && text && std::memcmp(text, bytes, std::size_t(size)) == 0;
        }
    };
    // Builds the cell in its raw storage.
    static void readSqliteCell(sqlite3_stmt *stmt, int i, RepeatedText &last, QVariant *cell);

    static sqlite3_stmt *statementOf(const QSqlQuery &q);
    static PGresult *pgResultOf(const QSqlQuery &q);
    static QVariant sqliteValue(sqlite3_stmt *stmt, int i);
    static QString sqliteText(sqlite3_stmt *stmt, int i);
    bool stepSqlite(sqlite3_stmt *stmt, QSqlQuery &q);

    // After a row was added with its key given: the key's sequence must
    // not hand out that value later.
    void syncKeySequences()
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!sequencedKeys) {
            QStringList cols;
            for (int k : keyCols) {
                const QString col = fields.at(k).baseColumn;
                if (!plain.match(col).hasMatch() || !plain.match(table).hasMatch())
                    continue;
                QSqlQuery q = conn->run(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                        {table.toLower(), col.toLower()}, true, true);
                if (q.next() && !q.value(0).isNull())
                    cols.append(col);
            }
            sequencedKeys = cols;
        }
        for (const QString &col : *sequencedKeys)
            conn->syncSequence(table, col);
    }

    // Runs a write statement: prepared once per recordset on SQLite; on a
    // server through the connection, which guards it inside transactions
    // and keeps the statement prepared once the last run's result is let go.
    QSqlQuery &write(const QString &statement, const QVariantList &values)
    {
        if (!sqlite) {
            lastRun = QSqlQuery();
            lastRun = conn->run(statement, values, true, false);
            return lastRun;
        }
        if (preparedGen != conn->openGeneration()) {
            prepared.clear();
            preparedGen = conn->openGeneration();
        }
        std::shared_ptr<QSqlQuery> &slot = prepared[statement];
        if (!slot) {
            auto q = std::make_shared<QSqlQuery>(conn->database());
            q->setForwardOnly(true);
            if (!q->prepare(statement)) {
                const SedimoError e = conn->toError(q->lastError(), statement);
                prepared.remove(statement);
                throw e;
            }
            slot = q;
        }
        QSqlQuery &q = *slot;
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        // Prepared here, beside run(): each run is reported as run() would.
        conn->reportStatement(statement);
        if (!q.exec()) {
            const SedimoError e = conn->toError(q.lastError(), statement);
            q.finish();
            throw e;
        }
        return q;
    }
};

sqlite3_stmt *Store::statementOf(const QSqlQuery &q)
{
    if (!q.result())
        return nullptr;
    const QVariant h = q.result()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(h.constData());
    return nullptr;
}

// The whole result behind a PostgreSQL query; none for a forward-only one,
// whose driver holds only the current row.
PGresult *Store::pgResultOf(const QSqlQuery &q)
{
    if (!q.result() || q.isForwardOnly())
        return nullptr;
    const QVariant h = q.result()->handle();
    // The driver declares it under the structure's own name.
    if (h.isValid() &&
        (qstrcmp(h.typeName(), "pg_result*") == 0 || qstrcmp(h.typeName(), "PGresult*") == 0))
        return *static_cast<PGresult *const *>(h.constData());
    return nullptr;
}

std::vector<Store::PgText> Store::pgTexts(PGresult *res, int n)
{
    std::vector<PgText> how(std::size_t(n), PgText::Driver);
    for (int i = 0, m = std::min(n, PQnfields(res)); i < m; ++i) {
        if (PQfformat(res, i) != 0)
            continue;
        switch (PQftype(res, i)) {
        case 25:   // text
        case 1043: // varchar
        case 1042: // bpchar
        case 19:   // name
            how[std::size_t(i)] = PgText::Text;
            break;
        case 21: // int2
        case 23: // int4
            how[std::size_t(i)] = PgText::Int;
            break;
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            how[std::size_t(i)] = PgText::Double;
            break;
        case 16: // bool
            how[std::size_t(i)] = PgText::Bool;
            break;
        case 1114: // timestamp
            how[std::size_t(i)] = PgText::Timestamp;
            break;
        default: // int8 (the driver hands a positive one unsigned), dates, bytea, ...
            break;
        }
    }
    return how;
}

// The value the driver hands for a column's text: a text decoded from
// UTF-8, an int, a double parsed as the driver parses it, a truth value,
// a timestamp "yyyy-MM-dd hh:mm:ss" as local time. False where the driver
// is to read it (another type, or a text of another form: fractions of a
// second, "NaN", "infinity").
bool Store::pgValue(PgText how, PGresult *res, int row, int col, QVariant *cell)
{
    if (how == PgText::Driver)
        return false;
    if (PQgetisnull(res, row, col)) {
        static const QMetaType types[] = {QMetaType(), QMetaType::fromType<QString>(),
                                          QMetaType::fromType<int>(), QMetaType::fromType<double>(),
                                          QMetaType::fromType<bool>(),
                                          QMetaType::fromType<QDateTime>()};
        new (cell) QVariant(types[int(how)]);
        return true;
    }
    const char *text = PQgetvalue(res, row, col);
    const int length = PQgetlength(res, row, col);
    const char *end = text + length;
    switch (how) {
    case PgText::Text:
        new (cell) QVariant(QString::fromUtf8(text, length));
        return true;
    case PgText::Int: {
        int v = 0;
        const auto parsed = std::from_chars(text, end, v);
        if (parsed.ec != std::errc() || parsed.ptr != end)
            return false;
        new (cell) QVariant(v);
        return true;
    }
    case PgText::Double: {
        double v = 0;
        const auto parsed = std::from_chars(text, end, v);
        if (length == 0 || parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(v))
            return false;
        new (cell) QVariant(v);
        return true;
    }
    case PgText::Bool:
        new (cell) QVariant(length > 0 && text[0] == 't');
        return true;
    case PgText::Timestamp: {
        qint64 key = 0;
        if (!timestampKey(text, length, key))
            return false;
        new (cell) QVariant(cachedDate(key));
        return true;
    }
    case PgText::Driver:
        break;
    }
    return false;
}

QVariant Store::sqliteValue(sqlite3_stmt *stmt, int i)
{
    return SqliteBulk::storedValue(stmt, i);
}

// A cell of the statement's current row as sqliteValue reads it. The
// value's own accessors are read once per cell, without the statement's
// per-call checks; a text the same as the column's text in the row before
// shares that value.
void Store::readSqliteCell(sqlite3_stmt *stmt, int i, RepeatedText &last, QVariant *cell)
{
    sqlite3_value *v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        new (cell) QVariant(qlonglong(sqlite3_value_int64(v)));
        return;
    case SQLITE_FLOAT:
        new (cell) QVariant(sqlite3_value_double(v));
        return;
    case SQLITE_TEXT: {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int length = sqlite3_value_bytes(v);
        if (!utf8 || !last.same(utf8, length)) {
            // The statement's bytes last until its next step: kept as a copy.
            last.kept.assign(utf8 ? utf8 : "", std::size_t(length));
            last.text = last.kept.data();
            last.length = length;
            last.value = sqliteText(stmt, i);
        }
        new (cell) QVariant(last.value);
        return;
    }
    case SQLITE_NULL:
        new (cell) QVariant(QMetaType::fromType<QString>());
        return;
    default:
        new (cell) QVariant(sqliteValue(stmt, i));
        return;
    }
}

QString Store::sqliteText(sqlite3_stmt *stmt, int i)
{
    return SqliteBulk::storedText(stmt, i);
}

// The next row of a statement read directly; false at its end. A failure
// is raised, never taken for the end of the rows.
bool Store::stepSqlite(sqlite3_stmt *stmt, QSqlQuery &q)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3 *db = sqlite3_db_handle(stmt);
    const QSqlError e(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(db)),
                      QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
    q.finish();
    throw conn->toError(e, execSql);
}

// ---- one cursor ------------------------------------------------------------

struct Recordset::Private
{
    std::shared_ptr<Store> s;
    bool open = false;
    std::vector<int> view; // row serials in filter and sort order
    quint64 viewGen = 0;
    qsizetype pos = -1;    // -1 BOF, view.size() EOF
    bool currentDeleted = false;

    QString filterText;
    RecordsetFilter::Predicate filter;
    QString sortText;

    EditMode mode = EditMode::None;
    QList<QVariant> edit;
    std::vector<char> changed;
    qsizetype posBeforeAdd = -1;

    std::function<void(MoveReason)> handler;

    // ---- helpers ----
    // A server cursor standing on a row nobody edits: its columns can be
    // read from the query itself.
    bool onServerRow() const
    {
        return mode == EditMode::None && s->server && !s->serverAtEnd && !s->serverEmpty;
    }

    void fire(MoveReason r)
    {
        if (handler)
            handler(r);
    }

    qsizetype count() const { return qsizetype(view.size()); }

    void syncView()
    {
        if (s->server || viewGen == s->gen)
            return;
        const int cur = (pos >= 0 && pos < count()) ? view[pos] : -1;
        const qsizetype oldPos = pos;
        buildView();
        if (cur >= 0) {
            const auto it = std::find(view.begin(), view.end(), cur);
            if (it != view.end()) {
                pos = it - view.begin();
            } else {
                // The row went away through another cursor: stand where it was.
                pos = std::min(oldPos, count());
                currentDeleted = true;
            }
        } else if (pos >= 0) {
            pos = count();
        }
    }

    void buildView()
    {
        view.clear();
        const int n = int(s->rows.size());
        view.reserve(n);
        for (int i = 0; i < n; ++i)
            if (!s->deleted[i] && filter.matches(s->rows[i]))
                view.push_back(i);
        if (!sortText.isEmpty())
            applySort();
        viewGen = s->gen;
    }

    void applySort();

    bool onRow() const { return !currentDeleted && pos >= 0 && pos < count(); }

    const QVariant *currentRow() const
    {
        if (mode != EditMode::None)
            return edit.constData();
        if (s->server) {
            if (s->serverAtEnd || s->serverEmpty)
                throw errNoCurrent();
            s->materializeAll();
            return s->rows[0];
        }
        if (!onRow())
            throw errNoCurrent();
        return s->rows[view[pos]];
    }

    void leaveRow()
    {
        if (mode != EditMode::None)
            writePending();
    }

    void setPos(qsizetype p)
    {
        currentDeleted = false;
        pos = std::clamp<qsizetype>(p, -1, count());
    }

    void requireScrollable() const
    {
        if (s->server)
            throw errForwardOnly();
    }

    void requireUpdatable() const
    {
        if (s->server || (!s->updatable && !s->disconnected))
            throw errNotUpdatable();
    }

    int column(const QString &name) const
    {
        const int i = s->fieldIndex(name);
        if (i < 0)
            throw errNoField(name);
        return i;
    }

    int columnForFilter(const QString &name) const
    {
        int i = s->fieldIndex(name);
        if (i < 0) {
            // "Table.Field" as the statement may have qualified it.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot > 0)
                i = s->fieldIndex(name.mid(dot + 1));
        }
        return i;
    }

    RecordsetFilter::Predicate compile(const QString &text, bool single) const
    {
        return RecordsetFilter::compile(
            text, [this](const QString &n) { return columnForFilter(n); },
            [this](int i) { return s->fields.at(i).type; }, single);
    }

    FieldValue valueOf(int i) const
    {
        if (mode == EditMode::None && s->server) {
            if (s->serverAtEnd || s->serverEmpty)
                throw errNoCurrent();
            s->materialize(i);
            return convert(i, s->rows[0][i]);
        }
        return convert(i, currentRow()[i]);
    }
    FieldValue convert(int i, const QVariant &v) const;
    // Column i of the current row where it holds a number as stored, which
    // convert() hands on unchanged: read without a field value.
    bool storedNumber(int i, double &out) const
    {
        const QVariant *raw;
        if (mode == EditMode::None && s->server) {
            if (s->serverAtEnd || s->serverEmpty)
                throw errNoCurrent();
            s->materialize(i);
            raw = &s->rows[0][i];
        } else {
            raw = &currentRow()[i];
        }
        switch (raw->typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            if (raw->isNull())
                return false;
            out = raw->toDouble();
            return true;
        default:
            return false;
        }
    }
    QVariant stored(int i, const FieldValue &v) const;
    void writePending();
    void insertRow();
    void updateRow();
    // Whether two values of column i are the same value as a window shows
    // and writes it back.
    bool sameValue(int i, const QVariant &a, const QVariant &b) const;
    QString keyWhere(const QVariant *row, QVariantList &binds) const;
};

FieldValue Recordset::Private::convert(int i, const QVariant &v) const
{
    if (v.isNull()) // an invalid value is null as well
        return FieldValue::null();
    const FieldInfo &f = s->fields.at(i);
    if (f.type == QMetaType::QDateTime && v.typeId() == QMetaType::QString) {
        // The stored form first, then the others a date text may have.
        const QString &text = *static_cast<const QString *>(v.constData());
        qint64 key;
        if (timestampKey(text.constData(), text.size(), key) || RecordsetFilter::dateKey(v, key))
            return FieldValue(cachedDate(key));
        return FieldValue(v.toString());
    }
    if (f.type == QMetaType::Bool && v.typeId() != QMetaType::Bool) {
        double d;
        if (RecordsetFilter::numberOf(v, d))
            return FieldValue(d != 0);
    }
    return FieldValue::fromVariant(v);
}

// The stored form of a value assigned to a field: what the database holds
// (dates as text and truth values as -1/0 in the file database).
QVariant Recordset::Private::stored(int i, const FieldValue &v) const
{
    const FieldInfo &f = s->fields.at(i);
    const ColMeta &m = s->meta.at(i);
    if (v.isEmpty() || v.isNull())
        return QVariant(QMetaType(f.type == QMetaType::UnknownType ? QMetaType::QString : f.type));
    switch (RecordsetFilter::classOf(f.type)) {
    case ValueClass::Date: {
        qint64 key = 0;
        if (v.isText() && m.sqliteDate && RecordsetFilter::dateKey(QVariant(v.toString().trimmed()), key))
            return RecordsetFilter::keyText(key); // already in the stored form
        QDateTime dt;
        if (v.isText()) {
            dt = RecordsetFilter::parseDateText(v.toString());
            // The German forms, and a bare time ("8:30", "08:30:15"): the
            // time of day on the zero day, as the time fields hold it.
            if (!dt.isValid())
                dt = v.toDateTime();
        } else if (v.isDate() || v.isNumber()) {
            dt = v.toDateTime();
        }
        if (!dt.isValid())
            throw SedimoError::typeMismatch(kSource);
        if (m.sqliteDate && RecordsetFilter::dateKey(QVariant(dt), key))
            return RecordsetFilter::keyText(key);
        return dt;
    }
    case ValueClass::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || (v.isText() && v.toString().trimmed().isEmpty()))
            throw SedimoError::typeMismatch(kSource);
        if (f.type == QMetaType::Bool) {
            if (m.numericFlag)
                return QVariant(d != 0 ? -1 : 0);
            return QVariant(d != 0);
        }
        if (f.type == QMetaType::Double || f.type == QMetaType::Float)
            return QVariant(d);
        return QVariant(v.toLongLong());
    }
    case ValueClass::Text:
        break;
    }
    if (f.type == QMetaType::QByteArray && v.isText())
        return v.toString().toUtf8();
    if (v.isFlag())
        return QVariant(v.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    // A text is never Null: a null QString (a splitter's missing part, a
    // default-constructed string) is the empty text, while the drivers
    // would bind it as Null. Null is only what FieldValue::null() says.
    const QString text = v.toString();
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

QString Recordset::Private::keyWhere(const QVariant *row, QVariantList &binds) const
{
    QString w;
    for (int k : s->keyCols) {
        if (!w.isEmpty())
            w += QStringLiteral(" AND ");
        w += s->meta.at(k).baseSql + QStringLiteral(" = ?");
        binds.append(row[k]);
    }
    return w;
}

void Recordset::Private::writePending()
{
    if (mode == EditMode::Add)
        insertRow();
    else if (mode == EditMode::InProgress)
        updateRow();
}

void Recordset::Private::insertRow()
{
    Store &st = *s;
    if (!st.disconnected) {
        QVariantList binds;
        bool explicitKey = false;
        QByteArray mask(st.visible, '0');
        for (int i = 0; i < st.visible; ++i) {
            if (!changed[i] || st.meta.at(i).baseSql.isEmpty())
                continue;
            mask[i] = '1';
            binds.append(edit.at(i));
            if (st.fields.at(i).key)
                explicitKey = true;
        }
        // SQLite: when every column left out has no default and the key is
        // the row id, the database adds nothing a read-back would show but
        // the id, which the driver hands over anyway.
        const bool readBack = !st.sqlite || !st.insertNeedsNoReadBack(mask);
        // SQLite stores a given value as it was bound (the edit already
        // holds it in the column's stored form), so only the columns left
        // out are read back there. A server may change a given value (a
        // timestamp rounded to its precision): there the whole row is read.
        std::vector<int> readBackFields;
        if (readBack && st.sqlite) {
            for (int i = 0; i < st.fields.size(); ++i)
                if (i >= st.visible || mask.at(i) != '1')
                    readBackFields.push_back(i);
        }
        if (readBackFields.empty()) {
            for (int i = 0; readBack && i < st.fields.size(); ++i)
                readBackFields.push_back(i);
        }
        mask.append(readBack ? 'r' : '-');
        QString &statement = st.insertStatements[mask];
        if (statement.isEmpty()) {
            QString cols;
            QString marks;
            for (int i = 0; i < st.visible; ++i) {
                if (mask.at(i) != '1')
                    continue;
                if (!cols.isEmpty()) {
                    cols += QStringLiteral(", ");
                    marks += QStringLiteral(", ");
                }
                cols += st.meta.at(i).baseSql;
                marks += QLatin1Char('?');
            }
            statement = QStringLiteral("INSERT INTO ") + st.tableSql
                        + (cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                          : QStringLiteral(" (") + cols + QStringLiteral(") VALUES (") + marks
                                                + QLatin1Char(')'))
                        + (readBack ? QStringLiteral(" RETURNING ") : QString());
            for (std::size_t k = 0; readBack && k < readBackFields.size(); ++k)
                statement += (k == 0 ? QString() : QStringLiteral(", "))
                             + st.meta.at(readBackFields[k]).baseSql;
        }
        QSqlQuery &q = st.write(statement, binds);
        if (!readBack) {
            const QVariant id = q.lastInsertId();
            for (int k : st.rowIdFields)
                if (k >= st.visible || mask.at(k) != '1')
                    edit[k] = id;
            q.finish();
        } else if (!q.next()) {
            const SedimoError e = st.conn->toError(q.lastError(), statement);
            q.finish();
            throw e;
        } else {
            // The row as the database made it: generated key and defaults.
            for (std::size_t k = 0; k < readBackFields.size(); ++k) {
                const int i = readBackFields[k];
                QVariant v = q.value(int(k));
                if (st.meta.at(i).numericText && v.typeId() == QMetaType::QString && !v.isNull())
                    v = v.toDouble();
                edit[i] = std::move(v);
            }
            q.finish();
        }
        if (explicitKey && !st.sqlite)
            st.syncKeySequences();
    }
    const int serial = int(st.rows.size());
    std::move(edit.begin(), edit.end(), st.rows.append());
    st.deleted.push_back(0);
    // This cursor keeps its view; others rebuild theirs.
    const bool current = viewGen == st.gen;
    ++st.gen;
    mode = EditMode::None;
    edit = QList<QVariant>();
    currentDeleted = false;
    if (current) {
        view.push_back(serial);
        viewGen = st.gen;
        pos = count() - 1;
        return;
    }
    syncView();
    const auto it = std::find(view.begin(), view.end(), serial);
    pos = it == view.end() ? count() : it - view.begin();
}

void Recordset::Private::updateRow()
{
    Store &st = *s;
    const int serial = view[pos];
    QVariant *row = st.rows[serial];
    const auto base = st.bases.constFind(serial);
    if (base != st.bases.constEnd()) {
        // The row is newer than what the window showed: a column the window
        // wrote back as it showed it keeps what the other window stored.
        for (int i = 0; i < st.visible; ++i) {
            if (changed[i] && !st.fields.at(i).key && sameValue(i, edit.at(i), base->at(i))
                && !sameValue(i, row[i], base->at(i))) {
                edit[i] = row[i];
                changed[i] = 0;
            }
        }
    }
    bool any = false;
    for (int i = 0; i < st.visible; ++i)
        any = any || changed[i];
    if (any && !st.disconnected) {
        QString set;
        QVariantList binds;
        for (int i = 0; i < st.visible; ++i) {
            if (!changed[i] || st.meta.at(i).baseSql.isEmpty())
                continue;
            if (!set.isEmpty())
                set += QStringLiteral(", ");
            set += st.meta.at(i).baseSql + QStringLiteral(" = ?");
            binds.append(edit.at(i));
        }
        QString where = keyWhere(row, binds);
        // The original values of the changed columns: a row changed
        // underneath since it was read is found no more and not overwritten.
        for (int i = 0; i < st.visible; ++i) {
            if (!changed[i] || st.meta.at(i).baseSql.isEmpty() || st.fields.at(i).key)
                continue;
            const QVariant &orig = row[i];
            if (orig.isNull() || !orig.isValid()) {
                where += QStringLiteral(" AND ") + st.meta.at(i).baseSql + QStringLiteral(" IS NULL");
            } else {
                where += QStringLiteral(" AND ") + st.meta.at(i).baseSql + QStringLiteral(" = ?");
                binds.append(orig);
            }
        }
        const bool newCtid = st.rowIdKey && !st.sqlite;
        const QString statement = QStringLiteral("UPDATE ") + st.tableSql + QStringLiteral(" SET ") + set
                                  + QStringLiteral(" WHERE ") + where
                                  + (newCtid ? QStringLiteral(" RETURNING ctid") : QString());
        QSqlQuery &q = st.write(statement, binds);
        qint64 affected = 0;
        if (newCtid) {
            while (q.next()) {
                ++affected;
                edit[st.keyCols.first()] = q.value(0);
            }
        } else {
            affected = q.numRowsAffected();
        }
        q.finish();
        if (affected == 0)
            throw errConflict();
    }
    std::copy(edit.cbegin(), edit.cend(), row);
    st.bases.remove(serial);
    mode = EditMode::None;
    edit.clear();
}

bool Recordset::Private::sameValue(int i, const QVariant &a, const QVariant &b) const
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull && bNull)
        return true;
    const ValueClass cls = RecordsetFilter::classOf(s->fields.at(i).type);
    if (aNull || bNull) {
        // A box shows Null as 0 or as nothing, and writes that back.
        const QVariant &other = aNull ? b : a;
        double d = 0;
        if (cls == ValueClass::Number)
            return RecordsetFilter::numberOf(other, d) && d == 0;
        return cls == ValueClass::Text && other.toString().isEmpty();
    }
    switch (cls) {
    case ValueClass::Number: {
        double x = 0, y = 0;
        if (!RecordsetFilter::numberOf(a, x) || !RecordsetFilter::numberOf(b, y))
            return a == b;
        // No window shows a number finer than six decimals.
        return std::abs(x - y) < 5e-7 || std::abs(x - y) <= 1e-12 * std::max(std::abs(x), std::abs(y));
    }
    case ValueClass::Date: {
        qint64 x = 0, y = 0;
        if (RecordsetFilter::dateKey(a, x) && RecordsetFilter::dateKey(b, y))
            return x == y;
        return a.toString() == b.toString();
    }
    case ValueClass::Text:
        break;
    }
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    // A text box gives its line breaks back as LF.
    auto lines = [](QString t) {
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return t;
    };
    return lines(a.toString()) == lines(b.toString());
}

void Recordset::Private::applySort()
{
    // Keys: "Name [ASC|DESC], [Other Name] DESC"
    struct Key
    {
        int col;
        bool desc;
        ValueClass cls;
        std::vector<signed char> rank; // 0 Null, 1 value of the class, 2 other text
        std::vector<double> num;
        std::vector<qint64> date;
        std::vector<int> text; // rank of the text among the column's distinct texts
    };
    std::vector<Key> keys;
    const QStringList parts = sortText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString p : parts) {
        p = p.trimmed();
        bool desc = false;
        if (p.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            p.chop(5);
        } else if (p.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            p.chop(4);
        }
        p = p.trimmed();
        if (p.startsWith(QLatin1Char('[')) && p.endsWith(QLatin1Char(']')))
            p = p.mid(1, p.size() - 2);
        const int col = columnForFilter(p);
        if (col < 0)
            throw errNoField(p);
        keys.push_back({col, desc, RecordsetFilter::classOf(s->fields.at(col).type), {}, {}, {}, {}});
    }
    const std::size_t n = view.size();
    const QCollator &coll = RecordsetFilter::collator();
    QHash<QString, int> distinct;
    QStringList texts;
    for (Key &k : keys) {
        k.rank.resize(n);
        if (k.cls == ValueClass::Number)
            k.num.resize(n);
        else if (k.cls == ValueClass::Date)
            k.date.resize(n);
        for (std::size_t r = 0; r < n; ++r) {
            const QVariant &v = s->rows[view[r]][k.col];
            if (v.isNull() || !v.isValid()) {
                k.rank[r] = 0;
                continue;
            }
            if (k.cls == ValueClass::Number) {
                double d;
                if (RecordsetFilter::numberOf(v, d)) {
                    k.rank[r] = 1;
                    k.num[r] = d;
                    continue;
                }
            } else if (k.cls == ValueClass::Date) {
                qint64 key;
                if (RecordsetFilter::dateKey(v, key)) {
                    k.rank[r] = 1;
                    k.date[r] = key;
                    continue;
                }
            }
            if (k.text.empty())
                k.text.assign(n, -1);
            k.rank[r] = k.cls == ValueClass::Text ? 1 : 2;
            // Each distinct text is weighed once; rows then compare by rank.
            const QString t = v.toString();
            auto it = distinct.constFind(t);
            if (it == distinct.constEnd()) {
                it = distinct.insert(t, int(texts.size()));
                texts.append(t);
            }
            k.text[r] = it.value();
        }
        if (!texts.isEmpty()) {
            std::vector<QCollatorSortKey> sortKeys;
            sortKeys.reserve(texts.size());
            for (const QString &t : std::as_const(texts))
                sortKeys.push_back(coll.sortKey(t));
            std::vector<int> order(texts.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = int(i);
            std::sort(order.begin(), order.end(),
                      [&sortKeys](int a, int b) { return sortKeys[a].compare(sortKeys[b]) < 0; });
            std::vector<int> rankOf(texts.size());
            int rank = 0;
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (i > 0 && sortKeys[order[i - 1]].compare(sortKeys[order[i]]) != 0)
                    ++rank;
                rankOf[order[i]] = rank;
            }
            for (int &t : k.text)
                if (t >= 0)
                    t = rankOf[t];
        }
        distinct.clear();
        texts.clear();
    }
    std::vector<int> idx(n);
    for (std::size_t r = 0; r < n; ++r)
        idx[r] = int(r);
    std::stable_sort(idx.begin(), idx.end(), [&keys](int a, int b) {
        for (const Key &k : keys) {
            int c = int(k.rank[a]) - int(k.rank[b]);
            if (c == 0 && k.rank[a] != 0) {
                if (k.rank[a] == 2 || k.cls == ValueClass::Text)
                    c = k.text[a] - k.text[b];
                else if (k.cls == ValueClass::Number)
                    c = k.num[a] < k.num[b] ? -1 : (k.num[b] < k.num[a] ? 1 : 0);
                else
                    c = k.date[a] < k.date[b] ? -1 : (k.date[b] < k.date[a] ? 1 : 0);
            }
            if (c != 0)
                return k.desc ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int> sorted(n);
    for (std::size_t r = 0; r < n; ++r)
        sorted[r] = view[idx[r]];
    view.swap(sorted);
}

// ---- reading a statement ---------------------------------------------------

namespace {

// Fields of a query's columns; types from the declared column types where
// the driver hands them as text (SQLite).
void describeColumns(Store &st, const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    sqlite3_stmt *stmt = st.sqlite ? Store::statementOf(q) : nullptr;
    st.fields.clear();
    st.meta.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        FieldInfo info;
        ColMeta meta;
        info.name = f.name();
        info.baseTable = f.tableName();
        info.baseColumn = f.name();
        info.type = QMetaType::Type(f.metaType().id());
        info.definedSize = f.length() > 0 ? f.length() : 0;
        info.nullable = f.requiredStatus() != QSqlField::Required;
        info.autoIncrement = f.isAutoValue();
        if (stmt) {
            // Qt's SQLite driver drops every double quote from a column's
            // name, which a caption holding one ('Fund "A"') needs; the
            // statement's own name is the alias as written.
            if (const char *name = sqlite3_column_name(stmt, i))
                info.name = info.baseColumn = QString::fromUtf8(name);
            const DeclaredType t = declaredType(sqlite3_column_decltype(stmt, i));
            if (t.type != QMetaType::UnknownType)
                info.type = t.type;
            if (t.length > 0 && info.definedSize <= 0)
                info.definedSize = t.length;
            meta.sqliteDate = t.date;
            meta.numericFlag = t.flag;
            const char *origin = sqlite3_column_origin_name(stmt, i);
            const char *table = sqlite3_column_table_name(stmt, i);
            if (origin)
                info.baseColumn = QString::fromUtf8(origin);
            if (table)
                info.baseTable = QString::fromUtf8(table);
            meta.sqliteOrigin = origin && table;
        } else if (!st.sqlite && info.type == QMetaType::Double) {
            meta.numericText = true;
        }
        st.fields.append(info);
        st.meta.append(meta);
    }
}

// Maps the select list's items to the result columns and marks the base
// columns; false when they do not fit together.
bool mapBaseColumns(Store &st, const RecordsetStatement &stmt)
{
    int stars = 0;
    for (const auto &it : stmt.items)
        stars += it.star ? 1 : 0;
    const int plain = int(stmt.items.size()) - stars;
    const int starCols = int(st.fields.size()) - plain;
    if ((stars == 0 && starCols != 0) || starCols < 0)
        return false;
    int col = 0;
    for (const auto &it : stmt.items) {
        if (it.star) {
            for (int k = 0; k < starCols; ++k, ++col) {
                FieldInfo &f = st.fields[col];
                f.baseTable = stmt.table;
                if (f.baseColumn.isEmpty() || !st.sqlite)
                    f.baseColumn = f.name;
                st.meta[col].baseSql = quoteName(f.baseColumn);
            }
            continue;
        }
        FieldInfo &f = st.fields[col];
        f.baseTable = stmt.table;
        f.baseColumn = it.column;
        // The statement's spelling reads better than a driver's folded name.
        if (it.alias.isEmpty() && f.name.compare(it.column, Qt::CaseInsensitive) == 0)
            f.name = it.column;
        st.meta[col].baseSql = it.columnSql.startsWith(QLatin1Char('[')) ? quoteName(it.column) : it.columnSql;
        ++col;
    }
    return true;
}

// What the select list says of one result column: the base column it reads
// ("" when computed) and the alias it gives ("" when none).
struct FieldSource
{
    QString column;
    QString alias;
};

// The select list's items per result column; empty when the statement reads
// more than one table or its items and the result do not fit together.
QList<FieldSource> sourcesOf(const Store &st, const RecordsetStatement &stmt)
{
    QList<FieldSource> out;
    if (stmt.table.isEmpty() || stmt.items.isEmpty())
        return out;
    int stars = 0;
    for (const auto &it : stmt.items)
        stars += it.star ? 1 : 0;
    const int starCols = st.visible - (int(stmt.items.size()) - stars);
    if (stars > 1 || starCols < 0 || (stars == 0 && starCols != 0))
        return out;
    out.reserve(st.visible);
    for (const auto &it : stmt.items) {
        if (it.star) {
            // The table's own columns under their own names.
            for (int k = 0; k < starCols; ++k)
                out.append({st.fields.at(out.size()).name, QString()});
            continue;
        }
        out.append({it.computed ? QString() : it.column, it.alias});
    }
    return out;
}

QMetaType::Type typeOf(Schema::ColType t)
{
    switch (t) {
    case Schema::ColType::Long:
    case Schema::ColType::Int16:
    case Schema::ColType::Byte:
    case Schema::ColType::Counter:
        return QMetaType::Int;
    case Schema::ColType::Double:
    case Schema::ColType::Single:
    case Schema::ColType::Currency:
        return QMetaType::Double;
    case Schema::ColType::Date:
        return QMetaType::QDateTime;
    case Schema::ColType::Bit:
        return QMetaType::Bool;
    case Schema::ColType::Binary:
        return QMetaType::QByteArray;
    case Schema::ColType::Text:
    case Schema::ColType::Memo:
    case Schema::ColType::Guid:
        break;
    }
    return QMetaType::QString;
}

// Spelling, type, size and key of every field whose base column the schema
// definition holds, so the same column looks the same on both backends
// whatever the driver reports (PostgreSQL folds names to lower case and has
// no truth type for -1/0, SQLite keeps dates as text). Work tables and
// computed columns keep what the driver and the declared type said. An
// alias keeps the statement's spelling.
void takeDefinition(Store &st, const RecordsetStatement &stmt)
{
    const QList<FieldSource> sources = sourcesOf(st, stmt);
    const Schema::Table *table = nullptr;
    QString tableName;
    for (int i = 0; i < st.visible; ++i) {
        FieldInfo &f = st.fields[i];
        ColMeta &m = st.meta[i];
        const FieldSource *src = i < sources.size() ? &sources.at(i) : nullptr;
        // The SQLite driver drops every '"' from a column name it reports.
        if (src && !src->alias.isEmpty() &&
            (f.name.compare(src->alias, Qt::CaseInsensitive) == 0 ||
             f.name.compare(QString(src->alias).remove(QLatin1Char('"')), Qt::CaseInsensitive) ==
                 0))
            f.name = src->alias;
        QString baseTable;
        QString baseColumn;
        bool aliased = src && !src->alias.isEmpty();
        if (m.sqliteOrigin) {
            baseTable = f.baseTable;
            baseColumn = f.baseColumn;
            if (!src)
                aliased = f.name.compare(baseColumn, Qt::CaseInsensitive) != 0;
        } else if (src && !src->column.isEmpty()) {
            baseTable = stmt.table;
            baseColumn = src->column;
        } else if (!src && !st.sqlite && !f.baseTable.isEmpty()) {
            // A query over several tables on the server: the driver names
            // each column's table, and the column comes under its own
            // (folded) name unless the statement gave it an alias, which
            // then names no column of that table.
            baseTable = f.baseTable;
            baseColumn = f.name;
        }
        if (baseColumn.isEmpty())
            continue;
        if (!table || tableName.compare(baseTable, Qt::CaseInsensitive) != 0) {
            table = Schema::table(baseTable);
            tableName = baseTable;
        }
        const Schema::Column *c = table ? table->column(baseColumn) : nullptr;
        if (!c)
            continue;
        if (!aliased)
            f.name = c->name;
        f.baseTable = table->name;
        f.baseColumn = c->name;
        f.type = typeOf(c->type);
        f.definedSize = c->type == Schema::ColType::Text ? (c->length > 0 ? c->length : 255)
                        : c->type == Schema::ColType::Guid ? 38
                                                           : 0;
        f.nullable = c->nullable;
        f.autoIncrement = c->type == Schema::ColType::Counter;
        f.key = false;
        for (const QString &k : table->primaryKey)
            f.key = f.key || k.compare(c->name, Qt::CaseInsensitive) == 0;
        m.sqliteDate = st.sqlite && c->type == Schema::ColType::Date;
        m.numericFlag = c->type == Schema::ColType::Bit;
    }
}

} // namespace

Recordset Recordset::fromQuery(Connection &c, QSqlQuery &&q, const QString &sql, const QVariantList &binds,
                               CursorLocation loc)
{
    auto st = std::make_shared<Store>();
    st->conn = &c;
    st->sqlite = c.kind() == 0;
    st->sql = sql;
    st->execSql = sql;
    st->binds = binds;
    st->server = loc == CursorLocation::Server;

    QSqlQuery query = std::move(q);
    describeColumns(*st, query);
    st->visible = int(st->fields.size());

    if (!st->server) {
        // All rows first: a server connection runs nothing else meanwhile.
        st->readAll(query);
        const RecordsetStatement stmt = RecordsetStatement::analyse(sql);
        bool updatable = stmt.updatable && mapBaseColumns(*st, stmt);
        takeDefinition(*st, stmt);
        if (updatable) {
            const QStringList key = c.primaryKey(stmt.table);
            QStringList hidden;
            QStringList hiddenNames;
            QList<int> keyCols;
            int nextHidden = int(st->fields.size());
            for (const QString &k : key) {
                int found = -1;
                for (int i = 0; i < st->fields.size() && found < 0; ++i)
                    if (st->fields.at(i).baseColumn.compare(k, Qt::CaseInsensitive) == 0)
                        found = i;
                if (found < 0) {
                    hidden.append(quoteName(k));
                    hiddenNames.append(k);
                    found = nextHidden++;
                }
                keyCols.append(found);
            }
            if (key.isEmpty()) {
                if (!st->sqlite) {
                    // Only a table has a row address; a view without key
                    // cannot be written back.
                    QSqlQuery kq = c.run(
                        QStringLiteral("SELECT relkind::text FROM pg_class WHERE oid = to_regclass(?)"),
                        {stmt.tableSql}, true, true);
                    const QString kind = kq.next() ? kq.value(0).toString() : QString();
                    updatable = kind == QLatin1String("r") || kind == QLatin1String("p");
                }
                hidden.append((st->sqlite ? QStringLiteral("rowid AS ") : QStringLiteral("ctid AS "))
                              + kRowIdAlias);
                hiddenNames.append(st->sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid"));
                keyCols.append(nextHidden++);
                st->rowIdKey = true;
            }
            if (updatable && !hidden.isEmpty()) {
                const QString augmented = stmt.withHiddenColumns(sql, hidden.join(QStringLiteral(", ")));
                try {
                    QSqlQuery again = c.run(augmented, binds, true, true);
                    st->execSql = augmented;
                    query = std::move(again);
                    const QList<FieldInfo> keep = st->fields;
                    const QList<ColMeta> keepMeta = st->meta;
                    describeColumns(*st, query);
                    for (int i = 0; i < keep.size(); ++i) {
                        st->fields[i] = keep.at(i);
                        st->meta[i] = keepMeta.at(i);
                    }
                    int h = 0;
                    for (int i = int(keep.size()); i < st->fields.size(); ++i, ++h) {
                        FieldInfo &f = st->fields[i];
                        f.baseTable = stmt.table;
                        f.baseColumn = hiddenNames.at(h);
                        st->meta[i].baseSql = st->rowIdKey && i == st->fields.size() - 1
                                                  ? f.baseColumn
                                                  : hidden.at(h);
                    }
                    st->readAll(query);
                } catch (const SedimoError &) {
                    // A view in the file database has no rowid: read-only.
                    updatable = false;
                }
            }
            if (updatable) {
                for (int i : keyCols)
                    st->fields[i].key = true;
                st->keyCols = keyCols;
                st->tableSql = stmt.tableSql;
                st->table = stmt.table;
                QStringList ret;
                for (const ColMeta &m : st->meta)
                    ret.append(m.baseSql);
                st->returningList = ret.join(QStringLiteral(", "));
            }
        }
        st->updatable = updatable;
        if (!updatable) {
            st->rowIdKey = false;
            for (ColMeta &m : st->meta)
                m.baseSql.clear();
        }
    } else {
        takeDefinition(*st, RecordsetStatement::analyse(sql));
    }
    st->indexNames();

    auto d = std::make_shared<Private>();
    d->s = st;
    d->open = true;
    if (st->server) {
        st->startServer(std::move(query));
        d->pos = 0;
        return Recordset(d);
    }
    d->buildView();
    d->pos = d->view.empty() ? -1 : 0;
    return Recordset(d);
}

// ---- the handle --------------------------------------------------------------

namespace {
// A recordset that was never opened (no query behind it) is closed too.
[[noreturn]] Q_DECL_COLD_FUNCTION void throwClosed()
{
    throw errClosed();
}

// Every call of a long forward read passes here: the check stays inline.
template <typename P>
inline void requireOpenHandle(const std::shared_ptr<P> &d)
{
    if (Q_UNLIKELY(!d || !d->open || !d->s))
        throwClosed();
}
} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(const Recordset &) = default;
Recordset &Recordset::operator=(const Recordset &) = default;
Recordset::Recordset(std::shared_ptr<Private> d) : d(std::move(d)) {}

Recordset Recordset::disconnected()
{
    auto d = std::make_shared<Private>();
    d->s = std::make_shared<Store>();
    d->s->disconnected = true;
    return Recordset(d);
}

void Recordset::appendField(const QString &name, QMetaType::Type type, int definedSize)
{
    // The hidden columns come after every field.
    if (!d || !d->s->disconnected || d->open || d->s->rows.size() > 0 ||
        d->s->visible != int(d->s->fields.size()))
        throw errArguments();
    FieldInfo f;
    f.name = name;
    f.type = type;
    f.definedSize = definedSize;
    d->s->fields.append(f);
    d->s->meta.append(ColMeta());
    d->s->visible = int(d->s->fields.size());
}

void Recordset::appendField(const FieldInfo &field)
{
    appendField(field.name, field.type, field.definedSize);
    d->s->fields.last() = field;
}

void Recordset::appendRow(QList<QVariant> values)
{
    if (!d || !d->s->disconnected || d->open || values.size() != d->s->fields.size())
        throw errArguments();
    Store &st = *d->s;
    if (st.rows.size() == 0)
        st.rows.reset(std::size_t(st.fields.size()));
    std::move(values.begin(), values.end(), st.rows.append());
    st.deleted.push_back(0);
}

void Recordset::appendHiddenField(const FieldInfo &field)
{
    if (!d || !d->s->disconnected || d->open || d->s->rows.size() > 0)
        throw errArguments();
    d->s->fields.append(field);
    d->s->meta.append(ColMeta());
}

int Recordset::hiddenFieldCount() const
{
    return d && d->s->disconnected ? int(d->s->fields.size()) - d->s->visible : 0;
}

const FieldInfo &Recordset::hiddenFieldInfo(int index) const
{
    if (index < 0 || index >= hiddenFieldCount())
        throw errNoField(QString::number(index));
    return d->s->fields.at(d->s->visible + index);
}

FieldValue Recordset::hiddenField(int index) const
{
    requireOpenHandle(d);
    if (index < 0 || index >= hiddenFieldCount())
        throw errNoField(QString::number(index));
    return d->valueOf(d->s->visible + index);
}

bool Recordset::declaredUpdatable() const
{
    return d && d->s->declaredUpdatable;
}

void Recordset::setDeclaredUpdatable(bool updatable)
{
    if (!d || !d->s->disconnected)
        throw errArguments();
    d->s->declaredUpdatable = updatable;
}

void Recordset::open()
{
    if (!d || !d->s->disconnected)
        throw errArguments();
    d->s->indexNames();
    if (d->s->rows.size() == 0)
        d->s->rows.reset(std::size_t(d->s->fields.size()));
    d->open = true;
    d->buildView();
    d->pos = d->view.empty() ? -1 : 0;
}

bool Recordset::isOpen() const
{
    return d && d->open;
}

void Recordset::close()
{
    if (!d || !d->open)
        throw errClosed();
    d->mode = EditMode::None;
    d->edit.clear();
    d->open = false;
    d->view.clear();
    if (d->s->server && d->s.use_count() == 1)
        d->s->serverQuery.reset();
}

bool Recordset::isEOF() const
{
    requireOpenHandle(d);
    if (d->s->server)
        return d->s->serverAtEnd;
    if (d->mode == EditMode::Add)
        return false;
    d->syncView();
    return !d->currentDeleted && (d->view.empty() || d->pos >= d->count());
}

bool Recordset::isBOF() const
{
    requireOpenHandle(d);
    if (d->s->server)
        return d->s->serverEmpty;
    if (d->mode == EditMode::Add)
        return false;
    d->syncView();
    return !d->currentDeleted && (d->view.empty() || d->pos < 0);
}

void Recordset::moveFirst()
{
    requireOpenHandle(d);
    if (d->s->server) {
        // Already on the first row (nothing read past it) is allowed.
        if (d->s->serverEmpty || d->pos == 0)
            return;
        throw errForwardOnly();
    }
    d->leaveRow();
    d->syncView();
    d->setPos(d->view.empty() ? -1 : 0);
    d->fire(MoveReason::MoveFirst);
}

void Recordset::moveLast()
{
    requireOpenHandle(d);
    d->requireScrollable();
    d->leaveRow();
    d->syncView();
    d->setPos(d->view.empty() ? -1 : d->count() - 1);
    d->fire(MoveReason::MoveLast);
}

void Recordset::moveNext()
{
    requireOpenHandle(d);
    Store &st = *d->s;
    if (st.server) {
        if (st.serverAtEnd)
            throw errNoCurrent();
        if (st.fetchServer())
            ++d->pos;
        else
            st.serverAtEnd = true;
        d->fire(MoveReason::MoveNext);
        return;
    }
    d->leaveRow();
    d->syncView();
    if (d->currentDeleted) {
        // The row after the deleted one already stands at its place.
        d->setPos(d->pos);
    } else {
        if (d->view.empty() || d->pos >= d->count())
            throw errNoCurrent();
        d->setPos(d->pos + 1);
    }
    d->fire(MoveReason::MoveNext);
}

void Recordset::movePrevious()
{
    requireOpenHandle(d);
    d->requireScrollable();
    d->leaveRow();
    d->syncView();
    if (!d->currentDeleted && (d->view.empty() || d->pos < 0))
        throw errNoCurrent();
    d->setPos(d->pos - 1);
    d->fire(MoveReason::MovePrevious);
}

void Recordset::move(long n)
{
    requireOpenHandle(d);
    if (d->s->server) {
        if (n < 0)
            throw errForwardOnly();
        for (long i = 0; i < n && !d->s->serverAtEnd; ++i)
            moveNext();
        return;
    }
    d->leaveRow();
    d->syncView();
    if (n == 0) {
        if (!d->onRow())
            throw errNoCurrent();
    } else if ((n > 0 && !d->currentDeleted && d->pos >= d->count())
               || (n < 0 && !d->currentDeleted && d->pos < 0) || d->view.empty()) {
        throw errNoCurrent();
    }
    qsizetype target = d->pos + n;
    if (d->currentDeleted && n > 0)
        target -= 1;
    d->setPos(target);
    d->fire(MoveReason::Move);
}

long Recordset::recordCount() const
{
    requireOpenHandle(d);
    if (d->s->server)
        return -1;
    d->syncView();
    return long(d->count()) + (d->mode == EditMode::Add ? 1 : 0);
}

long Recordset::absolutePosition() const
{
    requireOpenHandle(d);
    if (d->s->server)
        return PosUnknown;
    if (d->mode == EditMode::Add)
        return long(d->count()) + 1;
    d->syncView();
    if (d->view.empty())
        return PosEOF;
    if (d->pos < 0)
        return PosBOF;
    if (d->pos >= d->count())
        return PosEOF;
    return long(d->pos) + 1;
}

void Recordset::setAbsolutePosition(long pos)
{
    requireOpenHandle(d);
    d->requireScrollable();
    d->leaveRow();
    d->syncView();
    if (pos < 1 || pos > d->count())
        throw errArguments();
    d->setPos(pos - 1);
    d->fire(MoveReason::Move);
}

QVariant Recordset::bookmark() const
{
    requireOpenHandle(d);
    d->requireScrollable();
    d->syncView();
    if (!d->onRow())
        throw errNoCurrent();
    return QVariant(d->view[d->pos]);
}

void Recordset::setBookmark(const QVariant &bookmark)
{
    requireOpenHandle(d);
    d->requireScrollable();
    bool ok = false;
    const int serial = bookmark.toInt(&ok);
    if (!ok)
        throw errArguments();
    d->leaveRow();
    d->syncView();
    const auto it = std::find(d->view.begin(), d->view.end(), serial);
    if (it == d->view.end())
        throw errArguments();
    d->setPos(it - d->view.begin());
    d->fire(MoveReason::Move);
}

void Recordset::setFilter(const QString &filter)
{
    requireOpenHandle(d);
    d->requireScrollable();
    RecordsetFilter::Predicate p = d->compile(filter, false);
    d->leaveRow();
    d->filter = p;
    d->filterText = filter.trimmed().isEmpty() ? QString() : filter;
    d->buildView();
    d->setPos(d->view.empty() ? -1 : 0);
    d->fire(MoveReason::Move);
}

QString Recordset::filter() const
{
    return d ? d->filterText : QString();
}

bool Recordset::find(const QString &criterion, long skipRows, SearchDirection direction)
{
    requireOpenHandle(d);
    const RecordsetFilter::Predicate p = d->compile(criterion, true);
    Store &st = *d->s;
    if (st.server) {
        if (direction == SearchDirection::Backward)
            throw errForwardOnly();
        for (long i = 0; i < skipRows && !st.serverAtEnd; ++i)
            moveNext();
        while (!st.serverAtEnd && (st.materializeAll(), !p.matches(st.rows[0])))
            moveNext();
        return !st.serverAtEnd;
    }
    d->leaveRow();
    d->syncView();
    const qsizetype n = d->count();
    const bool fwd = direction == SearchDirection::Forward;
    qsizetype i = d->pos;
    if (d->currentDeleted && !fwd)
        --i;
    i += fwd ? skipRows : -skipRows;
    if (fwd) {
        i = std::max<qsizetype>(i, 0);
        for (; i < n; ++i)
            if (p.matches(st.rows[d->view[i]]))
                break;
        d->setPos(std::min(i, n));
    } else {
        i = std::min(i, n - 1);
        for (; i >= 0; --i)
            if (p.matches(st.rows[d->view[i]]))
                break;
        d->setPos(std::max<qsizetype>(i, -1));
    }
    d->fire(MoveReason::Move);
    return d->onRow();
}

void Recordset::setSort(const QString &sort)
{
    requireOpenHandle(d);
    d->requireScrollable();
    d->leaveRow();
    const QString old = d->sortText;
    d->sortText = sort.trimmed();
    try {
        d->buildView();
    } catch (...) {
        d->sortText = old;
        d->buildView();
        throw;
    }
    d->setPos(d->view.empty() ? -1 : 0);
    d->fire(MoveReason::Move);
}

QString Recordset::sort() const
{
    return d ? d->sortText : QString();
}

Recordset Recordset::clone() const
{
    requireOpenHandle(d);
    d->requireScrollable();
    auto c = std::make_shared<Private>();
    c->s = d->s;
    c->open = true;
    c->buildView();
    c->pos = c->view.empty() ? -1 : 0;
    return Recordset(c);
}

void Recordset::requery()
{
    requireOpenHandle(d);
    Store &st = *d->s;
    if (st.disconnected)
        throw errArguments();
    d->leaveRow();
    QSqlQuery q = st.conn->run(st.execSql, st.binds, true, true);
    if (st.server) {
        st.startServer(std::move(q));
        d->pos = 0;
        d->fire(MoveReason::Requery);
        return;
    }
    st.readAll(q);
    ++st.gen;
    d->buildView();
    d->setPos(d->view.empty() ? -1 : 0);
    d->fire(MoveReason::Requery);
}

void Recordset::resync(AffectRecords affect)
{
    requireOpenHandle(d);
    d->requireScrollable();
    Store &st = *d->s;
    if (st.disconnected)
        return;
    d->leaveRow();
    d->syncView();
    if (affect == AffectRecords::Current) {
        if (!d->onRow())
            throw errNoCurrent();
        if (st.keyCols.isEmpty())
            throw errNotUpdatable();
        const int serial = d->view[d->pos];
        QVariantList binds;
        const QString where = d->keyWhere(st.rows[serial], binds);
        QSqlQuery q = st.conn->run(QStringLiteral("SELECT ") + st.returningList + QStringLiteral(" FROM ")
                                       + st.tableSql + QStringLiteral(" WHERE ") + where,
                                   binds, true, true);
        if (q.next()) {
            st.readRow(q, st.rows[serial]);
            st.bases.remove(serial);
            q.finish();
        } else {
            // Gone in the database: gone here too.
            st.deleted[serial] = 1;
            ++st.gen;
            d->syncView();
            throw errConflict();
        }
        d->fire(MoveReason::Resync);
        return;
    }

    QSqlQuery q = st.conn->run(st.execSql, st.binds, true, true);
    Rows fresh;
    st.readRows(q, fresh);
    st.bases.clear();
    const std::size_t width = st.rows.width;
    auto take = [&](std::size_t to, std::size_t from) {
        std::move(fresh[from], fresh[from] + width, st.rows[to]);
    };
    if (st.keyCols.isEmpty()) {
        if (qsizetype(fresh.size()) == qsizetype(std::count(st.deleted.begin(), st.deleted.end(), 0))) {
            std::size_t k = 0;
            for (std::size_t i = 0; i < st.rows.size(); ++i)
                if (!st.deleted[i])
                    take(i, k++);
        } else {
            st.rows.swap(fresh);
            st.deleted.assign(st.rows.size(), 0);
            ++st.gen;
        }
    } else {
        auto keyOf = [&st](const QVariant *row) {
            QString k;
            for (int c : st.keyCols)
                k += row[c].toString() + QChar(0x1f);
            return k;
        };
        QHash<QString, std::size_t> byKey;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            byKey.insert(keyOf(fresh[i]), i);
        for (std::size_t i = 0; i < st.rows.size(); ++i) {
            if (st.deleted[i])
                continue;
            const auto it = byKey.constFind(keyOf(st.rows[i]));
            if (it == byKey.constEnd()) {
                st.deleted[i] = 1;
                ++st.gen;
            } else {
                take(i, it.value());
            }
        }
    }
    d->syncView();
    d->fire(MoveReason::Resync);
}

bool Recordset::takeNewerRow()
{
    requireOpenHandle(d);
    d->requireScrollable();
    Store &st = *d->s;
    if (st.disconnected || st.keyCols.isEmpty() || d->mode == EditMode::Add)
        return false;
    d->syncView();
    if (!d->onRow())
        return false;
    const int serial = d->view[d->pos];
    QVariant *row = st.rows[serial];
    QVariantList binds;
    const QString where = d->keyWhere(row, binds);
    QSqlQuery q = st.conn->run(QStringLiteral("SELECT ") + st.returningList + QStringLiteral(" FROM ")
                                   + st.tableSql + QStringLiteral(" WHERE ") + where,
                               binds, true, true);
    // A row gone in the database stays as read: the save's own check
    // reports it.
    if (!q.next())
        return false;
    const int width = int(st.fields.size());
    if (!st.bases.contains(serial))
        st.bases.insert(serial, QList<QVariant>(row, row + width));
    st.readRow(q, row);
    q.finish();
    // The columns a pending edit did not set follow the newer row.
    if (d->mode == EditMode::InProgress)
        for (int i = 0; i < width; ++i)
            if (!d->changed[i])
                d->edit[i] = row[i];
    return true;
}

void Recordset::addNew()
{
    requireOpenHandle(d);
    d->requireUpdatable();
    d->leaveRow();
    d->syncView();
    Store &st = *d->s;
    d->posBeforeAdd = d->pos;
    d->edit = QList<QVariant>(st.fields.size());
    for (int i = 0; i < st.fields.size(); ++i)
        d->edit[i] = QVariant(QMetaType(st.fields.at(i).type == QMetaType::UnknownType ? QMetaType::QString
                                                                                       : st.fields.at(i).type));
    d->changed.assign(st.fields.size(), 0);
    d->mode = EditMode::Add;
    d->fire(MoveReason::AddNew);
}

void Recordset::update()
{
    requireOpenHandle(d);
    if (d->mode == EditMode::None)
        return;
    d->requireUpdatable();
    d->writePending();
}

void Recordset::cancelUpdate()
{
    requireOpenHandle(d);
    if (d->mode == EditMode::None)
        return;
    const bool adding = d->mode == EditMode::Add;
    d->mode = EditMode::None;
    d->edit.clear();
    if (adding) {
        d->syncView();
        d->setPos(d->posBeforeAdd);
        d->fire(MoveReason::UndoAddNew);
    }
}

void Recordset::deleteCurrent()
{
    requireOpenHandle(d);
    d->requireUpdatable();
    if (d->mode == EditMode::Add) {
        cancelUpdate();
        return;
    }
    d->syncView();
    if (!d->onRow())
        throw errNoCurrent();
    d->mode = EditMode::None;
    d->edit.clear();
    Store &st = *d->s;
    const int serial = d->view[d->pos];
    if (!st.disconnected) {
        QVariantList binds;
        const QString statement =
            QStringLiteral("DELETE FROM ") + st.tableSql + QStringLiteral(" WHERE ") + d->keyWhere(st.rows[serial], binds);
        QSqlQuery &q = st.write(statement, binds);
        const qint64 affected = q.numRowsAffected();
        q.finish();
        if (affected == 0)
            throw errConflict();
    }
    st.deleted[serial] = 1;
    const bool current = d->viewGen == st.gen;
    ++st.gen;
    if (current) {
        d->view.erase(d->view.begin() + d->pos);
        d->viewGen = st.gen;
    }
    d->currentDeleted = true;
}

struct Recordset::PendingWrite
{
    EditMode mode = EditMode::None;
    QList<QVariant> edit;
    std::vector<char> changed;
    qsizetype posBeforeAdd = -1;
    // The row an add appends, or the row an edit changes with its values
    // as read.
    std::size_t serial = 0;
    QList<QVariant> original;
    // The row's base, where another window stored it (takeNewerRow).
    std::optional<QList<QVariant>> base;
};

std::shared_ptr<const Recordset::PendingWrite> Recordset::pendingWrite() const
{
    requireOpenHandle(d);
    if (d->mode == EditMode::None)
        return nullptr;
    auto p = std::make_shared<PendingWrite>();
    p->mode = d->mode;
    p->edit = d->edit;
    p->edit.detach(); // the store takes the edit's values over
    p->changed = d->changed;
    p->posBeforeAdd = d->posBeforeAdd;
    const Store &st = *d->s;
    if (d->mode == EditMode::Add) {
        p->serial = st.rows.size();
    } else {
        d->syncView();
        if (!d->onRow())
            throw errNoCurrent();
        p->serial = std::size_t(d->view[d->pos]);
        const QVariant *row = st.rows[p->serial];
        p->original = QList<QVariant>(row, row + st.fields.size());
        const auto base = st.bases.constFind(int(p->serial));
        if (base != st.bases.constEnd())
            p->base = *base;
    }
    return p;
}

void Recordset::restorePending(const std::shared_ptr<const PendingWrite> &p)
{
    requireOpenHandle(d);
    if (!p)
        return;
    Store &st = *d->s;
    if (p->mode == EditMode::Add) {
        if (p->serial < st.rows.size() && !st.deleted[p->serial]) {
            // The row the rolled-back insert appended: gone for every cursor.
            st.deleted[p->serial] = 1;
            ++st.gen;
        }
        d->syncView();
        d->setPos(p->posBeforeAdd);
    } else if (p->serial < st.rows.size()) {
        std::copy(p->original.cbegin(), p->original.cend(), st.rows[p->serial]);
        if (p->base)
            st.bases.insert(int(p->serial), *p->base);
        d->syncView();
        const auto it = std::find(d->view.begin(), d->view.end(), int(p->serial));
        if (it != d->view.end())
            d->setPos(it - d->view.begin());
    }
    d->mode = p->mode;
    d->edit = p->edit;
    d->changed = p->changed;
    d->posBeforeAdd = p->posBeforeAdd;
}

EditMode Recordset::editMode() const
{
    requireOpenHandle(d);
    return d->mode;
}

bool Recordset::isUpdatable() const
{
    return d && d->open && !d->s->server && (d->s->updatable || d->s->disconnected);
}

int Recordset::fieldCount() const
{
    return d ? d->s->visible : 0;
}

const FieldInfo &Recordset::fieldInfo(int index) const
{
    if (!d || index < 0 || index >= d->s->visible)
        throw errNoField(QString::number(index));
    return d->s->fields.at(index);
}

int Recordset::fieldIndex(const QString &name) const
{
    return d ? d->s->fieldIndex(name) : -1;
}

bool Recordset::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

FieldValue Recordset::field(const QString &name) const
{
    requireOpenHandle(d);
    return d->valueOf(d->column(name));
}

FieldValue Recordset::field(int index) const
{
    requireOpenHandle(d);
    if (index < 0 || index >= d->s->visible)
        throw errNoField(QString::number(index));
    return d->valueOf(index);
}

bool Recordset::number(int index, double &value) const
{
    requireOpenHandle(d);
    Store &st = *d->s;
    if (index < 0 || index >= st.visible)
        throw errNoField(QString::number(index));
    value = 0;
    const QMetaType::Type type = st.fields.at(index).type;
    // Flags and dates read otherwise as numbers (-1, day numbers).
    const bool numeric =
        type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
    if (numeric) {
        if (d->onServerRow() && st.lazyNumber(index, value)) {
            ++st.directNumbers;
            return true;
        }
        if (d->storedNumber(index, value))
            return true;
    }
    const FieldValue v = d->valueOf(index);
    if (v.isNull() || v.isEmpty())
        return false;
    value = v.toDouble();
    return true;
}

bool Recordset::storedNumber(int index, double &value) const
{
    requireOpenHandle(d);
    Store &st = *d->s;
    if (index < 0 || index >= st.visible)
        throw errNoField(QString::number(index));
    const QMetaType::Type type = st.fields.at(index).type;
    if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int)
        return false;
    if (d->onServerRow() && st.lazyNumber(index, value)) {
        ++st.directNumbers;
        return true;
    }
    return d->storedNumber(index, value);
}

quint64 Recordset::directNumberReads() const
{
    requireOpenHandle(d);
    return d->s->directNumbers;
}

void Recordset::text(int index, QString &value) const
{
    requireOpenHandle(d);
    Store &st = *d->s;
    if (index < 0 || index >= st.visible)
        throw errNoField(QString::number(index));
    if (st.fields.at(index).type == QMetaType::QString && d->onServerRow() &&
        st.lazyText(index, value))
        return;
    value = d->valueOf(index).toString();
}

QByteArray Recordset::bytes(int index) const
{
    requireOpenHandle(d);
    if (index < 0 || index >= d->s->visible)
        throw errNoField(QString::number(index));
    if (d->mode == EditMode::None && d->s->server) {
        if (d->s->serverAtEnd || d->s->serverEmpty)
            throw errNoCurrent();
        d->s->materialize(index);
        return d->s->rows[0][index].toByteArray();
    }
    return d->currentRow()[index].toByteArray();
}

void Recordset::setValue(const QString &name, const FieldValue &value)
{
    requireOpenHandle(d);
    setValue(d->column(name), value);
}

void Recordset::setValue(int index, const FieldValue &value)
{
    requireOpenHandle(d);
    if (index < 0 || index >= d->s->visible)
        throw errNoField(QString::number(index));
    d->requireUpdatable();
    const QVariant v = d->stored(index, value);
    if (d->mode == EditMode::None) {
        d->syncView();
        if (!d->onRow())
            throw errNoCurrent();
        const QVariant *row = d->s->rows[d->view[d->pos]];
        d->edit = QList<QVariant>(row, row + d->s->rows.width);
        d->changed.assign(d->s->fields.size(), 0);
        d->mode = EditMode::InProgress;
    }
    d->edit[index] = v;
    d->changed[index] = 1;
}

FieldValue Recordset::originalValue(const QString &name) const
{
    requireOpenHandle(d);
    const int i = d->column(name);
    if (d->mode == EditMode::Add)
        return FieldValue::null();
    if (d->mode == EditMode::None)
        return d->valueOf(i);
    // The stored row, not the edit.
    return d->convert(i, d->s->rows[d->view[d->pos]][i]);
}

void Recordset::setMoveCompleteHandler(std::function<void(MoveReason)> handler)
{
    if (d)
        d->handler = std::move(handler);
}

QString Recordset::source() const
{
    return d ? d->s->sql : QString();
}

Connection *Recordset::connection() const
{
    return d ? d->s->conn : nullptr;
}

int adoType(const FieldInfo &field, bool server)
{
    switch (field.type) {
    case QMetaType::Double:
        return 5;
    case QMetaType::Int:
        return 3;
    case QMetaType::LongLong:
        return 20;
    case QMetaType::QDateTime:
        return server ? 135 : 7;
    case QMetaType::Bool:
        return 11;
    case QMetaType::QByteArray:
        return 205;
    default:
        return field.definedSize >= 1 && field.definedSize <= 255 ? 202 : 203;
    }
}
