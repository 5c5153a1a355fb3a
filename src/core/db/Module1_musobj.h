#pragma once

#include <QtGlobal>

class Recordset;

namespace Module1 {

// Every requirement of a loan (tbMusAnforderung) whose entry, sub-section
// and section are all there: field 0 the section's and the sub-section's
// texts joined by " - " (a missing text counts as empty), field 1 the
// entry's AuswahlID; by section, sub-section and entry order.
Recordset getMusAnforderungRs(qint32 loanId);

} // namespace Module1
