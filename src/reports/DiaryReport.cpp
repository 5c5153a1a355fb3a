/*
 * Writes diary days into a rich-text sink or a word-processor document, turning each filled column
 * of the current row into a captioned line. Both ways pass a value through valueText, whose empty
 * result means that the line is dropped. The staff line comes from m_staff, which reads days in
 * batches through staffOf and staffEntry; a caller hands the ids from dayIdsOf to expectDays
 * before the first writeDay so that batches can form. writeReportTitle comes before the lines,
 * since it sets the tab stop at which their values start.
 */
#include "DiaryReport.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "WordProcessor.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QVariantList>

namespace {
// In twips, 1440 to the inch, so about 4.4 cm. The hanging indent and the tab stop share it, which
// keeps wrapped lines under the start of the value.
constexpr int ColumnTw = 2500;

QString upperFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

// A time of day from a date value or from a text as the databases give it
// ("07:05", "07:05:00", "1899-12-30 07:05:00").
QTime timeOf(const FieldValue &v)
{
    if (v.isDate())
        return v.toDateTime().time();
    const QString s = v.toString().trimmed();
    // fromString must match the whole text, so "07:05" fails the first form and passes the second.
    // A text with a date in front fails both and goes on to the date parsers below.
    for (const QString &f : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime t = QTime::fromString(s, f);
        if (t.isValid())
            return t;
    }
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (dt.isValid())
        return dt.time();
    // A text that fits no form ends here as an invalid time, which valueText checks for.
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss")).time();
}
} // namespace

void writeReportTitle(RichTextSink &sink, const QString &title, const QString &firstLine)
{
    sink.clear();
    sink.setSelFontName(QStringLiteral("Arial"));
    sink.setSelFontSize(13);
    sink.setSelBold(true);
    if (!firstLine.isEmpty())
        sink.selText(firstLine + QStringLiteral("\r\n\r\n\r\n"));
    sink.selText(title);
    // Set only after the title is written; the line breaks that follow already belong to the
    // layout of the body.
    sink.setSelHangingIndent(ColumnTw);
    sink.setSelBold(false);
    sink.selText(QStringLiteral("\r\n\r\n\r\n"));
    sink.setSelFontSize(11);
    sink.setTabs({ColumnTw});
}

void writeFieldLine(RichTextSink &sink, const QString &caption, QString value, bool boldCaption)
{
    // Tested before anything is written, so an empty value leaves neither a caption nor a change
    // of bold behind.
    if (value.isEmpty())
        return;
    if (boldCaption)
        sink.setSelBold(true);
    sink.selText(caption + QStringLiteral(": \t"));
    if (boldCaption)
        sink.setSelBold(false);
    sink.selText(continuedValue(value) + QStringLiteral("\r\n"));
}

QString continuedValue(QString value)
{
    value = upperFirst(value);
    // CR LF is reduced to LF first so that it counts as one break; replacing CR first would turn
    // it into two. "a\r\nb\rc" becomes "A\r\n\tb\r\n\tc".
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    value.replace(QLatin1Char('\n'), QStringLiteral("\r\n\t"));
    return value;
}

bool DiaryReport::isTimeColumn(const QString &name)
{
    return name.contains(QLatin1String("beginn")) || name.contains(QLatin1String("ende"));
}

QString DiaryReport::valueText(const FieldValue &value, bool time)
{
    // Comes before the time and number branches, so neither of them has to deal with a Null.
    if (Navigation::isEmptyValue(value))
        return QString();
    if (time) {
        const QTime t = timeOf(value);
        // A text that is no time is printed as it stands, so the entry is not lost.
        if (!t.isValid())
            return value.toString();
        // Only hour and minute count: 0:00:30 is left out like 0:00.
        if (t.hour() == 0 && t.minute() == 0)
            return QString();
        return t.toString(QStringLiteral("H:mm")) + QStringLiteral(" Uhr");
    }
    if (value.isDate()) {
        const QDateTime dt = value.toDateTime();
        // Midnight is taken as a date without a time of day, so only the date is printed.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (value.isNumber()) {
        QLocale german(QLocale::German, QLocale::Germany);
        german.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as "0,3", and 12345.5
        // as "12345,5" without a group point.
        return german.toString(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

namespace {
// The staff query; its condition on the day's id is filled in.
QString staffSQL(const QString &dayCondition)
{
    // A LEFT JOIN: a member whose status has no lookup entry is still
    // present that day. An empty status sorts first on every database kind.
    return QStringLiteral("SELECT tbTagebuchMAZuordnung.TagebuchID, ") +
           QStringLiteral(
               "MAVorname, MANachname, Auswahlkategorie AS Status, Krank, Urlaub FROM "
               "(tbTagebuchMAZuordnung INNER JOIN tbMitarbeiter ON "
               "tbMitarbeiter.MitarbeiterID = tbTagebuchMAZuordnung.MAID) LEFT JOIN tbAuswahl ON "
               "tbAuswahl.AuswahlID = tbMitarbeiter.MAStatus WHERE ") +
           dayCondition + QStringLiteral(" ORDER BY tbTagebuchMAZuordnung.TagebuchID, ") +
           QStringLiteral("CASE WHEN Auswahlkategorie IS NULL THEN '' ELSE Auswahlkategorie END, "
                          "MANachname, MAVorname");
}

// Days whose staff one query reads.
constexpr int kStaffBatch = 500;
} // namespace

// boundIdList fills binds for the list it returns, so both must go into the same executeSQL call.
Recordset DiaryReport::staffOf(const QList<qint32> &dayIds)
{
    QVariantList binds;
    const QString ids = boundIdList(dayIds, &binds);
    return Navigation::executeSQL(
        staffSQL(QStringLiteral("tbTagebuchMAZuordnung.TagebuchID IN ") + ids), binds);
}

// first is the column of the first name; last name, status, Krank and Urlaub follow it in the
// order staffSQL selects them. Each mark ends with a comma and the last one is chopped off: a
// status "Helfer" with Krank set gives " (Helfer, Krank)".
QString DiaryReport::staffEntry(const Recordset &staff, int first)
{
    QString marks;
    const FieldValue status = staff.field(first + 2);
    if (!status.isNull() && !status.toString().isEmpty())
        marks += status.toString() + QLatin1Char(',');
    if (!Navigation::isEmptyValue(staff.field(first + 3)))
        marks += QStringLiteral(" Krank,");
    if (!Navigation::isEmptyValue(staff.field(first + 4)))
        marks += QStringLiteral(" Urlaub,");
    if (!marks.isEmpty())
        marks = QStringLiteral(" (") + marks.chopped(1) + QLatin1Char(')');
    return staff.field(first).toString() + QLatin1Char(' ') + staff.field(first + 1).toString() +
           marks;
}

QList<qint32> DiaryReport::dayIdsOf(const Recordset &rs)
{
    QList<qint32> ids;
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return ids;
    // Walks a clone so that the caller's current row does not move.
    Recordset c = rs.clone();
    for (; !c.isEOF(); c.moveNext())
        ids << Module1::nzLong(c.field(0));
    return ids;
}

void DiaryReport::expectDays(const QList<qint32> &dayIds)
{
    m_staff.expect(dayIds);
}

// The loader groups the rows by day. Entries are appended in query order, so the sorting by status
// and name survives within a day although the hash itself has no order. A day without staff gets
// no line at all.
DiaryReport::DiaryReport(RichTextSink &sink)
    : m_sink(sink), m_staff(kStaffBatch, [](const QList<qint32> &ids) {
          QHash<qint32, QStringList> entries;
          Recordset staff = staffOf(ids);
          for (; staff.isOpen() && !staff.isEOF(); staff.moveNext())
              entries[Module1::nzLong(staff.field(0))] << staffEntry(staff, 1);
          staff.close();
          QHash<qint32, QString> lines;
          for (auto it = entries.cbegin(); it != entries.cend(); ++it)
              lines.insert(it.key(), it.value().join(QStringLiteral(", ")));
          return lines;
      })
{
}

void DiaryReport::writeStaff(qint32 dayId)
{
    const QString line = m_staff.value(dayId);
    if (line.isEmpty())
        return;
    m_sink.setSelBold(true);
    m_sink.selText(QStringLiteral("Mitarbeiter:\t"));
    m_sink.setSelBold(false);
    m_sink.selText(line + QStringLiteral("\r\n"));
}

void DiaryReport::writeDay(const Recordset &rs)
{
    const qint32 dayId = Module1::nzLong(rs.field(0));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        if (name.toLower() == QLatin1String("tagebuchid"))
            continue;
        // The column only marks the place of the staff line; its own value is not read.
        if (name == QLatin1String("Mitarbeiter")) {
            writeStaff(dayId);
            continue;
        }
        writeFieldLine(m_sink, name, valueText(rs.field(i), isTimeColumn(name)), true);
    }
}

// Being static it has no staff lookup, hence the skipped staff column. Only CR LF gets a
// continuing tab here, while continuedValue handles CR and LF as well.
void DiaryReport::typeDay(const Recordset &rs, WordProcessorDocument &wp)
{
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        if (name.toLower() == QLatin1String("tagebuchid") || name == QLatin1String("Mitarbeiter"))
            continue;
        QString value = valueText(rs.field(i), isTimeColumn(name));
        if (value.isEmpty())
            continue;
        wp.typeText(name + QStringLiteral(": \t"));
        value = upperFirst(value);
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\t"));
        wp.typeText(value);
        wp.typeParagraph();
    }
}

qint32 recordIdOf(const FieldValue &value)
{
    bool ok = false;
    const double d = value.isNull() ? 0 : value.toDouble(&ok);
    // ok stays false for Null, so Null throws although d is 0. Casting to an integer and back
    // finds fractions: 12.0 returns 12, 12.5 throws. 3000000000 is whole but beyond 32 bits and
    // throws too.
    if (!ok || d != double(qint64(d)) || d < -2147483648.0 || d > 2147483647.0)
        throw SedimoError::typeMismatch(QStringLiteral("frmRtf"));
    return qint32(d);
}
