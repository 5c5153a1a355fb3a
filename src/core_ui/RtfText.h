#pragma once

#include <QByteArray>
#include <QString>

// The text of a rich-text (RTF) document, for showing it where only its
// words matter (the source window's display area).
namespace RtfText {

// The plain text of the document: control words are dropped; \par, \line,
// \row, \sect and \page end a line (LF); \tab and \cell give a tab; \'xx
// is read as Windows-1252 and \uN as that Unicode character (its \ucN
// stand-in characters skipped); \~ is a no-break space, \_ a hyphen, \- is
// dropped; raw line breaks are ignored. The font, colour and style tables,
// the document information, pictures, headers, footers and every "\*"
// group are left out. Bytes above 127 outside control words are read as
// Windows-1252 too.
QString toPlainText(const QByteArray &rtf);

} // namespace RtfText
