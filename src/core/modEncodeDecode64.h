#pragma once

#include <QString>

// Base64 (RFC 4648 alphabet and "=" padding) in lines of 72 characters ended
// by CR LF, as embedded pictures in exported SVG files expect it.
namespace modEncodeDecode64 {

// The Base64 text of the text's Windows-1252 bytes; "" for an empty text.
QString encodeBase64(const QString &text);
// The Base64 text of the file's bytes. Throws SedimoError 53 for a missing
// file and 75 for one that cannot be read.
QString encodeFileBase64(const QString &path);

} // namespace modEncodeDecode64
