#pragma once

#include <QByteArray>

class QTextDocument;

// A document as RTF: 7-bit, deterministic (the same document gives the same
// bytes), read back by this program and by other word processors to the
// same text and formats. Paragraph indents and tabs come from the twips the
// document keeps (RichTextFormat); pictures are written with their own
// PNG or JPEG bytes.
namespace RtfWriter {

QByteArray write(const QTextDocument &document);

} // namespace RtfWriter
