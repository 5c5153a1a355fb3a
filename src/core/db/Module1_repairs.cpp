#include "Module1_repairs.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/mDBHelper_schema.h"

namespace Module1 {
namespace {

// The field an old table holds at a position. Where the schema definition
// knows the table, the position names its column and the field is read by
// that name, so a table whose columns stand in another order is still read
// right; a table the definition does not know is read by position.
FieldValue fieldAt(const Recordset &rs, const QString &table, int position)
{
    if (const Schema::Table *t = Schema::table(table)) {
        if (position < t->columns.size())
            return rs.field(t->columns.at(position).name);
    }
    return rs.field(position);
}

// The parent entry (AuswahlNr) of a lookup entry. An entry without a parent,
// or no entry of that id, cannot give a main entry: that is an error of the
// caller's step.
qint32 auswahlParent(qint32 auswahlId)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlNr FROM tbAuswahl WHERE AuswahlID = ?"), {auswahlId});
    if (!rs.isOpen())
        throw SedimoError(3021,
                          QStringLiteral("Der Eintrag %1 der Auswahlliste kann nicht gelesen werden.")
                              .arg(auswahlId),
                          QStringLiteral("Module1"));
    if (rs.isEOF())
        throw SedimoError(3021,
                          QStringLiteral("Die Auswahlliste enthält keinen Eintrag %1.").arg(auswahlId),
                          QStringLiteral("Module1"));
    const FieldValue parent = rs.field(0);
    if (parent.isNull() || parent.isEmpty())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                          QStringLiteral("Module1"));
    return parent.toLong();
}

// The nine record tables whose rows carry sort keys.
const char *const kSortTables[] = {"tbBefund", "tbBfnKomplex", "tbBauphase",
                                   "tbFundGrp", "tbEFund",      "tbQuelle",
                                   "tbSchnitt", "tbFlaeche",    "tbFotobuch"};

// The closing separator a source folder gets: "/" on this system; a folder
// of older data written with "\" only keeps that form.
QString closingSeparator(const QString &path)
{
    return path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/'))
               ? QStringLiteral("\\")
               : QStringLiteral("/");
}

} // namespace

namespace {

// Walks every row of a whole table under the procedure's error handling:
// perRow runs its own steps for the current row. False when the table could
// not be read (the SQL layer reported it) or the procedure was left.
bool forEachRow(ErrPtnr::Scope &scope, const QString &table,
                const std::function<void(Recordset &)> &perRow)
{
    Recordset rs;
    bool hasRows = false;
    scope.step([&] {
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + table);
        hasRows = rs.isOpen() && rs.recordCount() > 0;
    });
    if (scope.left() || !rs.isOpen())
        return false;
    if (hasRows) {
        scope.step([&] { rs.moveFirst(); });
        while (!scope.left() && !rs.isEOF()) {
            perRow(rs);
            if (scope.left())
                break;
            scope.step([&] { rs.moveNext(); });
        }
    }
    return !scope.left();
}

} // namespace

bool convertFndDetails()
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function convertFndDetails() b Boolean"));
    const QString table = QStringLiteral("tbFundNeu");
    return forEachRow(scope, table, [&](Recordset &rs) {
        FieldValue fndId;
        scope.step([&] { fndId = fieldAt(rs, table, 0); });
        for (int p = 5; p <= 19 && !scope.left(); ++p) {
            QString list;
            scope.step([&] { list = fieldAt(rs, table, p).toString(); });
            if (list.isEmpty())
                continue;
            const QStringList elements = mStringFunctions::splitToArray(list, QStringLiteral(";"));
            for (const QString &element : elements) {
                if (scope.left())
                    break;
                if (Navigation::isEmptyValue(FieldValue(element)))
                    continue;
                scope.step([&] {
                    const qint32 entry = FieldValue(element).toLong();
                    const qint32 parent = auswahlParent(entry);
                    Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbFundDetails(FndDetailFndID, "
                                                         "FndDetailAuswahlHauptID, FndDetailAuswahlID) "
                                                         "VALUES (?, ?, ?)"),
                                          {fndId.toVariant(), parent, entry});
                });
            }
        }
    });
}

bool convertTagebuchMA()
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function convertTagebuchMA() b Boolean"));
    const QString table = QStringLiteral("tbTagebuch");
    return forEachRow(scope, table, [&](Recordset &rs) {
        FieldValue tagebuchId;
        QString list;
        scope.step([&] {
            tagebuchId = fieldAt(rs, table, 0);
            list = rs.field(QStringLiteral("TagebuchMitarbeiter")).toString();
        });
        if (list.isEmpty())
            return;
        // An empty element is tried as well: it fails as no whole number and
        // is reported.
        const QStringList elements = mStringFunctions::splitToArray(list, QStringLiteral(";"));
        for (const QString &element : elements) {
            if (scope.left())
                break;
            scope.step([&] {
                const qint32 maId = FieldValue(element).toLong();
                Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbTagebuchMAZuordnung(TagebuchID, MAID) "
                                                     "VALUES (?, ?)"),
                                      {tagebuchId.toVariant(), maId});
            });
        }
    });
}

void fixAsgAenIdRights()
{
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbAusgrab SET AsgAenId = 1 WHERE AsgAenId IS NULL OR AsgAenId = 0;"));
    Navigation::UpdateSQL(QStringLiteral(
        "INSERT INTO tbUserRights(UserID, UserRight, RightValue) SELECT AsgAenId, AsgID, -10 "
        "FROM tbAusgrab WHERE NOT EXISTS (SELECT tbUserRights.UserID FROM tbUserRights WHERE "
        "tbUserRights.UserID = AsgAenId AND tbUserRights.UserRight = AsgID AND "
        "tbUserRights.RightValue = -10)"));
}

void fillOracleSort2()
{
    if (dbKind() != 1)
        return;
    for (const char *table : kSortTables) {
        Navigation::UpdateSQL(QStringLiteral("UPDATE ") + QLatin1String(table) +
                              QStringLiteral(" SET Sort2 = ' ' WHERE SORT2 IS NULL"));
    }
}

void widenYearColumns()
{
    // The file database cannot alter a column in place; the column tool
    // rebuilds the table. A failure is reported and the next column follows,
    // as with a failed statement.
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("Module1"),
                                                        QStringLiteral("widenYearColumns"));
    const struct
    {
        const char *table;
        const char *column;
    } columns[] = {{"tbEFund", "FndJahrVon"},
                   {"tbEFund", "FndJahrBis"},
                   {"tbAusgrab", "AsgJahrVon"},
                   {"tbAusgrab", "AsgJahrBis"}};
    for (const auto &c : columns) {
        if (scope.left())
            return;
        scope.step([&] {
            const QString table = QLatin1String(c.table);
            const QString column = QLatin1String(c.column);
            // A missing column is passed over, as the statement on it would
            // be without a dialog; a column that holds 32 bits already needs
            // no rebuild of its table.
            const QString type = mDBHelper::getfieldTypOfTableColumn(table, column);
            if (type.isEmpty() || type == QLatin1String("Long"))
                return;
            alterColumnType(table, column, 3, QStringLiteral("Kelvasa.mdb"));
        });
    }
}

void insertMaterialClasses()
{
    // A category that exists is kept as it is; nothing relies on a
    // duplicate-key failure.
    auto insertCategory = [](int id, const QString &text) {
        Navigation::UpdateSQL(
            QStringLiteral("INSERT INTO tbAuswahlTyp(AuswahlTypID, AuswahlTypText) SELECT %1, '%2' "
                           "WHERE NOT EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = %1)")
                .arg(id)
                .arg(text));
    };
    insertCategory(100, QStringLiteral("Keramik"));
    insertCategory(110, QStringLiteral("Glas"));
    insertCategory(120, QStringLiteral("Metall"));
    insertCategory(130, QStringLiteral("Organisch"));
    insertCategory(140, QStringLiteral("Stein"));
    insertCategory(150, QStringLiteral("Sonstiges"));
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Fundmaterial' WHERE AuswahlTypID = 34"));
    if (hasRest())
        insertCategory(700, QStringLiteral("Bearbeitungsschritte"));
}

void convertFndFormToDetails()
{
    const QString head = QStringLiteral(
        "INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, "
        "FndDetailsKat) SELECT tbEFund.FndID, ");
    const QString tail = QStringLiteral(
        ", tbEFund.FndForm, 3 FROM tbEFund INNER JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
        "tbEFund.FndForm WHERE tbEFund.FndForm <> 0 AND tbAuswahl.AuswahlNr IS %1 NULL AND NOT "
        "EXISTS (SELECT 1 FROM tbFundDetails WHERE tbFundDetails.FndDetailFndID = tbEFund.FndID "
        "AND tbFundDetails.FndDetailAuswahlID = tbEFund.FndForm)");
    // Sub-entries name their parent as the main entry, top-level entries
    // themselves.
    Navigation::UpdateSQL(head + QStringLiteral("tbAuswahl.AuswahlNr") + tail.arg(QStringLiteral("NOT")));
    Navigation::UpdateSQL(head + QStringLiteral("tbEFund.FndForm") + tail.arg(QString()));
}

void fixQuellPfad()
{
    // Each row is changed by its key with the path as a bound value: a
    // pattern comparison would let "_" and "%" in folder names, and the
    // case-insensitive text comparison of the file database, reach other
    // rows.
    Recordset rs = Navigation::executeSQL(QStringLiteral(
        "SELECT QuelleID, Pfad FROM tbQuelle WHERE Pfad IS NOT NULL AND (Laufwerk IS NULL OR "
        "Laufwerk NOT LIKE 'http%')"));
    if (!rs.isOpen())
        return;
    QList<QPair<QVariant, QString>> changes;
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString path = rs.field(1).toString();
        // An empty path names no folder; closing it would make it the root.
        if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
            continue;
        changes.append({rs.field(0).toVariant(), path + closingSeparator(path)});
    }
    rs.close();
    for (const auto &change : changes) {
        Navigation::UpdateSQL(QStringLiteral("UPDATE tbQuelle SET Pfad = ? WHERE QuelleID = ?"),
                              {change.second, change.first});
    }
}

} // namespace Module1
