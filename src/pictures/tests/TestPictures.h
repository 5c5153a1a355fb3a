#pragma once

// Picture files the picture tests read: written through the adapter, and
// damaged ones made by hand.

#include "pictures/FreeImageAdapter.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace TestPictures {

// A colour picture with a pattern, so a JPEG encoder has something to do,
// written in the format of its name.
inline void write(const QString &path, int width, int height, QRgb colour = qRgb(200, 60, 30))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < height; y += 5)
        for (int x = (y / 5) % 2 * 5; x < width; x += 10)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), path);
}

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A JPEG cut off in the middle of its data.
inline void writeTruncatedJpeg(const QString &path)
{
    write(path, 300, 200);
    const QByteArray whole = bytesOf(path);
    writeBytes(path, whole.left(whole.size() / 2));
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid small PNG whose header announces width x height pixels.
inline void writePngClaiming(const QString &path, quint32 width, quint32 height)
{
    write(path, 2, 2);
    QByteArray png = bytesOf(path);
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ...
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    writeBytes(path, png);
}

// A small GIF (a comment block before its one frame, a two-colour table)
// whose screen and frame announce width x height pixels; its few data bytes
// fill only the first pixels.
inline void writeGifClaiming(const QString &path, quint16 width, quint16 height)
{
    QByteArray gif("GIF89a");
    const auto le16 = [&gif](quint16 v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    le16(width);
    le16(height);
    gif.append("\x80\x00\x00", 3);                     // a table of two colours
    gif.append("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif.append("\x21\xFE\x03" "abc" "\x00", 7);        // a comment extension
    gif.append("\x2C\x00\x00\x00\x00", 5);             // the frame at 0, 0
    le16(width);
    le16(height);
    gif.append("\x00\x02\x02\x4C\x01\x00\x3B", 7);     // no local table, data, end
    writeBytes(path, gif);
}

// The standard output of an outside program, trimmed (empty, not null, when
// it printed nothing); a null text when it failed.
inline QString run(const QString &program, const QStringList &args,
                   const QStringList &extraEnv = {})
{
    QProcess p;
    if (!extraEnv.isEmpty()) {
        QStringList env = QProcess::systemEnvironment();
        env << extraEnv;
        p.setEnvironment(env);
    }
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return out.isNull() ? QStringLiteral("") : out;
}

} // namespace TestPictures
