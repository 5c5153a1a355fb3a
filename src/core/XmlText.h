#pragma once

#include <QString>

// The characters XML 1.0 can carry. QXmlStreamWriter writes control
// characters raw, which makes the whole file unreadable; every writer of XML
// passes its texts through here first.
namespace XmlText {

// Tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and
// the characters beyond U+FFFF.
bool isXmlChar(char32_t c);
// The text without the characters XML cannot carry: other control
// characters, U+FFFE and U+FFFF, and a half of a surrogate pair standing
// alone (a whole pair is kept). The text itself when it holds none.
QString filtered(const QString &text);

} // namespace XmlText
