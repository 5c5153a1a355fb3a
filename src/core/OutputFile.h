#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFileDevice;
class QIODevice;

// One file the program writes, and the only way it commits one.
//
// The bytes go to a temporary file beside the target (same folder, so the
// last step is one rename on one file system); nothing reaches the path
// before commit(). Without commit() (a failure, a stop, an exception) the
// temporary file is removed and a file already at the path stays byte for
// byte. A new file gets the permissions any file the user creates gets; an
// existing one keeps its own. Where the caller asks for it, the earlier file
// goes to the trash, and only just before the commit, when the new file is
// complete. Every failure throws the one SedimoError::fileAccess (75) of the
// path, with the caller's source.
class OutputFile
{
public:
    // What happens to a file already at the path.
    enum class Earlier {
        Replace, // the new file takes its place (the program's own files)
        ToTrash, // moved to the trash just before the commit (files the user chose)
    };

    OutputFile(const QString &path, Earlier earlier, const QString &source = QString());
    ~OutputFile(); // without commit(): no file, the earlier one untouched
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The device to stream into (a QXmlStreamWriter, a copy loop); a writer
    // that reports an error of its own calls fail().
    QIODevice &device();
    void write(const QByteArray &bytes);
    // The text and CR LF in Windows-1252 (characters without a byte there become "?").
    void writeLine(const QString &text);
    void commit();
    [[noreturn]] void fail() const;
    const QString &path() const { return m_path; }

    // The whole file at once: write(bytes), commit().
    static void writeWhole(const QString &path, const QByteArray &bytes, Earlier earlier,
                           const QString &source = QString());

    // The bytes of a text file the program writes for Windows peers: the text in
    // Windows-1252 when every character has a byte there, else the whole text
    // as UTF-8 after a byte-order mark (nothing is lost as "?"); so too a text
    // whose Windows-1252 bytes mStringFunctions::decodeText would read as
    // another text (they are valid UTF-8 of Latin letters by chance).
    static QByteArray textBytes(const QString &text);
    // The text of bytes written by textBytes (UTF-8 after a byte-order mark,
    // else Windows-1252).
    static QString textOfBytes(const QByteArray &bytes);

private:
    QString m_path;
    QString m_source;
    Earlier m_earlier;
    std::unique_ptr<QFileDevice> m_file; // the save file written aside
};

// A file a library writes by name (a picture, a workbook): the library writes
// to temporaryPath(), a fresh name beside the target that keeps its ending
// (the library may choose the format by it); commit() gives it the
// permissions of a new file of the user and puts it in the target's place
// with the same rules as OutputFile. Without commit() the temporary file is
// removed.
class NamedOutputFile
{
public:
    NamedOutputFile(const QString &path, OutputFile::Earlier earlier,
                    const QString &source = QString());
    ~NamedOutputFile();
    NamedOutputFile(const NamedOutputFile &) = delete;
    NamedOutputFile &operator=(const NamedOutputFile &) = delete;

    const QString &temporaryPath() const { return m_temporary; }
    void commit();
    [[noreturn]] void fail() const;

private:
    QString m_path;
    QString m_source;
    OutputFile::Earlier m_earlier;
    QString m_temporary;
    bool m_committed = false;
};
