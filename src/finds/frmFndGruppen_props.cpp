// The single find's check lists that write at once: properties or
// restoration steps (LVDetail under CBEigensHaupt/CBEigensUnter) and form or
// function (LVDetailNutzung under CBNutzung/CBNutzung_Unter). A tick stores a
// row, an untick removes it; marks the program sets while reading, or resets
// after a refused tick, store nothing.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"
#include "masterdata/frmWarenart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The window's mode string is compared with these two words in most methods below. A mode that is
// neither of them finds no branch, so the property lists are then neither filled nor written.
const QString kEvaluation = QStringLiteral("Auswertung");
const QString kRestoration = QStringLiteral("Restaurierung");
const QString kNoRight = QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung");

// Marks set by the program while this lives never count as the user's.
struct ProgramMarks
{
    // The former value is kept instead of assuming false, because guards nest: CBEigensHaupt_Click
    // holds one while setzeDetails sets up its own. When the inner one ends, the flag goes back to
    // true and the outer method's remaining marks still count as the program's.
    explicit ProgramMarks(bool &flag) : f(flag), was(flag) { f = true; }
    ~ProgramMarks() { f = was; }
    bool &f;
    bool was;
};

// The material flag column of the current material tab; empty for a tab
// without such a column, whose offer then stays empty.
QString materialColumn(int materialNr)
{
    // The result is pasted into SQL as a column name, which a bound "?" cannot supply, so this
    // range check decides which names can get there. Tab 3 gives Material3; tabs 0 and 7 give an
    // empty string, which callers must test before they build a statement.
    if (materialNr < 1 || materialNr > 6)
        return QString();
    return QStringLiteral("Material") + QString::number(materialNr);
}

void fillCombo(QComboBox *combo, const QString &sql, const QVariantList &binds)
{
    Navigation::fillComboWithRs(Navigation::executeSQL(sql, binds), combo, 1, false, true);
}

void emptyPropsCombo(QComboBox *combo)
{
    combo->clear();
}

qint32 propsChosenId(const QComboBox *combo)
{
    // 0 stands for "nothing chosen". The writing methods also test currentIndex themselves, so
    // that 0 is not stored as a parent by mistake.
    return combo->currentIndex() < 0 ? 0 : Navigation::getComboItemData(combo);
}

} // namespace

// The two columns of both check lists (the entry id and its text), every
// row with an empty check box.
void frmFndGruppen::fillCheckList(ListView *list, const QString &sql, const QVariantList &binds)
{
    // Column 0 carries the entry id as text, and both the reading and the writing of ticks turn
    // that text back into the id. Changing the column order here would break setzeDetails and both
    // write methods.
    fillColumns(list, Navigation::executeSQL(sql, binds),
                {{QStringLiteral(" "), 300}, {QStringLiteral("  "), 2000}}, QString(), 0);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // Setting flags and check state emits itemChanged for each row. Callers therefore hold a
        // ProgramMarks guard around the fill; without it every new row would run a write as an
        // untick.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

qint16 frmFndGruppen::aktMaterialNr() const
{
    return matTabIndex[0];
}

void frmFndGruppen::wireDetailEditors()
{
    // activated fires for a choice made by the user, not when the program fills or resets the
    // combo. Code that changes these two combos must therefore empty or refill the dependent lists
    // itself.
    connect(CBEigensHaupt, qOverload<int>(&QComboBox::activated), this,
            [this](int) { CBEigensHaupt_Click(); });
    connect(CBEigensUnter, qOverload<int>(&QComboBox::activated), this,
            [this](int) { CBEigensUnter_Click(); });
    // currentIndexChanged also fires when the program changes the index, unlike the signal used
    // for the property combos. Code that fills these combos blocks their signals where the handler
    // must not run.
    connect(CBNutzung, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { CBNutzung_Click(); });
    // A typed form or function shows its check list as a click does.
    connect(CBNutzung_Unter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { CBNutzungUnter_Click(); });
    // itemChanged reports any change of an item, not just ticks. The check box sits in column 0,
    // and the flag filters out marks set by the program, so what remains is taken as a tick or
    // untick by the user.
    connect(LVDetail, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0 && !m_programMarks)
            writeDetailCheck(item);
    });
    connect(LVDetailNutzung, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) {
                if (column == 0 && !m_programMarks)
                    writeNutzungCheck(item);
            });
    connect(LVDetail, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *, int) { showDetailEigenschaften(); });
    for (ListView *list : {LVDetail, LVDetailNutzung}) {
        // Without tracking, Qt delivers mouse moves only while a button is held, and the tips need
        // plain hovering. The filter goes on the viewport because that is the widget which
        // receives the mouse events of an item view.
        list->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
    }
}

// Looks at mouse moves and presses over the two lists and passes them on to the tip and thumb
// helpers. It returns false on every path, so the list still handles the event itself and a click
// on a check box still toggles it.
bool frmFndGruppen::detailListEvent(QObject *watched, QEvent *event)
{
    for (ListView *list : {LVDetail, LVDetailNutzung}) {
        if (watched != list->viewport())
            continue;
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
            return false;
        // The cast is valid only because the type test above let nothing but mouse moves and
        // presses through.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const float x = float(Twips::fromPixels(at.x()));
        const float y = float(Twips::fromPixels(at.y()));
        if (event->type() == QEvent::MouseMove) {
            Navigation::LVAutoTool(list, x, y, QString(), true);
        } else if (event->type() == QEvent::MouseButtonPress && list == LVDetail) {
            // The row under the mouse becomes current before the thumb helper runs, ahead of the
            // list's own handling of the press. On the empty area below the rows itemAt gives
            // null, which leaves no current row.
            LVDetail->setCurrentItem(LVDetail->itemAt(at));
            Navigation::LVThumb(list, x, y, true);
        }
        return false;
    }
    return false;
}

// --- properties and restoration steps ---

void frmFndGruppen::fillCBEigensHaupt()
{
    ProgramMarks guard(m_programMarks);
    if (m_fndModus == kEvaluation) {
        const QString flag = materialColumn(aktMaterialNr());
        if (flag.isEmpty()) {
            emptyPropsCombo(CBEigensHaupt);
        } else {
            // The period filter is appended directly after a finished condition and inside the
            // outer parenthesis, so its text has to be empty or start with its own connective. The
            // parenthesis closes after it, ahead of ORDER BY.
            fillCombo(CBEigensHaupt,
                      QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef "
                                     "WHERE ((AuswahlTypNr = 400 AND AuswahlNr IS NULL AND "
                                     "AuswahlID = DefBezeichnung AND ") +
                          flag + QStringLiteral(" = 1) ") + Module1::getZeitFilterSQL() +
                          QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie"),
                      {});
        }
    } else if (m_fndModus == kRestoration) {
        fillCombo(CBEigensHaupt,
                  QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                 "(((AuswahlTypNr = 700) AND AuswahlNr IS NULL)) ORDER BY "
                                 "Sortierung,  AuswahlKategorie"),
                  {});
    } else {
        return;
    }
    // The sub-entries and the check list belong to a main entry, and the refilled combo may no
    // longer offer the former one. In any other mode the method has already returned and leaves
    // both as they are.
    emptyPropsCombo(CBEigensUnter);
    LVDetail->clearAll();
}

namespace {

// The evaluation entries under a parent that carry the material's flag,
// restricted by the chosen periods; `children` selects entries that have
// children (1), that have none (0), or either (-1).
QString evaluationOffer(const QString &flag, int children)
{
    QString sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef "
                                 "WHERE (AuswahlNr = ? AND AuswahlID = DefBezeichnung AND ") +
                  flag + QStringLiteral(" = 1) ");
    // A1 is the entry itself and A2 any row that names it as parent. The test ignores material
    // flag and period: an entry whose children all belong to other materials still counts as
    // having children, goes into the combo, and shows an empty check list when chosen.
    if (children >= 0)
        sql += (children == 1 ? QStringLiteral("AND EXISTS") : QStringLiteral("AND NOT EXISTS")) +
               QStringLiteral(" (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE "
                              "A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = "
                              "A1.AuswahlID) ");
    return sql + Module1::getZeitFilterSQL() +
           QStringLiteral(" ORDER BY Sortierung, AuswahlKategorie");
}

// The category is put into the text while the parent stays a bound "?". Under the same parent, 710
// yields the entries for the sub combo and 720 those for the check list.
QString restorationOffer(int category)
{
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE (AuswahlNr = ? "
                          "AND (AuswahlTypNr = %1)) ORDER BY Sortierung, AuswahlKategorie")
        .arg(category);
}

} // namespace

// Splits what lies under the chosen main entry: in evaluation, entries with children go to the sub
// combo and childless ones to the check list, so each entry appears in one of the two. Without a
// main entry, or on a tab without a material column, both end up empty.
void frmFndGruppen::CBEigensHaupt_Click()
{
    ProgramMarks guard(m_programMarks);
    emptyPropsCombo(CBEigensUnter);
    if (CBEigensHaupt->currentIndex() < 0) {
        LVDetail->clearAll();
        return;
    }
    const qint32 mainID = propsChosenId(CBEigensHaupt);
    if (m_fndModus == kEvaluation) {
        const QString flag = materialColumn(aktMaterialNr());
        if (flag.isEmpty()) {
            LVDetail->clearAll();
            return;
        }
        fillCombo(CBEigensUnter, evaluationOffer(flag, 1), {mainID});
        fillCheckList(LVDetail, evaluationOffer(flag, 0), {mainID});
    } else if (m_fndModus == kRestoration) {
        fillCombo(CBEigensUnter, restorationOffer(710), {mainID});
        fillCheckList(LVDetail, restorationOffer(720), {mainID});
    } else {
        return;
    }
    // Ticks come last, because they are matched against rows that must already be in the list.
    setzeDetails(LVDetail, mainID);
}

// Narrows the check list to the chosen sub-entry. Without one, evaluation falls back to the
// childless entries of the main entry, the same list that CBEigensHaupt_Click shows, whereas
// restoration shows an empty list.
void frmFndGruppen::CBEigensUnter_Click()
{
    ProgramMarks guard(m_programMarks);
    const bool sub = CBEigensUnter->currentIndex() >= 0;
    if (m_fndModus == kEvaluation) {
        const QString flag = materialColumn(aktMaterialNr());
        if (sub && !flag.isEmpty()) {
            const qint32 subID = propsChosenId(CBEigensUnter);
            // There is no combo for a further level, so entries are listed here whether or not
            // they have children (-1).
            fillCheckList(LVDetail, evaluationOffer(flag, -1), {subID});
            setzeDetails(LVDetail, subID);
        } else if (CBEigensHaupt->currentIndex() >= 0 && !flag.isEmpty()) {
            const qint32 mainID = propsChosenId(CBEigensHaupt);
            fillCheckList(LVDetail, evaluationOffer(flag, 0), {mainID});
            setzeDetails(LVDetail, mainID);
        } else {
            LVDetail->clearAll();
        }
    } else if (m_fndModus == kRestoration) {
        if (sub) {
            const qint32 subID = propsChosenId(CBEigensUnter);
            fillCheckList(LVDetail, restorationOffer(720), {subID});
            setzeDetails(LVDetail, subID);
        } else {
            LVDetail->clearAll();
        }
    }
}

// Reads or writes the ticks of one list for the current single find. A stored row is identified by
// find, parent and entry, so the parent passed when writing must be the one the list was filled
// under, or the tick will not reappear on the next read. Any word other than "read" or "write"
// does nothing.
void frmFndGruppen::setzeDetails(ListView *list, qint32 parentID, const QString &ReadWrite,
                                 qint16 category, qint32 entryID, bool ticked)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeDetails()"));
    scope.param(QStringLiteral("ReadWrite"), ReadWrite);
    if (!onRow(oRsFnd))
        return;
    const qint32 findID = Module1::nzLong(oRsFnd.field(0));
    if (findID == 0)
        return;
    // Form and function rows go to the find details in either mode, while LVDetail follows the
    // mode. In restoration, a tick in LVDetailNutzung therefore lands in the details and one in
    // LVDetail in the restoration details.
    const bool inDetails = m_fndModus == kEvaluation || list == LVDetailNutzung;
    const bool inRest = m_fndModus == kRestoration && list == LVDetail;
    if (!inDetails && !inRest)
        return;
    if (ReadWrite == QLatin1String("read")) {
        Recordset stored;
        scope.step([&] {
            stored = inDetails ? Module1::getEinzelFndDetailsRs(findID, parentID, QString())
                               : Module1::getEinzelFndRestDetailsRs(findID, parentID, QString());
        });
        ProgramMarks guard(m_programMarks);
        // This pass only adds ticks and relies on fillCheckList having left every row unticked. A
        // stored entry that the list does not offer, for instance because of the period filter,
        // matches no row and stays stored without being shown.
        while (onRow(stored)) {
            const QString entry = QString::number(
                Module1::nzLong(stored.field(QStringLiteral("FndDetailAuswahlID"))));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).trimmed() == entry)
                    list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            stored.moveNext();
        }
        // The query assigns the record set inside the step, so it may never have been opened.
        if (stored.isOpen())
            stored.close();
        return;
    }
    if (ReadWrite != QLatin1String("write"))
        return;
    if (inRest) {
        scope.step([&] {
            if (ticked)
                Module1::setzeEinzelFndRestDetails(findID, parentID, entryID, category);
            else
                Module1::deleteEinzelFndRestDetail(findID, parentID, entryID);
        });
        return;
    }
    scope.step([&] {
        if (ticked)
            Module1::setzeEinzelFndDetails(findID, parentID, entryID, category);
        else
            Module1::deleteEinzelFndDetail(findID, parentID, entryID);
    });
    // Category 3 is a form, which is also kept in the find's own row as FndForm. Properties (1)
    // and functions (2) are finished at this point.
    if (category != 3)
        return;
    qint32 form = entryID;
    // A ticked form becomes FndForm even if others are ticked already. After an untick the column
    // takes a form that is still stored: with 41 and 57 ticked, unticking 57 leaves 41, and
    // unticking 41 as well leaves 0. The query must follow the delete, or it could return the form
    // just removed.
    if (!ticked) {
        form = 0;
        Recordset remaining;
        scope.step([&] {
            remaining =
                Module1::getEinzelFndDetailsRs(findID, 0, QStringLiteral("FndDetailsKat = 3"));
        });
        if (onRow(remaining))
            form = Module1::nzLong(remaining.field(1));
        if (remaining.isOpen())
            remaining.close();
    }
    scope.step([&] {
        Navigation::UpdateSQL(
            QStringLiteral("UPDATE tbEFund SET LastChange = ?, FndForm = ? WHERE FndID = ?"),
            QVariantList{QDateTime::currentDateTime(), form, findID});
    });
    ProgramMarks guard(m_programMarks);
    // The UPDATE bypassed the open record set, so it is read again and put back on the same find
    // by its id. isReading marks what happens meanwhile as no edit by the user, and its former
    // value returns because the caller may already be reading.
    const bool wasReading = isReading;
    isReading = true;
    oRsFnd.requery();
    oRsFnd.moveFirst();
    oRsFnd.find(QStringLiteral("FndID = ") + QString::number(findID));
    isReading = wasReading;
}

// Returns true when the tick was refused, so callers go on to store only on false.
bool frmFndGruppen::refuseTick(QTreeWidgetItem *item, bool allowed)
{
    if (allowed)
        return false;
    DialogService::msgBox(kNoRight);
    // The list must not show what the find does not hold.
    ProgramMarks guard(m_programMarks);
    // The item already shows the new state when itemChanged arrives, so undoing means inverting
    // it: a refused tick is Checked here and goes back to Unchecked. The guard above keeps this
    // second change from coming back as another write.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

// Stores one tick of LVDetail at once. Evaluation asks for right 11 and restoration for 19; the
// user's own find needs neither.
void frmFndGruppen::writeDetailCheck(QTreeWidgetItem *item)
{
    const qint32 asg = Navigation::aktAsgID();
    int right = 0;
    if (m_fndModus == kEvaluation)
        right = 11;
    else if (m_fndModus == kRestoration)
        right = 19;
    // In any other mode the right stays 0, and the short circuit then skips both the message and
    // the write.
    if (right != 0 && !refuseTick(item, ownEFund || Module1::isUserAllowedToWrite(right, asg))) {
        // Same parent as the one the list was filled under: the sub-entry if one is chosen, else
        // the main entry. With main 300 and sub 812 chosen the row is stored under 812; with no
        // sub, under 300.
        qint32 parent = propsChosenId(CBEigensUnter);
        if (CBEigensUnter->currentIndex() < 0)
            parent = propsChosenId(CBEigensHaupt);
        if (CBEigensUnter->currentIndex() >= 0 || CBEigensHaupt->currentIndex() >= 0) {
            setzeDetails(LVDetail, parent, QStringLiteral("write"), 1,
                         item->text(0).trimmed().toInt(), item->checkState(0) == Qt::Checked);
            writeDataInList();
        }
    }
    // Ticks are already stored, so nothing is left for this button to save. It is looked up by
    // name and may be absent, hence the null test.
    if (QPushButton *b = qobject_cast<QPushButton *>(control(QStringLiteral("btnDetailSpeichern"))))
        b->setEnabled(false);
}

void frmFndGruppen::showDetailEigenschaften()
{
    // Works on the current row, not on the item the double click reports, and does nothing when
    // there is none.
    if (QTreeWidgetItem *item = LVDetail->currentItem())
        frmWarenart::showEigenschaften(item->text(0).trimmed().toInt(), item->text(1).trimmed());
}

// --- form and function ---

void frmFndGruppen::fillCBNutzung()
{
    // Adding the first item to an empty combo selects it and emits currentIndexChanged, which
    // would run CBNutzung_Click in the middle of the fill. The order of the items matters, since
    // other methods test the position: 1 is form, 2 is function, and 0 is the blank choice.
    const QSignalBlocker block(CBNutzung);
    CBNutzung->clear();
    CBNutzung->addItem(QString());
    CBNutzung->addItem(QStringLiteral("Form"));
    CBNutzung->addItem(QStringLiteral("Funktion"));
    CBNutzung->setCurrentIndex(-1);
}

void frmFndGruppen::CBNutzung_Click()
{
    ProgramMarks guard(m_programMarks);
    LVDetailNutzung->clearAll();
    if (CBNutzung->currentIndex() < 0)
        emptyPropsCombo(CBNutzung_Unter);
    else
        fillCBNutzungUnter(CBNutzung->currentIndex());
}

// Fills the second combo for the position chosen in the first. Emptying it is not blocked, so that
// may run CBNutzungUnter_Click, which then clears the check list and returns.
void frmFndGruppen::fillCBNutzungUnter(int use)
{
    if (use == 0) {
        emptyPropsCombo(CBNutzung_Unter);
    } else if (use == 1) {
        const QString forms = formEntriesSql();
        if (forms.isEmpty()) {
            emptyPropsCombo(CBNutzung_Unter);
            return;
        }
        // Filling chooses nothing: no entry's check list shows meanwhile.
        const QSignalBlocker block(CBNutzung_Unter);
        fillCombo(CBNutzung_Unter, forms, {});
    } else if (use == 2) {
        const QSignalBlocker block(CBNutzung_Unter);
        // The OR stands outside the parenthesis, so the entry with id 0 is offered whatever its
        // type and period.
        fillCombo(CBNutzung_Unter,
                  QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                 "((AuswahlTypNr = 250 AND AuswahlNr IS NULL) ") +
                      Module1::getZeitFilterSQL() +
                      QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung,  AuswahlKategorie"),
                  {});
    }
}

// Shows the check list for the chosen form or function, offering the chosen entry itself along
// with its children.
void frmFndGruppen::CBNutzungUnter_Click()
{
    ProgramMarks guard(m_programMarks);
    LVDetailNutzung->clearAll();
    // Typed text that matches no entry has no index and therefore no id to list under; an entry
    // with blank text counts as no choice.
    if (CBNutzung_Unter->currentText().isEmpty() || CBNutzung_Unter->currentIndex() < 0)
        return;
    const qint32 useID = propsChosenId(CBNutzung_Unter);
    // The chosen entry (no parent) heads the list on every database kind.
    const QString order =
        QStringLiteral(" ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC");
    if (CBNutzung->currentIndex() == 1) {
        const QString flag = materialColumn(aktMaterialNr());
        if (flag.isEmpty())
            return;
        // The id is bound twice, once for the entry and once for its children. Ticking the head
        // row thus stores a row whose parent and entry are the same: choosing 34 and ticking it
        // gives parent 34, entry 34.
        fillCheckList(LVDetailNutzung,
                      QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef "
                                     "WHERE (AuswahlID = ? OR AuswahlNr = ?) AND AuswahlID = "
                                     "DefBezeichnung AND ") +
                          flag + QStringLiteral(" = 1 ") + Module1::getZeitFilterSQL() + order,
                      {useID, useID});
    } else if (CBNutzung->currentIndex() == 2) {
        fillCheckList(LVDetailNutzung,
                      QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                     "AuswahlID = ? OR AuswahlNr = ? ") +
                          Module1::getZeitFilterSQL() + order,
                      {useID, useID});
    } else {
        return;
    }
    setzeDetails(LVDetailNutzung, useID);
}

// Right 11 is asked for even in restoration mode, because these rows belong to the find details
// and not to the restoration details.
void frmFndGruppen::writeNutzungCheck(QTreeWidgetItem *item)
{
    const bool allowed = ownEFund || Module1::isUserAllowedToWrite(11, Navigation::aktAsgID());
    if (!refuseTick(item, allowed) && !CBNutzung_Unter->currentText().isEmpty() &&
        CBNutzung_Unter->currentIndex() >= 0) {
        // The 3 matters beyond the stored row: it makes setzeDetails update FndForm as well.
        const qint16 category = CBNutzung->currentIndex() == 1 ? 3 : 2;
        setzeDetails(LVDetailNutzung, propsChosenId(CBNutzung_Unter), QStringLiteral("write"),
                     category, item->text(0).trimmed().toInt(), item->checkState(0) == Qt::Checked);
        writeDataInList();
    }
    if (QPushButton *b =
            qobject_cast<QPushButton *>(control(QStringLiteral("btnSpeichernFunktion"))))
        b->setEnabled(false);
}

void frmFndGruppen::clearDetailLists()
{
    // Marks of the former single find must never stand for the next one,
    // whose ticks would then be stored under what the user did not see.
    ProgramMarks guard(m_programMarks);
    // No handler runs for this reset, as the combo is wired to activated, so the sub combo and the
    // list are emptied by hand.
    CBEigensHaupt->setCurrentIndex(-1);
    emptyPropsCombo(CBEigensUnter);
    LVDetail->clearAll();
    // If an entry was chosen, this runs CBNutzung_Click, which empties the other two controls. If
    // the index was already -1 no signal comes, and the next two lines do that work.
    CBNutzung->setCurrentIndex(-1);
    emptyPropsCombo(CBNutzung_Unter);
    LVDetailNutzung->clearAll();
    // Nor may a measure typed for it be stored for the next.
    CBMasse->setCurrentIndex(-1);
    txtMasse->clear();
    btnSpeichernMasse->setEnabled(false);
    chkBSLoeschen->setVisible(m_fndModus == kRestoration);
}
