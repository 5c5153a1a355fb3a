/*
 * Stores files as rows of tbQuellData, keyed by source id and kind, and writes them back to disk.
 * addBLOB and saveBLOB both look up the row through copyRow on the shared connection; the first
 * then reads the file and inserts its bytes, the second writes the stored bytes to a new file. The
 * work is cut into steps of an ErrPtnr scope, and a later step runs only when the earlier one set
 * its result. Neither asks keepsServerCopies, so the caller does.
 */
#include "mDBHelper_binary.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace mDBHelper {

namespace {

const QString kObject = QStringLiteral("mDBHelper");

// The reference does not keep the connection alive, so it is fetched anew in each step that needs
// it.
Connection &globalConnection()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(kObject);
    return *c;
}

// The row of one source and kind, read with its bytes as they are: the
// recordset layer would read a binary column as text.
QSqlQuery copyRow(Connection &c, qint32 quellID, qint16 kind)
{
    const QString sql = QStringLiteral("SELECT QuellBlob FROM tbQuellData WHERE QuellID = ") +
                        QString::number(quellID) + QStringLiteral(" AND Kind = ") +
                        QString::number(kind);
    return c.run(c.translate(sql), {}, true, true);
}

bool g_serverCopiesForTests = false;

} // namespace

bool keepsServerCopies()
{
    return g_serverCopiesForTests || Module1::dbKind() == 1;
}

void setKeepsServerCopiesForTests(bool on)
{
    g_serverCopiesForTests = on;
}

void addBLOB(const QString &path, qint32 quellID, qint16 kind)
{
    ErrPtnr::Scope scope(kObject,
                         QStringLiteral("Public Sub addBLOB(strPath, lngQuellID, intKind)"));
    // Starts as true so that a failed lookup counts as found and nothing is inserted on an unclear
    // answer.
    bool exists = true;
    scope.step([&] {
        Connection &c = globalConnection();
        QSqlQuery q = copyRow(c, quellID, kind);
        exists = q.next();
    });
    if (scope.left() || exists)
        return;
    QByteArray bytes;
    bool read = false;
    scope.step([&] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw SedimoError::fileAccess(path, kObject);
        bytes = f.readAll();
        read = true;
    });
    if (scope.left() || !read)
        return;
    scope.step([&] {
        globalConnection().execute(
            QStringLiteral("INSERT INTO tbQuellData (QuellID, QuellBlob, Kind) VALUES (?, ?, ?)"),
            {QVariant(quellID), QVariant(bytes), QVariant(static_cast<int>(kind))});
    });
}

void saveBLOB(const QString &path, qint32 quellID, qint16 kind)
{
    ErrPtnr::Scope scope(kObject,
                         QStringLiteral("Public Sub saveBLOB(strPath, lngQuellID, intKind)"));
    bool found = false;
    QByteArray bytes;
    scope.step([&] {
        Connection &c = globalConnection();
        QSqlQuery q = copyRow(c, quellID, kind);
        found = q.next();
        if (found)
            bytes = q.value(0).toByteArray();
    });
    if (scope.left() || !found)
        return;
    scope.step([&] {
        // Created only when missing: a file that exists already is never
        // overwritten.
        QFile f(path);
        // NewOnly makes the open itself fail if the file appears after the exists test.
        if (QFileInfo::exists(path) || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw SedimoError::fileAccess(path, kObject);
        // A short write, say 100 of 300 bytes, removes the partial file; left behind, it would
        // block a later try at the same path.
        if (f.write(bytes) != bytes.size()) {
            f.close();
            f.remove();
            throw SedimoError::fileAccess(path, kObject);
        }
    });
}

} // namespace mDBHelper
