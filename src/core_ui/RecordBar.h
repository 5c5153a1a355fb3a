#pragma once

#include <array>

class QWidget;
class RecordForm;

namespace RecordBar {

// Moves the record form's first, previous, next, last, add and delete
// buttons into bar, side by side at lefts (twips, in that order) in the row
// at top; each is 615 twips wide, the delete button deleteWidth.
void place(RecordForm &form, QWidget *bar, int top, const std::array<int, 6> &lefts,
           int deleteWidth = 735);

} // namespace RecordBar
