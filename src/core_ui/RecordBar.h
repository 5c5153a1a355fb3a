#pragma once

#include <array>

class QComboBox;
class QPushButton;
class QString;
class QWidget;
class RecordForm;

namespace RecordBar {

// Moves the record form's first, previous, next, last, add and delete
// buttons into bar, side by side at lefts (twips, in that order) in the row
// at top; each is 615 twips wide, the delete button deleteWidth.
void place(RecordForm &form, QWidget *bar, int top, const std::array<int, 6> &lefts,
           int deleteWidth = 735);

// The go-to and the save of a register window's bar, in the row at top:
// "gehe zu" (btnGehZu) at 7680 twips, its chooser (comboName: editable,
// type-ahead without free text) at 8760, and at 12840 the form's
// "Speichern" (btnSpeichern, made here, disabled) with OK on the same spot,
// hidden. The caller connects the buttons.
struct GoToAndSave
{
    QPushButton *btnGehZu = nullptr;
    QComboBox *chooser = nullptr;
};
GoToAndSave placeGoToAndSave(RecordForm &form, QWidget *bar, int top, const QString &comboName);

} // namespace RecordBar
