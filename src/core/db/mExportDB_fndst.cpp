// The export of find spots with their centre points into a file database of
// their own.
#include "mExportDB_fndst.h"

#include "Connection.h"
#include "Module1_jetfiles.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/FndStKoordArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mExportDB {

// Builds the read of the find spots and copies its rows into a table of a separate file. The first
// call of a run makes the file anew and sets the shared flag; later calls find the flag set and
// keep the file. The lookups are LEFT JOINs, so a find spot without a Gemeinde keeps its row,
// while the WHERE on FndStKoordArt drops those without a centre point.
QString fndStExportSql(const QString &condition)
{
    QString sql = QStringLiteral(
        "SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, tbSignaturen.Denkmaltyp, "
        "tbSignaturen.ASCIIzeichenNr, tbFundstellen.Beschreibung, TbLandKreis.Landkreis, "
        "tbRegBez.RegBez, tbGemeinde.Gemeinde, tbGemarkung.Gemarkung, tbFundstellen.Flur, "
        "tbFundstellen.Flurstueck, tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM "
        "((((((tbFundstellen LEFT JOIN tbGemeinde ON tbFundstellen.GemeindeNr = "
        "tbGemeinde.GemeindeID) LEFT JOIN TbLandKreis ON tbFundstellen.LdkkNr = "
        "TbLandKreis.LandkreisID) LEFT JOIN tbRegBez ON tbFundstellen.Reg_BezkNr = "
        "tbRegBez.RegBezID) LEFT JOIN tbSignaturen ON tbFundstellen.SignatID = "
        "tbSignaturen.SigID) LEFT JOIN tbFndStKoord ON tbFundstellen.FndStID = "
        "tbFndStKoord.FndStID) LEFT JOIN tbGemarkung ON tbFundstellen.GemarkNr = "
        "tbGemarkung.GemarkungID) WHERE (tbFndStKoord.FndStKoordArt = ") +
        QString::number(FndStKoordArt::Mittelpunkt) + QStringLiteral(")");
    // Goes before ORDER BY and after the fixed condition, which it can only narrow.
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    return sql + QStringLiteral(" ORDER BY tbFundstellen.FndStNr, tbSignaturen.Denkmaltyp");
}

qint64 getFndStExport(const QString &folder, const QString &condition, const QVariantList &binds)
{
    const QString path = QDir(folder).filePath(QStringLiteral("FndStExport.mdb"));
    if (!exportDBOpen()) {
        // A file that cannot be removed ends the export here, before the flag is set, so the next
        // call tries again.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw SedimoError::fileAccess(path, QStringLiteral("mExportDB"));
        Module1::createJetDB(path);
        setExportDBOpen(true);
    }
    // Runs after the file was prepared, so a failed read can leave a new file without the table.
    Recordset rows = Navigation::executeSQL(fndStExportSql(condition), binds);
    if (!rows.isOpen())
        return -1;

    ConnectionParams params;
    // Kind 0 is the file database.
    params.kind = 0;
    params.mainFile = path;
    Connection file(params);
    file.open();
    // The table takes the read's column names and types.
    writeRowsAsTable(rows, file, QStringLiteral("tbFundstellen"));
    file.close();
    const qint64 written = rows.recordCount();
    return written;
}

} // namespace mExportDB
