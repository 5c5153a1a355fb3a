#pragma once

#include "pictures/FreeImageAdapter.h"
#include "pictures/modEXIFTool.h"

#include <QFileInfo>

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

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

// A plain 1600 x 1200 JPEG in folder for runs of exiftool, whose time does
// not depend on the picture; empty, and the run skipped, without the tool.
inline QString exifToolPicture(benchmark::State &state, const QString &folder)
{
    if (!QFileInfo(modEXIFTool::toolPath()).isExecutable()) {
        state.SkipWithError("exiftool is not installed");
        return QString();
    }
    const QString file = folder + QStringLiteral("/bild.jpg");
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), file);
    return file;
}

} // namespace BenchPictures
