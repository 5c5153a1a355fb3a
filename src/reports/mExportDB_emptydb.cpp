// A new empty database: a copy of the office's own database with the rows
// of its records, maps, staff and protocol emptied.
#include "mExportDB_emptydb.h"

#include "core/Module1_schema_flags.h"
#include "core/Navigation_files.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mExportDB_export.h"

#include <QDir>

#include <exception>
#include <memory>

namespace mExportDB {

QStringList emptiedTables(bool withDatedStaff)
{
    QStringList tables = {
        QStringLiteral("tbTagebuchMAZuordnung"), QStringLiteral("tbAusgrabZusatz"),
        QStringLiteral("tbArchiv"),              QStringLiteral("tbAusgrab"),
        QStringLiteral("tbBfnBauBezug"),         QStringLiteral("tbBfnKomplexzuordnung"),
        QStringLiteral("tbBfnFlaeche"),          QStringLiteral("tbFlaechenZuordnung"),
        QStringLiteral("tbSchnittZuordnung"),    QStringLiteral("tbMitarbeiterZuordnung"),
    };
    if (withDatedStaff)
        tables << QStringLiteral("tbMitarbeiterZuordnungN");
    tables << QStringLiteral("tbFndZettelMengen") << QStringLiteral("tbFndZuordnung")
           << QStringLiteral("tbQuellenBezug") << QStringLiteral("tbQuelle")
           << QStringLiteral("tbBfnKomplex") << QStringLiteral("tbBauphase")
           << QStringLiteral("tbBefAngabe") << QStringLiteral("tbBestattungen")
           << QStringLiteral("tbFndMasse") << QStringLiteral("tbCad") << QStringLiteral("tbEFund")
           << QStringLiteral("tbFlaeche") << QStringLiteral("tbBefund")
           << QStringLiteral("tbFndStKoord") << QStringLiteral("tbFotobuch")
           << QStringLiteral("tbFundDetails") << QStringLiteral("tbFundGrp")
           << QStringLiteral("tbFundRestDetails") << QStringLiteral("tbMitarbeiter")
           << QStringLiteral("tbProtokoll") << QStringLiteral("tbQuadrant")
           << QStringLiteral("tbSchnitt") << QStringLiteral("tbSoftVer")
           << QStringLiteral("tbStrat") << QStringLiteral("tbStratum")
           << QStringLiteral("tbTagebuch") << QStringLiteral("tbFundstellen")
           << QStringLiteral("tbShapes") << QStringLiteral("tbShapeTags")
           << QStringLiteral("tbShapesAttributes") << QStringLiteral("tbShapeKoordinaten");
    // What belonged to the records above would otherwise stay behind: the
    // stored pictures of the sources, the meetings, the georeferenced
    // pictures, the remaining links, the protocol of deletions, the work
    // tables, and the museum and loan records of the finds.
    tables << QStringLiteral("tbQuellData") << QStringLiteral("tbBesprechung")
           << QStringLiteral("tbGeoPic") << QStringLiteral("tbFndStObj")
           << QStringLiteral("tbSchnittKomplexZO") << QStringLiteral("tbFndEigenschaftenBild")
           << QStringLiteral("tbStWechsel") << QStringLiteral("tbStratDelProt")
           << QStringLiteral("tbKoord") << QStringLiteral("tbFndStKoorTMP")
           << QStringLiteral("tbMusObj") << QStringLiteral("tbMusAusleihe")
           << QStringLiteral("tbMusAnforderung") << QStringLiteral("tbMusAnforderungTxt")
           << QStringLiteral("tbMusAusstellung") << QStringLiteral("tbAusstellung")
           << QStringLiteral("tbLeihvertrag") << QStringLiteral("tbLV_Obj");
    return tables;
}

namespace {

// Runs the deletes of the tables the copy has, within the caller's
// transaction; false at the first one that did not run.
bool deleteRows(Connection &copy, const QStringList &tables)
{
    for (const QString &table : tables) {
        const qint32 result =
            Navigation::UpdateSQL(QStringLiteral("DELETE * FROM ") + table, 2, nullptr, &copy);
        if (result != Navigation::UpdateResult::Done)
            return false;
    }
    // The SQL layer answers Done also when the user chose to go on after a
    // failed statement: only the rows themselves tell.
    for (const QString &table : tables) {
        if (copy.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).field(0).toLongLong() != 0)
            return false;
    }
    return true;
}

} // namespace

bool emptyNewDatabase(const QString &folder)
{
    QString dir = folder;
    if (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    const QString file = QDir(dir).filePath(Module1::kMainFile);
    if (!Navigation::FileExists(file))
        return false;

    ConnectionParams params;
    params.kind = 0; // the file database has no password
    params.mainFile = file;
    auto copy = std::make_shared<Connection>(params);
    setExportConnection(copy);
    bool emptied = false;
    try {
        copy->open();
        QStringList present;
        for (const QString &table : emptiedTables(Module1::hasMAZuordnungN())) {
            if (copy->tableExists(table))
                present << table;
        }
        Transaction tx(*copy);
        if (deleteRows(*copy, present)) {
            tx.commit();
            emptied = true;
        }
    } catch (const std::exception &) {
        // A copy that cannot be opened or read (locked, damaged, no
        // database) is not made empty.
        emptied = false;
    }
    copy->close();
    setExportConnection();
    return emptied;
}

} // namespace mExportDB
