#include "DbSnapshot.h"

#include "core/SedimoError.h"
#include "core/db/SqliteFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DbSnapshot {

namespace {
const QString kSource = QStringLiteral("DbSnapshot");
}

void write(const QString &dbFile, const QString &copyFile)
{
    if (!QFileInfo(dbFile).isFile())
        throw SedimoError::fileNotFound(dbFile, kSource);
    if (QFileInfo::exists(copyFile) && !QFile::remove(copyFile))
        throw SedimoError::fileAccess(copyFile, kSource);

    static int counter = 0;
    const QString name = QStringLiteral("sedimo-snapshot-") + QString::number(++counter);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbFile);
        // Read-only: a missing file is never created; a writer that holds the
        // file for a moment is waited for.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            // Pages as they are, without rebuilding the indexes: a large
            // file is copied in the time its bytes take.
            try {
                backupSqliteDatabase(db, copyFile);
            } catch (const SedimoError &e) {
                failure = e.description();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        QFile::remove(copyFile);
        throw SedimoError(75, dbFile + QStringLiteral(": ") + failure, kSource);
    }
}

} // namespace DbSnapshot
