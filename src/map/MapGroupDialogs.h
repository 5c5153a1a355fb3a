#pragma once

#include <QtGlobal>

class QDialog;
class frmKartierungLayer;

// The map window's group buttons: "Gruppen..." opens the group editor,
// "Anzeige..." the group display dialog, both on this map.
namespace MapGroupDialogs {

void connectMap(frmKartierungLayer *map);

// The group assignment of the map's context menu: the groups of the
// selected geometries when the map holds a selection, else those of shapeID.
void editShapeGroups(frmKartierungLayer *map, qint32 shapeID);

// The colour choice of the group dialogs (0x00BBGGRR, -1 when cancelled),
// with the dialog out of sight meanwhile. It is made transparent, not
// hidden: hiding a modal dialog ends its modal run, and the dialog would
// close under the user.
qint64 chooseColor(QDialog *dialog, qint64 initial);

} // namespace MapGroupDialogs
