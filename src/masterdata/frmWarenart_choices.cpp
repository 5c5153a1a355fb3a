// The detail choice of the ware-type dialog (the two detail combos and the
// check list), the detail save on a check mark, the question before unsaved
// changes are lost and the unload.
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The candidates below a parent entry: mode 1 the entries that apply to
// ceramics (with the sub-properties left out or only they, by tail), mode 2
// the sub-steps (710) or the step details (720).
QString warenartCandidates(qint16 formTyp, const QString &parent, const QString &tail)
{
    // The text opens a parenthesis that the tail has to close, so a tail without its ")" breaks
    // the statement. With parent 12 and kWarenartAll the condition reads "(AuswahlNr = 12 AND
    // AuswahlID = DefBezeichnung AND Material1 = 1) ORDER BY ...". The parent is spliced in as
    // plain text, which is why the callers test it with warenartWholeId first.
    if (formTyp == 1)
        return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE") +
               QStringLiteral(" (AuswahlNr = ") + parent +
               QStringLiteral(" AND AuswahlID = DefBezeichnung AND Material1") + tail;
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE") +
           QStringLiteral(" (AuswahlNr = ") + parent + tail;
}

// The self-join finds entries that are named as AuswahlNr by at least one other row, that is,
// entries with children. The children themselves are not tested for Material1.
const QString kWarenartHasChildren = QStringLiteral(
    " = 1) AND EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID = "
    "A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie");
// The exact complement of kWarenartHasChildren: below one parent an entry falls into one of the
// two lists, not both. Change the two conditions together.
const QString kWarenartLeaves = QStringLiteral(
    " = 1) AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE A1.AuswahlID "
    "= A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, AuswahlKategorie");
// Used below a chosen sub-property. There is no third combo, so entries with children are listed
// here too instead of being split off.
const QString kWarenartAll = QStringLiteral(" = 1) ORDER BY Sortierung, AuswahlKategorie");
const QString kWarenartSubSteps =
    QStringLiteral(" AND AuswahlTypNr = 710) ORDER BY Sortierung, AuswahlKategorie");
const QString kWarenartStepDetails =
    QStringLiteral(" AND AuswahlTypNr = 720) ORDER BY Sortierung, AuswahlKategorie");

// An id handed over by a combo as text, as a statement takes it: whole
// numbers only, so that no other text reaches the statement.
bool warenartWholeId(const QString &text)
{
    // Empty text fails as well, so a missing choice cannot produce a statement with nothing after
    // "AuswahlNr = ".
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

FieldValue frmWarenart::recordKey() const
{
    // A row being added is not tested for its position; its first field is returned as it stands.
    // Callers that read stored details test the result with isEmptyValue and treat an empty key as
    // "nothing stored yet".
    if (!rs.isOpen() || rs.fieldCount() == 0 ||
        (rs.editMode() != EditMode::Add && (rs.isBOF() || rs.isEOF())))
        return FieldValue::null();
    return rs.field(0);
}

void frmWarenart::clearDetailList()
{
    const QSignalBlocker quiet(LVDetail);
    LVDetail->clearAll();
}

void frmWarenart::fillDetailList(const QString &sql)
{
    {
        // Building rows and setting their check state makes the list emit item changes. Without
        // the blocker, filling the list could be taken for the user's own ticks and start a save.
        // The block ends before setzeDetails, which sets its own blocker.
        const QSignalBlocker quiet(LVDetail);
        mHelper::ValueTable headers;
        // Columns 0 to 2, each with its caption in row 0 and its width in row 1.
        headers.resize(0, 2, 0, 1);
        const char *captions[] = {" ", "  ", ""};
        const int widths[] = {300, 2000, 0};
        for (int i = 0; i < 3; ++i) {
            headers.at(i, 0) = FieldValue(QString::fromLatin1(captions[i]));
            headers.at(i, 1) = FieldValue(widths[i]);
        }
        Navigation::fillListWithRsOH(Navigation::executeSQL(sql), LVDetail, headers, 0, QString(),
                                     false, true, false, 0, true, true);
        // Setting the state is what gives a row its check box. It also supplies the blank start
        // that setzeDetails("read") relies on, since that only adds ticks and removes none.
        for (int i = 0; i < LVDetail->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVDetail->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    setzeDetails(QStringLiteral("read"));
}

void frmWarenart::DCDetailAuswahl_Change(int index)
{
    // Stored before the mode test and before any list is filled, because setzeDetails takes the
    // parent of the ticks from selDetail and not from the combos.
    selDetail[index] = DCDetailAuswahl[index]->boundText();
    if (formTyp != 1 && formTyp != 2)
        return;
    const QString &first = selDetail[0];
    const QString &second = selDetail[1];
    if (index == 1) {
        // Both tests are needed: the value must belong to a row of the combo and must be a number
        // fit for the statement. With 40 in the first combo and 41 in the second, the list shows
        // the entries below 41 and their ticks are read for parent 41.
        if (DCDetailAuswahl[1]->isMatched() && warenartWholeId(second)) {
            fillDetailList(warenartCandidates(formTyp, second,
                                              formTyp == 1 ? kWarenartAll : kWarenartStepDetails));
        } else if (formTyp == 1 && second.isEmpty() && !first.isEmpty() &&
                   DCDetailAuswahl[0]->isMatched() && warenartWholeId(first)) {
            // Without a sub-property the property's own values come back.
            fillDetailList(warenartCandidates(formTyp, first, kWarenartLeaves));
        } else {
            clearDetailList();
        }
        return;
    }
    {
        // The second level is rebuilt here; its own change would only fill
        // the list a second time.
        const QSignalBlocker quiet(DCDetailAuswahl[1]);
        DCDetailAuswahl[1]->setBoundText(QString());
        DCDetailAuswahl[1]->setText(QString());
        DCDetailAuswahl[1]->clearRows();
        // As the combo's change is blocked, selDetail[1] has to be cleared by hand, and before the
        // list is filled. Otherwise, after a switch of the first combo from 40 to 50, setzeDetails
        // would still use the old sub-choice 41 as parent and tick the new rows by the wrong
        // details.
        selDetail[1].clear();
    }
    if (!first.isEmpty() && DCDetailAuswahl[0]->isMatched() && warenartWholeId(first)) {
        const QSignalBlocker quiet(DCDetailAuswahl[1]);
        // One parent feeds two controls. In mode 1 its entries with children go to the second
        // combo and those without go to the check list; in mode 2 type 710 goes to the combo and
        // type 720 to the list. If this query does not open, the combo stays empty and the list is
        // still filled.
        Recordset rows = Navigation::executeSQL(warenartCandidates(
            formTyp, first, formTyp == 1 ? kWarenartHasChildren : kWarenartSubSteps));
        if (rows.isOpen())
            DCDetailAuswahl[1]->setRowSource(rows, QStringLiteral("AuswahlKategorie"),
                                             QStringLiteral("AuswahlID"));
        fillDetailList(warenartCandidates(formTyp, first,
                                          formTyp == 1 ? kWarenartLeaves : kWarenartStepDetails));
    } else {
        clearDetailList();
    }
}

void frmWarenart::LVDetail_ItemCheck()
{
    // setzeDetails("write") disables the button again once the ticks are stored. When the save is
    // turned down it stays enabled.
    btnDetailSpeichern->setEnabled(true);
    btnDetailSpeichern_Click();
}

void frmWarenart::btnDetailSpeichern_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDetailSpeichern_Click()"));
    scope.step([&] {
        // A record that was never stored keeps its ticks in the list only.
        if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()) || isAdding())
            return;
        bool saved = false;
        // A ware type needs a name and a main group, a step sequence only a name.
        if (!Navigation::isEmptyValue(FieldValue(txtWarengruppeName->text())) &&
            (!selGattung.isEmpty() || formTyp == 2))
            saved = SchreibeDaten();
        else
            DialogService::msgBox(QStringLiteral("Es sind nicht alle Felder ausgefüllt"),
                                  MsgStyle::Information);
        // The ticks hang on the record's key, so the record is saved first. The overview comes
        // last because it is read back from the database.
        if (saved) {
            setzeDetails(QStringLiteral("write"));
            writeDataInList();
        }
    });
}

bool frmWarenart::checkChanged()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkChanged() As Boolean"));
    // True stands for "may go on": nothing was changed, the user answered No, or the save
    // succeeded. A No writes nothing and leaves the pending row of rs alone; Form_Unload deals
    // with that afterwards.
    bool result = true;
    scope.step([&] {
        if (!isChanged)
            return;
        const int answer = DialogService::msgBox(
            QStringLiteral("Sie haben den Datensatz geändert, aber nicht gespeichert.") + kCrLf +
                QStringLiteral("Drücken Sie Ja, um zu speichern.") + kCrLf +
                QStringLiteral("Drücken Sie Nein, um die Änderungen zu verwerfen."),
            MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Warenart"), this);
        btnWGSpeichern->setEnabled(false);
        if (answer == MsgResult::Yes)
            result = SchreibeDaten();
    });
    return result;
}

bool frmWarenart::Form_Unload()
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("Form_Unload"));
    const QString title = QStringLiteral("Achtung, nicht abgeschlossener Vorgang");
    // Only a question keeps the dialog open; a failure that leaves the
    // procedure closes it, so that it never traps the user.
    bool cancelled = false;
    scope.step([&] {
        if (!checkChanged()) {
            cancelled = true;
            return;
        }
        // 0 means nothing pending, 1 an edit in progress, 2 a new row not yet stored. An empty
        // recordset without a new row is closed at once and stays at 0. This is determined after
        // checkChanged, since a save there may already have ended the edit.
        int state = 0;
        if (rs.isOpen() && rs.isBOF() && rs.isEOF() && rs.editMode() != EditMode::Add)
            rs.close();
        else if (rs.isOpen())
            state = rs.editMode() == EditMode::Add ? 2 : rs.editMode() == EditMode::None ? 0 : 1;
        if (state == 1) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Sie haben den Datensatz geändert!") + kCrLf +
                    QStringLiteral("Drücken Sie Ja um die Änderungen zu sichern") + kCrLf +
                    QStringLiteral("Drücken Sie Nein um die Änderungen zu verwerfen."),
                MsgStyle::YesNo | MsgStyle::Information, title, this);
            if (answer == MsgResult::Yes) {
                // This stores what was already set in rs plus the time stamp. It does not collect
                // the texts from the controls; that is done by SchreibeDaten. rs stays open on
                // this path and is dropped by the assignment of an empty Recordset below.
                rs.setValue(QStringLiteral("LastChange"), FieldValue(QDateTime::currentDateTime()));
                rs.update();
                if (Module1::dbKind() == 2)
                    rs.requery();
                else
                    rs.resync(AffectRecords::All);
            } else {
                rs.cancelUpdate();
                rs.close();
            }
        } else if (state == 2) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Sie sollten erst entweder einen neuen Datensatz anlegen") + kCrLf +
                    QStringLiteral("oder den aktuellen Vorgang abbrechen.") + kCrLf +
                    QStringLiteral("Drücken Sie Ja um einen neuen Datensatz anzulegen") + kCrLf +
                    QStringLiteral("Drücken Sie Nein um die Anlage eines neuen Datensatz "
                                   "abzubrechen."),
                MsgStyle::YesNo | MsgStyle::Information, title, this);
            if (answer == MsgResult::Yes) {
                cancelled = true; // stays open on the new row
                return;
            }
            rs.cancelUpdate();
            rs.close();
        } else if (rs.isOpen()) {
            rs.close();
        }
    });
    if (cancelled)
        return false;
    // Reached only when the dialog really closes. templateName, sortPos, hauptKat, MatID and
    // picFileName keep their values, so an opening that uses them must set them itself.
    templateID = 0;
    selDetail[0].clear();
    selDetail[1].clear();
    selGattung.clear();
    rs = Recordset();
    UFG = -1;
    MA = -1;
    NZ = -1;
    m_closing = true;
    // In list mode the dialog was not shown, so there is no running dialog to end.
    if (isVisible())
        done(QDialog::Rejected);
    return true;
}
