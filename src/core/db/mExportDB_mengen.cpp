// The quantities of a find group's ticket as one text, shown by the find
// reports and other windows alike.
#include "core/db/mExportDB_mengen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

namespace mExportDB {

namespace {

// A quantity is typed as text: "0" (also "0,0") counts as none, like an
// empty field.
bool isQuantity(const QString &menge)
{
    const QString t = menge.trimmed();
    if (t.isEmpty())
        return false;
    bool number = false;
    const double value = GermanFormat::toDouble(t, &number);
    return !(number && value == 0.0);
}

} // namespace

QString getFundMengen(qint32 FundGrpID)
{
    ErrPtnr::Scope scope(
        QStringLiteral("mExportDB"),
        QStringLiteral("Public Sub getFundMengen(FndID As long)"));
    scope.param(QStringLiteral("fndID"), FieldValue(FundGrpID));
    QString text;
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbFndZettelKat.FndZettelBezeichnung, "
                           "tbFndZettelMengen.FndzettelKatMenge FROM tbFndZettelMengen INNER JOIN "
                           "tbFndZettelKat ON tbFndZettelMengen.FundZettelKatNr = "
                           "tbFndZettelKat.FundZettelKatNr WHERE tbFndZettelMengen.FundGrpID = ? "
                           "ORDER BY tbFndZettelMengen.FundZettelKatNr"),
            {FundGrpID});
        if (!rs.isOpen())
            return;
        for (; !rs.isEOF(); rs.moveNext()) {
            const QString menge = rs.field(QStringLiteral("FndzettelKatMenge")).toString();
            if (!isQuantity(menge))
                continue;
            text += rs.field(QStringLiteral("FndZettelBezeichnung")).toString() +
                    QStringLiteral(": ") + kCrLf + menge + kCrLf;
        }
    });
    return text;
}

} // namespace mExportDB
