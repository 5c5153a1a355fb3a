#pragma once

#include <QString>
#include <QStringList>

class ListView;

// The text lists and spreadsheets of search results. This edition does not
// contain their writers yet: each call says so, writes no file and answers
// False, so no caller takes a list for written.
namespace mExportDB {

// The single finds the statement selects (asgID 0: not one excavation).
bool EFundToList(const QString &sql, qint32 asgID = 0, const QString &fileName = QString());
// The statement's rows as a spreadsheet sheet, without the id column.
bool searchResultToExcel(QString &sql, const QString &sheetName, const QString &idColumn);
// A list's rows as a spreadsheet sheet.
bool searchResultToExcelRs(ListView *list, const QString &sheetName, bool leaveOutFirstColumn);

// Every call of the writers above and of the geodata exports since the
// program started, as "<name>|<argument>|...", for tests.
QStringList &pendingWriterCalls();
// Records the call and shows "Nicht verfügbar: <what> (in dieser Ausgabe
// noch nicht enthalten)"; always False.
bool pendingWriter(const QString &call, const QString &what);

// A command that names the missing writers once, before it asks for a file,
// keeps the writer calls it then makes quiet while this lives: the user is
// told once, not once more for each file.
class PendingWritersAnnounced
{
public:
    explicit PendingWritersAnnounced(const QString &what);
    ~PendingWritersAnnounced();
    PendingWritersAnnounced(const PendingWritersAnnounced &) = delete;
    PendingWritersAnnounced &operator=(const PendingWritersAnnounced &) = delete;
};

} // namespace mExportDB
