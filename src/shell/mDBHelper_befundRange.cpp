#include "mDBHelper_befundRange.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_split.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlQuote.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"

#include <QDate>
#include <QVariantList>
#include <limits>

namespace mDBHelper {
namespace {

// A run of digits as the value of a 32-bit sort key column; false when it
// does not fit (the number is then reported as not inserted).
bool sortNumber(const QString &digits, qint32 *value)
{
    if (digits.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    if (!ok || n > qulonglong(std::numeric_limits<qint32>::max()))
        return false;
    *value = qint32(n);
    return true;
}

// Takes the progress window away and clears the stop flag however the run
// ends.
struct ProgressRun
{
    bool shown = false;
    ~ProgressRun()
    {
        if (shown) {
            Navigation::hideProgress();
            Navigation::setStopAusgabe(false);
        }
    }
};

} // namespace

QString createBefundRange(qint32 asgId, qint32 start, qint32 end, const QString &prefix,
                          const QString &suffix)
{
    if (start >= end) {
        DialogService::msgBox(
            QString::fromUtf8("Die Startnummer der Befunde muss kleiner sein, als die Endnummer."),
            MsgStyle::OKOnly, mHelper::appTitle());
        return QString();
    }
    const qint64 count = qint64(end) - qint64(start) + 1;
    const bool large = count > BefundRangeConfirmAbove;
    ProgressRun progress;
    if (large) {
        const int answer = DialogService::msgBox(
            QStringLiteral("Es werden ") + QString::number(count) +
                QString::fromUtf8(" Befundnummern erzeugt.") + kCrLf +
                QString::fromUtf8("Möchten Sie fortfahren?"),
            MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, mHelper::appTitle());
        if (answer != MsgResult::Yes)
            return QString();
        Navigation::setStopAusgabe(false);
        progress.shown = true;
        Navigation::showProgress();
        ProgressWindow &w = Navigation::progressWindow();
        w.setMaximum(int(qMin<qint64>(count, std::numeric_limits<int>::max())));
        w.setBarValue(0);
        w.setLabelText(QString::fromUtf8("Befundnummern werden erzeugt ..."));
    }

    const qint32 userId = Navigation::aktUserID();
    const QString today = mExportDB::getSQLDate(FieldValue(QDate::currentDate()));
    const QString insert =
        QStringLiteral("INSERT INTO tbBefund (BfnAsgNr, BfnNr, BfnBearbeiterIn, BfnAenID, "
                       "BfnKurzansprache, BfnDatierung, BfnErstellDatum, Sort1, Sort2, Sort3) "
                       "VALUES (?, ?, ?, ?, 0, 0, ") +
        today + QStringLiteral(", ?, ?, ?)");
    QString report;
    for (qint64 i = start; i <= end; ++i) {
        const QString number = prefix + QString::number(i) + suffix;
        if (large) {
            Navigation::stepProgress();
            if (Navigation::stopAusgabe()) {
                report += QStringLiteral("Abgebrochen ab - ") + number + kCrLf;
                break;
            }
        }
        // The typed prefix and suffix are text, never a pattern.
        const QString existing = Navigation::getSQLResult(
            QStringLiteral("BfnNr"), QStringLiteral("tbBefund"),
            Navigation::sqlEqualsText(QStringLiteral("BfnNr"), number) +
                QStringLiteral(" AND BfnAsgNr = ") + QString::number(asgId));
        if (!existing.isEmpty()) {
            report += QStringLiteral("Schon vorhanden - ") + existing + kCrLf;
            continue;
        }
        const QStringList parts = Module1::splitWithoutDelimeter(number, 2);
        // An empty text part is stored as an empty text, not as Null.
        const QString sort2 = parts.value(1).isNull() ? QStringLiteral("") : parts.value(1);
        qint32 sort1 = 0;
        qint32 sort3 = 0;
        const bool fits = sortNumber(parts.value(0), &sort1) && sortNumber(parts.value(2), &sort3);
        const qint32 result =
            fits ? Navigation::UpdateSQL(
                       insert, QVariantList{asgId, number, userId, userId, sort1, sort2, sort3})
                 : Navigation::UpdateResult::Failed;
        if (result != Navigation::UpdateResult::Done)
            report += QString::fromUtf8("Fehler beim Einfügen - ") + number + kCrLf;
    }
    return report;
}

} // namespace mDBHelper
