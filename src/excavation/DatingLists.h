#pragma once

#include <QtGlobal>

class QComboBox;

// The two-level dating pick lists (periods and their sub-entries, lookup
// category 1) that the excavation window and the building-phase window
// offer, under the period filter of the master-data menu.
namespace DatingLists {

// The main entries and the placeholder 0, which is offered whatever the
// filter says.
void fillMain(QComboBox *combo);
// The sub-entries of the main entry mainID, none of them chosen; none for 0.
void fillSub(QComboBox *combo, qint32 mainID);
// The id the pair stands for: the chosen sub-entry, else the chosen main
// entry, 0 when no main entry or the placeholder is chosen. Only chosen
// entries count, not a typed text.
qint32 value(const QComboBox *main, const QComboBox *sub);

} // namespace DatingLists
