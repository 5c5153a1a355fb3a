#include "StagingDb.h"

#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace StagingDb {

QString folder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/");
}

QString path(const QString &fileName)
{
    return folder() + fileName;
}

std::unique_ptr<Connection> open(const QString &fileName)
{
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = path(fileName);
    auto conn = std::make_unique<Connection>(params);
    conn->open();
    // The file lives for one import run and is made anew for the next: it
    // needs no protection against a crash halfway.
    conn->executeRaw(QStringLiteral("PRAGMA synchronous = OFF"));
    conn->queryRaw(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    return conn;
}

namespace {

struct StagingStatementDeleter
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};

int bindStaged(sqlite3_stmt *stmt, int at, const QVariant &v)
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

} // namespace

bool insertRows(Connection &staging, const QString &sql, const QList<QVariantList> &rows,
                const std::function<bool(qsizetype)> &refused)
{
    if (staging.kind() != 0)
        return false;
    const QVariant raw = staging.database().driver()->handle();
    if (!raw.isValid() || qstrcmp(raw.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *db = *static_cast<sqlite3 *const *>(raw.constData());
    if (!db)
        return false;
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(prepared);
        throw SedimoError(-1, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("StagingDb"));
    }
    const std::unique_ptr<sqlite3_stmt, StagingStatementDeleter> stmt(prepared);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &values = rows.at(i);
        int rc = SQLITE_OK;
        for (int c = 0; c < values.size() && rc == SQLITE_OK; ++c)
            rc = bindStaged(stmt.get(), c + 1, values.at(c));
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt.get());
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
        if (rc != SQLITE_DONE && !refused(i))
            break;
    }
    return true;
}

QString declaredType(Schema::ColType type)
{
    using T = Schema::ColType;
    switch (type) {
    case T::Long:
    case T::Int16:
    case T::Byte:
    case T::Bit:
    case T::Counter:
        return QStringLiteral("INTEGER");
    case T::Double:
    case T::Single:
    case T::Currency:
        return QStringLiteral("REAL");
    case T::Binary:
        return QStringLiteral("BLOB");
    case T::Date:
    case T::Guid:
    case T::Text:
    case T::Memo:
        break;
    }
    return QStringLiteral("TEXT");
}

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString createTable(const QString &name, const QList<Column> &columns,
                    const QStringList &primaryKey)
{
    QStringList parts;
    for (const Column &c : columns) {
        QString part = quoted(c.name) + QLatin1Char(' ') + declaredType(c.type);
        if (c.notNull) {
            part += QStringLiteral(" NOT NULL");
            // SQLite's composite key admits Null and an empty text would
            // stand for a missing key: both are refused.
            if (declaredType(c.type) == QLatin1String("TEXT"))
                part += QStringLiteral(" CHECK (") + quoted(c.name) + QStringLiteral(" <> '')");
        }
        if (c.unique)
            part += QStringLiteral(" UNIQUE");
        parts << part;
    }
    if (!primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString &k : primaryKey)
            keys << quoted(k);
        parts << QStringLiteral("PRIMARY KEY (") + keys.join(QStringLiteral(", ")) +
                     QLatin1Char(')');
    }
    return QStringLiteral("CREATE TABLE ") + quoted(name) + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace StagingDb
