/*
 * Carries a QTextDocument to and from file bytes, as RTF or as plain text. load checks the file,
 * reads it and picks the reader by mode and first bytes; save builds all the bytes in memory
 * before OutputFile gets the path. The two plain-text functions mirror each other: one drops the
 * final line end that the other adds.
 */
#include "core_ui/RichTextFile.h"

#include "core/OutputFile.h"
#include "core/Cp1252.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace RichTextFile {

namespace {
const QString kSource = QStringLiteral("RichTextFile");
}

QString decodePlainText(const QByteArray &bytes)
{
    QString text = mStringFunctions::decodeText(bytes);
    // CR LF goes before the lone CR; the other way round "a\r\nb" would become "a\n\nb", with an
    // empty paragraph between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.remove(QChar(0)); // a NUL byte is no text
    // The line end of the last line ends it; it starts no further paragraph.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QByteArray plainTextBytes(const QTextDocument &document)
{
    QString text = RichTextFormat::plainText(document);
    // U+FFFC stands where a picture is in the text.
    text.remove(QChar(0xFFFC));
    // Every paragraph ends with CR LF, the last one too (as other word
    // processors write text); an empty document is an empty file.
    if (!text.isEmpty() || document.blockCount() > 1)
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return OutputFile::textBytes(text);
}

void load(QTextDocument &document, const QString &path, bool richTextMode, QString *rtfError)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw SedimoError::fileNotFound(path, kSource);
    if (info.size() > kMaxFileBytes)
        throw SedimoError(7, QStringLiteral("Die Datei %1 ist zu groß, um sie zu öffnen.")
                                 .arg(path),
                          kSource);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, kSource);
    // Asks for one byte beyond the limit, so that a file that grew after the size check is still
    // refused.
    const QByteArray bytes = f.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw SedimoError(7, QStringLiteral("Die Datei %1 ist zu groß, um sie zu öffnen.")
                                 .arg(path),
                          kSource);
    if (richTextMode && bytes.startsWith("{\\rtf")) {
        const RtfReader::Result r = RtfReader::read(bytes, document);
        if (rtfError)
            *rtfError = r.error;
        return;
    }
    // The refusals above all throw before this point, so they leave the document's old content in
    // place.
    document.clear();
    QTextCursor c(&document);
    c.insertText(decodePlainText(bytes));
    if (rtfError)
        rtfError->clear();
}

void save(const QTextDocument &document, const QString &path, Form form)
{
    const QByteArray bytes =
        form == Form::Rtf ? RtfWriter::write(document) : plainTextBytes(document);
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace, kSource);
}

} // namespace RichTextFile
