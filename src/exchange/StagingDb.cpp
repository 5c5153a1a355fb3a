#include "StagingDb.h"

#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>


namespace StagingDb {

QString folder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/");
}

QString path(const QString &fileName)
{
    return folder() + fileName;
}

namespace {

// The staging files made anew for the run in this process.
QSet<QString> &madeFiles()
{
    static QSet<QString> files;
    return files;
}

QString identity(const QString &fileName)
{
    return QFileInfo(path(fileName)).absoluteFilePath();
}

} // namespace

bool remove(const QString &fileName)
{
    madeFiles().remove(identity(fileName));
    // The program's own work files, by their full path: also where the data
    // folder was given relative to the working folder.
    bool gone = true;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = identity(fileName) + QLatin1String(suffix);
        const QFileInfo info(file);
        if (info.exists() || info.isSymLink())
            gone = QFile::remove(file) && gone;
    }
    return gone;
}

void made(const QString &fileName)
{
    madeFiles().insert(identity(fileName));
}

std::unique_ptr<Connection> open(const QString &fileName)
{
    if (!madeFiles().contains(identity(fileName)))
        throw SedimoError::fileAccess(path(fileName), QStringLiteral("StagingDb"));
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
