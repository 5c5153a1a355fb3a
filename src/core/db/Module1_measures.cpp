/*
 * Writes, deletes and formats the measure rows of a single find. The write path reads the row
 * first to choose between update and insert, and deletion goes through the protocol helper. Both
 * listings join the measure rows with their definition and lookup entry, then format the number in
 * code rather than in SQL. The joins are inner ones, so a measure needs both partner rows to
 * appear.
 */
#include "Module1_measures.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mCreateGUID.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Module1 {

// The steps share rs and exists by reference: the recordset opened in the first step is the one
// later updated or extended.
void setzeFndMasse(qint32 FndID, qint32 MasseBezeichnungID, double Wert)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Function setzeFndMasse()  "));
    scope.param(QStringLiteral("FndID"), FndID)
        .param(QStringLiteral("MasseBezeichnungID"), MasseBezeichnungID)
        .param(QStringLiteral("Wert"), Wert);
    Recordset rs;
    bool exists = false;
    scope.step([&] {
        // Find and measure name together identify the row. Both are integers, so they can be put
        // into the SQL text directly.
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbFndMasse WHERE FndMasseFndID = ")
                                    + QString::number(FndID)
                                    + QStringLiteral(" AND MasseBezeichnungID = ")
                                    + QString::number(MasseBezeichnungID));
    });
    scope.step([&] { exists = !rs.isEOF(); });
    if (exists) {
        // Only the value changes; the keys of the existing row stay as they are.
        scope.step([&] { rs.setValue(QStringLiteral("FndMasseWert"), Wert); });
        scope.step([&] {
            rs.update();
            rs.close();
        });
    } else {
        // addNew must come before the setValue calls, which fill the new row; update then writes
        // it.
        scope.step([&] {
            rs.addNew();
            // Kind 0 is the file database, whose rows are added without an mGUID.
            if (Module1::dbKind() != 0)
                rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
        });
        scope.step([&] {
            rs.setValue(QStringLiteral("FndMasseFndID"), FndID);
            rs.setValue(QStringLiteral("MasseBezeichnungID"), MasseBezeichnungID);
            rs.setValue(QStringLiteral("FndMasseWert"), Wert);
        });
        scope.step([&] {
            rs.update();
            rs.close();
        });
    }
}

// The two ids are handed over twice: as arguments of their own for the helper, and as binds in the
// order of the placeholders in the DELETE.
void deleteFndMasse(qint32 FndID, qint32 MasseBezeichnungID)
{
    mDBHelper::deleteLinkWithProtocol(
        QStringLiteral("Module1"),
        QStringLiteral("Public Sub deleteFndMasse(FndID As Long, MasseBezeichnungID As Long)"),
        QStringLiteral("tbFndMasse"), FndID, MasseBezeichnungID,
        QStringLiteral("DELETE FROM tbFndMasse WHERE FndMasseFndID = ? AND MasseBezeichnungID = ?"),
        {FndID, MasseBezeichnungID});
}

Recordset getFndMasseRs(qint32 FndID)
{
    // The column order matters, as the loop reads by index: 0 name, 1 value, 2 unit.
    Recordset rows = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie, FndMasseWert, Einheit FROM tbFndMasse, "
                       "tbFndMasseDef, tbAuswahl WHERE ")
        + QStringLiteral("FndMasseFndID = ") + QString::number(FndID) + QStringLiteral(" ")
        + QStringLiteral("AND tbAuswahl.AuswahlID = MasseBezeichnungID ")
        + QStringLiteral("AND MasseBezeichnungID = DefBezeichnung ")
        + QStringLiteral("ORDER BY Sortierung, Auswahlkategorie"));
    // The closed recordset is passed on unchanged, so the caller can tell a failed query from a
    // find without measures, which gives an open recordset without rows.
    if (!rows.isOpen())
        return rows;
    // The value in the German number form the window shows everywhere (a
    // decimal comma), not as the database writes a number.
    Recordset out = Recordset::disconnected();
    out.appendField(QStringLiteral("Maße"), QMetaType::QString);
    for (; !rows.isEOF(); rows.moveNext()) {
        const FieldValue wert = rows.field(1);
        // Without a value the separators remain, so the row still shows the name, the colon and
        // the unit.
        const QString value = wert.isNull() || wert.isEmpty() ? QString()
                                                              : GermanFormat::number(wert.toDouble());
        const QString text = rows.field(0).toString() + QStringLiteral(": ") + value
                             + QLatin1Char(' ') + rows.field(2).toString();
        out.appendRow(QList<QVariant>{QVariant(text)});
    }
    rows.close();
    out.open();
    return out;
}

QString getFndMasseText(qint32 FndID)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.Auswahlkategorie AS Bezeichnung, FndMasseWert AS WERT, "
                       "Einheit ")
        + QStringLiteral("FROM tbFndMasse, tbFndMasseDef, tbAuswahl ")
        + QStringLiteral("WHERE AuswahlID = tbFndMasse.MasseBezeichnungID AND "
                         "tbFndMasse.FndMasseFndID = ")
        + QString::number(FndID)
        + QStringLiteral(" AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID AND "
                         "tbFndMasseDef.DefBezeichnung = AuswahlID ORDER BY Sortierung"));
    // A find without measures ends here.
    if (rs.isEOF())
        return QString();
    QString text;
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue wert = rs.field(1);
        // Unlike the list of getFndMasseRs, which keeps a measure without a value, this text skips
        // it.
        if (Navigation::isEmptyValue(wert))
            continue;
        // The value as the user's regional settings write a number.
        text += rs.field(0).toString() + QStringLiteral(": ") + GermanFormat::number(wert.toDouble())
                + QStringLiteral(" ") + rs.field(2).toString() + QStringLiteral(", ");
    }
    // Each entry ends in ", ", so the last two characters are cut: "A: 1 cm, B: 2 cm, " becomes
    // "A: 1 cm, B: 2 cm". If every measure was skipped, the text is empty and chop leaves it so.
    text.chop(2);
    return text;
}

QString getMasseEinheit(qint32 MasseBezeichnungID)
{
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT Einheit FROM tbFndMasseDef WHERE ")
                                          + QStringLiteral("DefBezeichnung = ")
                                          + QString::number(MasseBezeichnungID));
    if (rs.isEOF())
        return QStringLiteral("-");
    // A definition row whose unit is Null gives the same dash as a missing row.
    return Module1::nzValue(rs.field(0), FieldValue(QStringLiteral("-"))).toString();
}

} // namespace Module1
