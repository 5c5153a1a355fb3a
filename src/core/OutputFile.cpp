#include "core/OutputFile.h"

#include "core/Cp1252.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QByteArray kOutputFileBom("\xEF\xBB\xBF");

QSaveFile &outputFileSaving(QFileDevice &file)
{
    return static_cast<QSaveFile &>(file);
}

QString outputFileSource(const QString &source)
{
    return source.isEmpty() ? QStringLiteral("OutputFile") : source;
}

// The earlier file leaves for the trash only now, when the new one is complete;
// true when no file is left at the path.
bool outputFileClearWay(const QString &path, OutputFile::Earlier earlier)
{
    if (earlier != OutputFile::Earlier::ToTrash || !Navigation::FileExists(path))
        return true;
    return modShellKill::shellDeleteFiles(path, true);
}

} // namespace

OutputFile::OutputFile(const QString &path, Earlier earlier, const QString &source)
    : m_path(path), m_source(outputFileSource(source)), m_earlier(earlier),
      m_file(std::make_unique<QSaveFile>(path))
{
    // Never the path itself: a failed run must not leave half a file there.
    outputFileSaving(*m_file).setDirectWriteFallback(false);
    if (!m_file->open(QIODevice::WriteOnly))
        fail();
}

OutputFile::~OutputFile()
{
    if (m_file)
        outputFileSaving(*m_file).cancelWriting();
}

QIODevice &OutputFile::device()
{
    return *m_file;
}

void OutputFile::write(const QByteArray &bytes)
{
    if (m_file->write(bytes) != bytes.size())
        fail();
}

void OutputFile::writeLine(const QString &text)
{
    write(Cp1252::encode(text) + QByteArrayLiteral("\r\n"));
}

void OutputFile::commit()
{
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError ||
        !outputFileClearWay(m_path, m_earlier) ||
        !outputFileSaving(*m_file).commit())
        fail();
    m_file.reset();
}

void OutputFile::fail() const
{
    throw SedimoError::fileAccess(m_path, m_source);
}

void OutputFile::writeWhole(const QString &path, const QByteArray &bytes, Earlier earlier,
                            const QString &source)
{
    OutputFile file(path, earlier, source);
    file.write(bytes);
    file.commit();
}

QByteArray OutputFile::textBytes(const QString &text)
{
    if (Cp1252::canEncode(text)) {
        const QByteArray bytes = Cp1252::encode(text);
        // Windows-1252 bytes that the reader of text files takes for UTF-8
        // ("Â°" are the bytes of "°") would open as another text: such a
        // text is written as UTF-8 after its mark as well.
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                       [](char b) { return uchar(b) < 0x80; });
        if (ascii || mStringFunctions::decodeText(bytes) == text)
            return bytes;
    }
    return kOutputFileBom + text.toUtf8();
}

QString OutputFile::textOfBytes(const QByteArray &bytes)
{
    if (bytes.startsWith(kOutputFileBom))
        return QString::fromUtf8(bytes.mid(kOutputFileBom.size()));
    return Cp1252::decode(bytes);
}

NamedOutputFile::NamedOutputFile(const QString &path, OutputFile::Earlier earlier,
                                 const QString &source)
    : m_path(path), m_source(outputFileSource(source)), m_earlier(earlier)
{
    const QFileInfo target(path);
    const QString suffix = target.suffix();
    // A hidden name of its own in the target's folder; the library creates the file.
    m_temporary = target.absolutePath() + QStringLiteral("/.") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces) +
                  (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

NamedOutputFile::~NamedOutputFile()
{
    if (!m_committed)
        QFile::remove(m_temporary);
}

void NamedOutputFile::commit()
{
    if (!QFileInfo(m_temporary).isFile() || !mHelper::giveNewFilePermissions(m_temporary) ||
        !outputFileClearWay(m_path, m_earlier))
        fail();
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(m_temporary.toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), ec);
    if (ec)
        fail();
    m_committed = true;
}

void NamedOutputFile::fail() const
{
    throw SedimoError::fileAccess(m_path, m_source);
}
