#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The document window's files: RTF, or plain text.
//
// Plain text is written with CR LF after every paragraph, without pictures,
// in Windows-1252; a
// text with characters that Windows-1252 lacks (ł, Ω) is written as UTF-8
// with a byte-order mark instead, so that nothing is lost. Plain text is
// read as UTF-8 (with a byte-order mark, or when it is valid UTF-8), else
// as Windows-1252; CR LF, LF and CR each end a paragraph.
namespace RichTextFile {

// Larger files are refused unread.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

enum class Form { Rtf, Plain };

// Loads the file into the document (its content replaced). In rich-text
// mode a file that begins with "{\rtf" is read as RTF and any other as
// plain text; without it every file is plain text. Throws SedimoError when
// the file cannot be read or is too large; a malformed RTF file keeps what
// was read before the fault and throws nothing (the reader's fault is
// returned in *rtfError when given).
void load(QTextDocument &document, const QString &path, bool richTextMode = true,
          QString *rtfError = nullptr);

// Writes the document to the file in the form, replacing the file whole
// (a failed write leaves the old file as it was). Throws SedimoError.
void save(const QTextDocument &document, const QString &path, Form form);

// The bytes of the document as plain text.
QByteArray plainTextBytes(const QTextDocument &document);
// The text of plain-text file bytes, paragraphs separated by LF.
QString decodePlainText(const QByteArray &bytes);

} // namespace RichTextFile
