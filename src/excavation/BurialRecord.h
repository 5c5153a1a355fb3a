#pragma once

#include <QString>

// What the burial sheet computes from a burial row, apart from its window:
// the age text (also printed by the burial report), the body height, the
// picture files and the zoom steps of the pictures.
namespace Burial {

// The age text of a span of months: "" when `from` is 0; up to 12 months
// "<n> Monate", whole years "<n> Jahre", otherwise "<y> Jahre <m> Monate";
// an upper value above the lower one follows after " - ".
QString calcMonate(qint16 from, qint16 to);

// The two height boxes: the middle height and the half range, from the
// stored texts of the lower and upper height ("." or "," as decimal mark,
// empty as 0), in German number form. Both are empty when a value is no
// number.
struct Heights
{
    QString middle;
    QString halfRange;
};
Heights heights(const QString &from, const QString &to);

// The picture of a burial in the source archive: the burial's name followed
// by the suffix ("_S.png" skeleton, "_G.png" teeth chart). Names come with
// imported data: only a bare name of letters, digits, "_" and "-" is taken,
// and the path must stay inside the archive; otherwise "".
QString picturePath(const QString &archive, const QString &name, const QString &suffix);

// One zoom step in percent: the factor snapped to a multiple of ten (an
// exact half to the even neighbour), then ten more; out: ten less, and no
// change at all while the factor is 10 or less (`changed` false).
float zoomIn(float factor);
float zoomOut(float factor, bool *changed);

} // namespace Burial
