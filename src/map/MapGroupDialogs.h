#pragma once

class frmKartierungLayer;

// The map window's group buttons: "Gruppen..." opens the group editor,
// "Anzeige..." the group display dialog, both on this map.
namespace MapGroupDialogs {

void connectMap(frmKartierungLayer *map);

} // namespace MapGroupDialogs
