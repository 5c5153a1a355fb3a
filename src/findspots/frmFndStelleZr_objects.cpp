// The object types linked to a find spot (the check list LVDetail and
// tbFndStObj) and the status of a record as monument or find spot.
#include "frmFndStelleZr.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// Needed to add or remove an object link; LVDetail_ItemCheck takes the mark back when the user
// lacks it.
constexpr qint32 kZrObjectRight = 21;

} // namespace

// Shows the links of the current record by clearing all marks and setting those found in
// tbFndStObj. The signals stay blocked meanwhile: otherwise each cleared mark would reach
// LVDetail_ItemCheck as an unchecking by the user and delete the link from the table.
void frmFndStelleZr::markFndStObj()
{
    const QSignalBlocker block(LVDetail);
    for (int i = 0; i < LVDetail->topLevelItemCount(); ++i)
        LVDetail->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    const FieldValue id = rs.field(0);
    // A record without an id has no links yet, so the list stays cleared.
    if (Navigation::isEmptyValue(id))
        return;
    Recordset links = Navigation::executeSQL(
        QStringLiteral("SELECT ObjID FROM tbFndStObj WHERE FndStID = ?"), {Module1::nzLong(id)});
    for (; links.isOpen() && !links.isEOF(); links.moveNext()) {
        // The rows carry their key as text, so the number is turned into text for the comparison:
        // ObjID 17 marks the row whose first column reads "17". A link whose type is not in the
        // list marks nothing.
        const QString objId = QString::number(Module1::nzLong(links.field(0)));
        for (int i = 0; i < LVDetail->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = LVDetail->topLevelItem(i);
            if (row->text(0) == objId) {
                row->setCheckState(0, Qt::Checked);
                break;
            }
        }
    }
}

// Runs after the mark has changed, so the row already shows the new state. A link is written at
// once and does not wait for the record to be saved.
void frmFndStelleZr::LVDetail_ItemCheck(QTreeWidgetItem *row)
{
    const FieldValue id = rs.field(0);
    const bool checked = row->checkState(0) == Qt::Checked;
    // Without the right, or before the record has an id, no link changes:
    // the mark goes back.
    if (!Module1::getUserRight(kZrObjectRight) || Navigation::isEmptyValue(id)) {
        // Without the blocker, taking the mark back would call this method again, which would flip
        // it again, without end.
        const QSignalBlocker block(LVDetail);
        row->setCheckState(0, checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    const qint32 fndSt = Module1::nzLong(id);
    const qint32 obj = row->text(0).toInt();
    if (checked)
        insertObjectPair(fndSt, obj);
    else
        Navigation::UpdateSQL(
            QStringLiteral("DELETE FROM tbFndStObj WHERE FndStID = ? AND ObjID = ?"),
            QVariantList{fndSt, obj});
}

void frmFndStelleZr::btnObjFndSt_Click()
{
    LVDetail->setVisible(!LVDetail->isVisible());
    LVDetail->raise();
}

void frmFndStelleZr::TabStripBD_Press(int tab)
{
    // Only a press on the other tab changes the status; the shown tab stays
    // until the answer is Yes.
    if (tab < 0 || tab == TabStripBD->currentIndex())
        return;
    const bool toMonument = tab == 0;
    const int answer = DialogService::msgBox(
        toMonument ? QStringLiteral("Möchten Sie den Status der Fundstelle zu Denkmal ändern?")
                   : QStringLiteral("Möchten Sie den Status des Denkmals zu Fundstelle ändern?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Änderung bestätigen"));
    if (answer != MsgResult::Yes)
        return;
    // The tab changes only here, after the Yes. For an existing record the change still has to be
    // saved, hence the enabled save button; while a record is being added, button and flag are
    // left alone.
    showState(toMonument);
    if (!isAdding()) {
        btnSpeichern->setEnabled(true);
        dataChanged = true;
    }
}

void frmFndStelleZr::chkZustand_Click()
{
    fieldChanged();
}

// Returning true keeps the mouse event from the tab bar, which would otherwise switch by itself
// before the question is answered. The question is asked on the release, and only while the bar is
// enabled. A double click on the label shows or hides the object list and is still passed on.
bool frmFndStelleZr::objectsEvent(QObject *watched, QEvent *event)
{
    if (watched == TabStripBD
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick)) {
        // The bar does not switch itself: the status question decides.
        if (event->type() == QEvent::MouseButtonRelease && TabStripBD->isEnabled()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            TabStripBD_Press(TabStripBD->tabAt(mouse->position().toPoint()));
        }
        return true;
    }
    if (watched->objectName() == QStringLiteral("lblFieldLabel(3)")
        && event->type() == QEvent::MouseButtonDblClick) {
        btnObjFndSt_Click();
        return false;
    }
    return false;
}

void frmFndStelleZr::wireObjectHandlers()
{
    // The rows become checkable before itemChanged is connected, because a change of flags is
    // reported as an item change too and would land in LVDetail_ItemCheck.
    for (int i = 0; i < LVDetail->topLevelItemCount(); ++i)
        LVDetail->topLevelItem(i)->setFlags(LVDetail->topLevelItem(i)->flags()
                                            | Qt::ItemIsUserCheckable);
    connect(LVDetail, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *row, int column) {
                // The check mark sits in column 0; changes in other columns must not touch the
                // links.
                if (column == 0)
                    LVDetail_ItemCheck(row);
            });
    TabStripBD->installEventFilter(this);
    findChild<QWidget *>(QStringLiteral("lblFieldLabel(3)"))->installEventFilter(this);
    connect(btnObjFndSt, &QPushButton::clicked, this, [this] { btnObjFndSt_Click(); });
    // The clicked signal does not come from setChecked, so loading a record into the boxes does
    // not mark it as changed.
    for (QCheckBox *c : chkZustand)
        connect(c, &QCheckBox::clicked, this, [this] { chkZustand_Click(); });
}
