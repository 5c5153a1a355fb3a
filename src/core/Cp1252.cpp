/*
 * Converts between UTF-16 text and Windows-1252 bytes, one byte per UTF-16 unit in both
 * directions. encode, encodeTo and canEncode share byteOf, so they agree on which characters have
 * a byte; decode reads kHigh directly.
 */
#include "Cp1252.h"

namespace Cp1252 {
namespace {

// Bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined
// (they decode to the C1 control of the same number).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    // An undefined byte decodes to its own C1 control, so U+0081 goes back to 0x81. U+0080 gets
    // -1, since byte 0x80 is the euro sign.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0)
        return c;
    return -1;
}

} // namespace

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeTo(text, out.data());
    return out;
}

void encodeTo(QStringView text, char *out)
{
    for (QChar ch : text) {
        const int b = byteOf(ch.unicode());
        *out++ = b < 0 ? '?' : static_cast<char>(b);
    }
}

QString decode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0 ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

bool canEncode(const QString &text)
{
    for (QChar ch : text)
        if (byteOf(ch.unicode()) < 0)
            return false;
    return true;
}

} // namespace Cp1252
