/*
 * Imports a Stratify list into the current excavation and runs frmConvetrSort for two commands of
 * the stratigraphy pop-up menu. The import goes from a file dialog through a protocol entry to
 * mStrat, then reports the numbers that were not found. The export picks up its result as plain
 * text from the frmBeschreibung window.
 */
#include "frmMain.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_records.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "excavation/frmConvetrSort.h"
#include "excavation/mStrat.h"
#include "reports/frmBeschreibung.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextEdit>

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
    // Stays empty when no file is chosen, so the message at the end is skipped.
    mStrat::StratifyImportResult result;
    if (!path.isEmpty() && Navigation::FileExists(path)) {
        // Logged before the import starts, so the entry does not depend on what the import finds.
        scope.step([&] {
            mHelper::writeProtokoll(QStringLiteral("tbAusgrab"), asgId,
                                    QStringLiteral("Stratify-Import"),
                                    QString::fromUtf8("geändert"));
        });
        scope.step([&] { result = mStrat::importStratifyList(path, asgId); });
    }
    // Runs after the import so that relations it added are covered too, and also when the dialog
    // was cancelled.
    scope.step([&] { mStrat::removeDuplicateRelations(asgId); });
    if (!result.unknownNumbers.isEmpty())
        DialogService::msgBox(
            QString::fromUtf8("Diese Befundnummern wurden in der Ausgrabung nicht "
                              "gefunden und nicht importiert: ") +
                result.unknownNumbers.join(QStringLiteral(", ")),
            MsgStyle::Exclamation, mHelper::appTitle());
}

void frmMain::mnuPopUpStratExport_Click()
{
    frmConvetrSort::start(2, QString());
    frmBeschreibung *viewer = frmBeschreibung::instance();
    const QString text = viewer->RTFBeschreibung->toPlainText();
    // The heading with nothing below it counts as no result. The comparison is exact, including
    // the final line break.
    const QString headerOnly = QString::fromUtf8(
        "Es sind leider direkte Widersprüche in der Stratigraphie aufgetreten:\n");
    if (!text.isEmpty() && text != headerOnly) {
        QGuiApplication::clipboard()->setText(text);
        viewer->show();
    } else {
        // The clipboard keeps its previous content here.
        frmBeschreibung::unload();
    }
}

void frmMain::mnuPopUpStratAbgleichen_Click() { frmConvetrSort::start(3, QString()); }
