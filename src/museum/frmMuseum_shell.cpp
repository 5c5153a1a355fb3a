// The museum window's shell: opening on all objects or a search result,
// activation, the record buttons, the object chooser with its go-to, and the
// question about unsaved changes.
#include "frmMuseum.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "frmNewEntryMuseum.h"
#include "search/frmAsgSucheOpt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QString musChangedText(const char *firstLine)
{
    return RecordForm::unsavedChangesText(QString::fromUtf8(firstLine));
}

} // namespace

// Replaces rs with the full list, ordered by the keys storeObject writes. Form_Load uses it when
// no search was handed over, and reloadAndGotoRS to get a list read anew.
void frmMuseum::openAllObjects()
{
    rs = Module1::openMyDatabase(QStringLiteral("tbMusObj"), false, QString(),
                                 QStringLiteral("ORDER BY Sort1, Sort2, Sort3"));
}

// Opens the window in one of two ways: without a filter on all objects, with one on the result of
// that search. The new-object window for an empty table belongs to the first way; adding and
// deleting are locked in the second.
void frmMuseum::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_searchOpt = 0;
    const QString filter = Navigation::museumFilterSQL();
    if (filter.isEmpty()) {
        scope.step([&] { openAllObjects(); });
        // The list could not be opened, so there is nothing to fill or show.
        if (!rs.isOpen())
            return;
        if (rs.isBOF() && rs.isEOF()) {
            // The new-object window runs once this window is shown; until
            // it has run, the empty window does not close itself.
            m_newEntryPending = true;
            // The window may be gone when the timer fires, and may also go while the new-object
            // window runs. The guarded pointer is therefore tested before and again after showFor.
            QPointer<frmMuseum> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self)
                    return;
                self->m_newEntryPending = false;
                frmNewEntryMuseum::showFor(*self);
                // If there is still no object after the new-object window, the museum window has
                // nothing to show and closes.
                if (self && isEmptySet(self->rs))
                    self->unloadForm();
            });
        }
        scope.step([&] { fillCombos(); });
        scope.step([&] { Navigation::resetStatus(); });
        if (!isEmptySet(rs))
            scope.step([&] { showRecord(); });
        contentChanged = false;
        return;
    }
    // The filter is a complete SQL statement and is run as it was handed over.
    scope.step([&] {
        m_filterStr = filter;
        rs = Navigation::executeSQL(m_filterStr);
    });
    scope.step([&] { fillCombos(); });
    scope.step([&] { Navigation::resetStatus(); });
    // The handed-over search is consumed.
    Navigation::setMuseumFilterSQL(QString());
    disableAddDelete();
    scope.step([&] { showRecord(); });
}

// Called when the window comes to the front. An unfinished new entry gets its window shown again,
// and a window without objects closes itself unless its first new-object window is still to come.
void frmMuseum::Form_Activate()
{
    mHelper::setToolbarButton(17);
    if (m_creatingNew)
        frmNewEntryMuseum::showFor(*this);
    if (isEmptySet(rs) && !m_newEntryPending) {
        unloadForm();
        return;
    }
    // Every user may edit and delete museum objects here.
    Module1::setWriteRightsCaption(true);
}

// The flag is set beside the buttons because btnAdd_Click and btnDelete_Click test it themselves:
// even if a button were enabled again elsewhere, a click on it would do nothing.
void frmMuseum::disableAddDelete()
{
    m_addDeleteLocked = true;
    btnAdd->setEnabled(false);
    btnDelete->setEnabled(false);
}

// The title over the questions checkChanged asks.
QString frmMuseum::changedTitle() const
{
    return QStringLiteral("Museumsobjekt");
}

// Handed to Navigieren when an object is deleted; the same table name goes into the protocol entry
// of a save.
QString frmMuseum::auditTable() const
{
    return QStringLiteral("tbMusObj");
}

QString frmMuseum::deleteQuestion() const
{
    return QStringLiteral("Möchten Sie diesen Eintrag aus den Museumsobjekten löschen?");
}

// Also run after a deletion, so that the deleted object disappears from the object chooser.
void frmMuseum::fillCombos()
{
    fillStandortCombo();
    fillEigensUnter();
    fillMusObjNr();
    fillLeihStatus();
}

// Fills the object chooser with the text m_searchOpt selects: 1 the carton number, 2 the other
// inventory numbers, anything else the designation. Each query must give MusObj_ID first and the
// text second. The list covers the whole table even when the window shows a search result, so
// geheZu may not find a chosen object in rs.
void frmMuseum::fillMusObjNr()
{
    QString sql;
    switch (m_searchOpt) {
    case 1:
        // The archive row is matched by key and kind together, since a group and a single find may
        // have the same FndID. An object without an archive row does not appear in this list.
        sql = QStringLiteral("SELECT MusObj_ID, KartonNr FROM tbMusObj, tbArchiv WHERE "
                             "tbArchiv.FndID = MusObj_FndID AND tbArchiv.FndArt = MusObj_FndArt "
                             "ORDER BY KartonNr;");
        break;
    case 2:
        sql = QStringLiteral("SELECT MusObj_ID, MusObj_SonstInvNr FROM tbMusObj ORDER BY "
                             "MusObj_SonstInvNr;");
        break;
    default:
        sql = QStringLiteral("SELECT MusObj_ID, MusObj_Bezeichnung FROM tbMusObj ORDER BY "
                             "MusObj_Bezeichnung;");
        break;
    }
    Navigation::fillComboWithRs(Navigation::executeSQL(sql), CBMusObj, 1, false, true, false);
}

void frmMuseum::btnAdd_Click()
{
    if (m_addDeleteLocked)
        return;
    // A refused save keeps the user on the edited object, and no new entry is begun.
    if (checkChanged())
        frmNewEntryMuseum::showFor(*this);
}

void frmMuseum::btnDelete_Click()
{
    if (m_addDeleteLocked || !onRow(rs))
        return;
    // The edits of the shown object go with its row, without a question.
    const bool marks[4] = {contentChanged, standortChanged, ausstellungChanged, ausleiheChanged};
    // The window may be closed while the deletion runs; after that no member may be touched, so
    // this is tested before the marks are restored.
    QPointer<QWidget> alive(this);
    const bool deleted = Navigation::Navigieren(
        QStringLiteral("btnDelete"), rs, *this, nullptr, deleteQuestion(), true, true,
        auditTable(), 1, 0, nullptr, [this] {
            contentChanged = standortChanged = ausstellungChanged = ausleiheChanged = false;
        });
    if (!alive)
        return;
    // Nothing was deleted, so the object's edits are still there and get back the marks the
    // callback may have cleared.
    if (!deleted) {
        contentChanged = marks[0];
        standortChanged = marks[1];
        ausstellungChanged = marks[2];
        ausleiheChanged = marks[3];
        return;
    }
    if (!rs.isOpen() || isEmptySet(rs))
        return;
    showRecord();
    fillCombos();
}

// Passes events of the watched controls to their handlers. The event goes on to RecordWindow in
// each case, so the controls still react in their usual way.
bool frmMuseum::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over the list arrive at its viewport and not at the list itself.
    if (LVFundDetails && watched == LVFundDetails->viewport()
        && event->type() == QEvent::MouseMove)
        LVFundDetails_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    // On leaving one of these two boxes, typed text is matched to an entry of the list.
    if ((watched == ComboBox400[0] || watched == ComboBox400[1])
        && event->type() == QEvent::FocusOut)
        AutoCompleteComboBoxModule::selectMatchingEntry(static_cast<QComboBox *>(watched));
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 8; ++i)
            if (LinkImage[i] && watched == LinkImage[i] && LinkImage[i]->isEnabled())
                LinkImage_MouseUp(i);
    }
    if (line(208) && watched == line(208) && event->type() == QEvent::KeyPress)
        txtMuseum208_KeyPress(static_cast<QKeyEvent *>(event)->key());
    if (watched == btnGehZu && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Releasing the mouse outside the button, after pressing on it and moving away, does not
        // count as a click.
        if (btnGehZu->rect().contains(mouse->position().toPoint()))
            btnGehZu_MouseUp(mouse->button());
    }
    return RecordWindow::eventFilter(watched, event);
}

// The right button opens the sort options for the chooser; any other button goes to the chosen
// object.
void frmMuseum::btnGehZu_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        frmAsgSucheOpt::showMuseumSortOptions(m_searchOpt);
        return;
    }
    // The question about unsaved changes comes first, even when the chooser turns out to be empty.
    const bool mayGo = checkChanged();
    if (CBMusObj->currentText().isEmpty() || !mayGo)
        return;
    // The user may have typed the text instead of picking it, so the matching entry is selected
    // before the index is read.
    AutoCompleteComboBoxModule::selectMatchingEntry(CBMusObj);
    const int index = CBMusObj->currentIndex();
    if (index < 0) {
        DialogService::msgBox(QStringLiteral("Kein Objekt gewählt!"));
        return;
    }
    const QVariant data = CBMusObj->itemData(index);
    // An entry without a key becomes 0, which geheZu answers with a message instead of a search.
    geheZu(data.isValid() && !data.isNull() ? data.toInt() : 0);
}

// Shows the object with the given key if rs holds it. Otherwise rs returns to the row it stood on,
// so that the window and the recordset keep showing the same object.
void frmMuseum::geheZu(qint32 MusObjID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(MusObjID As long)"));
    scope.param(QStringLiteral("MusObjID"), MusObjID);
    if (!checkChanged())
        return;
    if (MusObjID == 0) {
        DialogService::msgBox(QStringLiteral("Erst ein Museumsobjekt auswählen!"));
        return;
    }
    if (!rs.isOpen())
        return;
    QVariant mark;
    bool found = false;
    scope.step([&] {
        // The bookmark must be taken before moveFirst and the search move the recordset. It stays
        // invalid when rs stands on no row, and then nothing is restored below.
        mark = onRow(rs) ? rs.bookmark() : QVariant();
        if (!isEmptySet(rs))
            rs.moveFirst();
    });
    scope.step([&] {
        found = !isEmptySet(rs)
                && rs.find(QStringLiteral("MusObj_ID = ") + QString::number(MusObjID));
    });
    if (!found) {
        scope.step([&] {
            if (mark.isValid())
                rs.setBookmark(mark);
        });
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    scope.step([&] { showRecord(); });
    scope.step([&] { Navigation::enableNaviButtons(*this); });
}

// Asks about unsaved changes in the order object, location, exhibition and loan. It gives false
// when the user wanted a save that did not succeed; callers must then stay on the object.
// Answering No lets them go on.
bool frmMuseum::checkChanged()
{
    const int style = MsgStyle::YesNo | MsgStyle::Exclamation;
    if (contentChanged) {
        if (DialogService::msgBox(
                musChangedText("Sie haben den Datensatz geändert, aber nicht gespeichert."), style,
                changedTitle())
            == MsgResult::Yes) {
            // A refused save keeps the edits and the window where it is;
            // no later question can let the caller go on without them.
            if (!storeObject())
                return false;
        }
        btnSpeichern->setEnabled(false);
    }
    if (standortChanged) {
        if (DialogService::msgBox(
                musChangedText("Sie haben den Standort geändert, aber nicht gespeichert."), style,
                changedTitle())
            == MsgResult::Yes) {
            // The mark is cleared after the save has succeeded, so a failed one leaves the
            // location marked as changed.
            if (!saveStandort())
                return false;
            standortChanged = false;
            cmdSaveStandort->setEnabled(false);
        }
    }
    if (ausstellungChanged || ausleiheChanged) {
        if (DialogService::msgBox(musChangedText("Sie haben Änderungen an der Ausstellung oder "
                                                 "Ausleihe vorgenommen, aber nicht gespeichert."),
                                  style, changedTitle())
            == MsgResult::Yes)
            return saveAusleihe();
        ausstellungChanged = false;
        ausleiheChanged = false;
    }
    return true;
}

// Opens the full list anew and goes to newID, which an rs opened before that object was stored
// need not contain. The chooser is filled last; geheZu searches rs and does not need it. A refused
// save leaves the present list open.
void frmMuseum::reloadAndGotoRS(qint32 newID)
{
    if (!checkChanged())
        return;
    openAllObjects();
    geheZu(newID);
    fillMusObjNr();
}
