#pragma once

#include <QByteArray>
#include <QString>

// The text of a rich-text (RTF) document, for showing it where only its
// words matter (the source window's display area).
namespace RtfText {

// The plain text of the document as the RTF reader reads it: paragraphs and
// line breaks end a line (LF), table cells are joined by tabs, pictures,
// tables of fonts and colours, headers, footers and every "\*" group are
// left out.
QString toPlainText(const QByteArray &rtf);

} // namespace RtfText
