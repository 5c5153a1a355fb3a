#include "core/db/Navigation_quellname.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_binary.h"

#include <QString>

namespace Navigation {

namespace {

QString nzText(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QString())).toString();
}

} // namespace

QString getQuellFullName(qint32 IdNr, bool onlyName, bool localOnly)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function getQuellFullName(ByVal IdNr As long) As String"));
    scope.param(QStringLiteral("IdNr"), FieldValue(IdNr));

    bool found = false;
    QString laufwerk, pfad, name;
    scope.step([&] {
        Recordset rs = openRowsOrFail(
            QStringLiteral("SELECT Laufwerk, Pfad, Name, AsgNr FROM tbQuelle WHERE QuelleID = ")
            + QString::number(IdNr));
        found = !rs.isEOF();
        if (found) {
            laufwerk = nzText(rs.field(0));
            pfad = nzText(rs.field(1));
            name = nzText(rs.field(2));
        }
        rs.close();
    });
    if (scope.left())
        return QString();
    if (!found)
        return QStringLiteral(" ");

    const QString stored = laufwerk + pfad + name;
    if (laufwerk.startsWith(QLatin1String("http")))
        return stored;
    if (onlyName)
        return name;

    const QString archive = Module1::quellenarchivPath;
    const QString byId = archive + QString::number(IdNr) + QStringLiteral("PREV_1024.jpg");
    QString result;
    scope.step([&] {
        if (Module1::isFileOk(stored))
            result = stored;
        else if (Module1::isFileOk(archive + name))
            result = archive + name;
        // A name of fewer than four characters has no base name, so no
        // preview by name.
        else if (name.size() >= 4
                 && Module1::isFileOk(archive + name.left(name.size() - 4)
                                      + QStringLiteral("PREV_1024.jpg")))
            result = archive + name.left(name.size() - 4) + QStringLiteral("PREV_1024.jpg");
        else if (FileExists(byId))
            result = byId;
    });
    if (scope.left())
        return QString();
    if (!result.isEmpty())
        return result;

    // Only the Oracle server keeps preview copies that a missing file may be
    // brought back from; a fetched copy stays in the archive for later calls.
    if (mDBHelper::keepsServerCopies() && !localOnly) {
        scope.step([&] {
            if (!FileExists(byId))
                mDBHelper::saveBLOB(byId, IdNr, mDBHelper::BlobPreview);
            if (FileExists(byId))
                result = byId;
        });
        if (scope.left())
            return QString();
        if (!result.isEmpty())
            return result;
    }
    return stored + QStringLiteral(" (n.v.)");
}

} // namespace Navigation
