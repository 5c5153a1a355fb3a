#pragma once

namespace mDBHelper {

// Offers to keep the feature descriptions longer than the 4000 characters
// the column holds as text files linked to their features, and to cut the
// stored texts. Until the source files are part of this build it offers
// nothing and changes nothing.
void exportLongBfnMemos();

} // namespace mDBHelper
