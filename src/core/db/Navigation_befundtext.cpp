/*
 * Renders a recordset into one text box and then closes it, in two steps under a shared error
 * scope. The column count picks the layout: several columns give a line per row, a single column
 * is shown only when there is exactly one row.
 */
#include "Navigation_befundtext.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Recordset.h"

#include <QMetaObject>
#include <QObject>

namespace Navigation {

namespace {

QString textOf(const FieldValue &v)
{
    return Module1::nzValue(v).toString();
}

void setBoxText(QObject *box, const QString &text)
{
    if (!box)
        return;
    // Multi-line boxes carry "plainText"; single-line ones only "text".
    const char *property =
        box->metaObject()->indexOfProperty("plainText") >= 0 ? "plainText" : "text";
    box->setProperty(property, text);
}

} // namespace

void RsTxtAusgabe(Recordset Rs, QObject *TxtBox, const QString &BfnNrZusatz, const QString &kind)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Sub RsTxtAusgabe(Rs, TxtBox, Optional BfnNrZusatz = \"\", "
                                        "Optional kind = \"normal\")"));
    // Only arguments that differ from their defaults are added to the scope.
    if (kind != QLatin1String("normal"))
        scope.param(QStringLiteral("kind"), FieldValue(kind));
    if (!BfnNrZusatz.isEmpty())
        scope.param(QStringLiteral("BfnNrZusatz"), FieldValue(BfnNrZusatz));
    scope.param(QStringLiteral("TxtBox"),
                FieldValue(TxtBox ? TxtBox->objectName() : QStringLiteral("Nothing")));
    scope.param(QStringLiteral("Rs"), FieldValue(Rs.isOpen() ? Rs.source() : QString()));

    scope.step([&] {
        // Leaves just this lambda, so the closing step below still runs.
        if (!Rs.isOpen() || (Rs.isBOF() && Rs.isEOF()))
            return;
        if (Rs.fieldCount() > 1) {
            QString text;
            Rs.moveFirst();
            while (!Rs.isEOF()) {
                // The second column is printed first: fields ("schneidet", 12) with BfnNrZusatz
                // "7" give " Befund 12", two blanks, a tab, "schneidet Befund 7".
                text += QStringLiteral(" Befund ") + textOf(Rs.field(1)) + QStringLiteral("  \t") +
                        textOf(Rs.field(0)) + QStringLiteral(" Befund ") + BfnNrZusatz +
                        QStringLiteral("\r\n");
                Rs.moveNext();
            }
            setBoxText(TxtBox, text);
            return;
        }
        // Stepping once past the first row tells one row from several without a record count; the
        // cursor must then return before field 0 is read.
        Rs.moveFirst();
        Rs.moveNext();
        const bool single = Rs.isEOF();
        Rs.moveFirst();
        if (single)
            setBoxText(TxtBox, textOf(Rs.field(0)));
    });
    scope.step([&] {
        if (Rs.isOpen())
            Rs.close();
    });
}

} // namespace Navigation
