// The record commands of the city register: add, OK, save, the four moves,
// the unsaved-changes question, deleting a whole find spot and going to one.
#include "frmFndStelleZr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_inserts.h"
#include "core/db/mDBHelper_wholedelete.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString &zrDeleteQuestion()
{
    static const QString text = QStringLiteral("Aktuellen Datensatz löschen?");
    return text;
}

} // namespace

// Supplies the configured term for a find spot, the same one btnGehZu_MouseUp uses in its
// not-found message.
QString frmFndStelleZr::changedTitle() const
{
    return Module1::ncAusgrabungsbezeichnung();
}

// Both uses of the add button and the four moves go through here with the same delete question and
// switches, so only the button name decides what happens.
void frmFndStelleZr::zrNavigate(const QString &button)
{
    Navigation::Navigieren(button, rs, *this, nullptr, zrDeleteQuestion(), true, true, QString(),
                           1, 0);
}

// Returns false when the user must stay on the record. WriteSignat runs at most once per call in
// the map view: at once when nothing is unsaved, otherwise only after the base class has let the
// user leave. The edit state is read first because the base check may change it.
bool frmFndStelleZr::checkChanged()
{
    const bool asked = hasUnsavedEdits();
    if (!asked && isMapView())
        WriteSignat(false, false);
    const bool mayLeave = RecordForm::checkChanged();
    if (asked && isMapView() && mayLeave)
        WriteSignat(false, false);
    // Stored or dropped, the edits are settled: the caller's move must not
    // ask about them a second time.
    if (asked && mayLeave)
        dataChanged = false;
    return mayLeave;
}

// The order matters: the question first, then the pending edit is dropped, then the move, and only
// then is the row the recordset now stands on drawn.
void frmFndStelleZr::moveButton_Click(const QString &name)
{
    if (!checkChanged())
        return;
    // A refused save may have left values in the row: the move must not
    // store them.
    if (!UpdateModus)
        dropPendingEdit(rs);
    zrNavigate(name);
    showRecord();
}

// The button has two roles. While a record is being added, a second press abandons it without a
// question and returns to a stored record; otherwise it settles open edits and begins a new
// record.
void frmFndStelleZr::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    if (isAdding()) {
        scope.step([&] {
            dataChanged = false;
            zrNavigate(QStringLiteral("btnAdd"));
        });
        scope.step([&] {
            // This return leaves only the step, so setWriteRights below still runs. With no rows,
            // or with the form still adding, there is no stored record to show, and print and
            // go-to stay as they are.
            if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()) || isAdding())
                return;
            showRecord();
            btnPrint->setEnabled(m_printAvailable);
            btnGehZu->setEnabled(true);
        });
        scope.step([&] { setWriteRights(); });
        return;
    }
    // Starts as false so that a check that fails before giving an answer counts as a refusal and
    // no new record is begun.
    bool may = false;
    scope.step([&] { may = checkChanged(); });
    if (!may)
        return;
    scope.step([&] {
        if (!UpdateModus)
            dropPendingEdit(rs);
        clearAll();
    });
    scope.step([&] { zrNavigate(QStringLiteral("btnAdd")); });
    scope.step([&] {
        // Neither going to another find spot nor printing applies to a record not yet stored;
        // afterSave enables both again. The flag is cleared after the emptying and the move, so
        // that nothing they set counts as a user's edit.
        btnGehZu->setEnabled(false);
        dataChanged = false;
        btnPrint->setEnabled(false);
    });
    // The new record has no object types yet, and none can be linked before
    // it is stored: the list shows no ticks and takes none.
    scope.step([&] { markFndStObj(); });
    scope.step([&] { setWriteRights(); });
}

// Acts only for a newly added row; a changed one returns at once. The row must already have its ID
// in field 0, since both the object-type pair and the audit entry refer to it.
void frmFndStelleZr::writeWithSave(bool added)
{
    if (!added)
        return;
    // The new find spot's object type and its audit row go with the row.
    const qint32 id = Module1::nzLong(rs.field(0));
    // No selection gives 0, and 0 writes no pair: a find spot may be stored without an object
    // type.
    const qint32 sig = CBObject->currentIndex() < 0
                           ? 0
                           : CBObject->itemData(CBObject->currentIndex()).toInt();
    if (sig != 0)
        insertObjectPair(id, sig);
    mHelper::writeProtokoll(QStringLiteral("tbFundstelle"), id, rs.field(1).toString(),
                            QStringLiteral("angelegt"));
}

// Brings the form back from adding to normal use. The number list, the map points and the BD list
// are refilled because a new find spot has joined them; a save of an existing record returns at
// once.
void frmFndStelleZr::afterSave(bool added)
{
    if (!added)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    scope.step([&] {
        btnPrint->setEnabled(m_printAvailable);
        btnGehZu->setEnabled(true);
    });
    scope.step([&] { showRecord(); });
    scope.step([&] { setWriteRights(); });
    scope.step([&] { fillFSTNr(); });
    scope.step([&] { RefreshMapKoord(); });
    scope.step([&] { fillBD_List(); });
}

// Only the right button is handled here; it offers to copy the table.
void frmFndStelleZr::btnAktualisieren_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        mDBHelper::copyTableAsk(QStringLiteral("tbFundstellen"));
}

// When storeEdits reports false, nothing is redrawn, so the fields keep what was typed.
void frmFndStelleZr::btnSpeichern_Click()
{
    if (!storeEdits(changeAuditTable()))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    scope.step([&] { showRecord(); });
    scope.step([&] { fillFSTNr(); });
    scope.step([&] { RefreshMapKoord(); });
}

// Deletes the find spot for user ID 1 only. Other windows are closed and open edits discarded
// before the deletion, so that nothing still refers to the row when it goes.
void frmFndStelleZr::btnDelete_Click()
{
    if (Navigation::aktUserID() != 1) {
        DialogService::msgBox(QStringLiteral(
            "Nur der Sedimo-Administrator hat die erforderliche Berechtigung, eine gesamte "
            "Fundstelle zu löschen."));
        return;
    }
    Module1::closeOpenWindows(false);
    // The record goes with its edits: no later question may refer to it.
    dataChanged = false;
    btnSpeichern->setEnabled(false);
    if (!UpdateModus)
        dropPendingEdit(rs);
    // Taken before the deletion, because the requery loses the current row.
    const long position = rs.absolutePosition();
    mDBHelper::deleteFundstelle(Module1::nzLong(rs.field(0)));
    rs.requery();
    RefreshMapKoord();
    if (rs.isBOF() && rs.isEOF()) {
        rs.requery();
        btnAdd_Click();
        return;
    }
    // The old position now holds the following record. After deleting row 5 of 10, position 5
    // shows the former sixth; after deleting row 10, 10 exceeds the 9 left and the last row is
    // shown.
    if (position > 0 && position <= rs.recordCount())
        rs.setAbsolutePosition(position);
    else
        rs.moveLast();
    Navigation::showCountRs(rs, 0);
    showRecord();
}

// Goes to the find spot chosen in the box. Without a selection it only takes the default role from
// the go-to button.
void frmFndStelleZr::CBAsgNr_Enter()
{
    if (CBAsgNr->currentIndex() < 0) {
        btnGehZu->setDefault(false);
        return;
    }
    btnGehZu->setDefault(true);
    // Edits not yet stored are asked about before another find spot is
    // shown, as the go-to button does.
    if (!checkChanged())
        return;
    AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr);
    // The index is read again after the matching. No match passes 0, which geheZu answers by
    // asking for a selection first.
    geheZu(CBAsgNr->currentIndex() < 0 ? 0 : CBAsgNr->itemData(CBAsgNr->currentIndex()).toInt(),
           true);
}

// Searches by the typed text, not by the selected index, so a number typed by hand works too.
// Unlike CBAsgNr_Enter, it reports a number without a match itself and does not call geheZu.
void frmFndStelleZr::btnGehZu_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnGehZu_MouseUp()"));
    bool may = false;
    QString text;
    scope.step([&] {
        may = checkChanged();
        text = CBAsgNr->currentText();
    });
    scope.step([&] {
        if (!may || text.isEmpty())
            return;
        if (AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr) >= 0)
            geheZu(CBAsgNr->itemData(CBAsgNr->currentIndex()).toInt(), true);
        else
            DialogService::msgBox(QStringLiteral("Keine ") + Module1::ncAusgrabungsbezeichnung()
                                  + QStringLiteral(" gefunden!"));
    });
    btnGehZu->setDefault(false);
}

// Shows the find spot with this ID. It drops a pending edit without asking, so a caller must
// settle unsaved edits with checkChanged first, as both callers here do.
void frmFndStelleZr::geheZu(qint32 iFndStID, bool mitMeldung)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub geheZu(iFndStID As Long, mitMeldung As Boolean)"));
    if (iFndStID == 0) {
        scope.step([&] { DialogService::msgBox(QStringLiteral("Erst eine Fundstelle auswählen!")); });
        btnGehZu->setDefault(false);
        return;
    }
    scope.step([&] {
        if (isMapView())
            WriteSignat(false, false);
    });
    bool found = false;
    bool show = false;
    scope.step([&] {
        if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
            return;
        if (!UpdateModus)
            dropPendingEdit(rs);
        // The search moves the recordset, so the place is kept and restored when the ID is not
        // found.
        const QVariant here = rs.bookmark();
        rs.moveFirst();
        found = rs.find(QStringLiteral("FndStID = ") + QString::number(iFndStID));
        if (found) {
            show = true;
            return;
        }
        rs.setBookmark(here);
        Navigation::showCountRs(rs, 0);
        // With mitMeldung a miss is reported and the display stays untouched. Without it the miss
        // is silent and the current record is drawn again, or the first one if the recordset
        // stands past its end.
        if (mitMeldung) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
            return;
        }
        if (rs.isEOF())
            rs.moveFirst();
        show = true;
    });
    if (show)
        scope.step([&] { showRecord(); });
    if (found) {
        scope.step([&] {
            if (OptAuswertung[0]->isChecked())
                btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen"));
            Navigation::enableNaviButtons(*this);
        });
    }
    btnGehZu->setDefault(false);
}
