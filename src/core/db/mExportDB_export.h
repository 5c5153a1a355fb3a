#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Connection;
class FieldValue;
class Recordset;
struct FieldInfo;

// Exports of one query result to files, and the state an export run shares.
namespace mExportDB {

// Runs the statement (Navigation::executeSQL, client cursor) and writes its
// rows, from basePath (a full path without extension):
//   text     basePath + ".txt": the column names joined by the delimiter,
//            then one line per row; Windows-1252, or UTF-8 with a byte-order
//            mark when a value has no Windows-1252 byte; CR LF line ends;
//   html     basePath + ".html": one table, bold head cells, Null as "N/A";
//   spreadsheet  a sheet named sheetName added to "Export.xlsx" in the folder
//            of basePath (WorkbookFile::addSheet); earlier sheets stay, a
//            refused name or workbook is this step's failure;
//   xml      basePath + ".xml": the rows in the rowset format (RowsetXml);
//   database the rows appended to exportTableName(basePath) over the export
//            connection (CopyRsIntoDatabase);
// A result without rows writes nothing and leaves older files as they are;
// so does every export of a run whose sheet was stopped (ExportRun).
// Each file is written completely before it replaces an old one. Failures
// go to the error dialog (module "mExportDB", procedure "exportDBEX").
// openAfter opens the page, else the text file, with the desktop's program.
void exportDBEX(const QString &basePath, const QString &sql, bool openAfter,
                const QString &delimiter, bool text, bool html, bool xml, bool database,
                bool spreadsheet, const QString &sheetName = QString());

// One value as the text file writes it: "" for Null and Empty, numbers and
// dates in their general form, truth values "Wahr"/"Falsch", every CR LF,
// CR or LF as "; ".
QString exportText(const FieldValue &value);
// One value as the page writes it: "N/A" for Null and Empty, escaped for
// HTML, every line break as "<br>".
QString exportHtml(const FieldValue &value);

// The export database's table of a base path: "tb" and the name after its
// last folder separator without the leading "Export_", every ß as "ss"
// (".../Export_EinzelFunde_Maße" gives "tbEinzelFunde_Masse").
QString exportTableName(const QString &basePath);
// Appends the source's rows from the current one on to the export table of
// basePath in target (a file database), the first n fields of each row into
// the table's n columns, in one transaction. A table wider than the source
// fails through the error dialog (module "mExportDB", procedure
// "CopyRsIntoDatabase") and adds no row.
void CopyRsIntoDatabase(Recordset &source, Connection &target, const QString &basePath);

// Creates the table in target (a file database) with the recordset's column
// names and types (integers and truth values INTEGER, doubles DOUBLE, dates
// DATETIME, texts VARCHAR(n) up to 255 characters else TEXT) and copies its
// rows, from the first, with bound INSERTs in one transaction. Errors go to
// the caller.
void writeRowsAsTable(Recordset &rs, Connection &target, const QString &table);

// Opens the file with the program the desktop associates with it; true.
bool openFileWithShell(const QString &path);

// The connection on the current export database, or none.
std::shared_ptr<Connection> exportConnection();
// Sets (or, without argument, releases) the export connection.
void setExportConnection(std::shared_ptr<Connection> connection = {});
// True once the current export run has created its export database.
bool exportDBOpen();
void setExportDBOpen(bool open);

// One export run: its start sets the export-open flag False, so the run's
// first database export creates a fresh database; its end releases the
// export connection. Each sheet of the run tells sheetCount its number of
// records and sheetProgress each record; when that answers false the sheet
// stops, the workbook stays as it was, a message says so and the run's
// later exports write nothing.
class ExportRun
{
public:
    explicit ExportRun(std::function<bool(qint64 record)> sheetProgress = {},
                       std::function<void(qint64 count)> sheetCount = {});
    ~ExportRun();
    ExportRun(const ExportRun &) = delete;
    ExportRun &operator=(const ExportRun &) = delete;
};

} // namespace mExportDB
