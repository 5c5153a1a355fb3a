#include "mExportDB_fndst.h"

#include "Connection.h"
#include "Module1_jetfiles.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mExportDB {

namespace {

constexpr int kFndStExportColumns = 13;
// The export table's columns with their types in the export file.
const char *const kFndStExportTable =
    "CREATE TABLE tbFundstellen (FndStID INTEGER, FndStNr VARCHAR(255), "
    "Denkmaltyp VARCHAR(255), ASCIIzeichenNr SMALLINT, Beschreibung "
    "VARCHAR(255), Landkreis VARCHAR(255), RegBez VARCHAR(255), Gemeinde "
    "VARCHAR(255), Gemarkung VARCHAR(255), Flur VARCHAR(255), Flurstueck "
    "VARCHAR(255), FndStKoordX DOUBLE, FndStKoordY DOUBLE)";
// Rows per INSERT: few statements, well below SQLite's limit of bound values.
constexpr int kFndStRowsPerInsert = 50;

QString fndStInsertSql(int rows)
{
    QString sql = QStringLiteral("INSERT INTO tbFundstellen VALUES ");
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + row;
    return sql;
}

} // namespace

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
        "tbGemarkung.GemarkungID) WHERE (tbFndStKoord.FndStKoordArt = 1069749512)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    return sql + QStringLiteral(" ORDER BY tbFundstellen.FndStNr, tbSignaturen.Denkmaltyp");
}

qint64 getFndStExport(const QString &folder, const QString &condition, const QVariantList &binds)
{
    const QString path = QDir(folder).filePath(QStringLiteral("FndStExport.mdb"));
    if (!exportDBOpen()) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw SedimoError(75,
                              QStringLiteral("Die Datei '%1' kann nicht ersetzt werden.").arg(path),
                              QStringLiteral("mExportDB"));
        Module1::createJetDB(path);
        setExportDBOpen(true);
    }
    Recordset rows = Navigation::executeSQL(fndStExportSql(condition), binds);
    if (!rows.isOpen())
        return -1;

    ConnectionParams params;
    params.kind = 0;
    params.mainFile = path;
    Connection file(params);
    file.open();
    Transaction tx(file);
    file.executeRaw(QString::fromLatin1(kFndStExportTable));
    qint64 written = 0;
    QVariantList values;
    const QString full = fndStInsertSql(kFndStRowsPerInsert);
    for (; !rows.isEOF(); rows.moveNext()) {
        for (int c = 0; c < kFndStExportColumns; ++c)
            values << rows.field(c).toVariant();
        ++written;
        if (values.size() == kFndStExportColumns * kFndStRowsPerInsert) {
            file.executeRaw(full, values);
            values.clear();
        }
    }
    if (!values.isEmpty())
        file.executeRaw(fndStInsertSql(values.size() / kFndStExportColumns), values);
    tx.commit();
    file.close();
    return written;
}

} // namespace mExportDB
