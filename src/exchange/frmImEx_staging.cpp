// The import's work database, and the lists of the rows an import refused,
// written into its work folder.
#include "frmImEx.h"

#include "StagingDb.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_schema.h"
#include "reports/mExportDB_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The refused-row lists written since the run's createImportDB: a later
// write of one of them in the same run adds its rows.
QSet<QString> &listsOfThisRun()
{
    static QSet<QString> lists;
    return lists;
}

} // namespace

void frmImEx::createImportDB()
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"), QStringLiteral("Sub createImportDB()"));
    listsOfThisRun().clear();
    const QString path = StagingDb::path();
    // The file of an earlier run, with its journal files: the run's bulk
    // steps open only the one made here.
    scope.step([] { StagingDb::remove(); });
    bool created = false;
    scope.step([&] { created = mDBHelper::createJetDatabase(path, 5, QString(), true); });
    if (created) {
        StagingDb::made();
        return;
    }
    // The contact is the installation's: a part not set up is left out.
    QStringList contact;
    for (const QString &part : {ErrPtnr::supportMail(), ErrPtnr::supportPhone()}) {
        if (!part.isEmpty())
            contact << part;
    }
    QString text =
        QStringLiteral("Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.");
    if (!contact.isEmpty())
        text += QStringLiteral("\r\nKontaktieren Sie bitte den Sedimo-Support unter ") +
                contact.join(QStringLiteral(" oder ")) + QLatin1Char('.');
    DialogService::msgBox(text);
}

void frmImEx::writeRefusedRows(const QString &table, const QString &suffix, Recordset &rows)
{
    const QString path = StagingDb::folder() + table + suffix;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (!listsOfThisRun().contains(key) || !QFileInfo::exists(path)) {
        // The run's first list of the table replaces the file of an earlier
        // run in place: the work folder's lists are the program's own.
        if (rows.isOpen() && !rows.isEOF()) {
            mExportDB::replaceTextFile(path, mExportDB::textLines(rows, QStringLiteral("|"), true));
            listsOfThisRun().insert(key);
        }
        return;
    }
    // The file holds what the run listed before: its rows follow, under the
    // one header, in one encoding for the whole file.
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, QStringLiteral("frmImEx"));
    const QString text = mExportDB::textFileText(old.readAll()) +
                         mExportDB::textLines(rows, QStringLiteral("|"), false);
    old.close();
    mExportDB::replaceTextFile(path, text);
}
