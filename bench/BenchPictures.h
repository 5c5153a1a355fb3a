#pragma once

#include "sources/FreeImageAdapter.h"

#include <QImage>
#include <QString>

// The picture files of the picture benchmarks, in a folder of the run.
namespace BenchPictures {

inline QString &folder()
{
    static QString path;
    return path;
}

inline QString path(const char *name)
{
    return folder() + QLatin1Char('/') + QLatin1String(name);
}

// A photograph-like picture: gradients with some detail for the encoder.
inline void write(const QString &file, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x / 7) % 256, (y / 5) % 256, ((x ^ y) >> 3) % 256);
    }
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), file);
}

} // namespace BenchPictures
