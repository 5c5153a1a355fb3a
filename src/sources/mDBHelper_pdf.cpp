#include "mDBHelper_pdf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_folders.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"

#include <QFileInfo>

namespace mDBHelper {

bool addPDFToQuellen(const QString &fileName, qint32 bfnID, const QString &description,
                     qint32 quellenKatID)
{
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Public Function addPDFToQuellen(FileName As String, "
                                        "BfnID As Long, Beschreibung As String, QuellenKatID As "
                                        "Long) As Boolean"));
    bool ok = false;
    scope.step([&] {
        const QFileInfo info(fileName);
        QString folder = info.path();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const Module1::DriveAndRest parts = Module1::splitDriveAndRest(folder);
        const QString name = info.fileName();
        const QString bezName = name.left(name.size() - 4);
        const QStringList keys = Navigation::getSortKeys(name);
        const qint32 user = Navigation::aktUserID();
        if (Navigation::UpdateSQL(
                QStringLiteral("INSERT INTO tbQuelle (Laufwerk, Pfad, Name, altName, BezName, "
                               "QuellenKatID, Beschreibung, AsgNr, Sort1, Sort2, Sort3, "
                               "LastChange, Owner, LastEditor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, now(), ?, ?)"),
                QVariantList{parts.drive, parts.rest, name, name, bezName, quellenKatID,
                             description, Navigation::aktAsgID(), keys.value(0).toLongLong(),
                             keys.value(1).isEmpty() ? QStringLiteral(" ") : keys.value(1),
                             keys.value(2).toLongLong(), user, user}) !=
            Navigation::UpdateResult::Done)
            return;
        // The new row's own key: a second look-up by name and time could
        // find another source registered in the same second.
        const std::shared_ptr<Connection> c = Module1::dbConnection();
        bool isNumber = false;
        const qint32 quelleID = c ? c->lastInsertId().toInt(&isNumber) : 0;
        if (!isNumber || quelleID <= 0)
            return;
        if (Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, "
                                                 "QuellenBezugKategorie) VALUES (?, ?, 391)"),
                                  QVariantList{quelleID, bfnID}) != Navigation::UpdateResult::Done)
            return;
        ok = true;
    });
    if (ok)
        DialogService::msgBox(description + QString::fromUtf8(" wurde als Quelle hinzugefügt."));
    return ok;
}

} // namespace mDBHelper
