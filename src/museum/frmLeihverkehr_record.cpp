// Reading, checking and writing a loan, and the record protocol's hooks of
// the loan window.
#include "frmLeihverkehr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sort.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

qint32 chosenLoanItem(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    // No choice is stored as 0. For the exhibition this is the same value as the entry that stands
    // for none, so both read back alike.
    return index < 0 ? 0 : Module1::nzLong(FieldValue::fromVariant(combo->itemData(index)));
}

} // namespace

// Fills the window from the current row of rs in separate steps, whose order matters for the
// borrower and the exhibition. It ends with the window unedited and the commands of a stored loan
// available.
bool frmLeihverkehr::leseDaten()
{
    // A new loan is shown empty (clearTxtBoxes); showRecord holds isReading
    // while the controls are filled, so that their changes mark nothing.
    const bool row = onRow(rs);
    // A row being added has no stored values to read, so the emptied controls stay as they are.
    if (rs.isOpen() && rs.editMode() == EditMode::Add)
        return true;
    const bool wasReading = isReading;
    isReading = true;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    // Without a row each column reads as Null, so the steps below empty their controls and do not
    // touch rs.
    auto value = [&](const char *column) {
        return row ? rs.field(QLatin1String(column)) : FieldValue();
    };
    scope.step([&] {
        const FieldValue name = value("LV_Bezeichnung");
        // A loan without a name clears the field and is not marked in the loan list.
        if (Navigation::isEmptyValue(name)) {
            txtLeihvorgang->clear();
        } else {
            txtLeihvorgang->setText(name.toString());
            markShownLoan();
        }
    });
    scope.step([&] { txtProt->setPlainText(Module1::nzValue(value("LV_Protokoll")).toString()); });
    // Choosing the borrower shows its text and offers its exhibitions; an id
    // no entry carries leaves the chooser without a choice.
    scope.step([&] {
        // Going through -1 makes the next selection a change of index even if this loan has the
        // same borrower as the one before.
        cbLeihnehmer->setCurrentIndex(-1);
        AutoCompleteComboBoxModule::SetListIndexByItemData(cbLeihnehmer,
                                                           Module1::nzLong(value("LV_LN")));
        if (cbLeihnehmer->currentIndex() < 0)
            txtLN->clear();
    });
    scope.step([&] {
        // Has to follow the borrower's step: choosing the borrower runs fillCBAusst, which
        // rebuilds these entries and takes the choice away. The other way round the loan's
        // exhibition would be lost.
        cbAusstellung->setCurrentIndex(-1);
        AutoCompleteComboBoxModule::SetListIndexByItemData(cbAusstellung,
                                                           Module1::nzLong(value("LV_Anlass")));
        if (cbAusstellung->currentIndex() < 0)
            txtAusstellung->clear();
    });
    scope.step([&] { FillObjectList(); });
    scope.step([&] { Navigation::setAktLeihID(shownLoanId()); });
    scope.step([&] { fillQuellen(); });
    scope.step([&] {
        // Undoes what clearTxtBoxes set for a new loan: the loan list can be used again, and there
        // is nothing to save yet.
        btnSpeichern->setEnabled(false);
        LVLeihvertraege->setEnabled(true);
        enableStoredLoanCommands();
    });
    isReading = wasReading;
    // Reset after all controls are filled, so that no change made by the filling is left over as
    // an edit.
    contentChanged = false;
    return true;
}

// Checks the name and puts the window's values into the pending row rs; sending the row to the
// database is not done here. False tells the caller not to store: the name is missing, the rename
// was refused or a step did not get through.
bool frmLeihverkehr::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool ok = true;
    bool cancelled = false;
    scope.step([&] {
        mHelper::checkTextLength(txtLeihvorgang, QStringLiteral("Die Bezeichnung"), 255, false);
    });
    scope.step([&] {
        const QString typed = txtLeihvorgang->text();
        if (typed.isEmpty()) {
            DialogService::msgBox(QString::fromUtf8("Bitte erst eine Bezeichnung eingeben.\r\n"
                                                    "Drücken Sie OK, um es zu wiederholen."),
                                  MsgStyle::OKOnly | MsgStyle::Exclamation,
                                  QStringLiteral("Hinweis"));
            // Lowers the result without leaving the method: the protocol, borrower and exhibition
            // still go into rs, and the method returns false at its end.
            ok = false;
            return;
        }
        // A loan stored without a name takes the typed one without asking.
        const QString stored =
            Module1::nzValue(rs.field(QStringLiteral("LV_Bezeichnung")), FieldValue(typed))
                .toString();
        // The question comes up just for a changed name, and upper and lower case count as
        // different: "Vase" stored and "vase" typed asks, "Vase" typed again does not.
        if (stored != typed &&
            !renameConfirmed(QString::fromUtf8("Sie haben die Bezeichnung geändert."),
                             QString::fromUtf8("Änderung Bezeichnung"))) {
            cancelled = true;
            return;
        }
        rs.setValue(QStringLiteral("LV_Bezeichnung"), FieldValue(typed));
        // Follows the new name, so that the sort keys are built from it; fillLVLV orders the loans
        // by Sort1 to Sort3 before the name.
        Navigation::setSortKeys(rs, QStringLiteral("LV_Bezeichnung"));
    });
    // Leaves before the remaining columns are set.
    if (scope.left())
        return false;
    if (cancelled) {
        // The stored loan is shown again; nothing of the edits is kept.
        dropPendingEdit(rs);
        showRecord();
        return false;
    }
    const bool written = scope.step([&] {
        rs.setValue(QStringLiteral("LV_Protokoll"), FieldValue(txtProt->toPlainText()));
        rs.setValue(QStringLiteral("LV_LN"), FieldValue(chosenLoanItem(cbLeihnehmer)));
        rs.setValue(QStringLiteral("LV_Anlass"), FieldValue(chosenLoanItem(cbAusstellung)));
    });
    return written && ok;
}

// Puts the window into the state for a new loan: empty controls, no edit mark, and no access to
// commands that need a stored id.
void frmLeihverkehr::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        txtLeihvorgang->clear();
        txtProt->clear();
        txtLN->clear();
        txtAusstellung->clear();
        Navigation::clearListView(LVObjektliste);
        Navigation::clearListView(LVQuellenFndSt);
        lblSumme->clear();
        // Keeps the user from jumping to another loan through the list while a new one is entered;
        // leseDaten enables it again.
        LVLeihvertraege->setEnabled(false);
        for (QComboBox *combo : {cbLeihnehmer, cbAusstellung}) {
            combo->setCurrentIndex(-1);
            // The "-" is display text and has to come after the index is reset, since that empties
            // the edit field. The index stays -1, so chosenLoanItem gives 0 for both choosers.
            combo->setEditText(QStringLiteral("-"));
        }
        btnSpeichern->setEnabled(false);
        // Adding and printing objects both need the id of a stored loan, and their handlers return
        // without one.
        cmdAddFromList->setEnabled(false);
        cmdPrintList->setEnabled(false);
    });
    isReading = wasReading;
    contentChanged = false;
}

void frmLeihverkehr::btnSpeichern_Click()
{
    storeEdits(changeAuditTable());
}

// Writes a protocol entry for a new loan and none for a changed one. Fields 0 and 1 are taken by
// position, so the column order of the query behind rs matters here.
void frmLeihverkehr::writeWithSave(bool added)
{
    if (added)
        mHelper::writeProtokoll(QStringLiteral("tbLeihvertrag"), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
}

void frmLeihverkehr::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    // The new loan is not in the list yet, and the fill removes the highlight. The list is
    // therefore filled first and the loan marked after it.
    scope.step([&] { fillLVLV(); });
    scope.step([&] { markShownLoan(); });
    scope.step([&] { enableStoredLoanCommands(); });
    scope.step([&] { Navigation::showCountRs(ID_Rs, 0); });
}

void frmLeihverkehr::markShownLoan()
{
    const QString id = QString::number(shownLoanId());
    for (int i = 0; i < LVLeihvertraege->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVLeihvertraege->topLevelItem(i);
        // Compares texts, so column 0 has to hold the plain id: loan 42 matches "42" and no other
        // spelling. The search stops at the first match.
        if (item->text(0) == id) {
            LVLeihvertraege->setCurrentItem(item);
            item->setSelected(true);
            LVLeihvertraege->scrollToItem(item);
            return;
        }
    }
    // A loan the list does not hold leaves no row highlighted, so the row of the loan shown before
    // does not pass for the current one.
    LVLeihvertraege->clearSelection();
}
