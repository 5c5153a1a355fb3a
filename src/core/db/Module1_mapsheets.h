#pragma once

#include <QtGlobal>

// The official map sheets a find spot lies on, found from its centre point.
namespace Module1 {

// The TK25 sheet whose rectangle holds the find spot's centre point (borders
// included); 0 without a centre point or outside every sheet. On a border
// shared by two sheets the first row the database delivers wins. Failures
// reach the caller.
qint32 getTK25ID(qint32 FndStID);
// The same for the DGK5 sheets.
qint32 getDGK5ID(qint32 FndStID);

} // namespace Module1
