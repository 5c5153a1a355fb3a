#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

// Reads RTF, a file's or the clipboard's, into a document: text, bold,
// italic, underline, colour, font and size; paragraph indents, tabs and
// alignment (kept in twips, RichTextFormat); PNG and JPEG pictures; a
// field's result; a table row as one paragraph whose cells are joined by
// tabs. The input is outside input: malformed RTF never crashes or hangs,
// what was read before a fault stays, and nothing in it makes the reader
// open a file or the network (included pictures, links and OLE objects
// are not followed).
namespace RtfReader {

// Groups deeper than this end the reading.
constexpr int kMaxDepth = 200;
// A picture larger than this is dropped.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

struct Result
{
    bool ok = true;
    QString error;     // the first fault, in words; "" when there was none
    int pictures = 0;  // pictures read
};

// Inserts the document at the cursor.
Result read(const QByteArray &rtf, QTextCursor &cursor);
// Replaces the document's content.
Result read(const QByteArray &rtf, QTextDocument &document);

// The plain text of an RTF text: paragraphs and line breaks end a line
// (LF), pictures are left out.
QString toPlainText(const QByteArray &rtf);

} // namespace RtfReader
