#pragma once

class QWidget;

// The finds window's print outputs. They are not part of this version: each
// says so through the dialog service and prints nothing.
namespace mPrint {

// The restoration report of the window's current single find; with
// wholeSearch, one report for each single find of the search result.
void PrintRestBericht(QWidget *frm, bool wholeSearch);
// Small find labels of the window's current find group; small asks in the
// short form of the print dialog.
void PrintFundZettelKlein(QWidget *frm, bool small);
// Find labels of layout 3 of the window's current find group.
void PrintFundZettel3(QWidget *frm);

} // namespace mPrint
