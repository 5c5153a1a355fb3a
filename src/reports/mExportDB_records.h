#pragma once

#include <QList>
#include <QString>

// The flat exports of the records: excavations, features with their links,
// single finds with their properties and measures, and find numbers, each
// one query, into text, HTML, XML, sheets of Export.xlsx and Export.mdb.
namespace mExportDB {

enum class RecordGroup { Excavations, Features, Finds };

// One output of a record export.
struct RecordExportOutput
{
    QString baseName;    // file name without extension ("Export_Befunde")
    QString sheetName;   // its sheet in Export.xlsx
    QString makeTable;   // its table in Export.mdb written from the file database
    QString serverTable; // its table of the fixed schema written from a server
    QString sql;         // the query, scope filter included, captions as "#[...]#"
};

// The outputs of a group in run order, with the current domain terms as
// captions. Without allExcavations every query keeps only the rows of
// excavation asgId; archive adds the archive columns to the single finds
// and the find numbers. Builds no statement when a term holds "]#".
QList<RecordExportOutput> recordExportOutputs(RecordGroup group, bool allExcavations,
                                              qint32 asgId, bool archive);

// The first domain term that cannot stand between "#[" and "]#", or "".
QString unquotableTerm();

// Runs the query on the program's connection and writes its rows into a
// new table of the export connection: the query's column names, integers
// INTEGER, doubles DOUBLE, dates DATETIME, texts VARCHAR(n) up to 255
// characters else TEXT; the rows in one transaction. The query's failure
// is reported by the SQL layer; a failure writing the table goes to the
// caller.
void makeExportTable(const QString &sql, const QString &table);

// The three record exports of an export run; the arguments as the export
// dialog gives them (folder without trailing separator). The first of a run
// with database set deletes and creates folder/Export.mdb (the fixed schema
// on a server) and opens the export connection on it. getFndExport also
// writes its single-find and find-number queries into SQLOut.sql of the data
// folder. getAsgExport is False when the user left it through the error
// dialog; the other two are always True.
bool getAsgExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet);
bool getBfnExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet);
bool getFndExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet);

} // namespace mExportDB
