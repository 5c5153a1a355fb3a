#include "modEncodeDecode64.h"

#include "Cp1252.h"
#include "SedimoError.h"

#include <QByteArray>
#include <QFile>

namespace modEncodeDecode64 {
namespace {

const QString kModule = QStringLiteral("modEncodeDecode64");
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 18; // 72 output characters

QString encodeBytes(QByteArray bytes)
{
    if (bytes.isEmpty())
        return QString();
    const int pad = (3 - bytes.size() % 3) % 3;
    bytes.append(pad, '\0');
    const qsizetype groups = bytes.size() / 3;
    QByteArray out;
    out.reserve(groups * 4 + (groups * 4 / 72) * 2);
    for (qsizetype g = 0; g < groups; ++g) {
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData() + g * 3);
        const quint32 n = (quint32(b[0]) << 16) | (quint32(b[1]) << 8) | b[2];
        out.append(kAlphabet[(n >> 18) & 63]);
        out.append(kAlphabet[(n >> 12) & 63]);
        out.append(kAlphabet[(n >> 6) & 63]);
        out.append(kAlphabet[n & 63]);
        if ((g + 1) % kGroupsPerLine == 0)
            out.append("\r\n");
    }
    // The padding marks replace the last characters, before a final line end.
    qsizetype last = out.size() - 1;
    if (out.endsWith("\r\n"))
        last -= 2;
    for (int i = 0; i < pad; ++i)
        out[last - i] = '=';
    return QString::fromLatin1(out);
}

} // namespace

QString encodeBase64(const QString &text)
{
    return encodeBytes(Cp1252::encode(text));
}

QString encodeFileBase64(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        throw SedimoError::fileNotFound(path, kModule);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, kModule);
    return encodeBytes(f.readAll());
}

} // namespace modEncodeDecode64
