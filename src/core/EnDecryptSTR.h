#pragma once

#include <QString>

// The program's character-wise scrambler for passwords kept in a database
// field or in Settings.ini. It is not a cipher: whoever has the key text can
// unscramble. Key texts are configuration of the installation and come in as
// arguments; none is built in here.
namespace EnDecryptSTR {

// Encode(text, expandKey(text, keyText), true).
QString encryptString(const QString &text, const QString &keyText);
// Encode(text, expandKey(text, keyText), false).
QString decryptString(const QString &text, const QString &keyText);
// A key stream of upper-case hexadecimal digits strictly longer than the
// text, grown from the key text (only the text's length is used). Throws
// SedimoError 5 for an empty key text.
QString expandKey(const QString &text, const QString &keyText);
// Shifts every character's Windows-1252 code up (scramble) or down by the
// code of the key-stream character at the same position. A code outside
// 0-255 is an invalid-argument error through the reporter. Registers with
// the error reporter without recording the arguments.
QString Encode(const QString &str2conv, const QString &strEncodedKey, bool blnEncodeString);

} // namespace EnDecryptSTR
