// The position tree in the quadrant scheme. Its fillers and dialogs come
// with the quadrant dialogs; until then the tree stays empty there and a
// double-click on it opens nothing.
#include "frmBfn.h"

void frmBfn::fillChildTVNode2(QTreeWidgetItem *) {}

void frmBfn::TVSchnitt_DblClickQuadrant(QTreeWidgetItem *) {}
