// The main window's diary output.
#include "frmMain.h"

#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_opener.h"
#include "excavation/frmTageDruck.h"
#include "reports/frmRtf.h"

#include <QPointer>

void frmMain::mnuTGAusgabe_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub mnuTGAusgabe_Click()"));
    QString sql = frmTageDruck::printWhichDate();
    if (sql.isEmpty())
        return;
    sql.replace(QLatin1Char('$'), QLatin1Char('/'));
    Recordset rows;
    scope.step([&] { rows = Navigation::executeSQL(sql); });
    if (scope.left() || !rows.isOpen() || rows.isEOF())
        return;
    scope.step([&] {
        const QPointer<QWidget> doc = Navigation::LoadNewDoc(16, false);
        if (auto *rtf = qobject_cast<frmRtf *>(doc.data()))
            rtf->TGBAusgabeRTF(rows);
    });
}
