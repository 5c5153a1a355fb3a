#include "mDBHelper_befundRange.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_split.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core/db/StoredNumbers.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"

#include <QDate>
#include <QHash>
#include <QVariantList>
#include <limits>
#include <memory>
#include <utility>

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

QString failedLine(const QString &number)
{
    return QString::fromUtf8("Fehler beim Einfügen - ") + number + kCrLf;
}

// The new features, written by multi-row statements while the report keeps
// the order of the numbers: a number's line waits in its place until its
// statement has run.
class NewRows
{
public:
    NewRows(QString head, QString row) : m_head(std::move(head)), m_row(std::move(row)) {}

    void report(const QString &line) { m_lines.append(line); }

    void add(const QString &number, const QVariantList &values)
    {
        m_pending.append({number, values, m_lines.size()});
        m_lines.append(QString());
        if (m_pending.size() >= kRowsPerWrite)
            write();
    }

    void write()
    {
        QList<QVariantList> values;
        for (const Pending &p : std::as_const(m_pending))
            values.append(p.values);
        const std::shared_ptr<Connection> conn = Module1::dbConnection();
        for (const SqlDialect::RowsChunk &c :
             SqlDialect::rowChunks(m_row, values, kValuesPerStatement)) {
            const QList<Pending> rows = m_pending.mid(c.firstRow, c.rowCount);
            try {
                if (!conn)
                    throw SedimoError::invalidArgument(QStringLiteral("mDBHelper"));
                conn->execute(m_head + c.rows, c.values);
            } catch (const SedimoError &e) {
                // A write cut off with the server connection may have reached
                // it and is not repeated. Any other failure is repeated row by
                // row, so that only the numbers that cannot be written are
                // reported, each with the error handling of a single insert.
                for (const Pending &p : rows) {
                    if (e.dbFailure() == DbFailure::LostConnection ||
                        Navigation::UpdateSQL(m_head + m_row, p.values) !=
                            Navigation::UpdateResult::Done)
                        m_lines[p.line] = failedLine(p.number);
                }
            }
        }
        m_pending.clear();
    }

    QString reportText() const { return m_lines.join(QString()); }

private:
    // Each statement is its own commit on the file database, so few of
    // them; but binding on the file database grows with the square of a
    // statement's values, so not too large either: 250 rows of 7 values.
    static constexpr qsizetype kRowsPerWrite = 250;
    static constexpr int kValuesPerStatement = 1750;
    struct Pending
    {
        QString number;
        QVariantList values;
        qsizetype line;
    };
    QString m_head;
    QString m_row;
    QList<Pending> m_pending;
    QStringList m_lines;
};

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

    // The excavation's numbers are read once: a lookup per number scans the
    // table on the file database, since the case rule cannot use its index.
    Recordset stored = Navigation::executeSQL(
        QStringLiteral("SELECT BfnNr FROM tbBefund WHERE BfnAsgNr = ? ORDER BY BfnID"),
        QVariantList{asgId});
    if (!stored.isOpen())
        return QString(); // the read failed and its error dialog was answered
    const StoredNumbers existing(stored);
    stored.close();

    const qint32 userId = Navigation::aktUserID();
    const QString today = mExportDB::getSQLDate(FieldValue(QDate::currentDate()));
    NewRows rows(QStringLiteral("INSERT INTO tbBefund (BfnAsgNr, BfnNr, BfnBearbeiterIn, "
                                "BfnAenID, BfnKurzansprache, BfnDatierung, BfnErstellDatum, "
                                "Sort1, Sort2, Sort3) VALUES "),
                 QStringLiteral("(?, ?, ?, ?, 0, 0, ") + today + QStringLiteral(", ?, ?, ?)"));
    for (qint64 i = start; i <= end; ++i) {
        const QString number = prefix + QString::number(i) + suffix;
        if (large) {
            Navigation::stepProgress();
            if (Navigation::stopAusgabe()) {
                rows.write();
                rows.report(QStringLiteral("Abgebrochen ab - ") + number + kCrLf);
                break;
            }
        }
        const QString found = existing.find(number);
        if (!found.isEmpty()) {
            rows.report(QStringLiteral("Schon vorhanden - ") + found + kCrLf);
            continue;
        }
        const QStringList parts = Module1::splitWithoutDelimeter(number, 2);
        // An empty text part is stored as an empty text, not as Null.
        const QString sort2 = parts.value(1).isNull() ? QStringLiteral("") : parts.value(1);
        qint32 sort1 = 0;
        qint32 sort3 = 0;
        if (sortNumber(parts.value(0), &sort1) && sortNumber(parts.value(2), &sort3))
            rows.add(number, QVariantList{asgId, number, userId, userId, sort1, sort2, sort3});
        else
            rows.report(failedLine(number));
    }
    rows.write();
    const QString report = rows.reportText();
    return report;
}

} // namespace mDBHelper
