#include "reports/mExportDB_details.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QVariantList>

namespace mExportDB {

namespace {

// The category numbers of the main entries that are no properties.
constexpr qint64 kFunction = 250;
constexpr qint64 kForm = 300;

void appendGroup(QString &cell, const QString &text)
{
    if (!cell.isEmpty())
        cell += QStringLiteral("; ");
    cell += text;
}

} // namespace

bool FundDetailToArray(qint32 fndId, QStringList &cells)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function FundDetailToArray() b Boolean"));
    scope.param(QStringLiteral("FndID"), FieldValue(fndId));
    cells = QStringList{QString(), QString(), QString()};
    Recordset rows;
    if (!scope.step([&] { rows = Module1::getEinzelFndDetailsRs(fndId, 0, QString()); }) ||
        !rows.isOpen() || rows.isEOF())
        return false;
    QStringList result = cells;
    bool first = true;
    scope.step([&] {
        // Highest category first; the sort keeps the rows' order within one.
        rows.setSort(QStringLiteral("AuswahlTypNr DESC"));
        rows.moveFirst();
        while (!rows.isEOF()) {
            const QString heading = rows.field(0).toString();
            const qint64 kind = rows.field(2).toLongLong();
            QStringList conditions;
            QVariantList ids;
            for (; !rows.isEOF() && rows.field(0).toString() == heading; rows.moveNext()) {
                conditions << QStringLiteral("tbAuswahl.AuswahlID = ?");
                ids << rows.field(1).toLongLong();
            }
            Recordset entries = Navigation::executeSQL(
                QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl WHERE ") +
                    conditions.join(QStringLiteral(" OR ")) +
                    (first ? QStringLiteral(" ORDER BY tbAuswahl.Sortierung, "
                                            "tbAuswahl.AuswahlKategorie")
                           : QStringLiteral(" ORDER BY tbAuswahl.AuswahlKategorie")),
                ids);
            first = false;
            QStringList texts;
            for (; entries.isOpen() && !entries.isEOF(); entries.moveNext()) {
                const QString t = Module1::nzValue(entries.field(0)).toString();
                if (!t.isEmpty())
                    texts << t;
            }
            // A group whose entries have no text adds nothing, not even its
            // main text or a separator.
            if (texts.isEmpty())
                continue;
            const QString joined = texts.join(QStringLiteral(", "));
            if (kind == kFunction)
                appendGroup(result[0], joined);
            else if (kind == kForm)
                appendGroup(result[1], joined);
            else
                appendGroup(result[2], heading + QStringLiteral(": ") + joined);
        }
    });
    if (scope.left())
        return false;
    cells = result;
    return true;
}

} // namespace mExportDB
