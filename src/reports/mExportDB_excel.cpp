// Query results and result lists as sheets of spreadsheet workbooks.
#include "reports/mExportDB_excel.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/WorkbookFile.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/OutputRun.h"
#include "reports/ReportFile.h"

#include <QSet>
#include <QWidget>

#include <memory>

namespace mExportDB {

namespace {

// Puts a recordset, a query's result or the rows of a result list into a sheet of a workbook. Each
// way ends in WorkbookFile::addSheet; sources other than a query are first copied into a
// disconnected recordset, whose columns are appended before its rows and which is opened last. The
// two search exports share one path: refuse while a run is active, ask for the name, start the
// run, gather the rows, write a temporary file, commit it and offer to open it. A step that fails
// ends the export before the steps after it.
const QString kFileKind = QStringLiteral("Excel-Datei");
const QString kExt = QStringLiteral("xlsx");

// The type the workbook reports for a column of the mapped type: every
// number as a double, every date as a date, anything else as it was made.
qint16 sheetColumnType(qint16 mapped)
{
    // Works on what mapFieldType returned, kept types included: a source type 3 passes
    // mapFieldType unchanged after its box, becomes 5 here and then a double column in cellType.
    // 203 falls to the default and stays 203.
    switch (mapped) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131:
    case 139:
        return 5;
    case 7:
    case 133:
    case 135:
        return 7;
    default:
        return mapped;
    }
}

QMetaType::Type cellType(qint16 sheetType)
{
    // Whatever is neither 5 nor 7 is held as text, so 203 and the types kept unmapped share a
    // string column.
    if (sheetType == 5)
        return QMetaType::Double;
    if (sheetType == 7)
        return QMetaType::QDateTime;
    return QMetaType::QString;
}

// A value in the stored form of a disconnected recordset's column.
QVariant stored(QMetaType::Type type, const FieldValue &value)
{
    // Tested before the conversions, so that an absent number or date is stored as a null of the
    // column's type and not as a converted value. A text column gets a null string here too, for
    // the empty text getCleanField makes of Null.
    if (value.isNull() || value.isEmpty())
        return QVariant(QMetaType(type));
    switch (type) {
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QDateTime:
        return value.toDateTime();
    default:
        return value.toString();
    }
}

// The workbook of a search routine replaces the chosen file only once it is
// complete: it is written beside it, the old file goes to the trash and the
// new one takes its name. A failure, or a stop pressed while the sheet is
// written, keeps the old file and says why.
bool writeNewWorkbook(const QString &path, const QString &sheet, Recordset &rows, OutputRun &run)
{
    NamedOutputFile file(path, OutputFile::Earlier::ToTrash, QStringLiteral("mExportDB"));
    QString error;
    run.setCount(qint32(rows.recordCount()));
    bool ok = WorkbookFile::addSheet(file.temporaryPath(), sheet, rows, &error,
                                     [&run](qint64 n) { return run.next(qint32(n)); });
    // commit() runs only after a complete sheet. Its SedimoError is turned into the same message
    // box and the same false as a failed addSheet, so the callers have one kind of failure to
    // handle.
    if (ok) {
        try {
            file.commit();
        } catch (const SedimoError &e) {
            ok = false;
            error = e.description();
        }
    }
    if (!ok)
        DialogService::msgBox(QStringLiteral("Die Excel-Datei konnte nicht geschrieben werden: ") +
                                  error,
                              MsgStyle::OKOnly | MsgStyle::Exclamation, mHelper::appTitle());
    return ok;
}

void offerWorkbook(const QString &path)
{
    ReportFile::offerToOpen(path, QStringLiteral("Excel-Datei erstellt"),
                            QStringLiteral("Die Excel-Datei wurde erstellt."));
}

QString askWorkbookName()
{
    const QString name = ReportFile::askSaveName(kFileKind, kExt);
    // An empty name goes back without the extension, because the callers take an empty path as the
    // sign to stop.
    return name.isEmpty() ? name : ReportFile::withExtension(name, kExt);
}

// The run the workbook is written in, after the file was chosen; none when
// it cannot start (another one began meanwhile, no progress window).
std::unique_ptr<OutputRun> startRun()
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(QStringLiteral("mExportDB"), QStringLiteral("ExcelAusgabe"));
    return OutputRun::start(scope);
}

QString withoutColumn(const QString &query, const QString &leaveOut)
{
    // "SELECT A,B,C FROM t" with leaveOut "b" becomes "SELECT A,C FROM t". An empty leaveOut must
    // skip the replacement: the text searched for would be a lone comma, and all commas of the
    // query would go.
    QString q = query;
    if (!leaveOut.isEmpty())
        q.replace(QLatin1Char(',') + leaveOut, QString(), Qt::CaseInsensitive);
    return q;
}

} // namespace

qint16 mapFieldType(qint16 adoType)
{
    switch (adoType) {
    case 5:
    case 131:
        return 5;
    case 135:
        return 7;
    case 202:
        return 203;
    default:
        DialogService::msgBox(QStringLiteral("anderer Typ"), MsgStyle::OKOnly, mHelper::appTitle());
        return adoType;
    }
}

FieldValue getCleanField(qint16 sheetColumnType, const FieldValue &source)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function getCleanField() v Variant"));
    FieldValue value;
    scope.step([&] {
        if (sheetColumnType == 5 || sheetColumnType == 7) {
            value = source;
            return;
        }
        QString text = Module1::nzValue(source).toString();
        // CR LF pairs go first; with the two replacements swapped, a pair would end as two LFs.
        // "a\r\nb\rc" becomes "a\nb\nc".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        value = FieldValue(text);
    });
    return value;
}

bool rsToExcel(Recordset &rs, const QString &path, const QString &sheet)
{
    if (!rs.isOpen())
        return false;
    const bool server = Module1::dbKind() != 0;
    const int count = rs.fieldCount();
    // The types are settled before a row is read; index i then means the same column in the
    // source, in types and in the sheet.
    QList<qint16> types;
    for (int i = 0; i < count; ++i)
        types << sheetColumnType(mapFieldType(qint16(adoType(rs.fieldInfo(i), server))));
    Recordset sheetRows = Recordset::disconnected();
    for (int i = 0; i < count; ++i)
        sheetRows.appendField(rs.fieldInfo(i).name, cellType(types[i]));
    // The source is copied completely before addSheet is called, so a read error midway leaves the
    // workbook untouched. The caller's position in rs does not matter, but it is lost: after a
    // full copy rs stands at its end.
    try {
        rs.moveFirst();
        while (!rs.isEOF()) {
            QList<QVariant> row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row << stored(cellType(types[i]), getCleanField(types[i], rs.field(i)));
            sheetRows.appendRow(std::move(row));
            rs.moveNext();
        }
    } catch (const std::exception &) {
        return false; // a row that cannot be read: no sheet
    }
    sheetRows.open();
    return WorkbookFile::addSheet(path, sheet, sheetRows);
}

void searchResultToExcel(QString &query, const QString &sheet, const QString &leaveOut)
{
    if (OutputRun::refuseIfActive(Module1::mainWindow()))
        return;
    const QString path = askWorkbookName();
    if (path.isEmpty())
        return;
    // The statement serves here as a test for "FROM" alone. What runs is the query itself, further
    // down, after the same removal of the leave-out column.
    if (excelIntoStatement(query, path, sheet, leaveOut).isEmpty())
        return;
    const auto run = startRun();
    if (!run)
        return;
    Recordset rows = Navigation::executeSQL(withoutColumn(query, leaveOut));
    if (!rows.isOpen())
        return; // the error dialog has spoken
    run->ownRecordset(rows);
    if (!writeNewWorkbook(path, sheet, rows, *run))
        return;
    offerWorkbook(path);
}

bool searchResultToExcelRs(ListView *list, const QString &sheet, bool skipFirst)
{
    if (OutputRun::refuseIfActive(Module1::mainWindow()))
        return false;
    const QString path = askWorkbookName();
    if (path.isEmpty())
        return false;
    const auto run = startRun();
    if (!run)
        return false;
    const int first = skipFirst ? 1 : 0;
    Recordset rows = Recordset::disconnected();
    QSet<QString> names;
    for (int c = first; c < list->columnCount(); ++c) {
        // The duplicate check sees the name without dots and in lower case: captions "Nr." and
        // "nr" collide and end the export before a file is written. With skipFirst the first
        // column is missing from names and cells alike, since both loops start at first.
        const QString name = list->headerItem()->text(c).remove(QLatin1Char('.'));
        if (names.contains(name.toLower())) {
            DialogService::msgBox(
                QStringLiteral("Die Excel-Datei konnte nicht geschrieben werden: Zwei Spalten "
                               "heißen \"") +
                    name + QStringLiteral("\"."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, mHelper::appTitle());
            return false;
        }
        names.insert(name.toLower());
        rows.appendField(name, QMetaType::QString);
    }
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        QList<QVariant> row;
        for (int c = first; c < list->columnCount(); ++c)
            row << QVariant(item->text(c).left(255));
        rows.appendRow(std::move(row));
    }
    rows.open();
    if (!writeNewWorkbook(path, sheet, rows, *run))
        return false;
    offerWorkbook(path);
    return true;
}

QString excelIntoStatement(const QString &query, const QString &path, const QString &sheet,
                           const QString &leaveOut)
{
    // The column is removed before "FROM" is searched, as the removal shifts its position. "SELECT
    // A,B FROM t" with leaveOut "B" and sheet "S" gives "SELECT A  INTO [Excel
    // 8.0;Database=<path>].[S] FROM t".
    const QString q = withoutColumn(query, leaveOut);
    const int from = int(q.indexOf(QStringLiteral("FROM"), 0, Qt::CaseSensitive));
    if (from < 0)
        return QString();
    return q.left(from) + QStringLiteral(" INTO [Excel 8.0;Database=") + path +
           QStringLiteral("].[") + sheet + QStringLiteral("] ") + q.mid(from);
}

} // namespace mExportDB
