// The main window's diary output: the second layout's list, or the
// chosen entries in a document window.
#include "frmMain.h"

#include "core/ErrPtnr.h"
#include "core/Module1_log.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "excavation/frmTageDruck.h"
#include "reports/ReportDocument.h"
#include "reports/frmRtf.h"
#include "reports/mExportDB_diary.h"
#include "reports/mExportDB_settings.h"

void frmMain::mnuTGAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuTGAusgabe_Click()"));
    if (mExportDB::useK4KLists()) {
        // The second layout's list: of the current excavation into its
        // remembered folder, or of all excavations starting in the data folder.
        qint32 asgId = 0;
        if (!askOutputScope(&asgId))
            return;
        QString folder;
        if (asgId != 0) {
            folder = k4kFolder(0);
            if (folder.isEmpty())
                return;
        }
        QString fileName;
        QString delimiter = QStringLiteral("\t");
        scope.step([&] { mExportDB::TBToListK4K(QString(), asgId, folder, fileName, delimiter); });
        return;
    }
    QString sql = frmTageDruck::printWhichDate();
    if (sql.isEmpty())
        return;
    sql.replace(QLatin1Char('$'), QLatin1Char('/'));
    Recordset rows;
    scope.step([&] { rows = Navigation::executeSQL(sql); });
    if (scope.left())
        return;
    scope.step([&] { Module1::writeLogLine(sql, 1); });
    scope.step([&] {
        if (frmRtf *rtf = ReportDocument::openFor(rows))
            rtf->TGBAusgabeRTF(rows);
    });
}
