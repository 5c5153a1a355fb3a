// The main window's diary output.
#include "frmMain.h"

#include "core/ErrPtnr.h"
#include "core/Module1_log.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "excavation/frmTageDruck.h"
#include "reports/ReportDocument.h"
#include "reports/frmRtf.h"

void frmMain::mnuTGAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuTGAusgabe_Click()"));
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
