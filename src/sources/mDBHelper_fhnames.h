#pragma once

namespace mDBHelper {

// Brings the masonry and wood record-sheet sources of the older naming
// ("Mauerwerksbogen_<excavation>_Befund_", "Holzbefundbogen_...") to the
// current one ("Fh<code>_MWB_Bef", "Fh<code>_HBB_Bef") in Name, altName
// and BezName, and sets their sort keys (0, "Fh", the code). Once per
// database: it asks first, and a marker row in the audit log ("FhBogen",
// 666) records that it ran. Only the administrator is asked; for anyone
// else it does nothing, since it renames the sheets of every excavation.
// Files on disk keep their names.
void replaceFhQuellNames();

} // namespace mDBHelper
