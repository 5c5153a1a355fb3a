// The sources linked to the shown find spot: the list, its preview and
// opening one in the source window.
#include "frmFndStelle.h"
#include "FindSpotSources.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "reports/mPrint_findspots.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QMouseEvent>

QString frmFndStelle::sourcesSql()
{
    return FindSpotSources::sql(false);
}

void frmFndStelle::buildSourceHandlers()
{
    connect(LVQuellenFndSt, &QTreeWidget::itemDoubleClicked, this,
            [this] { showSelectedQuelle(); });
    LVQuellenFndSt->viewport()->installEventFilter(this);
}

void frmFndStelle::fillQuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellen()"));
    scope.step([&] {
        const FieldValue id = rs.field(QStringLiteral("FndStID"));
        if (!Navigation::isEmptyValue(id))
            FindSpotSources::fill(LVQuellenFndSt, Module1::nzLong(id), false);
    });
}

void frmFndStelle::sourceMouseDown(const QPoint &pos)
{
    FindSpotSources::mouseDown(LVQuellenFndSt, pos);
}

void frmFndStelle::showSelectedQuelle()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub showSelectedQuelle()"));
    scope.step([&] { FindSpotSources::openSelected(LVQuellenFndSt); });
}

void frmFndStelle::btnPrint_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnPrint_Click()"));
    scope.step([&] {
        const QString parcel = txtFstFlurName->text();
        // The sheet splits its description at CR LF, the box at LF.
        mPrint::printFndStBlatt(
            Module1::nzLong(rs.field(QStringLiteral("FndStID"))),
            TxtBeschreibungGesamt->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
            parcel.isEmpty() ? QStringLiteral("-") : parcel, [this] { return getUebersichtMap(); });
    });
}
