/*
 * Looks up display texts for features, single finds and selection entries and joins them into
 * strings. The functions that take a bfnID or fndID put it into a WHERE condition that also links
 * the tables, so a broken link gives no row instead of a partial text. The entry text with its
 * parent is put together from separate lookups, and the material text from one row with three
 * values. Nothing is kept between calls.
 */
#include "core/db/mDBHelper_texts.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RecordLookupSteps.h"
#include "core/db/SqlQuote.h"

namespace mDBHelper {

QString getBfnKurzanspracheText(qint32 bfnID)
{
    return Navigation::getSQLResult(QStringLiteral("Auswahlkategorie"),
                                    QStringLiteral("tbAuswahl, tbBefund"),
                                    QStringLiteral(" AuswahlID = Bfnkurzansprache AND BfnID = ")
                                        + QString::number(bfnID));
}

QString getEFundFormText(qint32 fndID)
{
    return Navigation::getSQLResult(QStringLiteral("Auswahlkategorie"),
                                    QStringLiteral("tbAuswahl, tbEFund"),
                                    QStringLiteral(" AuswahlID = FndForm AND FndID = ")
                                        + QString::number(fndID));
}

QString getEFundFullNr(qint32 fndID, const QString &separator)
{
    // The database joins the two numbers; the separator is a caller's text
    // and goes in as a literal.
    return Navigation::getSQLResult(QStringLiteral("tbFundGrp.FndNr & ")
                                        + Navigation::sqlQuote(separator)
                                        + QStringLiteral(" & tbEFund.FndNr"),
                                    QStringLiteral("tbFundGrp, tbEFund"),
                                    QStringLiteral(" FndGrpNr = FndGrpID AND FndID = ")
                                        + QString::number(fndID));
}

// Goes up one level only: a grandparent's text does not appear. With the separator "/", an entry
// "Topf" under "Keramik" gives "Keramik / Topf".
QString getAuswahlTextWithParent(qint32 auswahlID, const QString &separator)
{
    if (auswahlID == 0)
        return QString();
    const qint32 parentID = Navigation::getAuswahlParentID(auswahlID);
    if (parentID == 0)
        return Navigation::getAuswahlText(auswahlID, 0);
    return Navigation::getAuswahlText(parentID, 0) + QLatin1Char(' ') + separator
           + QLatin1Char(' ') + Navigation::getAuswahlText(auswahlID, 0);
}

QString getEFundMaterialText(qint32 fndID, const QString &separator)
{
    // Main and sub material both come from tbAuswahl, so the table is joined twice under two
    // aliases.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT Mat.AuswahlTypText, HauptMat.AuswahlKategorie, "
                       "UnterMat.AuswahlKategorie FROM tbEFund, ")
        + QStringLiteral("tbAuswahlTyp Mat, tbAuswahl HauptMat, tbAuswahl UnterMat WHERE "
                         "AuswahlTypID = tbEFund.FndMaterial ")
        + QStringLiteral("AND HauptMat.AuswahlID = tbEFund.FndMaterialHaupt AND "
                         "UnterMat.AuswahlID = tbEFund.FndMaterialUnter AND tbEFund.FndID = ")
        + QString::number(fndID));
    RecordLookup::requireOpen(rs);
    if (rs.isEOF() && rs.isBOF())
        return QString();
    // Read by position because two of the selected columns share the name AuswahlKategorie.
    return materialText(rs.field(0), rs.field(1), rs.field(2), separator);
}

QString materialText(const FieldValue &cls, const FieldValue &main, const FieldValue &sub,
                     const QString &separator)
{
    const QString joint = QLatin1Char(' ') + separator + QLatin1Char(' ');
    QString result;
    for (const FieldValue *v : {&cls, &main, &sub}) {
        if (!Navigation::isEmptyValue(*v))
            result += v->toString() + joint;
    }
    // Each value was added with a joint behind it, so the last one is cut off. "Keramik", an empty
    // value and "Ton" with "/" first give "Keramik / Ton / "; removing three characters leaves
    // "Keramik / Ton".
    if (!result.isEmpty())
        result.chop(joint.size());
    return result;
}

} // namespace mDBHelper
