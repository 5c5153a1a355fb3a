/*
 * Carries the rows of a server table to the file database by way of a file on disk. The program
 * has one connection in force at a time, so the rows are saved as rowset XML first, then the
 * connection is switched and delAdmin gets them from the file. Both clean-up steps stand behind
 * the try block, so they run after an early return and after an exception alike.
 */
#include "mDBHelper_delstrat.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core/modShellKill.h"

#include <QFileInfo>
#include <exception>

namespace {

QString delStratCarrierPath()
{
    return mHelper::dataFolderBs() + QStringLiteral("Tmp/Export/DelStrat.xml");
}

void removeDelStratCarrier(const QString &path)
{
    if (QFileInfo(path).isFile())
        modShellKill::shellDeleteFiles(path, false, false, false, false, false);
}

// The kind's connection, rebuilt; false when it did not open.
bool switchConnectionTo(int kind)
{
    // The kind stays changed even when the connection does not open, so the caller has to compare
    // and restore it.
    Module1::setDbKind(kind);
    return Module1::getConnection(false, false);
}

} // namespace

namespace mDBHelper {

bool DelStratFromServer()
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Public Function DelStratFromServer() As Boolean"));
    const int startKind = Module1::dbKind();
    const int serverKind = deleteProtocolKind();
    const QString carrier = delStratCarrierPath();
    bool ok = true;
    try {
        // A return in here leaves only the lambda: ok stays true and the clean-up below still
        // runs.
        [&] {
            if (startKind != serverKind && !switchConnectionTo(serverKind))
                return;
            const std::shared_ptr<Connection> server = Module1::dbConnection();
            if (!server)
                return;
            Recordset protocol = server->query(
                QStringLiteral("SELECT * FROM tbStratDelProt ORDER BY LastChange"));
            if (protocol.isEOF() && protocol.isBOF())
                return;
            removeDelStratCarrier(carrier);
            protocol.moveFirst();
            RowsetXml::save(protocol, carrier);
            // Lets go of the server's rows before their connection is replaced; from here on the
            // carrier holds the data.
            protocol = Recordset();
            if (!switchConnectionTo(0))
                return;
            Recordset replay = RowsetXml::open(carrier);
            delAdmin(replay);
        }();
    } catch (const std::exception &) {
        // Quiet by design: the synchronisation goes on without the replay.
        ok = false;
    }
    removeDelStratCarrier(carrier);
    // Started on kind 0, the replay normally ends on kind 0 and nothing is rebuilt here.
    if (Module1::dbKind() != startKind) {
        try {
            switchConnectionTo(startKind);
        } catch (const std::exception &) {
            ok = false;
        }
    }
    return ok;
}

} // namespace mDBHelper
