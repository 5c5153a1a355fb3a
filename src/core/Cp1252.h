#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page of the text files the program writes for itself
// and for Windows peers (settings, logs, lists, CSV). Qt 6.4 has no converter
// for it.
namespace Cp1252 {

// Characters without a Windows-1252 byte become "?".
QByteArray encode(const QString &text);
// The same bytes written to out, one for each UTF-16 unit of the text
// (out holds text.size() bytes).
void encodeTo(QStringView text, char *out);
QString decode(const QByteArray &bytes);
// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);
} // namespace Cp1252
