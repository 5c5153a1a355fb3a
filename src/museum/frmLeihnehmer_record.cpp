// Reading, checking and writing a borrower record, and the record
// protocol's hooks of the borrower window.
#include "frmLeihnehmer.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QLineEdit>
#include <QPushButton>

bool frmLeihnehmer::leseDaten()
{
    // While a new borrower is being added, the boxes hold typed text that no row has yet, so the
    // reading stops here and reports success without touching them.
    if (rs.isOpen() && rs.editMode() == EditMode::Add)
        return true;
    // The earlier value is put back rather than false, so a call made while isReading is already
    // true does not end the outer reading. The scope gets the same reset as its handler.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    const bool row = onRow(rs);
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    scope.step([&] {
        // Box i shows column i + 1; Null, "" and a text reading as 0 show empty.
        for (int i = 0; i < 18; ++i) {
            const FieldValue v = row ? rs.field(i + 1) : FieldValue();
            txtMitarbeiter[i]->setText(Navigation::isEmptyValue(v) ? QString() : v.toString());
        }
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
        btnGehZu->setEnabled(true);
    });
    isReading = wasReading;
    // Cleared after the boxes are filled, so a freshly shown borrower counts as unchanged.
    contentChanged = false;
    scope.step([&] { FillAusstellung(); });
    return true;
}

// Copies the boxes into rs and leaves the storing to the caller. The result is false when a step
// failed, the rename was cancelled or the first box is empty.
bool frmLeihnehmer::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool cancelled = false;
    scope.step([&] { cancelled = renameCancelled(txtMitarbeiter[0]->text()); });
    if (scope.left())
        return false;
    // The check comes before the loop, so a cancelled rename has put none of the boxes into rs
    // when showRecord runs.
    if (cancelled) {
        showRecord();
        return false;
    }
    bool ok = true;
    const bool written = scope.step([&] {
        // An empty first box does not end the loop: the other columns are still set, and the
        // caller learns of it from the false result. A "0" typed in box 3 counts as empty, so
        // column 4 gets "".
        for (int i = 0; i < 18; ++i) {
            const QString text = txtMitarbeiter[i]->text();
            if (!Navigation::isEmptyValue(FieldValue(text))) {
                rs.setValue(i + 1, FieldValue(text));
            } else if (i == 0) {
                DialogService::msgBox(QStringLiteral("Bitte erst eine Bezeichnung eingeben!"));
                ok = false;
            } else {
                rs.setValue(i + 1, FieldValue(QStringLiteral("")));
            }
        }
    });
    return written && ok;
}

QString frmLeihnehmer::deleteQuestion() const
{
    return QString::fromUtf8("Möchten Sie diesen Eintrag aus der Leihnehmerverwaltung löschen?");
}

void frmLeihnehmer::clearTxtBoxes()
{
    const bool wasReading = isReading;
    isReading = true;
    for (QLineEdit *box : txtMitarbeiter)
        box->clear();
    Navigation::clearListView(LVausstellung);
    // There is no stored borrower to go from while the boxes are blank; leseDaten enables the
    // button again.
    btnGehZu->setEnabled(false);
    isReading = wasReading;
}

void frmLeihnehmer::prepareNewRecord()
{
    clearTxtBoxes();
}

bool frmLeihnehmer::isLNInLeihvertrag()
{
    return loanNames(QStringLiteral("LV_LN"));
}

QString frmLeihnehmer::referencedText() const
{
    return QString::fromUtf8(
        "Dieser Leihnehmer ist einem Leihvorgang zugeordnet. Sie können ihn nicht löschen!");
}

