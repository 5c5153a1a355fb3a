// Small lookups the find-group and diary lists take one cell from.
#include "reports/mExportDB_lookups.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace mExportDB {

namespace {

// The first column of every row joined by ", ".
QString joinedRows(Recordset rs)
{
    // The set is taken by value and read from where it stands to its end. A set that did not open
    // yields "" just like one without rows. Each row adds one element even when its first column
    // is Null.
    QStringList texts;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        texts << Module1::nzValue(rs.field(0)).toString();
    return texts.join(QStringLiteral(", "));
}

} // namespace

// The WHERE is an inner join, so a group without single finds gives no row and the result is "".
// With one group selected, the sort keys of tbEFund settle the order. Group 12 with the finds 1
// and 2 and the separator "-" gives "12-1, 12-2".
QString getEFundNumbers(qint32 fndGrpId, const QString &separator)
{
    // The two numbers are joined here: the separator never becomes SQL.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbFundGrp.FndNr, tbEFund.FndNr FROM tbFundGrp, tbEFund WHERE "
                       "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndGrpID = ? "
                       "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                       "tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
                       "tbEFund.FndNr"),
        {fndGrpId});
    QStringList texts;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        texts << Module1::nzValue(rs.field(0)).toString() + separator +
                     Module1::nzValue(rs.field(1)).toString();
    return texts.join(QStringLiteral(", "));
}

namespace {
// The staff names of diary entries; a missing first or last name must not
// drop the whole name (a Null joins to Null on the servers).
const QString kStaffSelect = QStringLiteral(
    "SELECT COALESCE(tbMitarbeiter.MaVorname, '') & ' ' & "
    "COALESCE(tbMitarbeiter.MANachname, '') AS #[Name]#, tbTagebuchMAZuordnung.TagebuchID FROM "
    "tbMitarbeiter, tbTagebuchMAZuordnung");
// Kept apart from the SELECT because diaryStaff adds a further table to the FROM list between the
// two parts.
const QString kStaffJoin = QStringLiteral(
    " WHERE tbTagebuchMAZuordnung.MAID = tbMitarbeiter.MitarbeiterID");
} // namespace

QString getTagebuchMitarbeiter(qint32 tagebuchId)
{
    return joinedRows(Navigation::executeSQL(
        kStaffSelect + kStaffJoin +
            QStringLiteral(" AND tbTagebuchMAZuordnung.TagebuchID = ? "
                           "ORDER BY tbMitarbeiter.MANachname"),
        {tagebuchId}));
}

QHash<qint32, QString> diaryStaff(qint32 asgId)
{
    // tbTagebuch is joined for all excavations too, so assignments whose diary entry does not
    // exist drop out in both cases.
    QString sql = kStaffSelect + QStringLiteral(", tbTagebuch") + kStaffJoin +
                  QStringLiteral(" AND tbTagebuch.TagebuchID = tbTagebuchMAZuordnung.TagebuchID");
    QVariantList binds;
    // The placeholder and its value are added together, which keeps their counts equal.
    if (asgId != 0) {
        sql += QStringLiteral(" AND tbTagebuch.TagebuchAsg = ?");
        binds << asgId;
    }
    // Rows arrive by last name within an entry, and appending keeps that order in each list.
    sql += QStringLiteral(" ORDER BY tbTagebuchMAZuordnung.TagebuchID, tbMitarbeiter.MANachname");
    QHash<qint32, QStringList> names;
    for (Recordset rs = Navigation::executeSQL(sql, binds); rs.isOpen() && !rs.isEOF();
         rs.moveNext())
        names[qint32(rs.field(1).toLongLong())] << Module1::nzValue(rs.field(0)).toString();
    // An entry without staff has no key here.
    QHash<qint32, QString> staff;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        staff.insert(it.key(), it.value().join(QStringLiteral(", ")));
    return staff;
}

QString getFlaecheProfilText(const QString &number, const QString &kind)
{
    // Tested first, as an empty kind would otherwise take the profile term.
    if (kind.isEmpty())
        return QString();
    const QString term = kind == QLatin1String("1") ? Module1::ncFlaeche() : Module1::ncProfil();
    return term + QLatin1Char(' ') + number;
}

} // namespace mExportDB
