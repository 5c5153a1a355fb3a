#include "reports/mExportDB_lookups.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QStringList>

namespace mExportDB {

namespace {

// The first column of every row joined by ", ".
QString joinedRows(Recordset rs)
{
    QStringList texts;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        texts << Module1::nzValue(rs.field(0)).toString();
    return texts.join(QStringLiteral(", "));
}

} // namespace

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

QString getTagebuchMitarbeiter(qint32 tagebuchId)
{
    // A missing first or last name must not drop the whole name (a Null
    // joins to Null on the servers).
    return joinedRows(Navigation::executeSQL(
        QStringLiteral("SELECT COALESCE(tbMitarbeiter.MaVorname, '') & ' ' & "
                       "COALESCE(tbMitarbeiter.MANachname, '') AS #[Name]# FROM tbMitarbeiter, "
                       "tbTagebuchMAZuordnung WHERE tbTagebuchMAZuordnung.MAID = "
                       "tbMitarbeiter.MitarbeiterID AND tbTagebuchMAZuordnung.TagebuchID = ? "
                       "ORDER BY tbMitarbeiter.MANachname"),
        {tagebuchId}));
}

QString getFlaecheProfilText(const QString &number, const QString &kind)
{
    if (kind.isEmpty())
        return QString();
    const QString term = kind == QLatin1String("1") ? Module1::ncFlaeche() : Module1::ncProfil();
    return term + QLatin1Char(' ') + number;
}

} // namespace mExportDB
