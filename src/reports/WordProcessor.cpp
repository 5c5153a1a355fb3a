/*
 * Types text into a QTextDocument through one cursor that stays at its end. Showing the document
 * writes it to a new ODF file in the temporary folder, remembers the file's name and hands it to
 * the desktop shell.
 */
#include "WordProcessor.h"

#include "core/Module1_files.h"
#include "core/SedimoError.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTextDocumentWriter>

OdtWordProcessor::OdtWordProcessor() : m_cursor(&m_doc) {}

void OdtWordProcessor::typeText(const QString &text)
{
    QString t = text;
    // The pair goes first: replacing lone CRs before it would turn one CR LF into two paragraph
    // ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = t.split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            m_cursor.insertBlock();
        m_cursor.insertText(parts.at(i));
    }
}

void OdtWordProcessor::typeParagraph()
{
    m_cursor.insertBlock();
}

void OdtWordProcessor::setVisible(bool visible)
{
    if (!visible)
        return;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Dokument-XXXXXX.odt"));
    // The file has to outlive this function, because the program that opens it reads it later.
    file.setAutoRemove(false);
    if (!file.open())
        throw SedimoError::fileAccess(file.fileTemplate(), QStringLiteral("frmRtf"));
    QTextDocumentWriter writer(&file, QByteArrayLiteral("odf"));
    const bool written = writer.write(&m_doc);
    file.close();
    if (!written)
        throw SedimoError::fileAccess(file.fileName(), QStringLiteral("frmRtf"));
    m_file = file.fileName();
    Module1::openFileWithShell(nullptr, m_file);
}
