// The live count: every criteria change collects the criteria of all tabs,
// shows their readable text and counts the matching records of the kind;
// without criteria the kind's total. The two commands that act on the
// whole search: listing the result and opening it in its record window.
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kShowResult = QStringLiteral("Ergebnis anzeigen");
const QString kEditSearch = QStringLiteral("Suche bearbeiten");

} // namespace

void frmSucheGlobal::collectSearchCriteria()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub collectSearchCriteria()"));
    scope.step([&] {
        criteria.collectSearchCriteria(formState());
        criteria.SearchSQL.setAutoBracket(false);
        c<QPushButton>("cmdSaveSearch")->setEnabled(criteria.saveEnabled);
    });
}

QString frmSucheGlobal::updateCriteria()
{
    if (NoCritUpdate)
        return {};
    ++m_criteriaUpdates;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function updateCriteria() As String"));
    QString text;
    collectSearchCriteria();
    scope.step([&] {
        QWidget *crit = control(QStringLiteral("FrameframeSearchCrit"));
        crit->raise();
        crit->show();
        c<QPlainTextEdit>("txtSearchCritAusgabe")->clear();
        c<QLabel>("lblDBSResult")->show();
    });
    scope.step([&] { text = getCriteriaDescription(); });
    scope.step([&] {
        Navigation::setStatusText(2, QString());
        c<QLabel>("lblDBSResult")->clear();
    });
    if (!text.isEmpty()) {
        switch (SearchKind) {
        case 1: searchBefunde(true, false); break;
        case 2: searchFunde(true, false); break;
        case 3: searchEinzelfunde(true); break;
        case 4: SearchQuellen(true); break;
        case 5: SearchObjekte(true); break;
        default: break;
        }
    }
    scope.step([&] { c<QPlainTextEdit>("txtSearchCritAusgabe")->setPlainText(text); });
    // A count that did not run (no criterion, no kind, a failed statement
    // the user left) leaves the line to the kind's total.
    if (c<QLabel>("lblDBSResult")->text().isEmpty())
        showTotalCount();
    return c<QPlainTextEdit>("txtSearchCritAusgabe")->toPlainText();
}

qint64 frmSucheGlobal::countTable(const QString &table, const QString &where)
{
    const QString value = Navigation::getSQLResult(QStringLiteral("Count(*)"), table, where);
    return value.isEmpty() ? 0 : value.toLongLong();
}

void frmSucheGlobal::showTotalCount()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub showTotalCount()"));
    scope.step([&] {
        qint64 total = 0;
        switch (SearchKind) {
        // The placeholder feature 0 is no record of its own.
        case 1: total = countTable(QStringLiteral("tbBefund"), QStringLiteral("BfnID <> 0")); break;
        case 2: total = countTable(QStringLiteral("tbFundGrp")); break;
        case 3: total = countTable(QStringLiteral("tbEFund")); break;
        case 4: total = countTable(QStringLiteral("tbQuelle")); break;
        case 5:
            // A database without the museum's table holds no objects.
            if (Module1::existsMusObj())
                total = countTable(QStringLiteral("tbMusObj"));
            break;
        default: break;
        }
        auto *label = c<QLabel>("lblDBSResult");
        label->setText(QStringLiteral("Anzahl Datensätze: ") + QString::number(total));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->show();
    });
}

void frmSucheGlobal::cmdAddCrit_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdAddCrit_Click()"));
    auto *button = c<QPushButton>("cmdAddCrit");
    if (button->text() == kShowResult) {
        // The listing runs on the controls as they stand now, also where a
        // control's change does not collect the criteria itself.
        collectSearchCriteria();
        scope.step([&] { runCurrentSearch(); });
        scope.step([&] { button->setText(kEditSearch); });
    } else {
        scope.step([&] { placeCriteriaOverResult(); });
        showTotalCount();
        scope.step([&] {
            button->setText(kShowResult);
            for (const char *b : {"cmdAnzeigen", "cmdKartierung", "cmdAusgabe"})
                c<QPushButton>(b)->setEnabled(false);
            c<QCheckBox>("chkBilder")->setEnabled(true);
        });
    }
    frmThumb::unload();
}

void frmSucheGlobal::cmdAnzeigen_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdAnzeigen_Click()"));
    scope.step([&] {
        if (c<ListView>("LVFndAnzeige")->topLevelItemCount() < 1)
            return;
        const qint16 document = recordDocument(SearchKind);
        if (document == 0)
            return;
        // A window that is not built yet takes nothing, so that no later
        // window picks up a list meant for another opening.
        if (!Navigation::hasDocumentWindow(document)) {
            DialogService::msgBox(QStringLiteral("Das Fenster für diese Datensätze ist in dieser "
                                                 "Version nicht verfügbar."),
                                  MsgStyle::OKOnly);
            return;
        }
        switch (SearchKind) {
        case 1: Navigation::setBfnFilterSQL(ResultSQL); break;
        case 2:
        case 3: Navigation::setFndFilter(ResultSQL, {}); break;
        case 4: Navigation::setQuelleFilter(ResultSQL, {}); break;
        case 5: Navigation::setMuseumFilterSQL(ResultSQL); break;
        }
        Navigation::LoadNewDoc(document, true);
    });
}
