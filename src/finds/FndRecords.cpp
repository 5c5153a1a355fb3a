/*
 * Checks find numbers and dates before they are written, asking the database for duplicates and
 * telling the user in a message box why an entry is refused.
 */
#include "FndRecords.h"

#include "core/DialogService.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"

#include <QDate>

namespace FndRecords {

namespace {

bool anyRow(const QString &sql, const QVariantList &values)
{
    // At the end right after opening means that no row matched.
    Recordset r = Navigation::executeSQL(sql, values);
    return r.isOpen() && !r.isEOF();
}

} // namespace

bool fndGrpNumberTaken(qint32 asgID, const QString &number, qint32 ownId)
{
    // The last condition leaves out the row itself, so it can be saved with its number unchanged.
    return anyRow(QStringLiteral("SELECT FndGrpID FROM tbFundGrp WHERE FndAsgNr = ? AND FndNr = ? "
                                 "AND FndGrpID <> ?"),
                  {asgID, number, ownId});
}

bool eFundNumberTaken(qint32 fndGrpID, const QString &number, qint32 ownId)
{
    return anyRow(QStringLiteral("SELECT FndID FROM tbEFund WHERE FndGrpNr = ? AND FndNr = ? AND "
                                 "FndID <> ?"),
                  {fndGrpID, number, ownId});
}

QDate typedDate(const QString &text, bool *ok)
{
    // Digits are brought into date form first, so one pattern is enough below; blanks alone count
    // as empty.
    const QString t = mHelper::formatDateDigits(text.trimmed());
    *ok = true;
    if (t.isEmpty())
        return QDate();
    // 31.02.2020 fits the pattern but is no date, so ok becomes false.
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    *ok = d.isValid();
    return d;
}

QString numberTakenText()
{
    return QStringLiteral("Die Fundnummer existiert schon, geben Sie bitte eine andere ein.\r\n"
                          "Drücken Sie OK, um es zu wiederholen.");
}

QString numberMissingText()
{
    return QStringLiteral("Bitte erst eine Fundnummer eingeben.\r\nDrücken Sie OK, um es zu "
                          "wiederholen.");
}

bool numberAccepted(const QString &number, const std::function<bool()> &taken)
{
    // Points at one of the two texts below; null means that the number is accepted.
    const QString *message = nullptr;
    const QString takenText = numberTakenText();
    const QString missingText = numberMissingText();
    if (!number.isEmpty() && taken())
        message = &takenText;
    else if (number.isEmpty())
        message = &missingText;
    if (!message)
        return true;
    DialogService::msgBox(*message, MsgStyle::OKOnly | MsgStyle::Exclamation,
                          QStringLiteral("Hinweis"));
    return false;
}

bool dateOrToday(const QString &text, const QString &message, QDate *date)
{
    bool ok = false;
    *date = typedDate(text, &ok);
    // By now *date has been overwritten with an invalid date, so callers must not use it after
    // false.
    if (!ok) {
        DialogService::msgBox(message);
        return false;
    }
    if (!date->isValid())
        *date = QDate::currentDate();
    return true;
}

} // namespace FndRecords
