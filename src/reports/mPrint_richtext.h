#pragma once

class QTextEdit;

namespace mPrint {

// Prints the box's whole document on the current printer (or the tests' PDF
// file), page by page within the margins (twips from the paper's edge):
// laid out at 96 dpi on the printable rectangle, "Seite n" at the right
// edge, centred in the bottom margin. Throws SedimoError when the printer
// cannot be opened.
void printRichText(QTextEdit *box, int left, int top, int right, int bottom);

} // namespace mPrint
