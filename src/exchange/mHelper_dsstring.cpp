/*
 * Builds the German message text for an imported row that is older than its local counterpart,
 * choosing the wording by table name. For three tables the id columns are turned into readable
 * numbers or terms by single-value queries; the other tables are described from the table name and
 * the local row. Each value read from the database is a step of one error scope, so a failure
 * costs that part of the text and not the whole message.
 */
#include "mHelper_dsstring.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

namespace {

// The first column of the one row the statement finds for id; a Null id
// names nothing. A missing row throws (no current record), so that the
// caller's error dialog names the failure.
QString lookup(const char *sql, const FieldValue &id)
{
    // Without an id no statement is run; the null string returned here adds nothing when the text
    // is joined.
    if (id.isNull() || id.isEmpty())
        return QString();
    Recordset rs = Navigation::executeSQL(QString::fromLatin1(sql), QVariantList{id.toVariant()});
    const FieldValue value = rs.field(0);
    return value.isNull() ? QString() : value.toString();
}

const char *const kBfnNr = "SELECT BfnNr FROM tbBefund WHERE BfnID = ?";
const char *const kAuswahl = "SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = ?";
const char *const kFndNr = "SELECT FndNr FROM tbFundGrp WHERE FndGrpID = ?";

} // namespace

QString mHelper::getDSString(const QString &table, const Recordset &local,
                             const Recordset &imported)
{
    ErrPtnr::Scope scope(QStringLiteral("mHelper"),
                         QStringLiteral("Function getDSString(table As String, local As "
                                        "Recordset, imported As Recordset) As String"));
    QString text;
    // Each looked-up value is one step: going on after a failure leaves it out.
    auto part = [&](const char *sql, const Recordset &row, const char *column) -> QString {
        // Stays empty if the step fails, because the assignment inside it is then not reached.
        QString value;
        scope.step([&] { value = lookup(sql, row.field(QString::fromLatin1(column))); });
        return value;
    };
    if (table == QLatin1String("tbStrat")) {
        auto line = [&](const Recordset &row) -> QString {
            // The related feature comes first: with numbers 12 for StratBezugBfnID and 15 for
            // StratBfnID the line reads "12", the kind, "15".
            const QString first = part(kBfnNr, row, "StratBezugBfnID");
            const QString kind = part(kAuswahl, row, "StratAuswahlID");
            const QString second = part(kBfnNr, row, "StratBfnID");
            return first + QLatin1Char(' ') + kind + QLatin1Char(' ') + second;
        };
        // Built in two statements because the operands of one + expression have no fixed order of
        // evaluation; this way the lookups, and their dialogs, run local row first.
        const QString localLine = line(local);
        const QString importedLine = line(imported);
        text = QStringLiteral("Die Änderung in Tabelle Stratigraphie ist älter als der lokale "
                              "Datensatz.") +
               kCrLf + QStringLiteral("Lokaler Datensatz: Bef. ") + localLine + kCrLf +
               QStringLiteral("Zu importierender Datensatz: Bef. ") + importedLine + kCrLf;
    } else if (table == QLatin1String("tbBefAngabe")) {
        const QString feature = part(kBfnNr, local, "BfnID");
        const QString kind = part(kAuswahl, local, "BefAngabe");
        text = QStringLiteral("Die Änderung in Tabelle Befundabgabe ist älter als der lokale "
                              "Datensatz.") +
               kCrLf + QStringLiteral("Lokaler Datensatz: Bef. ") + feature +
               QStringLiteral(" Angabe: ") + kind + kCrLf;
    } else if (table == QLatin1String("tbFndZettelMengen")) {
        const QString find = part(kFndNr, local, "FundGrpID");
        text = QStringLiteral("Die Änderung in der Tabelle Fundzettelmengen zu der Fundnummer ") +
               find + QStringLiteral(" ist älter als der lokale Datensatz.") + kCrLf;
    } else {
        QString designation;
        scope.step([&] {
            // Read by position, since the name of the second column differs from table to table.
            const FieldValue value = local.field(1);
            if (!value.isNull() && !value.isEmpty())
                designation = value.toString();
        });
        // mid(2) drops the first two letters, so "tbBefund" is shown as "Befund".
        text = QStringLiteral("Die Änderung in Tabelle ") + table.mid(2) +
               QStringLiteral(" von Datensatz ") + designation +
               QStringLiteral(" in der importierten Datei ist älter, als Ihre eigenen "
                              "Änderungen.");
    }
    return text;
}
