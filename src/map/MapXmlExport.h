#pragma once

#include <QString>

class QObject;
class Recordset;
namespace ErrPtnr {
class Scope;
}

// The feature outlines as a scan-project XML file: one "Label" per feature
// (again each time its outlines come back after another feature's), one
// "ROI" per outline, one "Point3D" per vertex. Widget-free: the window hands
// over the rows (its whole-map query or its search result) and the name.
namespace MapXmlExport {

// The whole-map statement: the feature outlines with their vertices, by
// feature, outline and vertex order.
QString wholeMapStatement();
// Builds the file from the rows from the current one and saves it under
// fileName, replacing an earlier file only when the new one is complete.
// Every failure goes to the scope's error dialog and its answer is obeyed;
// leaving saves nothing. No row: "Keine Daten vorhanden!" and no file. True
// when the file was saved.
bool writeScanProject(Recordset &rows, const QString &fileName, ErrPtnr::Scope &scope,
                      QObject *owner);

} // namespace MapXmlExport
