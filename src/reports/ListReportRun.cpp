/*
 * Runs text and HTML list reports through one common frame. runTextListFrame fixes the order:
 * query, file name, progress run, writing, closing question, with the parts that differ supplied
 * as callbacks. runListReport supplies them for a report that fills an in-memory table row by row
 * and then writes it as a page or as a list separated by "|". Errors pass through one
 * ErrPtnr::Scope for the whole run. ListWritersHost objects mark the time in which silent lists
 * may run inside another output.
 */
#include "reports/ListReportRun.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"
#include "reports/mDB2HTML.h"

#include <QWidget>

#include <memory>

// The steps rows and write are required and called without a test; the others may be left empty.
// False means that no file was written. An interactive path is filled in before writing, so a
// filled path alone does not prove success.
bool runTextListFrame(const TextListFrame &frame, QString &path, const TextListSteps &steps)
{
    ErrPtnr::Scope scope(frame.object, frame.declaration);
    // Refusing here spares the query and the dialog when another output is running. An embedded
    // list skips the test, since its host is that running output.
    if (frame.refuseFirst && !frame.embedded && OutputRun::refuseIfActive(Module1::mainWindow()))
        return false;
    // Kept in a variable because path is filled in below, after which an empty path no longer
    // tells the two modes apart.
    const bool interactive = path.isEmpty();
    switch (steps.rows(scope)) {
    case TextListSteps::Rows::Failed:
        return false;
    case TextListSteps::Rows::None:
        // A silent run reports missing rows only through its return value, unless the frame asks
        // for the message in any case.
        if (interactive || frame.noRowsAlways)
            DialogService::msgBox(frame.noRows, MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    case TextListSteps::Rows::Some:
        break;
    }
    if (steps.beforeName && !steps.beforeName(scope))
        return false;
    if (interactive) {
        const QString chosen = ReportFile::askSaveName(
            frame.description, frame.ext, steps.startFolder ? steps.startFolder() : QString());
        // Cancelling the dialog leaves path empty and no folder remembered.
        if (chosen.isEmpty())
            return false;
        // Receives the name as the dialog gave it, before any extension is added.
        if (steps.chosen)
            steps.chosen(chosen);
        path = ReportFile::withExtension(chosen, frame.ext);
    } else if (frame.extendGivenPath) {
        path = ReportFile::withExtension(path, frame.ext);
    }
    // The path is final from here on, and no progress run has started yet, so this step can still
    // call the report off.
    if (steps.settled && !steps.settled(scope, path))
        return false;

    // Without a progress window (and its stop button) the run does not start;
    // the progress window closes on every way out.
    std::unique_ptr<OutputRun> run =
        OutputRun::start(scope, frame.embedded ? OutputRun::Embedded : OutputRun::TopLevel);
    if (!run)
        return false;
    if (frame.embedded)
        Navigation::setStopAusgabe(false); // a stop ended the previous list only
    const bool written = steps.write(scope, *run, path);
    // The question comes after the run: no wait cursor, no progress window.
    run.reset();
    if (written && steps.done)
        steps.done(path, interactive);
    return written;
}

void runListReport(const ListReport &report, const QString &sql, QString &path,
                   const std::function<void(Recordset &query)> &prepare,
                   const std::function<void(const Recordset &query, Recordset &table)> &fill)
{
    TextListFrame frame;
    frame.object = report.object;
    frame.declaration = report.declaration;
    frame.description = report.page ? QStringLiteral("Html-Datei") : QStringLiteral("Txt-Datei");
    frame.ext = report.page ? QStringLiteral("html") : QStringLiteral("txt");
    // A silent list written for a run that hosts list writers (the overview)
    // runs inside it; any other list waits until the running output ends.
    frame.embedded = !path.isEmpty() && ListWritersHost::active();

    // Filled by the rows step and used by write, so the query is executed once and stays open
    // across the file dialog.
    Recordset query;
    TextListSteps steps;
    steps.rows = [&](ErrPtnr::Scope &scope) {
        if (!scope.step([&] { query = Navigation::executeSQL(sql, report.binds); }) ||
            !query.isOpen())
            return TextListSteps::Rows::Failed;
        return query.recordCount() > 0 ? TextListSteps::Rows::Some : TextListSteps::Rows::None;
    };
    if (report.settled)
        steps.settled = [&](ErrPtnr::Scope &scope, const QString &settledPath) {
            // The outcome is read from the scope, not from the step's result: an error that does
            // not leave the scope lets the report continue.
            scope.step([&] { report.settled(settledPath); });
            return !scope.left();
        };
    steps.write = [&](ErrPtnr::Scope &scope, OutputRun &run, const QString &target) {
        run.setCount(qint32(query.recordCount()));
        // Rows are collected in a table without a database behind it, so the target file stays
        // untouched while the query is read. Fields are appended in the order of report.columns,
        // which the quoting below relies on when it uses one index for both.
        Recordset table = Recordset::disconnected();
        for (const ListReport::Column &c : report.columns)
            table.appendField(c.name, c.type, c.size);
        table.open();
        // Runs after the file name is settled and inside the progress run, whereas runK4KList has
        // its prepare called before the dialog.
        if (!scope.step([&] { prepare(query); }))
            return false;

        // Pending events (the stop button's press among them) run every few
        // milliseconds and after the last row; the stop flag is tested
        // before each row.
        for (qint32 n = 1; !query.isEOF() && !OutputRun::stopped(); ++n) {
            run.showRecord(n);
            scope.step([&] {
                try {
                    table.addNew();
                    fill(query, table);
                    if (!report.page) {
                        // The list marks texts by quotes; a quote inside is doubled.
                        for (int i = 0; i < report.columns.size(); ++i) {
                            // Numbers and dates stay unquoted, and so do empty texts. A text such
                            // as 5" rim becomes "5"" rim".
                            if (report.columns.at(i).type != QMetaType::QString)
                                continue;
                            const FieldValue v = table.field(i);
                            if (!v.isNull() && !v.isEmpty())
                                table.setValue(i, mStringFunctions::quoteCSV(v.toString()));
                        }
                    }
                    table.update();
                } catch (...) {
                    // A failure in fill leaves a new row open. It is discarded so that the next
                    // addNew starts clean and no half-filled row gets into the file; the rethrow
                    // then lets the step see the error.
                    if (table.editMode() != EditMode::None)
                        table.cancelUpdate();
                    throw;
                }
            });
            if (scope.left())
                return false; // no file: the old one stays
            if (report.afterRow) {
                // Called before moveNext, so the query still stands on the row just written.
                scope.step([&] { report.afterRow(query); });
                if (scope.left())
                    return false;
            }
            query.moveNext();
            OutputRun::serveEvents(query.isEOF());
        }

        // Reached after a stop as well: the rows collected so far are then written as a complete
        // file.
        bool written = false;
        if (report.page) {
            // Filling leaves the table on the last row added, so it is set back to the start. An
            // empty table, as after a stop before the first row, has no first row to go to.
            if (table.recordCount() > 0)
                table.moveFirst();
            if (!frame.embedded)
                Navigation::hideProgress();
            // An empty result from RstToHTML counts as failure, and the frame then skips the
            // closing question. The progress display is hidden only by a list that is not
            // embedded, since otherwise it belongs to the host.
            written = !mDB2HTML::RstToHTML(&table, true, target, report.rawColumns).isEmpty();
        } else {
            written =
                scope.step([&] { mExportDB::writeTextList(table, target, report.nullText); });
            if (!frame.embedded)
                Navigation::hideProgress();
        }
        return written;
    };
    steps.done = [&](const QString &target, bool interactive) {
        if (interactive)
            ReportFile::offerToOpen(target, QStringLiteral("Text-Datei erstellt"), report.note);
    };
    runTextListFrame(frame, path, steps);
}

// The quotes argument matters only for text lists; the wording for a page names neither separator
// nor quotes.
QString listReportNote(bool page, const QString &quotes)
{
    if (page)
        return QStringLiteral("Die Datei wurde erstellt.");
    return QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist der senkrechte "
                          "Strich '|' und Text wird mit ") +
           quotes + QStringLiteral(" markiert.");
}

// Picks the writer's name for the declaration by output form and sets the matching note. Columns,
// binds and callbacks are left for the caller to fill in.
ListReport listReportOf(bool page, const QString &listWriter, const QString &pageWriter)
{
    ListReport r;
    r.page = page;
    r.declaration =
        QStringLiteral("Function ") + (page ? pageWriter : listWriter) + QStringLiteral("() b Boolean");
    r.note = listReportNote(page);
    return r;
}

// Both an empty value and one that does not convert to a valid date become null, so a list cell
// never holds an invalid date.
FieldValue listMoment(const FieldValue &value)
{
    if (Navigation::isEmptyValue(value))
        return FieldValue::null();
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? FieldValue(dt) : FieldValue::null();
}

namespace {
int &hosts()
{
    // A count and not a flag, so hosts can nest: with two alive, the end of the inner one leaves 1
    // and active() stays true.
    static int n = 0;
    return n;
}
} // namespace

ListWritersHost::ListWritersHost()
{
    ++hosts();
}

ListWritersHost::~ListWritersHost()
{
    --hosts();
}

bool ListWritersHost::active()
{
    return hosts() > 0;
}

namespace mExportDB {

void writeTextList(const Recordset &table, const QString &path, const QString &nullText)
{
    // Works on a clone so that reading through the rows does not move the caller's position in
    // table.
    Recordset rs = table.clone();
    const int fields = rs.fieldCount();
    QStringList names;
    for (int i = 0; i < fields; ++i)
        names << rs.fieldInfo(i).name;
    const QString crlf = QStringLiteral("\r\n");
    QString text = names.join(QLatin1Char('|')) + crlf;
    if (rs.recordCount() > 0)
        rs.moveFirst();
    for (; !rs.isEOF(); rs.moveNext()) {
        for (int i = 0; i < fields; ++i) {
            if (i > 0)
                text += QLatin1Char('|');
            text += ReportFile::cellText(rs.fieldInfo(i), rs.field(i), nullText);
        }
        text += crlf;
    }
    // The extra line break closes the file with a blank line: columns A and B with one row 1, 2
    // give A|B, then 1|2, then an empty line. Without rows, the names and the blank line remain.
    ReportFile::writeListFile(path, text + crlf);
}

} // namespace mExportDB
