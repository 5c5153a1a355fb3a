#include "OldSchema.h"

#include "core/FieldValue.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QMap>
#include <QRegularExpression>

namespace OldSchema {
namespace {

// The year columns were 16-bit integers. Only the file database had them
// narrow (the start-up widens them there alone), so only there they go back.
// SQLite cannot change a declared type in place: the table is built again
// from its own definition with the old type names, its rows copied over and
// its indexes made again.
void narrowYearColumns(Connection &c, const QString &table, const QStringList &columns)
{
    if (c.kind() != 0 || !c.tableExists(table))
        return;
    const QStringList defs = c.queryColumn(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE"),
        {table});
    if (defs.size() != 1)
        return;
    QString ddl = defs.first();
    const QString before = ddl;
    for (const QString &col : columns) {
        ddl.replace(QRegularExpression(QStringLiteral("(\\b") + col +
                                           QStringLiteral("[\\]\"`]?\\s+)INTEGER\\b"),
                                       QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("\\1SMALLINT"));
    }
    if (ddl == before)
        return;
    const QString tmp = table + QStringLiteral("_alt");
    ddl.replace(QRegularExpression(QStringLiteral("^(CREATE TABLE(?: IF NOT EXISTS)?\\s+)[\\[\"`]?") +
                                       table + QStringLiteral("[\\]\"`]?"),
                                   QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\\1") + tmp);
    const QStringList indexes = c.queryColumn(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type IN ('index', 'trigger') "
                       "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
        {table});
    Transaction tx(c);
    c.executeRaw(ddl);
    c.executeRaw(QStringLiteral("INSERT INTO ") + tmp + QStringLiteral(" SELECT * FROM main.") +
                 table);
    c.executeRaw(QStringLiteral("DROP TABLE main.") + table);
    c.executeRaw(QStringLiteral("ALTER TABLE ") + tmp + QStringLiteral(" RENAME TO ") + table);
    for (const QString &sql : indexes)
        c.executeRaw(sql);
    tx.commit();
    c.clearCatalogCache();
}

// The material classes and the restoration category were added by the
// start-up; the material category had another text.
void removeMaterialClasses(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tbAuswahlTyp")))
        return;
    c.execute(QStringLiteral(
        "DELETE FROM tbAuswahlTyp WHERE AuswahlTypID IN (100, 110, 120, 130, 140, 150, 700)"));
    c.execute(QStringLiteral(
        "UPDATE tbAuswahlTyp SET AuswahlTypText = 'Material' WHERE AuswahlTypID = 34"));
}

// A find's form lived only in tbEFund.FndForm.
void removeFormDetails(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tbFundDetails")) || !c.tableExists(QStringLiteral("tbEFund")))
        return;
    c.execute(QStringLiteral(
        "DELETE FROM tbFundDetails WHERE FndDetailsKat = 3 AND EXISTS (SELECT 1 FROM tbEFund "
        "WHERE tbEFund.FndID = tbFundDetails.FndDetailFndID AND tbEFund.FndForm = "
        "tbFundDetails.FndDetailAuswahlID)"));
}

// Excavations had no editor (0) and their editors no release rows.
void removeEditorReleases(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tbAusgrab")))
        return;
    if (c.tableExists(QStringLiteral("tbUserRights"))) {
        c.execute(QStringLiteral(
            "DELETE FROM tbUserRights WHERE RightValue = -10 AND EXISTS (SELECT 1 FROM tbAusgrab "
            "WHERE tbAusgrab.AsgID = tbUserRights.UserRight AND tbAusgrab.AsgAenId = "
            "tbUserRights.UserID)"));
    }
    c.execute(QStringLiteral("UPDATE tbAusgrab SET AsgAenId = 0 WHERE AsgAenId = 1"));
}

// Source folders were stored without their closing separator. Only a
// separator the start-up would put back again is taken away.
void openSourcePaths(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tbQuelle")))
        return;
    Recordset rs = c.query(QStringLiteral(
        "SELECT QuelleID, Pfad FROM tbQuelle WHERE Pfad IS NOT NULL AND (Laufwerk IS NULL OR "
        "Laufwerk NOT LIKE 'http%')"));
    QList<QPair<QVariant, QString>> changes;
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString path = rs.field(1).toString();
        if (path.size() < 2)
            continue;
        const QString open = path.left(path.size() - 1);
        const QChar last = path.back();
        const bool windowsForm = open.contains(QLatin1Char('\\')) && !open.contains(QLatin1Char('/'));
        if (last == (windowsForm ? QLatin1Char('\\') : QLatin1Char('/')))
            changes.append({rs.field(0).toVariant(), open});
    }
    rs.close();
    for (const auto &ch : changes)
        c.execute(QStringLiteral("UPDATE tbQuelle SET Pfad = ? WHERE QuelleID = ?"),
                  {ch.second, ch.first});
}

// Diary days named their staff as a ";"-list. The staff rows stay: the
// conversion to them runs only on an administrator's command, never in the
// start-up, so the series would not make them again.
void writeStaffLists(Connection &c)
{
    if (!c.tableExists(QStringLiteral("tbTagebuch")) ||
        !c.tableExists(QStringLiteral("tbTagebuchMAZuordnung")) ||
        !c.columnExists(QStringLiteral("tbTagebuch"), QStringLiteral("TagebuchMitarbeiter")))
        return;
    Recordset rs = c.query(QStringLiteral(
        "SELECT TagebuchID, MAID FROM tbTagebuchMAZuordnung ORDER BY TagebuchID, MAID"));
    QMap<qint64, QStringList> lists;
    for (; !rs.isEOF(); rs.moveNext())
        lists[rs.field(0).toLongLong()] << rs.field(1).toString();
    rs.close();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        c.execute(QStringLiteral("UPDATE tbTagebuch SET TagebuchMitarbeiter = ? WHERE TagebuchID "
                                 "= ? AND TagebuchMitarbeiter IS NULL"),
                  {it.value().join(QLatin1Char(';')), it.key()});
    }
}

} // namespace

void revertRepairElements(Connection &c)
{
    narrowYearColumns(c, QStringLiteral("tbEFund"),
                      {QStringLiteral("FndJahrVon"), QStringLiteral("FndJahrBis")});
    narrowYearColumns(c, QStringLiteral("tbAusgrab"),
                      {QStringLiteral("AsgJahrVon"), QStringLiteral("AsgJahrBis")});
    removeMaterialClasses(c);
    removeFormDetails(c);
    removeEditorReleases(c);
    openSourcePaths(c);
    writeStaffLists(c);
}

} // namespace OldSchema
