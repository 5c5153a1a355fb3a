// Reading, checking and writing an exhibition record, and the record
// protocol's hooks of the exhibition window.
#include "frmAusstellung.h"

#include "core/GermanFormat.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// While a new record is being added nothing is read, so the boxes keep what was typed. Otherwise
// the boxes are filled from the current row, or emptied when there is none, in separate steps of
// one error scope.
bool frmAusstellung::leseDaten()
{
    if (rs.isOpen() && rs.editMode() == EditMode::Add)
        return true;
    // The former value is put back instead of plain false, so a call made during another reading
    // does not end that reading early.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    const bool row = onRow(rs);
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    scope.step([&] {
        txtBez->setText(row ? rs.field(1).toString() : QString());
        // Box i belongs to column i + 2: the first name in box 1 comes from column 3, the e-mail
        // in box 5 from column 7. SchreibeDaten uses the same offset, so the column order of the
        // table matters in both places.
        for (int i = 1; i <= 5; ++i) {
            const FieldValue v = row ? rs.field(i + 2) : FieldValue();
            txtMitarbeiter[i]->setText(Navigation::isEmptyValue(v) ? QString() : v.toString());
        }
    });
    scope.step([&] {
        auto text = [&](const char *column) {
            return row ? Module1::nzValue(rs.field(QLatin1String(column))).toString() : QString();
        };
        txtBemerkung->setPlainText(text("Ausstellung_Bemerkung"));
        txtBeschreibung->setPlainText(text("Ausstellung_Beschreibung"));
        txtAsgVon[0]->setText(text("Ausstellung_Von"));
        txtAsgBis[0]->setText(text("Ausstellung_Bis"));
        txtAsgVon[1]->setText(text("Ausstellung_Aufbau"));
        txtAsgBis[1]->setText(text("Ausstellung_Abbau"));
    });
    scope.step([&] {
        const qint32 inst = row ? Module1::nzLong(rs.field(QStringLiteral("Ausstellung_Inst"))) : 0;
        // Cleared first, so that the borrower of the record shown before does not remain when
        // there is no row.
        cbLeihnehmer->setCurrentIndex(-1);
        if (row)
            AutoCompleteComboBoxModule::SetListIndexByItemData(cbLeihnehmer, inst);
    });
    scope.step([&] { FillObjectList(); });
    // Undoes the redraw lock of the first step. The Save button is switched off only now, after
    // the boxes were set, and the go-to button is freed again after clearTxtBoxes locked it.
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
        btnGehZu->setEnabled(true);
    });
    isReading = wasReading;
    // Must follow the setText calls, whose change signals run markEdited; earlier, a record just
    // read could count as edited.
    contentChanged = false;
    return true;
}

// The label goes into the message, so "Beginn" gives "Bitte bei der Beginn-Angabe ein gültiges
// Datum eingeben!". Text that is not a date is reported and leaves the column untouched.
bool frmAusstellung::writeDateBox(QLineEdit *box, const char *column, const char *label)
{
    const QString typed = box->text().trimmed();
    if (typed.isEmpty())
        return true;
    const QDateTime date = GermanFormat::typedDateTime(typed);
    if (!date.isValid()) {
        DialogService::msgBox(QStringLiteral("Bitte bei der ") + QLatin1String(label)
                              + QString::fromUtf8("-Angabe ein gültiges Datum eingeben!"));
        return false;
    }
    rs.setValue(QLatin1String(column), FieldValue(date));
    return true;
}

bool frmAusstellung::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool cancelled = false;
    // Settled before any value is put into the row, so a cancelled rename or an error in the
    // question ends the save with nothing written.
    scope.step([&] { cancelled = renameCancelled(txtBez->text()); });
    if (scope.left())
        return false;
    if (cancelled) {
        showRecord();
        return false;
    }

    // Every check runs and every value that passes its check is written;
    // the caller stores the row only when all passed (and otherwise drops
    // what was written, the boxes keeping the edits).
    bool ok = true;
    // Two results are kept apart: ok falls when a check fails, written when the step itself breaks
    // off with an error. ok may still be true in the second case, so the return needs both.
    bool written = scope.step([&] {
        if (txtBez->text().isEmpty()) {
            DialogService::msgBox(QStringLiteral("Bitte erst eine Bezeichnung eingeben!"));
            ok = false;
        } else {
            rs.setValue(1, FieldValue(txtBez->text()));
        }
        // No selection (index -1) and an entry with id 0 both end as inst 0 and bring the same
        // message.
        const int index = cbLeihnehmer->currentIndex();
        const qint32 inst =
            index >= 0 ? Module1::nzLong(FieldValue::fromVariant(cbLeihnehmer->itemData(index)))
                       : 0;
        if (inst == 0) {
            DialogService::msgBox(QString::fromUtf8("Bitte erst eine Institution wählen!"));
            ok = false;
        } else {
            rs.setValue(QStringLiteral("Ausstellung_Inst"), FieldValue(inst));
        }
        for (int i = 1; i <= 5; ++i) {
            const QString text = txtMitarbeiter[i]->text();
            // An empty box can return a null QString; QStringLiteral("") is empty but not null, so
            // the column gets an empty text.
            rs.setValue(i + 2, FieldValue(text.isEmpty() ? QStringLiteral("") : text));
        }
        mHelper::checkTextLengthU(txtBemerkung, QStringLiteral("Die Bemerkungen"), 4000, false);
        mHelper::checkTextLengthU(txtBeschreibung, QStringLiteral("Die Beschreibung"), 4000,
                                  false);
        // The text is taken from the box after the length check, so the row gets what the box
        // holds by then.
        rs.setValue(QStringLiteral("Ausstellung_Bemerkung"),
                    FieldValue(txtBemerkung->toPlainText()));
        rs.setValue(QStringLiteral("Ausstellung_Beschreibung"),
                    FieldValue(txtBeschreibung->toPlainText()));
        // The call stands to the left of && so that it runs even when ok is already false. Turned
        // round, a missing name would keep the dates from being checked and the user would get the
        // messages one save at a time.
        ok = writeDateBox(txtAsgVon[0], "Ausstellung_Von", "Beginn") && ok;
        ok = writeDateBox(txtAsgBis[0], "Ausstellung_Bis", "Ende") && ok;
        ok = writeDateBox(txtAsgVon[1], "Ausstellung_Aufbau", "Aufbau") && ok;
        ok = writeDateBox(txtAsgBis[1], "Ausstellung_Abbau", "Abbau") && ok;
        rs.setValue(QStringLiteral("Ausstellung_Bearbeiter"), FieldValue(Navigation::aktUserID()));
    });
    return written && ok;
}

QString frmAusstellung::deleteQuestion() const
{
    return QString::fromUtf8("Möchten Sie diesen Eintrag aus der Ausstellungsverwaltung löschen?");
}

// Leaves the borrower box alone; showNewAusstellung sets it after the new record was started.
void frmAusstellung::clearTxtBoxes()
{
    const bool wasReading = isReading;
    // Emptying the boxes fires their change signals; with the flag set, the length checks stay
    // silent.
    isReading = true;
    for (int i = 1; i <= 5; ++i)
        txtMitarbeiter[i]->clear();
    for (int i = 0; i < 2; ++i) {
        txtAsgVon[i]->clear();
        txtAsgBis[i]->clear();
    }
    txtBemerkung->clear();
    txtBeschreibung->clear();
    txtBez->clear();
    Navigation::clearListView(LVObjektliste);
    // Stays off until leseDaten has read a record again.
    btnGehZu->setEnabled(false);
    isReading = wasReading;
}

void frmAusstellung::prepareNewRecord()
{
    clearTxtBoxes();
}

// Asks whether a loan names this exhibition in LV_Anlass. isReferenced passes the answer on, and
// referencedText is the message that goes with it.
bool frmAusstellung::isAusstellungInLeihvertrag()
{
    return loanNames(QStringLiteral("LV_Anlass"));
}

QString frmAusstellung::referencedText() const
{
    return QString::fromUtf8(
        "Dieser Ausstellung ist einem Leihvorgang zugeordnet. Sie können sie nicht löschen!");
}

