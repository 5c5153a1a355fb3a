#pragma once

#include <QSize>
#include <QString>

// The rule of a picture's thumbnail, which the source archive, the exchange,
// the ware-type dialog and the deletes of sources all follow: its size and
// its name beside the picture.
namespace mHelpPic {

// The longer side of a thumbnail in pixels.
constexpr int kThumbnailSide = 200;

// A picture's size scaled so that its longer side is `side` pixels, the
// other in proportion, rounded half to even, at least 1 (a square counts as
// tall). A picture without size gives side x side.
QSize scaledSize(int width, int height, int side);
// The thumbnail's size: the longer side 200 pixels, the other in
// proportion, rounded half to even, at least 1 (a square counts as tall).
QSize thumbSize(int width, int height);
// The thumbnail's name: the stored name with its last four characters
// replaced by "T.jpg"; "" for a name shorter than four characters.
QString thumbName(const QString &storedName);

} // namespace mHelpPic
