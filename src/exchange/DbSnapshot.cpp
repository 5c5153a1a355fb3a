#include "DbSnapshot.h"

#include "core/SedimoError.h"
#include "core/db/SqliteFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace DbSnapshot {

namespace {

const QString kSource = QStringLiteral("DbSnapshot");

// Runs work on a connection of its own to dbFile, opened with options;
// throws with the engine's text when it does not open or work fails.
void onOwnConnection(const QString &dbFile, const QString &options,
                     const std::function<QString(QSqlDatabase &)> &work)
{
    static int counter = 0;
    const QString name = QStringLiteral("sedimo-snapshot-") + QString::number(++counter);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbFile);
        db.setConnectOptions(options);
        failure = db.open() ? work(db) : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw SedimoError(75, dbFile + QStringLiteral(": ") + failure, kSource);
}

} // namespace

void write(const QString &dbFile, const QString &copyFile)
{
    if (!QFileInfo(dbFile).isFile())
        throw SedimoError::fileNotFound(dbFile, kSource);
    if (QFileInfo::exists(copyFile) && !QFile::remove(copyFile))
        throw SedimoError::fileAccess(copyFile, kSource);
    try {
        // Read-only: a missing file is never created; a writer that holds the
        // file for a moment is waited for.
        onOwnConnection(dbFile, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"),
                        [&](QSqlDatabase &db) {
                            // Pages as they are, without rebuilding the indexes:
                            // a large file is copied in the time its bytes take.
                            try {
                                backupSqliteDatabase(db, copyFile);
                            } catch (const SedimoError &e) {
                                return e.description();
                            }
                            return QString();
                        });
    } catch (const SedimoError &) {
        QFile::remove(copyFile);
        throw;
    }
}

void compact(const QString &dbFile)
{
    if (!QFileInfo(dbFile).isFile())
        throw SedimoError::fileNotFound(dbFile, kSource);
    onOwnConnection(dbFile, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"), [](QSqlDatabase &db) {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("VACUUM")) ? QString() : q.lastError().text();
    });
}

} // namespace DbSnapshot
