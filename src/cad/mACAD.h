#pragma once

#include "core/mACAD_state.h"

#include <QString>

// The CAD link: opening a drawing in the chosen CAD program, in model space
// and zoomed to a window of it. Only an unreachable program and a missing
// file are reported; every other failing step is passed over.
namespace mACAD {

// Opens folder + file (or the file of that name in the drawing folder in
// force) in AutoCAD, zoomed to lower..upper.
void showBefInAcad(const QString &folder, const QString &file, const Corner &lower,
                   const Corner &upper);
// The same for NanoCAD, without the last scaled zoom.
void showBefInNanoCad(const QString &folder, const QString &file, const Corner &lower,
                      const Corner &upper);

} // namespace mACAD
