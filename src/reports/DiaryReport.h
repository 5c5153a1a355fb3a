#pragma once

#include "BatchedLookup.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class FieldValue;
class Recordset;
class RichTextSink;
class WordProcessorDocument;

// The layout every report run of the document window starts with: the box
// emptied, the title bold in Arial 13 pt, then a hanging indent and one tab
// stop at 2500 twips and 11 pt, so captions stand left and values start,
// and wrap, at 2500 twips. A first line stands bold 13 pt above the title,
// followed by three line breaks.
void writeReportTitle(RichTextSink &sink, const QString &title,
                      const QString &firstLine = QString());
// A captioned line: the caption (bold when asked), ": ", a tab and the
// value with its first character upper-cased and its further lines
// continued after a tab. Nothing when the value is empty.
void writeFieldLine(RichTextSink &sink, const QString &caption, QString value, bool boldCaption);
// A value as a field line shows it: first character upper-cased, each
// further line (after CR LF, CR or LF) continued after a tab.
QString continuedValue(QString value);
// A column's value as a record id: a whole 32-bit number, else (Null
// included) a type-mismatch error for the error reporter.
qint32 recordIdOf(const FieldValue &value);

// The excavation diary: one block per day, one captioned line per filled
// column, the staff present in place of the column "Mitarbeiter".
class DiaryReport
{
public:
    explicit DiaryReport(RichTextSink &sink);

    // The days the report will write, in order: their staff is read a batch
    // of days at a time, not with one query per day.
    void expectDays(const QList<qint32> &dayIds);
    // The ids of the rows' first column, from the first row on; the
    // recordset stands where it stood.
    static QList<qint32> dayIdsOf(const Recordset &rs);

    // The current row's columns, in column order; the day's id is column 0.
    void writeDay(const Recordset &rs);
    // "Mitarbeiter:" + TAB and the day's staff; nothing without staff.
    void writeStaff(qint32 dayId);

    // The current row's filled columns typed into a word-processor
    // document, one paragraph each; the staff is not written there.
    static void typeDay(const Recordset &rs, WordProcessorDocument &wp);

    // A column holding a time of day: its name contains "beginn" or "ende"
    // in lower case.
    static bool isTimeColumn(const QString &name);
    // The value as the diary prints it: empty for an empty value (zero
    // included) and a time of day of 0:00; times "H:mm Uhr", dates
    // "dd.MM.yyyy", other values in the German general form.
    static QString valueText(const FieldValue &value, bool time);
    // The staff of the days, the day's id first, ordered by day, then with
    // an empty status first, then by status, last and first name.
    static Recordset staffOf(const QList<qint32> &dayIds);
    // The names and marks of the current staff row: "Jan Ott ( Urlaub)".
    static QString staffEntry(const Recordset &staff, int firstColumn);

private:
    RichTextSink &m_sink;
    // The staff line of a day without its caption, "" without staff.
    BatchedLookup<QString> m_staff;
};
