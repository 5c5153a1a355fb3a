#pragma once

#include <QString>

// The CAD link: opening a drawing in the chosen CAD program, zoomed to a
// window of it. The CAD programs are driven by desktop automation, which
// this system cannot reach: each call reports that and does nothing else.
namespace mACAD {

struct Corner
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// Opens folder/file in AutoCAD (or NanoCAD) zoomed to lower..upper.
void showBefInAcad(const QString &folder, const QString &file, const Corner &lower,
                   const Corner &upper);
void showBefInNanoCad(const QString &folder, const QString &file, const Corner &lower,
                      const Corner &upper);

} // namespace mACAD
