/*
 * Builds delimited text lists by filling in the steps that runTextListFrame calls in its fixed
 * order. ofKind gives the settings in which the lists differ, and runK4KList turns them into steps
 * for query, folder, writing and closing question. The rows are gathered in memory and reach the
 * file in a single write at the end. The header and row texts outlive the write step because the
 * closing step puts them on the clipboard.
 */
#include "reports/K4KListRun.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "reports/ListReportRun.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"
#include "reports/mExportDB_settings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <memory>

namespace {

const QString kTab = QStringLiteral("\t");

// The delimiter goes between cells, not after the last one: "a", "", "c" with ";" and the empty
// text "-" gives a;-;c and a line break. Nothing is quoted here, so cells must arrive finished.
void appendRow(QString &text, const QStringList &cells, const QString &delimiter,
               const QString &emptyText)
{
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += delimiter;
        text += cells.at(i).isEmpty() ? emptyText : cells.at(i);
    }
    text += kCrLf;
}

} // namespace

// Sets only what departs from the defaults in K4KList. Kind 4, for instance, keeps no header and a
// space for empty cells. Titles are left to the caller; without them a list that has a header
// starts with a blank line.
K4KList K4KList::ofKind(qint32 kind)
{
    const QString plain = QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist '");
    const QString copied = QStringLiteral("Die Datei wurde erstellt und in die Zwischenablage "
                                          "kopiert. Das Feldtrennzeichen ist '");
    K4KList l;
    l.kind = kind;
    switch (kind) {
    case 0:
        l.folder = Folder::WithStartFolder;
        l.header = Header::FixedTitles;
        l.headerByTabs = true;
        // Replaces the default single space, so an empty cell leaves nothing between its
        // delimiters.
        l.emptyText = QString();
        l.opening = plain;
        l.procedure = QStringLiteral("TBToListK4K");
        break;
    case 1:
        l.header = Header::FixedTitles;
        l.emptyText = QStringLiteral("-");
        l.opening = plain;
        l.procedure = QStringLiteral("BfnDescToListK4K");
        break;
    case 2:
    case 7:
        l.header = Header::ColumnNames;
        l.clipboard = Clipboard::RowsOnly;
        l.opening = copied;
        l.procedure = kind == 2 ? QStringLiteral("KomplexToListK4K") : QStringLiteral("FundToListK4K");
        break;
    case 4:
        l.clipboard = Clipboard::WholeFile;
        l.opening = copied;
        l.procedure = QStringLiteral("BfnToListK4K");
        break;
    default:
        throw SedimoError::invalidArgument(QStringLiteral("K4KListRun"));
    }
    l.declaration = QStringLiteral("Function ") + l.procedure + QStringLiteral("() b Boolean");
    return l;
}

QString k4kQuoted(const QString &text)
{
    return mStringFunctions::quoteCSV(mStringFunctions::oneLine(text, kCrLf));
}

// The steps capture these arguments and locals by reference. That works because runTextListFrame
// calls them before it returns and keeps none of them.
bool runK4KList(const K4KList &list, const QString &sql, QString &startFolder, QString &path,
                QString &delimiter, const std::function<void(Recordset &query)> &prepare,
                const std::function<void(const Recordset &query, qint32 n, K4KRows &rows)> &rowsOf,
                const std::function<void(K4KRows &rows)> &finish)
{
    TextListFrame frame;
    frame.declaration = list.declaration;
    // Must be read before the startFolder step runs. That step fills an empty startFolder, after
    // which a folder given by the caller could no longer be told from the default.
    const bool folderGiven = !startFolder.isEmpty();

    Recordset query;
    QString header;
    QString rows;
    TextListSteps steps;
    steps.rows = [&](ErrPtnr::Scope &scope) {
        if (!scope.step([&] { query = Navigation::executeSQL(sql); }) || !query.isOpen())
            return TextListSteps::Rows::Failed;
        return query.isEOF() ? TextListSteps::Rows::None : TextListSteps::Rows::Some;
    };
    steps.beforeName = [&](ErrPtnr::Scope &scope) { return scope.step([&] { prepare(query); }); };
    steps.startFolder = [&] {
        if (startFolder.isEmpty())
            startFolder = mHelper::dataFolderBs();
        return startFolder;
    };
    steps.chosen = [&](const QString &chosen) {
        if (list.folder == K4KList::Folder::Always || folderGiven) {
            QString folder = mStringFunctions::getPathPart(chosen, true);
            mExportDB::chooseK4KPath(list.kind, folder, false);
        }
    };
    steps.write = [&](ErrPtnr::Scope &scope, OutputRun &run, const QString &target) {
        // Counts query rows, not records, which matches the row number passed to showRecord below.
        run.setCount(qint32(query.recordCount()));
        K4KRows gathered;
        FieldValue record; // the record of the row before
        for (qint32 n = 1; !query.isEOF(); ++n) {
            // A stop takes effect at a record's boundary only: a record begun is written whole.
            const bool sameRecord = n > 1 && list.recordColumn >= 0 &&
                                    query.field(list.recordColumn) == record;
            // With record values 5, 5, 6 and a stop during the first row, the second row is still
            // written and the third ends the loop. The n > 1 test keeps the first row from
            // matching the still unset record.
            if (OutputRun::stopped() && !sameRecord)
                break;
            if (list.recordColumn >= 0)
                record = query.field(list.recordColumn);
            run.showRecord(n);
            K4KRows ofRecord;
            scope.step([&] { rowsOf(query, n, ofRecord); });
            // The result of the step is not used: scope.left() alone decides. An error that does
            // not leave the scope lets the loop go on with the next row.
            if (scope.left())
                return false; // no file: the old one stays
            gathered += ofRecord;
            query.moveNext();
            OutputRun::serveEvents(true);
        }
        // finish is optional, and calling an empty std::function would throw. It also runs after a
        // stop, on the rows gathered until then.
        if (finish && !scope.step([&] { finish(gathered); }))
            return false;
        // Turned into text only now, because finish may still change, add or remove rows.
        for (const QStringList &cells : gathered)
            appendRow(rows, cells, delimiter, list.emptyText);
        if (list.header != K4KList::Header::None)
            header = list.titles.join(list.headerByTabs ? kTab : delimiter) + kCrLf;
        return scope.step([&] { ReportFile::writeListFile(target, header + rows); });
    };
    steps.done = [&](const QString &target, bool interactive) {
        if (!interactive)
            return;
        if (list.clipboard != K4KList::Clipboard::None) {
            QClipboard *clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            // RowsOnly leaves out the header line that the file has.
            clipboard->setText(list.clipboard == K4KList::Clipboard::WholeFile ? header + rows
                                                                               : rows);
        }
        // Has to wait until the file is written: write uses delimiter as the actual separator, and
        // from here on it holds a word for the message.
        if (delimiter == kTab)
            delimiter = QStringLiteral("Tabulator");
        ReportFile::offerToOpen(target, QStringLiteral("Text-Datei erstellt"),
                                list.opening + delimiter +
                                    QStringLiteral("' und Text wird mit Anführungsstrichen "
                                                   "markiert."));
    };
    return runTextListFrame(frame, path, steps);
}
