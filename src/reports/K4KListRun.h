// "K4K" is the second list-report layout ([UserData] K4K in the settings),
// each list of it written to a folder of its own kind ([Path] K4K_<kind>).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class Recordset;

// What makes one list of the second layout its own; the run (query, save
// dialog, remembered folder, progress and stop, file, closing question) is
// the same for all of them through runK4KList.
struct K4KList
{
    enum class Folder
    {
        Always,          // the chosen file's folder is remembered on every run
        WithStartFolder, // only when the caller gave a start folder
    };
    enum class Header
    {
        None,
        ColumnNames, // the texts of titles, named after the columns
        FixedTitles, // the texts of titles
    };
    enum class Clipboard
    {
        None,
        WholeFile,
        RowsOnly,
    };

    qint32 kind = 0; // the list kind naming the remembered folder
    Folder folder = Folder::Always;
    Header header = Header::None;
    QStringList titles;
    bool headerByTabs = false; // joined by tabs whatever the delimiter
    QString emptyText = QStringLiteral(" "); // what an empty cell shows
    Clipboard clipboard = Clipboard::None;
    // The closing question's words before the delimiter's name.
    QString opening;
    // The query column that names the record a row belongs to, where a record spans several
    // rows (a find group's categories); -1: every row is a record of its own.
    int recordColumn = -1;
    QString procedure;   // "TBToListK4K", for the error dialog
    QString declaration; // "Function TBToListK4K() b Boolean"

    // The list of the kind as the layout's lists differ (0 diary, 1 feature
    // description sheet, 2 complexes, 4 features, 7 find groups), without
    // its titles; SedimoError for any other kind.
    static K4KList ofKind(qint32 kind);
};

// The rows one main record gives, each a list of finished cells.
using K4KRows = QList<QStringList>;

// A text cell of the second layout: quoted, inner quotes doubled, every
// line break (CR LF, LF or CR) kept as CR LF inside the quotes.
QString k4kQuoted(const QString &text);

// Runs the list over the query's rows in the frame of every text list
// (runTextListFrame). An empty path asks for the file,
// starting in startFolder (the data folder, written back, when empty),
// remembers the chosen file's folder for the list's kind as the list says,
// and afterwards holds the path (".txt" appended unless it ends so); a
// given path is written as it stands, silently: no folder, no clipboard, no
// question. prepare runs once on the query when it has rows, before the
// dialog; rowsOf gives the rows of the query's current record, the n-th
// (its own loops test OutputRun::stopped() at their heads). Cells are
// written as given, an empty one as the list's empty-value text. The old
// file goes to the trash only once the new one is complete. A stop ends the
// loop after the record being written (all its rows, and every query row of
// the same record): no record is written in part; what was gathered is written, put on
// the clipboard and asked about as usual. The closing question names the
// delimiter ("Tabulator" for a tab, which the argument then holds). True
// once the file is written; false when the query has no rows (interactive:
// "Keine Daten vorhanden!"), the dialog gives no name, another output runs
// or an error is left before the file was written.
// finish, when given, sees every gathered row once the loop has ended (a
// count of the rows written goes in there).
bool runK4KList(const K4KList &list, const QString &sql, QString &startFolder, QString &path,
                QString &delimiter, const std::function<void(Recordset &query)> &prepare,
                const std::function<void(const Recordset &query, qint32 n, K4KRows &rows)> &rowsOf,
                const std::function<void(K4KRows &rows)> &finish = {});
