// The sources linked to the shown find spot: the list, its preview and
// opening one in the source window.
#include "frmFndStelle.h"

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
    return QStringLiteral(
        "SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie From tbQuelle, "
        "tbAuswahl WHERE tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND IsFndSt = 1 AND "
        "FndStID = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName");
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
        if (Navigation::isEmptyValue(id))
            return;
        mHelper::ValueTable headers;
        headers.resize(0, 3, 0, 2);
        const char *const heads[3] = {"ID", "Quelle", "Kategorie"};
        const int widths[3] = {1, 1000, 1000};
        for (int c = 0; c < 3; ++c) {
            headers.at(c, 0) = FieldValue(QString::fromLatin1(heads[c]));
            headers.at(c, 1) = FieldValue(widths[c]);
        }
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(sourcesSql(), QVariantList{Module1::nzLong(id)}),
            LVQuellenFndSt, headers, 0, QString(), false, true, false, 0, true, true);
    });
    scope.step([&] {
        LVQuellenFndSt->clearSelection();
        LVQuellenFndSt->setCurrentItem(nullptr);
    });
}

void frmFndStelle::sourceMouseDown(const QPoint &pos)
{
    QTreeWidgetItem *item = LVQuellenFndSt->itemAt(pos);
    LVQuellenFndSt->setCurrentItem(item);
    if (!item)
        LVQuellenFndSt->clearSelection();
    Navigation::LVThumb(LVQuellenFndSt, float(pos.x()), float(pos.y()), false);
}

void frmFndStelle::showSelectedQuelle()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub showSelectedQuelle()"));
    scope.step([&] {
        QTreeWidgetItem *item = LVQuellenFndSt->currentItem();
        if (item && item->isSelected())
            Navigation::setGotoID(item->text(0));
        Module1::setQuellenForFndSt(true);
        Navigation::LoadNewDoc(11, true);
    });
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
