#pragma once

#include <QtGlobal>

class QComboBox;
class QString;
class QWidget;

// Helpers for the drop-down lists of combo boxes.
namespace mComboBoxTooltip {

// Widens the combo box's drop-down list so that its longest entry (the one
// with the most characters; the first of equal ones) fits: that entry's
// width in pixels plus 2 (3 for a width of 0), plus a vertical scroll bar's
// width and 4, at most the width of the screen. The list is never narrower
// than the combo box itself. Throws SedimoError 91 without a combo box.
void adjustDropDownWidth(QComboBox *combo);

// The width in pixels of the text in the control's font. Throws SedimoError
// 91 without a control.
qint32 textWidthInControl(const QWidget *ctl, const QString &text);

} // namespace mComboBoxTooltip
