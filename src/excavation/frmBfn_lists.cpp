// The feature window's pick lists, go-to list, moves and refresh.
#include "frmBfn.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Freeze.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

QString notFound()
{
    return QStringLiteral("Leider nichts gefunden!");
}

} // namespace

// ------------------------------------------------------------------ pick lists

namespace {

// A main pick list: the top-level entries of the period filter in force,
// and the empty placeholder entry 0 whatever the filter says; nothing chosen.
void fillMainPickList(QComboBox *combo, const QString &table, int category, const QString &order)
{
    // The filter text is pasted in directly after a closed condition, so it has to bring its own
    // leading operator or be empty. Placeholder 0 is joined by OR outside the outer bracket, which
    // keeps the filter from removing it.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM ") + table +
            QStringLiteral(" WHERE ((AuswahlTypNr = ") + QString::number(category) +
            QStringLiteral(" AND AuswahlNr IS NULL) ") + Module1::getZeitFilterSQL() +
            QStringLiteral(" ) OR AuswahlID = 0 ORDER BY ") + order),
        combo, 1, false, true);
}

} // namespace

// Loads category 1 in the order kept in Sortierung; the names decide just between entries that tie
// on Sortierung and AuswahlNr.
void frmBfn::fillCBDatierung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBDatierung()"));
    scope.step([&] {
        fillMainPickList(CBDatierung, QStringLiteral("TbAuswahl"), 1,
                         QStringLiteral("Sortierung, AuswahlNr, AuswahlKategorie ;"));
    });
}

// Loads category 9 in alphabetical order, unlike the dating list, which follows Sortierung.
void frmBfn::fillCBBfnKurzHaupt()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBBfnKurzHaupt()"));
    scope.step([&] {
        fillMainPickList(CBBfnKurzHaupt, QStringLiteral("tbAuswahl"), 9,
                         QStringLiteral("AuswahlKategorie;"));
    });
}

// Fills the sub list with the entries whose AuswahlNr equals the ID chosen in the main list. With
// ID 12 chosen and category 9, the condition reads AuswahlTypNr = 9 AND AuswahlNr = 12, followed
// by the period filter.
void frmBfn::fillSubList(QComboBox *main, QComboBox *sub, int category)
{
    // Without a chosen main entry there is no parent to search for; the sub list then keeps what
    // it holds, so a caller that wants it empty has to clear it.
    if (main->currentIndex() < 0)
        return;
    const qint32 parent = main->currentData().toInt();
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl "
                                              "WHERE (AuswahlTypNr = ") +
                               QString::number(category) + QStringLiteral(" AND AuswahlNr = ") +
                               QString::number(parent) + QStringLiteral(" ") +
                               Module1::getZeitFilterSQL() +
                               QStringLiteral(" ) ORDER BY Sortierung, AuswahlNr, "
                                              "AuswahlKategorie ;")),
        sub, 1, false, true);
}

// Watches the events of a pick list without using any up: each path returns false, so the combo
// box still does its own work. Leaving the box settles typed text on an entry, and a key release
// updates the dependent list and the changed mark.
bool frmBfn::pickEvent(QComboBox *combo, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Empty text is left alone, so leaving a cleared box does not search for a match.
        if (combo->isEditable() && !combo->currentText().isEmpty())
            AutoCompleteComboBoxModule::selectMatchingEntry(combo);
        return false;
    }
    // The release is used rather than the press, because by then the box has handled the key and
    // currentIndex shows the result.
    if (event->type() != QEvent::KeyRelease)
        return false;
    auto *lockable = qobject_cast<LockableComboBox *>(combo);
    // A locked box must not change its sub list or mark the record. A box that is no
    // LockableComboBox gives null in the cast and counts as unlocked.
    if (lockable && lockable->isLocked())
        return false;
    const bool isMain = combo == CBBfnKurzHaupt || combo == CBDatierung;
    // The two main lists have a dependent list; for other boxes sub stays null, so it may be
    // touched just where isMain holds.
    QComboBox *sub = combo == CBBfnKurzHaupt ? CBBfnKurzUnter
                     : combo == CBDatierung  ? CBDatierung2
                                             : nullptr;
    // Has a meaning for main lists alone; the 1 given for other boxes is not read.
    const int category = combo == CBBfnKurzHaupt ? 9 : 1;
    auto pickMark = [this] {
        // While a new record is being added, picks do not set the changed mark.
        if (!isAdding())
            markChanged();
    };
    if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Index -1 also keeps the block below from running, so Delete marks the change once and
        // the cleared sub list is not refilled.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        if (isMain)
            sub->clear();
        pickMark();
    }
    if (combo->currentIndex() >= 0) {
        // While a record is being read, the dating box neither refills its sub list nor marks a
        // change. The other main list has no such exception.
        if (isMain && !(combo == CBDatierung && isReading))
            fillSubList(combo, sub, category);
        if (!isMain || !(combo == CBDatierung && isReading))
            pickMark();
    }
    return false;
}

// ------------------------------------------------------------------ go-to

void frmBfn::fillBfnSearch()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillBfnSearch()"));
    scope.step([&] {
        // A filtered window offers exactly the features it can show.
        Recordset rows =
            isFiltered
                ? Navigation::executeSQL(filterSQL)
                : Navigation::executeSQL(
                      QStringLiteral("SELECT tbBefund.BfnID , tbBefund.BfnNr FROM tbBefund WHERE "
                                     "BfnAsgNr = ") +
                      QString::number(Navigation::aktAsgID()) +
                      QStringLiteral(" ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                                     "tbBefund.Sort3, tbBefund.BfnNr;"));
        // Both queries pass through this same call, so filterSQL has to deliver its ID and display
        // columns in the order of the plain query.
        Navigation::fillComboWithRs(rows, CBBfnGeheZu, 1, false, true);
    });
}

void frmBfn::suchBfnNr(qint32 bfNr)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub suchBfnNr(bfNr As Long)"));
    // The value passed in is compared with BfnID, the record key, and not with the feature number
    // the user sees.
    if (Navigation::isEmptyValue(FieldValue(bfNr))) {
        DialogService::msgBox(QStringLiteral("Bitte erst eine Befundnummer eingeben!"));
        btnFinden->setDefault(false);
        return;
    }
    // Stays false unless the lookup reports a hit, so the refresh below depends on a real move of
    // the record.
    bool found = false;
    scope.step([&] { found = openListRecordOf(FieldValue(bfNr), QStringLiteral("BfnID")); });
    if (!found) {
        // In a filtered window a miss may just mean that the feature lies outside the filter, so
        // the user is told to close the filtered view first.
        DialogService::msgBox(
            isFiltered
                ? QString::fromUtf8("Die Auswahl ist gefiltert, bitte erst einmal schließen.")
                : notFound());
    } else {
        // The lists are refilled for the new record before the navigation buttons are set to match
        // its position.
        scope.step([&] { alleListenFuellen(); });
        scope.step([&] { Navigation::enableNaviButtons(*this); });
    }
    btnFinden->setDefault(false);
}

void frmBfn::gotoSelected()
{
    // The data of the chosen entry is the feature's ID, so the entry has to be selected before
    // this is called; both callers check that with selectMatchingEntry.
    const qint32 id = Module1::nzLong(FieldValue::fromVariant(CBBfnGeheZu->currentData()));
    suchBfnNr(id);
}

void frmBfn::btnFinden_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFinden_Click()"));
    // Taken before checkChanged, since the save it may trigger can empty the box. If checkChanged
    // returns false, the search is dropped and the record stays.
    const QString typed = CBBfnGeheZu->currentText();
    if (checkChanged()) {
        scope.step([&] {
            // A save inside the question refilled (and so emptied) the box.
            if (CBBfnGeheZu->currentText().isEmpty())
                CBBfnGeheZu->setEditText(typed);
            if (AutoCompleteComboBoxModule::selectMatchingEntry(CBBfnGeheZu) >= 0)
                gotoSelected();
            else
                DialogService::msgBox(notFound());
        });
    }
    btnFinden->setDefault(false);
}

bool frmBfn::gotoKey(QKeyEvent *event)
{
    const int key = AutoCompleteComboBoxModule::keyAsciiOf(event);
    // A negative code means a key without a character; it is reported as not handled.
    if (key < 0)
        return false;
    const qint16 result = AutoCompleteComboBoxModule::autoCompleteKeyPress(
        CBBfnGeheZu, static_cast<qint16>(key), false);
    // 13 is the carriage return, so Enter starts the search, provided an entry is chosen.
    if (result == 13 && CBBfnGeheZu->currentIndex() >= 0) {
        // Settles the text on the full entry before it is remembered, so that a refill during
        // checkChanged can be undone with the complete number.
        AutoCompleteComboBoxModule::selectMatchingEntry(CBBfnGeheZu);
        const QString typed = CBBfnGeheZu->currentText();
        if (checkChanged()) {
            if (CBBfnGeheZu->currentText().isEmpty())
                CBBfnGeheZu->setEditText(typed);
            if (AutoCompleteComboBoxModule::selectMatchingEntry(CBBfnGeheZu) >= 0)
                gotoSelected();
            else
                DialogService::msgBox(notFound());
        }
    }
    // Every key with a character code counts as used up, even when Enter led to no move, because
    // autoCompleteKeyPress has already dealt with it.
    return true;
}

// ------------------------------------------------------------------ moves

void frmBfn::moveButton_Click(const QString &name)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + name + QStringLiteral("_Click()"));
    // Open changes are settled first; a refusal leaves both the record and the finds view as they
    // were.
    if (!checkChanged())
        return;
    // Goes back to the first finds view before the move, so the refresh afterwards takes the
    // fillFndTV branch.
    optTVFnd[0]->setChecked(true);
    scope.step([&] {
        // The button's name selects the move, and the same name forms the procedure label in the
        // scope above.
        Navigation::Navigieren(name, ID_Rs, *this, nullptr,
                               QString::fromUtf8("Aktuellen Datensatz löschen?"), true, true,
                               QString(), 1, 0);
    });
    scope.step([&] { alleListenFuellen(); });
}

// ------------------------------------------------------------------ refresh

void frmBfn::alleListenFuellen()
{
    // Shared because the scope's handler keeps its own copy of the pointer: both must work on the
    // same Freeze, and the handler calls FreezeWindow with null to end what is started below.
    auto freeze = std::make_shared<Freeze>();
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub alleListenFuellen()"),
                         [freeze] { freeze->FreezeWindow(nullptr); });
    freeze->FreezeWindow(this);
    // Without an open recordset nothing is cleared or refilled.
    if (rs.isOpen()) {
        scope.step([&] { txtAusgabe->clear(); });
        scope.step([&] { AngabeListFuellen(); });
        scope.step([&] { StratListFuellen(0); });
        scope.step([&] { bauPhaseListFuellen(); });
        scope.step([&] { BfKompListFuellen(); });
        scope.step([&] {
            // Has to run before the main tree is filled, since the choice between fillMainTV and
            // fillMainTV2 reads this value.
            Module1::setAsgZeit(
                static_cast<quint8>(Navigation::getAsgZeit(Navigation::aktAsgID())));
        });
        scope.step([&] {
            // The finds tree follows the radio buttons: the first one lists by fillFndTV,
            // otherwise fillTVStratFnd is used.
            if (optTVFnd[0]->isChecked())
                fillFndTV();
            else
                fillTVStratFnd();
        });
        scope.step([&] {
            if (Module1::asgZeit() == 1)
                fillMainTV();
            else
                fillMainTV2();
        });
        scope.step([&] {
            if (Module1::hasCAD())
                fillDWGList();
        });
        scope.step([&] { Module1::expandTreeNodes(TVSchnitt, true); });
        scope.step([&] {
            // Comes last, when the lists are filled. An open recordset without a current row still
            // gets its lists refreshed but shows no record.
            if (hasRow(rs))
                showRecord();
        });
    }
}
