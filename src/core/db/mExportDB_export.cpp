// One query result exported to files: text, HTML, rowset XML, a workbook
// sheet or a table of a file database, and the state an export run shares.
#include "core/db/mExportDB_export.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_files.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/WorkbookFile.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/SqlDialect.h"
#include "core/db/mDBHelper_schema.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace mExportDB {

namespace {

// Runs one statement and hands the same recordset in turn to a writer for each requested output:
// text, page, sheet, rowset XML, then database table. Each writer runs as its own step of the
// error scope, so a failure in one leaves the next possible unless the user leaves. What must
// outlast a single export (the database connection, the sheet callbacks, the stop mark) sits in
// one static RunState, which an ExportRun object resets at its start and clears at its end. A
// stopped sheet sets the mark there, and it blocks the remaining outputs of that export and the
// later exports of the run.
const QString kModule = QStringLiteral("mExportDB");
// The number of a make-table statement the database refused.
constexpr qint32 kSheetRefused = 3010;

// There is one instance for the whole program, so two overlapping runs would share callbacks and
// the stop mark, and the end of either would clear them for both.
struct RunState
{
    // Null while no export database is connected; exportDBEX turns that into an error of its
    // database step only.
    std::shared_ptr<Connection> connection;
    // Reset when a run starts but not when it ends, so the value stays readable until the next
    // run.
    bool databaseOpen = false;
    // May be empty: a run without callbacks exports its sheets without progress.
    std::function<bool(qint64)> sheetProgress;
    std::function<void(qint64)> sheetCount;
    // Once true it stays true until an ExportRun is constructed or destroyed.
    bool stopped = false; // a sheet of the run was stopped
};

RunState &runState()
{
    static RunState state;
    return state;
}

// A present value in its general form, line breaks kept.
QString plainText(const FieldValue &value)
{
    const QVariant v = value.toVariant();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
    case QMetaType::Float:
        return GermanFormat::generalNumber(value.toDouble());
    default:
        break;
    }
    // Catches truth values that the variant does not store as Bool, which would otherwise come out
    // in their stored form.
    if (value.isFlag())
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    if (value.isDate())
        return GermanFormat::generalDate(value.toDateTime());
    return value.toString();
}

bool missing(const FieldValue &value)
{
    return value.isNull() || value.isEmpty();
}

// Writes the bytes as the file at path: nothing reaches the path until the
// whole file is written.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace, kModule);
}

QStringList columnNames(const Recordset &rs)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldInfo(i).name;
    return names;
}

// The whole text is built in memory before it is written, because the encoding is chosen for the
// file as a whole and one value outside Windows-1252 changes it for all lines.
void writeText(Recordset &rs, const QString &path, const QString &delimiter)
{
    QString out = columnNames(rs).join(delimiter) + kCrLf;
    QStringList row;
    // Starts from the first row itself, so it does not matter where an earlier writer left the
    // cursor; afterwards the cursor is at the end.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        row.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << exportText(rs.field(i));
        out += row.join(delimiter) + kCrLf;
    }
    writeWhole(path, OutputFile::textBytes(out));
}

void writeHtml(Recordset &rs, const QString &path)
{
    QString out;
    for (const QString &line : mStringFunctions::htmlPageHead())
        out += line + kCrLf;
    QStringList names;
    for (const QString &name : columnNames(rs))
        names << QStringLiteral("<b>") + mStringFunctions::htmlEscape(name) + QStringLiteral("</b>");
    // HTML lets the end tags of cells and rows be left out, so joining the values with opening
    // cell tags is enough to form a row.
    out += QStringLiteral("<TABLE CELLPADDING=1 CELLSPACING=1 Border=1><TR><TD>") +
           names.join(QStringLiteral("<TD>")) + kCrLf + QStringLiteral("<TR><TD>") + kCrLf;
    QStringList row;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        row.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << exportHtml(rs.field(i));
        out += row.join(QStringLiteral(" <TD> ")) + kCrLf + QStringLiteral("<TR><TD>");
    }
    out += QStringLiteral("</TABLE>") + kCrLf + QStringLiteral("</BODY>") + kCrLf +
           QStringLiteral("</HTML>") + kCrLf;
    writeWhole(path, Cp1252::encode(out));
}

// The sheet goes into the workbook "Export.xlsx" of the base path's folder;
// it is written without any statement, so neither the folder nor the query
// text can change what runs. A stop is no failure: the run ends with its
// message.
void writeSheet(Recordset &rs, const QString &basePath, const QString &sheetName)
{
    // Accepts both kinds of folder separator. Without one, slash is -1 and left(0) is empty, so
    // the workbook name is relative to the current folder.
    const int slash = std::max(basePath.lastIndexOf(QLatin1Char('/')),
                               basePath.lastIndexOf(QLatin1Char('\\')));
    const QString workbook = basePath.left(slash + 1) + QStringLiteral("Export.xlsx");
    QString why;
    // The count is announced before the first record, so that a progress display knows its total
    // by the time sheetProgress is called.
    if (runState().sheetCount)
        runState().sheetCount(rs.recordCount());
    if (WorkbookFile::addSheet(workbook, sheetName, rs, &why, runState().sheetProgress))
        return;
    // addSheet reports a stop and a refusal alike through its result, and only the reason text
    // tells them apart. A refusal is thrown and becomes the failure of this step; a stop goes on
    // below.
    if (why != WorkbookFile::stoppedReason())
        throw SedimoError(kSheetRefused, why, kModule);
    runState().stopped = true;
    DialogService::msgBox(why, MsgStyle::OKOnly | MsgStyle::Information, mHelper::appTitle());
}

} // namespace

QString exportText(const FieldValue &value)
{
    if (missing(value))
        return QString();
    return mStringFunctions::oneLine(plainText(value), QStringLiteral("; "));
}

QString exportHtml(const FieldValue &value)
{
    if (missing(value))
        return QStringLiteral("N/A");
    // Escaping has to come before the line breaks are replaced, otherwise the inserted break tags
    // would be escaped too and show up as text.
    return mStringFunctions::oneLine(mStringFunctions::htmlEscape(plainText(value)), QStringLiteral("<br>"));
}

void exportDBEX(const QString &basePath, const QString &sql, bool openAfter,
                const QString &delimiter, bool text, bool html, bool xml, bool database,
                bool spreadsheet, const QString &sheetName)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Sub exportDBEX(strPath As String, strSQL As "
                                                 "String, bolOpen As Boolean, strDelimiter As "
                                                 "String, bolText As Boolean, bolHTML As Boolean, "
                                                 "bolXML As Boolean, bolDB As Boolean, bolXLS As "
                                                 "Boolean, strSheet As String)"));
    // Tested before the statement runs, so the later exports of a stopped run cost no query.
    if (runState().stopped)
        return;
    // The client cursor matters because several writers may go through the same rows, each
    // returning to the first one.
    Recordset rs = Navigation::executeSQL(sql, nullptr, CursorLocation::Client);
    if (!rs.isOpen())
        return; // the statement's failure was reported and the user left
    // Leaves before any writer is called, so no file is created or replaced for an empty result.
    if (rs.isBOF() && rs.isEOF()) {
        rs.close();
        return;
    }
    // A failed step lets the user go on with the next output or leave.
    if (text)
        scope.step([&] { writeText(rs, basePath + QStringLiteral(".txt"), delimiter); });
    if (html && !scope.left())
        scope.step([&] { writeHtml(rs, basePath + QStringLiteral(".html")); });
    if (spreadsheet && !scope.left())
        scope.step([&] {
            // The text and page writers leave the cursor behind the last row. The same return to
            // the start is needed before the XML and database steps.
            rs.moveFirst();
            writeSheet(rs, basePath, sheetName);
        });
    // The sheet step comes before this one and may just have been stopped, so from here on the
    // mark is tested again.
    if (xml && !scope.left() && !runState().stopped)
        scope.step([&] {
            rs.moveFirst();
            RowsetXml::save(rs, basePath + QStringLiteral(".xml"));
        });
    if (database && !scope.left() && !runState().stopped)
        scope.step([&] {
            // Looked up inside the step, so a missing connection is reported like any other failed
            // output and the files already written stay.
            const std::shared_ptr<Connection> target = exportConnection();
            if (!target)
                throw SedimoError(3704, QStringLiteral("Die Exportdatenbank ist nicht geöffnet."),
                                  kModule);
            rs.moveFirst();
            CopyRsIntoDatabase(rs, *target, basePath);
        });
    if (scope.left())
        return;
    rs.close();
    if (openAfter && !runState().stopped) {
        // The order is the preference: the first of these files that exists is opened and the
        // others are not.
        for (const QString &ext : {QStringLiteral(".html"), QStringLiteral(".txt"),
                                   QStringLiteral(".xml")}) {
            if (QFileInfo::exists(basePath + ext)) {
                openFileWithShell(basePath + ext);
                break;
            }
        }
    }
}

// For "/data/Export_Maße" the name after the separator is "Export_Maße"; dropping the seven
// characters of the prefix gives "Maße", and the result is "tbMasse". A name without the prefix is
// kept whole.
QString exportTableName(const QString &basePath)
{
    const int slash = std::max(basePath.lastIndexOf(QLatin1Char('/')),
                               basePath.lastIndexOf(QLatin1Char('\\')));
    QString name = basePath.mid(slash + 1);
    if (name.startsWith(QStringLiteral("Export_"), Qt::CaseInsensitive))
        name = name.mid(7);
    return QStringLiteral("tb") + name.replace(QChar(0xDF), QStringLiteral("ss"));
}

// Reads from the current row and never moves back, so a caller who wants all rows must call
// moveFirst before. Columns are matched by position, not by name: the query's field order has to
// be the table's column order.
void CopyRsIntoDatabase(Recordset &source, Connection &target, const QString &basePath)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Sub CopyRsIntoDatabase(rsSource As Recordset, "
                                                 "cnTarget As Connection, strPath As String)"));
    if (source.isEOF())
        return;
    scope.step([&] {
        const QString table = exportTableName(basePath);
        const int n = int(mDBHelper::fileTableColumns(target.params().mainFile, table).size());
        // The test for 0 also protects the division by n below. Extra fields at the end of the
        // source are allowed and ignored.
        if (n == 0 || n > source.fieldCount())
            throw SedimoError(3265,
                              QStringLiteral("Die Tabelle '%1' hat %2 Spalten, die Abfrage nur %3.")
                                  .arg(table)
                                  .arg(n)
                                  .arg(source.fieldCount()),
                              kModule);
        // Few statements, each with few bound values: the SQLite driver looks
        // up every bound value's name among all of a statement's, so the
        // time of one statement grows with the square of its values.
        const int rowsPerInsert = std::max(1, 48 / n);
        const QString quoted = target.dialect().quoteIdentifier(table);
        const QString oneRow = QStringLiteral("(") +
                               QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) +
                               QStringLiteral(")");
        auto insertSql = [&](int rows) -> QString {
            return QStringLiteral("INSERT INTO ") + quoted + QStringLiteral(" VALUES ") +
                   QStringList(rows, oneRow).join(QStringLiteral(", "));
        };
        const QString full = insertSql(rowsPerInsert);
        Transaction tx(target);
        QVariantList values;
        for (; !source.isEOF(); source.moveNext()) {
            for (int c = 0; c < n; ++c) {
                const FieldValue v = source.field(c);
                values << (missing(v) ? QVariant() : v.toVariant());
            }
            // Values are added in whole rows of n, so the size meets this limit exactly and never
            // jumps over it.
            if (values.size() == n * rowsPerInsert) {
                target.executeRaw(full, values);
                values.clear();
            }
        }
        // The last rows rarely fill a statement, so a shorter one is built for them. With 13
        // columns and 7 rows, two full statements take 6 rows and the 13 values left make one row.
        if (!values.isEmpty())
            target.executeRaw(insertSql(int(values.size()) / n), values);
        // An exception above skips this line, and the rows sent so far are not kept.
        tx.commit();
    });
}

// Has no error scope, unlike CopyRsIntoDatabase, so its caller must handle what is thrown. The
// table must not exist yet, since it is created without a test.
void writeRowsAsTable(Recordset &rs, Connection &target, const QString &table)
{
    const SqlDialect &d = target.dialect();
    QStringList columns;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const FieldInfo info = rs.fieldInfo(i);
        QString type;
        switch (info.type) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            type = QStringLiteral("INTEGER");
            break;
        case QMetaType::Double:
            type = QStringLiteral("DOUBLE");
            break;
        case QMetaType::QDateTime:
            type = QStringLiteral("DATETIME");
            break;
        case QMetaType::QByteArray:
            type = QStringLiteral("BLOB");
            break;
        default:
            // A size of 255 gives VARCHAR(255), while 256 or an unknown size of 0 gives TEXT.
            type = info.definedSize > 0 && info.definedSize <= 255
                       ? QStringLiteral("VARCHAR(%1)").arg(info.definedSize)
                       : QStringLiteral("TEXT");
        }
        columns << d.quoteIdentifier(info.name) + QLatin1Char(' ') + type;
    }
    const int n = int(columns.size());
    const QString quoted = d.quoteIdentifier(table);
    // Opened before CREATE TABLE, so the table and its rows belong to the same transaction.
    Transaction tx(target);
    target.executeRaw(QStringLiteral("CREATE TABLE ") + quoted + QStringLiteral(" (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(")"));
    const QString insert = QStringLiteral("INSERT INTO ") + quoted + QStringLiteral(" VALUES (") +
                           QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) +
                           QStringLiteral(")");
    QVariantList values;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        values.clear();
        for (int c = 0; c < n; ++c) {
            const FieldValue v = rs.field(c);
            // Null and Empty are both bound as an invalid QVariant, which the database receives as
            // Null.
            values << (v.isNull() || v.isEmpty() ? QVariant() : v.toVariant());
        }
        target.executeRaw(insert, values);
    }
    tx.commit();
}

// The file's own folder is passed along as the working folder. The result does not depend on
// whether a program could be started.
bool openFileWithShell(const QString &path)
{
    Module1::openFileWithShell(nullptr, path, QFileInfo(path).absolutePath());
    return true;
}

std::shared_ptr<Connection> exportConnection()
{
    return runState().connection;
}

void setExportConnection(std::shared_ptr<Connection> connection)
{
    runState().connection = std::move(connection);
}

bool exportDBOpen()
{
    return runState().databaseOpen;
}

void setExportDBOpen(bool open)
{
    runState().databaseOpen = open;
}

// Clears the stop mark of an earlier run, without which exportDBEX would return at once.
ExportRun::ExportRun(std::function<bool(qint64 record)> sheetProgress,
                     std::function<void(qint64 count)> sheetCount)
{
    setExportDBOpen(false);
    runState().sheetProgress = std::move(sheetProgress);
    runState().sheetCount = std::move(sheetCount);
    runState().stopped = false;
}

// Dropping the callbacks matters because they may refer to objects of the caller that do not
// outlive the run.
ExportRun::~ExportRun()
{
    setExportConnection();
    runState().sheetProgress = {};
    runState().sheetCount = {};
    runState().stopped = false;
}

} // namespace mExportDB
