// A recordset as a delimited text list, the text file rule of the work
// lists, and the drawing list on the clipboard.
#include "mExportDB_text.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/OutputFile.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "reports/ListReportRun.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <memory>

namespace mExportDB {

namespace {

// One value on one line; a value holding the delimiter is quoted, so that
// it stays one field for whoever reads the file.
QString fieldText(const Recordset &rs, int i, const QString &delimiter)
{
    const QString text = ReportFile::cellText(rs.fieldInfo(i), rs.field(i), QString());
    if (!delimiter.isEmpty() && text.contains(delimiter))
        return mStringFunctions::quoteCSV(text);
    return text;
}

QString headerLine(const Recordset &rs, const QString &delimiter)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldInfo(i).name;
    return names.join(delimiter) + kCrLf;
}

bool hasRows(const Recordset &rs)
{
    return rs.isOpen() && !(rs.isBOF() && rs.isEOF()) && rs.recordCount() != 0;
}

} // namespace

QString textLines(Recordset &rs, const QString &delimiter, bool header)
{
    QString out;
    if (header)
        out += headerLine(rs, delimiter);
    const int fields = rs.fieldCount();
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        for (int i = 0; i < fields; ++i) {
            if (i > 0)
                out += delimiter;
            out += fieldText(rs, i, delimiter);
        }
        out += kCrLf;
    }
    return out;
}

QByteArray textFileBytes(const QString &lines)
{
    return OutputFile::textBytes(lines);
}

QString textFileText(const QByteArray &bytes)
{
    return OutputFile::textOfBytes(bytes);
}

void replaceTextFile(const QString &path, const QString &lines)
{
    OutputFile::writeWhole(path, textFileBytes(lines), OutputFile::Earlier::Replace,
                           QStringLiteral("mExportDB"));
}

bool ExportRsToTxt(Recordset &rs, const QString &path, bool message, const QString &delimiter)
{
    TextListFrame frame;
    frame.declaration = QStringLiteral("Function ExportRsToTxt() b Boolean");
    // The rows are the caller's: the refusal waits for the run, and no rows
    // are said also for a given name.
    frame.refuseFirst = false;
    frame.noRows = QStringLiteral("Keine Datensätze vorhanden");
    frame.noRowsAlways = true;
    frame.extendGivenPath = true;
    TextListSteps steps;
    steps.rows = [&](ErrPtnr::Scope &) {
        return hasRows(rs) ? TextListSteps::Rows::Some : TextListSteps::Rows::None;
    };
    // The old file goes to the trash only when the new one is complete.
    steps.write = [&](ErrPtnr::Scope &scope, OutputRun &, const QString &target) {
        return scope.step([&] {
            ReportFile::writeListFile(target, textLines(rs, delimiter, true) + kCrLf);
        });
    };
    steps.done = [&](const QString &target, bool) {
        if (message)
            ReportFile::offerToOpen(target, QStringLiteral("Text-Datei erstellt"),
                                    QStringLiteral("Die Datei wurde erstellt. Das "
                                                   "Feldtrennzeichen ist der senkrechte Strich | "));
    };
    QString target = path;
    return runTextListFrame(frame, target, steps);
}

bool dwgListToClipboard(Recordset &rs)
{
    if (!rs.isOpen() || rs.isEOF())
        return false;
    const QString tab = QStringLiteral("\t");
    QString text = headerLine(rs, tab);
    const int fields = rs.fieldCount();
    for (; !rs.isEOF(); rs.moveNext()) {
        for (int i = 0; i < fields; ++i) {
            if (i > 0)
                text += tab;
            text += ReportFile::oneLine(ReportFile::valueText(rs.fieldInfo(i), rs.field(i)),
                                        QStringLiteral("; "));
        }
        text += kCrLf;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    return true;
}

} // namespace mExportDB
