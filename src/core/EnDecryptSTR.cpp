#include "EnDecryptSTR.h"

#include "Cp1252.h"
#include "ErrPtnr.h"
#include "SedimoError.h"

namespace EnDecryptSTR {
namespace {

const QString kModule = QStringLiteral("EnDecryptSTR");

// The Windows-1252 code of a character, -1 when the code page has none.
int codeOf(QChar c)
{
    const QString one(c);
    if (!Cp1252::canEncode(one))
        return -1;
    return static_cast<unsigned char>(Cp1252::encode(one).at(0));
}

QChar charOf(int code)
{
    return Cp1252::decode(QByteArray(1, static_cast<char>(code))).at(0);
}

// Each character's code in octal, without leading zeros, one after another.
QString octalStep(const QString &k)
{
    QString s;
    for (QChar c : k) {
        const int code = codeOf(c);
        if (code < 0)
            throw SedimoError::invalidArgument(kModule);
        s += QString::number(code, 8);
    }
    return s;
}

// Two octal digits at a time read as a decimal number (00 to 77), written as
// two upper-case hexadecimal digits.
QString hexStep(const QString &s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); i += 2) {
        const int group = s.mid(i, 2).toInt();
        r += QStringLiteral("%1").arg(group, 2, 16, QLatin1Char('0')).toUpper();
    }
    return r;
}

} // namespace

QString expandKey(const QString &text, const QString &keyText)
{
    // An empty key would never grow.
    if (keyText.isEmpty())
        throw SedimoError::invalidArgument(kModule);
    QString k = keyText;
    for (;;) {
        const QString r = hexStep(octalStep(k));
        if (r.size() > text.size())
            return r;
        k = r;
    }
}

QString Encode(const QString &str2conv, const QString &strEncodedKey, bool blnEncodeString)
{
    // No parameter entries: the text is a password and the key stream comes
    // from a secret; neither may reach the call trace or a protocol.
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Function Encode(str2conv As String, strEncodedKey "
                                        "As String, blnEncodeString As Boolean) As String"));
    QString result;
    result.reserve(str2conv.size());
    for (qsizetype i = 0; i < str2conv.size() && !scope.left(); ++i) {
        scope.step([&] {
            if (i >= strEncodedKey.size())
                throw SedimoError::invalidArgument(kModule);
            const int c = codeOf(str2conv.at(i));
            const int k = codeOf(strEncodedKey.at(i));
            if (c < 0 || k < 0)
                throw SedimoError::invalidArgument(kModule);
            const int code = blnEncodeString ? c + k : c - k;
            if (code < 0 || code > 255)
                throw SedimoError::invalidArgument(kModule);
            result += charOf(code);
        });
    }
    return result;
}

QString encryptString(const QString &text, const QString &keyText)
{
    return Encode(text, expandKey(text, keyText), true);
}

QString decryptString(const QString &text, const QString &keyText)
{
    return Encode(text, expandKey(text, keyText), false);
}

} // namespace EnDecryptSTR
