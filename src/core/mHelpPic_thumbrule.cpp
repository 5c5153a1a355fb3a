/*
 * Scales a picture's size to a fixed longer side and derives the thumbnail's name from the stored
 * one.
 */
#include "core/mHelpPic_thumbrule.h"

#include <QtGlobal>
#include <cfenv>
#include <cmath>

namespace mHelpPic {

namespace {

// Rounded half to even, at least one pixel.
int thumbRuleRounded(double value)
{
    // nearbyint follows the current rounding mode, so it is set and then restored: 2.5 gives 2,
    // 3.5 gives 4.
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(oldMode);
    return qMax(1, int(rounded));
}

} // namespace

QSize scaledSize(int width, int height, int side)
{
    if (width <= 0 || height <= 0)
        return QSize(side, side);
    // For 400 x 300 and side 200 the ratio is 2, giving 200 x 150.
    if (width > height)
        return QSize(side, thumbRuleRounded(height / (width / double(side))));
    return QSize(thumbRuleRounded(width / (height / double(side))), side);
}

QSize thumbSize(int width, int height)
{
    return scaledSize(width, height, kThumbnailSide);
}

QString thumbName(const QString &storedName)
{
    if (storedName.size() < 4)
        return QString();
    return storedName.left(storedName.size() - 4) + QStringLiteral("T.jpg");
}

} // namespace mHelpPic
