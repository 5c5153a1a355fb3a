#pragma once

// The master-data snapshot taken before the first list import of a run: five
// copy tables in the main database ("...Org"), and the clean-up that removes
// the property entries an import did not meet again.
namespace mDBHelper {

// True once the snapshot was taken in this run.
bool stammOrgCreated();
void setStammOrgCreated(bool created);

// Replaces the copies tbAuswahlOrg (the entries of the categories 1, 9, 14,
// 23, 24, 25, 29, 30, 250, 300, 350, 400 and 500), tbWarenartOrg,
// tbWarendetailsOrg, tbFndDefOrg and tbFndMasseDefOrg by copies of their
// tables now, all in one transaction, and marks the snapshot as taken.
// Throws on failure (nothing changed then).
void createStammOrg();

// Deletes the property entries (category 400) still named in tbAuswahlOrg
// that no record uses and no entry hangs below (after the entries below were
// themselves deleted), each with its tbFndDef and picture rows and the ware
// detail rows that name it. Nothing else is touched. One transaction;
// throws on failure (nothing changed then). Returns the number of entries
// deleted.
int deleteReplacedEigenschaften();

} // namespace mDBHelper
