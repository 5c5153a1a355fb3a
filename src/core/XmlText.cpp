/*
 * Tests code points against the XML 1.0 character ranges and strips UTF-16 text of whatever falls
 * outside them, building a new string only when something must go.
 */
#include "core/XmlText.h"

namespace XmlText {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString filtered(const QString &text)
{
    // Position i holds a character to leave out.
    auto bad = [&text](qsizetype i) {
        const char16_t c = text[i].unicode();
        // Surrogates are judged by their neighbour: isXmlChar refuses D800 to DFFF, so it would
        // drop both halves of a valid pair.
        if (QChar::isHighSurrogate(c))
            return i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode());
        if (QChar::isLowSurrogate(c))
            return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
        return !isXmlChar(c);
    };
    qsizetype i = 0;
    while (i < text.size() && !bad(i))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        if (!bad(i))
            out += text[i];
    }
    return out;
}

} // namespace XmlText
