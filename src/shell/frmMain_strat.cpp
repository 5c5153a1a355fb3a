#include "frmMain.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "excavation/mStrat.h"

void frmMain::LoadStratifyList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub LoadStratifyList()"));
    const qint32 asgId = Navigation::aktAsgID();
    QString path;
    scope.step([&] {
        FileRequest request;
        request.title = QStringLiteral("Stratyfy-Datei in ") + Module1::ncAusgrabungsbezeichnung() +
                        QStringLiteral(" ") + Navigation::getAsgName(asgId) +
                        QStringLiteral(" importieren");
        request.filter = QStringLiteral("Stratify (*.lst)");
        request.owner = this;
        path = DialogService::instance().file(request);
    });
    mStrat::StratifyImportResult result;
    if (!path.isEmpty() && Navigation::FileExists(path)) {
        scope.step([&] {
            mHelper::writeProtokoll(QStringLiteral("tbAusgrab"), asgId,
                                    QStringLiteral("Stratify-Import"),
                                    QString::fromUtf8("geändert"));
        });
        scope.step([&] { result = mStrat::importStratifyList(path, asgId); });
    }
    scope.step([&] { mStrat::removeDuplicateRelations(asgId); });
    if (!result.unknownNumbers.isEmpty())
        DialogService::msgBox(
            QString::fromUtf8("Diese Befundnummern wurden in der Ausgrabung nicht "
                              "gefunden und nicht importiert: ") +
                result.unknownNumbers.join(QStringLiteral(", ")),
            MsgStyle::Exclamation, mHelper::appTitle());
}
