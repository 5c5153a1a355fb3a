#pragma once

#include <QtGlobal>

// The coordinate dialog of a find group or single find. This version has
// no coordinate editor yet: it says so and changes nothing.
namespace frmFndKoord {

// id: the record; grid 0 local, 1 global; kind 1 a single find, else a
// find group. True when the dialog saved coordinates.
bool showFndKoord(qint32 id, int grid, int kind);

} // namespace frmFndKoord
