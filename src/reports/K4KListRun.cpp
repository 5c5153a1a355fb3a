#include "reports/K4KListRun.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/mExportDB_settings.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// The lists whose runs this edition holds; any other list would be written
// with steps it does not have yet.
void requireSupported(const K4KList &list)
{
    const bool diaryKind = list.folder == K4KList::Folder::WithStartFolder &&
                           list.header == K4KList::Header::FixedTitles && list.headerByTabs &&
                           list.emptyText.isEmpty() &&
                           list.clipboard == K4KList::Clipboard::None;
    if (!diaryKind)
        throw SedimoError::invalidArgument(QStringLiteral("K4KListRun"));
}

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

QString k4kQuoted(const QString &text)
{
    return mStringFunctions::quoteCSV(mStringFunctions::oneLine(text, kCrLf));
}

bool runK4KList(const K4KList &list, const QString &sql, QString &startFolder, QString &path,
                QString &delimiter, const std::function<void(Recordset &query)> &prepare,
                const std::function<void(const Recordset &query, qint32 n, K4KRows &rows)> &rowsOf)
{
    requireSupported(list);
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"), list.declaration);
    if (ReportRun::refuseIfActive(Module1::mainWindow()))
        return false;
    const bool interactive = path.isEmpty();
    const bool folderGiven = !startFolder.isEmpty();

    Recordset query;
    if (!scope.step([&] { query = Navigation::executeSQL(sql); }) || !query.isOpen())
        return false;
    if (query.isEOF()) {
        if (interactive)
            DialogService::msgBox(QStringLiteral("Keine Daten vorhanden!"), MsgStyle::OKOnly,
                                  mHelper::appTitle());
        return false;
    }
    if (!scope.step([&] { prepare(query); }))
        return false;

    if (interactive) {
        if (startFolder.isEmpty())
            startFolder = mHelper::dataFolderBs();
        const QString chosen = ReportFile::askSaveName(QStringLiteral("Txt-Datei"),
                                                       QStringLiteral("txt"), startFolder);
        if (chosen.isEmpty())
            return false;
        if (list.folder == K4KList::Folder::Always || folderGiven) {
            QString folder = mStringFunctions::getPathPart(chosen, true);
            mExportDB::chooseK4KPath(list.kind, folder, false);
        }
        path = ReportFile::withExtension(chosen, QStringLiteral("txt"));
    }

    // One output at a time; the progress window closes on every way out.
    std::unique_ptr<ReportRun> run = ReportRun::startForFile(scope);
    if (!run)
        return false;
    run->setCount(qint32(query.recordCount()));

    QString rows;
    for (qint32 n = 1; !query.isEOF() && !ReportRun::stopped(); ++n) {
        run->showRecord(n);
        K4KRows gathered;
        scope.step([&] { rowsOf(query, n, gathered); });
        if (scope.left())
            return false; // no file: the old one stays
        for (const QStringList &cells : gathered)
            appendRow(rows, cells, delimiter, list.emptyText);
        query.moveNext();
        QCoreApplication::processEvents();
    }

    QString header;
    if (list.header != K4KList::Header::None)
        header = list.titles.join(list.headerByTabs ? kTab : delimiter) + kCrLf;
    if (!scope.step([&] { ReportFile::writeListFile(path, header + rows); }))
        return false;
    run.reset();
    if (!interactive)
        return true;

    if (delimiter == kTab)
        delimiter = QStringLiteral("Tabulator");
    ReportFile::offerToOpen(path, QStringLiteral("Text-Datei erstellt"),
                            list.opening + delimiter +
                                QStringLiteral("' und Text wird mit Anführungsstrichen markiert."));
    return true;
}
