/*
 * Talks to SQLite's C interface through the handle inside a Connection, so that one prepared
 * insert serves a whole batch of rows. Both bulk functions bind, step and reset for each row, hand
 * a failed row to the caller's callback and collect the new row ids. Those ids are what
 * DeferredIndexes::finish() needs, so a caller builds that object first, inserts, then passes the
 * list on. Until finish() the inserted rows have no index entries, and the savepoint keeps rows,
 * entries and triggers together.
 */
#include "SqliteBulk.h"

#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace SqliteBulk {

namespace {

// Lets unique_ptr finalize a statement on every way out, including a throw from the second
// prepare() in copyRows or from a callback.
struct StatementDeleter
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};

// Returns SQLite's result code instead of throwing, so a value that cannot be bound takes the same
// path as a row that fails in its step. Positions count from 1.
int bindValue(sqlite3_stmt *stmt, int at, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, at);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, at, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, at, v.toDouble());
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The local array, like the
    // string below, is gone before the statement is stepped.
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, at, b.constData(), sqlite3_uint64(b.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(stmt, at, t.utf16(), int(t.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// Doubles embedded quotes so that the name stays one identifier: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(prepared);
        throw SedimoError(-1, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("SqliteBulk"));
    }
    return prepared;
}

// After a row's step: its row id when it went in, on the first try (done)
// or on the second that refused ran (the last row id moved: a failed
// insert leaves it as it was).
void noteRowid(sqlite3 *db, QList<qint64> *rowids, bool done, sqlite3_int64 before)
{
    if (!rowids)
        return;
    // A skipped "OR IGNORE" row also ends in SQLITE_DONE but changes 0 rows, so it adds no id. On
    // the second try, with 41 before the callback and 42 after it, 42 is appended; if it is still
    // 41, nothing is.
    if (done ? sqlite3_changes(db) > 0 : sqlite3_last_insert_rowid(db) != before)
        rowids->append(sqlite3_last_insert_rowid(db));
}

} // namespace

sqlite3 *handleOf(Connection &c)
{
    if (c.kind() != 0)
        return nullptr;
    const QVariant raw = c.database().driver()->handle();
    // The type name is compared before the cast below, which reads the variant's storage as a
    // sqlite3 pointer.
    if (!raw.isValid() || qstrcmp(raw.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(raw.constData());
}

QVariant storedValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        // A null variant that still carries the text type, so isNull() holds and bindValue would
        // write it back as Null.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant(storedText(stmt, i));
    }
}

// Decoding the stored UTF-8 here is cheaper than SQLite's own conversion to
// UTF-16, which allocates a second copy. Only where the stored bytes are no
// valid UTF-8 (a lone surrogate written through UTF-16) do the two differ;
// there SQLite's answer counts.
QString storedText(sqlite3_stmt *stmt, int i)
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    QString text = QString::fromUtf8(utf8, sqlite3_column_bytes(stmt, i));
    // A genuine U+FFFD in the text also comes this way and just reads the same again. The UTF-16
    // call may invalidate the UTF-8 pointer, but text already owns its copy. Byte counts are
    // halved: 6 bytes make 3 characters.
    if (text.contains(QChar::ReplacementCharacter)) {
        const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(stmt, i));
        text = QString(utf16, sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar)));
    }
    return text;
}

bool copyRows(Connection &from, const QString &select, Connection &to, const QString &sql,
              const std::function<bool(const QVariantList &)> &refused, QList<qint64> *rowids)
{
    sqlite3 *source = handleOf(from);
    sqlite3 *target = handleOf(to);
    if (!source || !target)
        return false;
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> read(prepare(source, select));
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> write(prepare(target, sql));
    const int n = sqlite3_column_count(read.get());
    from.reportStatement(select);
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        int w = SQLITE_OK;
        // Columns count from 0 and parameters from 1. The first failed bind ends the loop and
        // skips the step, so a half-bound row is never run.
        for (int i = 0; i < n && w == SQLITE_OK; ++i)
            w = sqlite3_bind_value(write.get(), i + 1, sqlite3_column_value(read.get(), i));
        if (w == SQLITE_OK) {
            to.reportStatement(sql);
            w = sqlite3_step(write.get());
        }
        // The reset ends the failed or finished insert before the callback may use the connection.
        // It keeps the old bindings, hence the separate clear. The outcome was saved in w
        // beforehand.
        sqlite3_reset(write.get());
        sqlite3_clear_bindings(write.get());
        if (w == SQLITE_DONE) {
            noteRowid(target, rowids, true, 0);
            continue;
        }
        // The read statement has not moved on, so its current row can still be turned into values
        // for the callback.
        QVariantList values;
        for (int i = 0; i < n; ++i)
            values << storedValue(read.get(), i);
        const sqlite3_int64 before = sqlite3_last_insert_rowid(target);
        const bool goOn = refused(values);
        noteRowid(target, rowids, false, before);
        if (!goOn)
            break;
    }
    // After a stop by the callback rc is still SQLITE_ROW, which is no error. Any other code than
    // SQLITE_DONE means that reading the source broke off; rows already written are left to the
    // caller's transaction.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw SedimoError(-1, QString::fromUtf8(sqlite3_errmsg(source)),
                          QStringLiteral("SqliteBulk"));
    return true;
}

bool insertRows(Connection &c, const QString &sql, const QList<QVariantList> &rows,
                const std::function<bool(qsizetype)> &refused, QList<qint64> *rowids)
{
    sqlite3 *db = handleOf(c);
    if (!db)
        return false;
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> stmt(prepare(db, sql));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &values = rows.at(i);
        int rc = SQLITE_OK;
        // Bindings are cleared after each row, so a list shorter than the parameters leaves the
        // rest Null instead of repeating the previous row's values.
        for (int col = 0; col < values.size() && rc == SQLITE_OK; ++col)
            rc = bindValue(stmt.get(), col + 1, values.at(col));
        if (rc == SQLITE_OK) {
            c.reportStatement(sql);
            rc = sqlite3_step(stmt.get());
        }
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
        if (rc == SQLITE_DONE) {
            // "OR IGNORE" may have skipped the row.
            noteRowid(db, rowids, true, 0);
            continue;
        }
        // Taken right before the callback, since only a change made during it shows that the row
        // went in after all.
        const sqlite3_int64 before = sqlite3_last_insert_rowid(db);
        const bool goOn = refused(i);
        noteRowid(db, rowids, false, before);
        if (!goOn)
            break;
    }
    return true;
}

DeferredIndexes::DeferredIndexes(Connection &c, const QString &table) : m_conn(c)
{
    const Schema::Table *t = Schema::table(table);
    if (c.kind() != 0 || !t || (t->textSearchColumns.isEmpty() && t->extentColumns.size() != 4))
        return;
    struct Index
    {
        QString trigger;
        QString fill;
    };
    QList<Index> indexes;
    if (!t->textSearchColumns.isEmpty())
        indexes.append({Schema::sqliteTextIndexName(*t) + QStringLiteral("_ai"),
                        Schema::sqliteTextIndexFill(*t)});
    if (t->extentColumns.size() == 4)
        indexes.append({Schema::extentIndexName(*t) + QStringLiteral("_ai"),
                        Schema::sqliteExtentIndexFill(*t)});
    for (const Index &index : indexes) {
        // Only the main file's: a table of an attached file has none.
        const Recordset rs = c.queryRaw(
            QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger' AND "
                           "lower(name) = lower(?) AND lower(tbl_name) = lower(?)"),
            {index.trigger, t->name});
        if (rs.isEOF())
            continue;
        m_triggers.append({rs.field(0).toString(), rs.field(1).toString(), index.fill});
    }
    // Without a savepoint finish() returns at once, and the triggers still in place index each row
    // as it is inserted.
    if (m_triggers.isEmpty())
        return;
    m_key = Schema::sqliteIndexKey(*t);
    // Must be open before the first DROP, so that a rollback brings the triggers back too.
    m_savepoint = std::make_unique<Transaction>(c);
    for (const Trigger &trigger : m_triggers)
        c.executeRaw(QStringLiteral("DROP TRIGGER main.") + quoted(trigger.name));
}

// Defined here because destroying the unique_ptr needs the full Transaction type, which the header
// only declares.
DeferredIndexes::~DeferredIndexes() = default;

void DeferredIndexes::finish(const QList<qint64> &rowids)
{
    if (!m_savepoint)
        return;
    // With no rows inserted the fill is skipped, but the triggers must still be restored below.
    if (!rowids.isEmpty()) {
        // The row ids as one bound JSON array: one statement per index
        // whatever their number.
        QString list;
        list.reserve(rowids.size() * 8 + 2);
        // Ids 3, 7 and 12 become [3,7,12], which json_each turns back into three rows.
        list += QLatin1Char('[');
        for (qsizetype i = 0; i < rowids.size(); ++i) {
            if (i > 0)
                list += QLatin1Char(',');
            list += QString::number(rowids.at(i));
        }
        list += QLatin1Char(']');
        for (const Trigger &trigger : m_triggers)
            m_conn.executeRaw(trigger.fill + QStringLiteral(" WHERE ") + quoted(m_key) +
                                  QStringLiteral(" IN (SELECT value FROM json_each(?))"),
                              {list});
    }
    // The stored text is the whole CREATE TRIGGER statement, read before the drop, so running it
    // restores the trigger.
    for (const Trigger &trigger : m_triggers)
        m_conn.executeRaw(trigger.sql);
    m_savepoint->commit();
    m_savepoint.reset();
}

} // namespace SqliteBulk
