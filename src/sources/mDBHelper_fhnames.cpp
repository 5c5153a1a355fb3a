/*
 * Renames the texts of two kinds of source rows and resets their sort keys, driven by a table with
 * one entry per kind. The work passes three gates: the user's ID, a marker row in the audit log
 * and a yes/no question. Each kind's rows are then read in order of excavation and rewritten one
 * by one inside an error scope, so that the user can pass over a failed row or leave the run. The
 * marker is written after both kinds, so a run left earlier asks again next time.
 */
#include "mDBHelper_fhnames.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"

#include <QRegularExpression>

namespace mDBHelper {

namespace {

struct SheetKind
{
    // Selects the rows in tbQuelle through QuellenKatID; the two name parts below apply to that
    // category alone.
    qint32 category;
    const char *oldHead; // before the excavation name
    const char *newTail; // after "Fh" and the code
};

const SheetKind kSheetKinds[] = {
    {1264517025, "Mauerwerksbogen_", "_MWB_Bef"},
    {480089422, "Holzbefundbogen_", "_HBB_Bef"},
};

// The excavation code as a whole number: leading zeros fall away; a code
// that is no whole number (also the blank of a missing excavation) is an
// error of the row.
qint64 codeNumber(const QString &code)
{
    // At most ten digits are let through, so the conversion below cannot overflow 64 bits.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?[0-9]{1,10}\\s*$"));
    if (!whole.match(code).hasMatch())
        throw SedimoError(13, QStringLiteral("Typen unverträglich"));
    return code.trimmed().toLongLong();
}

// Replaces every occurrence of oldPart, matching case. A text without it comes back unchanged, so
// a row renamed in an earlier, abandoned run is not damaged by a second one. Null raises an error
// and so fails the whole row.
QString renamed(const FieldValue &value, const QString &oldPart, const QString &newPart)
{
    if (value.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"));
    return value.toString().replace(oldPart, newPart, Qt::CaseSensitive);
}

} // namespace

void replaceFhQuellNames()
{
    if (Navigation::aktUserID() != 1)
        return;
    ErrPtnr::Scope scope(QStringLiteral("mDBHelper"),
                         QStringLiteral("Function replaceFhQuellNames() v Variant"));
    bool done = false;
    scope.step([&] {
        done = !Navigation::getSQLResult(QStringLiteral("ProtTable"), QStringLiteral("tbProtokoll"),
                                         QStringLiteral("ProtTable LIKE 'FhBogen' AND ID = 666"))
                    .isEmpty();
    });
    if (scope.left() || done)
        return;
    // Starts as No, so a dialog that fails changes nothing.
    int answer = MsgResult::No;
    scope.step([&] {
        answer = DialogService::msgBox(
            QStringLiteral("Die MWB und HBB sind noch nicht auf die neuen Bezeichnungen "
                           "umgestellt.\r\nSollen sie umbenannt werden?"),
            MsgStyle::YesNo | MsgStyle::DefaultButton2 | MsgStyle::Exclamation, programTitle());
    });
    if (scope.left() || answer != MsgResult::Yes)
        return;
    for (const SheetKind &kind : kSheetKinds) {
        Recordset rs;
        scope.step([&] {
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT * FROM tbQuelle WHERE QuellenKatID = ? ORDER BY AsgNr"),
                QVariantList{kind.category});
        });
        if (scope.left())
            return;
        if (!rs.isOpen())
            continue;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            // The values are set first and written together by update(). An error in any column
            // therefore leaves the stored row untouched, and the pending edit is dropped below. If
            // the code already fails, no edit has begun and there is nothing to cancel.
            const bool renamedRow = scope.step([&] {
                const qint32 asgNr = Module1::nzLong(rs.field(QStringLiteral("AsgNr")));
                const qint64 code = codeNumber(Navigation::getAsgKnr(asgNr));
                const QString oldPart = QLatin1String(kind.oldHead) +
                                        Navigation::getAsgName(asgNr) +
                                        QStringLiteral("_Befund_");
                // With excavation "Nord" and code "007", "Mauerwerksbogen_Nord_Befund_12" becomes
                // "Fh7_MWB_Bef12": what follows the old part stays.
                const QString newPart =
                    QStringLiteral("Fh") + QString::number(code) + QLatin1String(kind.newTail);
                for (const char *column : {"Name", "altName", "BezName"}) {
                    const QString c = QLatin1String(column);
                    rs.setValue(c, FieldValue(renamed(rs.field(c), oldPart, newPart)));
                }
                rs.setValue(QStringLiteral("Sort1"), FieldValue(0));
                rs.setValue(QStringLiteral("Sort2"), FieldValue(QStringLiteral("Fh")));
                rs.setValue(QStringLiteral("Sort3"), FieldValue(code));
                rs.update();
            });
            if (scope.left())
                return;
            // A row that failed and was passed over keeps its old values.
            if (!renamedRow && rs.editMode() != EditMode::None)
                rs.cancelUpdate();
        }
    }
    scope.step([&] {
        mHelper::writeProtokoll(QStringLiteral("FhBogen"), 666, QStringLiteral("-"),
                                QStringLiteral("Bezeichnung geändert"));
    });
    if (scope.left())
        return;
    scope.step([&] { DialogService::msgBox(QStringLiteral("Fertig"), MsgStyle::OKOnly, programTitle()); });
}

} // namespace mDBHelper
