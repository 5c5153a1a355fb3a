// Relations between single finds (LVFundBeziehung: the related finds of
// the shown single find, the assignment dialog behind a double click, "Gehe
// zu" behind a right click) and the single-find list of the archive tab.
#include "frmFndGruppen.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "excavation/frmEinzelFndZuordnung.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The text does double duty: it heads the relations list and marks the row that starts a new
// relation. The handlers recognise that row by the letters "neu" in column 0, and two of those
// tests are case-sensitive, so a rewording must keep them in lower case.
const QString kNewRelation = QStringLiteral("neue Zuordnung...");

} // namespace

// Each pair gives a column's title and its width. The titles follow the order of the fields in the
// query, so a change to the SELECT list needs the same change in the pairs.
void frmFndGruppen::fillColumns(ListView *list, const Recordset &rows,
                                const QList<std::pair<QString, int>> &columns,
                                const QString &heading, qint32 backColor)
{
    mHelper::ValueTable headers;
    // The bounds are inclusive. Two columns give rows 0 to 2: rows 0 and 1 hold the pairs, and row
    // 2 takes the empty title with width 0 written after the loop.
    headers.resize(0, int(columns.size()), 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).first);
        headers.at(i, 1) = FieldValue(columns.at(i).second);
    }
    headers.at(int(columns.size()), 0) = FieldValue(QString());
    headers.at(int(columns.size()), 1) = FieldValue(0);
    Navigation::fillListWithRsOH(rows, list, headers, 0, heading, false, true, false, backColor,
                                 true, true);
    // No row may stay current after a fill, because the double-click and right-click handlers act
    // on whatever row is current.
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

// Gives 0 both when no single find is shown and when its ID is Null; callers take 0 as "no find".
qint32 frmFndGruppen::shownEFundID() const
{
    return onRow(oRsFnd) ? Module1::nzLong(oRsFnd.field(QStringLiteral("FndID"))) : 0;
}

void frmFndGruppen::wireRelations()
{
    // Without tracking, move events arrive only while a button is held, and the tip would not
    // appear on mere hovering.
    LVFundBeziehung->setMouseTracking(true);
    // Two filters are needed because Qt delivers mouse events to the viewport but key events to
    // the list itself.
    LVFundBeziehung->viewport()->installEventFilter(this);
    LVFundBeziehung->installEventFilter(this);
    connect(LVFundBeziehung, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *, int) { LVFundBeziehung_DblClick(); });
}

bool frmFndGruppen::relationsEvent(QObject *watched, QEvent *event)
{
    if (watched == LVFundBeziehung && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LVFundBeziehung_DblClick();
            // Return and Enter are consumed here; every other event is passed on, so the list
            // keeps its normal selection and keyboard handling.
            return true;
        }
        return false;
    }
    if (watched != LVFundBeziehung->viewport())
        return false;
    // Only the mouse's events are read as such; the viewport has others too.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseMove:
        Navigation::LVAutoTool(
            LVFundBeziehung, float(Twips::fromPixels(mouse->position().toPoint().x())),
            float(Twips::fromPixels(mouse->position().toPoint().y())),
            QStringLiteral("Zum Ändern oder Löschen machen Sie einen Doppelklick auf den Eintrag"));
        break;
    case QEvent::MouseButtonPress: {
        QTreeWidgetItem *hit = LVFundBeziehung->itemAt(mouse->position().toPoint());
        // Any button makes the row under the pointer current, which the right-click handler relies
        // on at release. A press on empty space makes no row current, so that handler then does
        // nothing.
        LVFundBeziehung->setCurrentItem(hit);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (hit && !hit->text(0).contains(QStringLiteral("neu")))
            frmThumb::showEinzelFundBeschreibung(hit->text(0).trimmed().toInt(), false, true,
                                                 QString());
        else
            frmThumb::unload();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::RightButton)
            LVFundBeziehung_RightClick();
        break;
    default:
        break;
    }
    return false;
}

// Relations are read in one direction: the shown find is matched against FndZuFndID1 and the find
// in FndZuFndID2 is listed. A stored pair (12, 40) lists 40 while 12 is shown; 12 appears under 40
// only if a pair (40, 12) exists too. Group "17" and find "3" read as "17: 3".
void frmFndGruppen::fillFndBeziehung()
{
    const qint32 findID = shownEFundID();
    if (findID != 0) {
        fillColumns(LVFundBeziehung,
                    Navigation::executeSQL(
                        QStringLiteral(
                            "SELECT tbEfund.FndId, tbFundGrp.FndNr & ': ' & tbEFund.FndNr AS Name "
                            "FROM tbEfund, tbFundGrp, tbFndZuordnung WHERE "
                            "tbFndZuordnung.FndZuFndID1 = ? AND tbFndZuordnung.FndZuFndID2 = "
                            "tbEfund.FndId AND tbEFund.FndGrpNr = tbFundGrp.FndGrpID ORDER BY "
                            "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbEfund.Sort1, "
                            "tbEfund.Sort2, tbEfund.Sort3"),
                        QVariantList{findID}),
                    {{QStringLiteral("ID"), 1}, {QStringLiteral("Fundnummer"), 2000}}, kNewRelation,
                    0);
        // The 1-twip id column hides the heading; it stands in the number
        // column as well.
        if (QTreeWidgetItem *first = LVFundBeziehung->topLevelItem(0)) {
            first->setText(1, kNewRelation);
            ListView::setCellBold(first, 1, true);
            ListView::setCellForeColor(first, 1, QColor(0, 0, 128));
        }
    } else {
        // Another find's relations must not stand for a find not shown.
        LVFundBeziehung->clearAll();
    }
    LVFundBeziehung->clearSelection();
    LVFundBeziehung->setCurrentItem(nullptr);
}

// Reached by double click and by Return or Enter. The thumbnail is closed before the rights check,
// so it goes away even when editing is refused.
void frmFndGruppen::LVFundBeziehung_DblClick()
{
    frmThumb::unload();
    if (!(ownEFund || Module1::isUserAllowedToWrite(11, Navigation::aktAsgID())))
        return;
    if (LVFundBeziehung->currentItem())
        editFndBeziehung();
}

// Column 0 decides what opens. With find 12 shown, a row with ID 40 calls openForm(12, 40, 0),
// while the heading row calls openForm(12, 0, 0) for a new relation. A "neu" row anywhere but at
// the top opens nothing.
void frmFndGruppen::editFndBeziehung()
{
    QTreeWidgetItem *item = LVFundBeziehung->currentItem();
    const qint32 findID = shownEFundID();
    if (!item || findID == 0)
        return;
    bool changed = false;
    if (!item->text(0).contains(QStringLiteral("neu")))
        changed = frmEinzelFndZuordnung::openForm(findID, item->text(0).trimmed().toInt(), 0);
    else if (LVFundBeziehung->indexOfTopLevelItem(item) == 0)
        changed = frmEinzelFndZuordnung::openForm(findID, 0, 0);
    // The refill rebuilds the rows, so the item pointer must not be used after it.
    if (changed)
        fillFndBeziehung();
}

void frmFndGruppen::LVFundBeziehung_RightClick()
{
    if (filterSuche())
        return;
    frmThumb::unload();
    QTreeWidgetItem *item = LVFundBeziehung->currentItem();
    if (LVFundBeziehung->topLevelItemCount() == 0 || !item ||
        item->text(0).toLower().contains(QStringLiteral("neu")))
        return;
    auto *menu =
        qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpQuelleEFund")));
    auto *entry = qobject_cast<QAction *>(
        Navigation::mainWindowChild(QStringLiteral("mnuGehezuQuelleEinzelFnd")));
    if (!menu || !entry)
        return;
    // The ID is set and the Tag emptied before the menu opens. A Tag that is filled afterwards
    // therefore shows that the entry was chosen, and the ID stays; an empty one withdraws it. This
    // depends on popupMenu returning only once the menu is closed.
    Navigation::setGotoID(item->text(0).trimmed());
    entry->setProperty("Tag", QString());
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    if (Navigation::isEmptyValue(FieldValue(entry->property("Tag").toString())))
        Navigation::setGotoID(QString());
    entry->setProperty("Tag", QString());
}

// Loads the archive tab for the current group in rs, not for the single find in oRsFnd. tbAuswahl
// is joined three times under separate aliases, since main material, sub-material and form each
// point to their own row there; the alias numbers do not follow the column order.
void frmFndGruppen::fillArchivListe()
{
    txtArchivFndGrp->setText(onRow(rs) ? rs.field(QStringLiteral("FndNr")).toString() : QString());
    const qint32 groupID = onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("FndGrpID"))) : 0;
    if (groupID != 0) {
        // A single find lacking a main material, sub-material or form is
        // listed all the same, with that text empty.
        fillColumns(
            LVFndArchivListe,
            Navigation::executeSQL(
                QStringLiteral(
                    "SELECT tbEFund.FndID, tbEFund.FndNr AS Name, tbAuswahl1.AuswahlKategorie "
                    "AS Material, tbAuswahl3.AuswahlKategorie AS Untermaterial, "
                    "tbAuswahl2.AuswahlKategorie AS Form FROM (((tbEFund INNER JOIN tbFundGrp ON "
                    "tbEFund.FndGrpNr = tbFundGrp.FndGrpID) LEFT JOIN tbAuswahl tbAuswahl1 ON "
                    "tbAuswahl1.AuswahlID = tbEFund.FndMaterialHaupt) LEFT JOIN tbAuswahl "
                    "tbAuswahl3 ON tbAuswahl3.AuswahlID = tbEFund.FndMaterialUnter) LEFT JOIN "
                    "tbAuswahl tbAuswahl2 ON tbAuswahl2.AuswahlID = tbEFund.FndForm WHERE "
                    "tbFundGrp.FndGrpID = ? ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, "
                    "tbFundGrp.Sort3, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3"),
                QVariantList{groupID}),
            {{QStringLiteral("ID"), 1},
             {QStringLiteral("Fund"), 800},
             {QStringLiteral("Material"), 1000},
             {QStringLiteral("Untermaterial"), 1000},
             {QStringLiteral("Form"), 2000}},
            QString(), 0xFFC0C0);
    }
    // Stays last, so that the button ends up disabled whatever setting the text or filling the
    // list may have triggered.
    btnArchivSpeichern->setEnabled(false);
}
