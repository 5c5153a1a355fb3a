#pragma once

#include <QString>

// Where the exchanged source files of an import lie. The writer stores the
// folder as "QuellenExport" and member files in its own spelling, so both
// are looked up without regard to letter case.
namespace ImExSources {

// The folder of the exchanged source files, with a trailing "/": the import
// folder (sQuellExportPath) + its subfolder "Quellenexport" in any letter
// case; that name as it stands when there is none.
QString exchangedFolder();

} // namespace ImExSources
