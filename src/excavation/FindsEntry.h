#pragma once

#include <QtGlobal>

// The one way the excavation windows reach the finds window: it is opened
// through the window opener as document 1 (which says so when the finds
// window is not part of the build) and then told which find to show.
namespace FindsEntry {

// The finds window on a find group (single false) or on a single find
// (single true), on the restoration tab when restoration is set.
void gotoFund(qint32 id, bool single, bool restoration = false);

} // namespace FindsEntry
