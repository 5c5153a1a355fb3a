#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class FieldValue;
class Recordset;
class OutputRun;

namespace ErrPtnr {
class Scope;
}

// The frame every text list and page runs in (runListReport, runK4KList,
// ExportRsToTxt): one scope, the refusal while another output runs, the
// rows, one answer when there are none, one save-name step, the run with its
// progress window and stop, the write, and the closing question after the
// run ended. What differs is said here; what a list does of its own goes in
// its steps.
struct TextListFrame
{
    QString object = QStringLiteral("mExportDB"); // for the error dialog
    QString declaration;
    QString description = QStringLiteral("Txt-Datei"); // the save dialog's file kind
    QString ext = QStringLiteral("txt");
    // Refused before the rows are read while another output runs; else the
    // refusal comes where the run starts, after the save dialog.
    bool refuseFirst = true;
    // A run inside the top-level run of a host (ListWritersHost): no refusal,
    // its stop flag cleared, that run's progress window.
    bool embedded = false;
    // What no rows say; a given path says it too only when noRowsAlways.
    QString noRows = QStringLiteral("Keine Daten vorhanden!");
    bool noRowsAlways = false;
    // A given path also gets the extension; else it is written as it stands.
    bool extendGivenPath = false;
};

struct TextListSteps
{
    enum class Rows { Failed, None, Some };
    // Reads the rows (a step of scope); Failed ends silently: the error
    // dialog has spoken.
    std::function<Rows(ErrPtnr::Scope &scope)> rows;
    // Runs on the rows before the save dialog; false ends the run.
    std::function<bool(ErrPtnr::Scope &scope)> beforeName;
    // The save dialog's start folder ("": the data folder).
    std::function<QString()> startFolder;
    // The name chosen in the save dialog, before the extension is added.
    std::function<void(const QString &chosen)> chosen;
    // The file's name is settled, before the run starts; false ends the run.
    std::function<bool(ErrPtnr::Scope &scope, const QString &path)> settled;
    // Writes the file inside the run; true when it was written.
    std::function<bool(ErrPtnr::Scope &scope, OutputRun &run, const QString &path)> write;
    // After the run ended, once the file was written; interactive when the
    // path was asked for.
    std::function<void(const QString &path, bool interactive)> done;
};

// Runs the frame: an empty path is asked for (and afterwards holds the
// name, extension included). True once steps.write said the file was written.
bool runTextListFrame(const TextListFrame &frame, QString &path, const TextListSteps &steps);

// What makes one list report its own; everything else (the query's rows,
// the file, the progress, the closing question) every "|" list and page
// does the same way through runListReport.
struct ListReport
{
    struct Column
    {
        QString name;             // the header text
        QMetaType::Type type;     // QString, LongLong, Int, Double, QDateTime
        int size = 0;             // 255 for a short text, 0 for a long text
    };

    QString object = QStringLiteral("mExportDB"); // for the error dialog
    QString declaration;          // the procedure as the error dialog names it
    bool page = false;            // false: text list, true: HTML page
    QString note;                 // the closing note before the question
    QString nullText = QStringLiteral("-");
    QList<Column> columns;
    QStringList rawColumns;       // page columns written as they stand
    QVariantList binds;           // the bound values of the statement
    // Runs once the file's name is settled, before anything is written (the
    // pictures folder beside a page); an error there ends the run.
    std::function<void(const QString &path)> settled;
    // Runs after each saved row with the query still on it (a row's
    // picture copied beside the page); an error there is reported as a
    // step of its own, so "continue" keeps the row.
    std::function<void(const Recordset &query)> afterRow;
};

// The note before the closing question: a list names its separator and the
// quote marks (the lists of excavations and single finds call them
// "Anführungsstrichen"); a page only says it was written.
QString listReportNote(bool page, const QString &quotes = QStringLiteral("Anführungsstrichen"));

// The frame of a list or page writer: the procedure the error dialog names
// ("Function <writer>() b Boolean") and the closing note of listReportNote.
ListReport listReportOf(bool page, const QString &listWriter, const QString &pageWriter);

// The query's rows as the report's list or page. An empty path asks for the
// file (and afterwards holds it, extension included) and ends with the
// question whether to open it; a given path is used as it stands, silently.
// prepare runs once on the opened query (lookups read for all its rows);
// fill sets one row of the table from the query's current row (plain texts:
// a list quotes them itself). Nothing is written when the query has no rows
// (interactive: "Keine Daten vorhanden!"), when the user cancels or gives
// no name, when another output runs, or when an error is left.
void runListReport(const ListReport &report, const QString &sql, QString &path,
                   const std::function<void(Recordset &query)> &prepare,
                   const std::function<void(const Recordset &query, Recordset &table)> &fill);

// A moment read from the database as a date-time column of a work table
// takes it: Null for Null, an empty value or a text that is no moment.
FieldValue listMoment(const FieldValue &value);

// While this lives, inside the top-level run of its owner, the list reports
// given a path run embedded in that run (its progress window, no refusal);
// the owner writes many lists in one output.
class ListWritersHost
{
public:
    ListWritersHost();
    ~ListWritersHost();
    ListWritersHost(const ListWritersHost &) = delete;
    ListWritersHost &operator=(const ListWritersHost &) = delete;
    static bool active();
};

namespace mExportDB {
// The table as a text list: the column names joined by "|", then one line
// per row (values joined by "|", Null as nullText, breaks as " [CRLF] "),
// every line ending in CR LF and one empty line at the end. Throws
// SedimoError when the file cannot be written; the old file then stays.
void writeTextList(const Recordset &table, const QString &path, const QString &nullText);
} // namespace mExportDB
