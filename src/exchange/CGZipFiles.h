#pragma once

#include <QString>
#include <QStringList>

// Writes a zip archive from a list of files and patterns. Each file becomes
// one entry under its own file name (folders are never stored), deflated at
// the library's default level and never encrypted. The archive is written
// to a temporary file beside the target and put in place only when it is
// complete, so a failed run leaves the file at the target as it was.
class CGZipFiles
{
public:
    CGZipFiles();

    // Patterns also match in the subfolders of their folder.
    bool RecurseFolders = false;
    // Path of the archive to write.
    QString ZipFileName;
    // Kept for the callers that set them: the archive is never encrypted,
    // and dot-files never match a pattern.
    bool Encrypted = false;
    bool IncludeSystemFiles = false;
    // False: a new archive replaces any existing file; true: the existing
    // archive is kept and an entry is replaced only by a newer file.
    bool UpdatingZip = false;

    // The names listed (the placeholder not counted).
    qint32 ZipFileCount() const { return qint32(m_files.size() - 1); }
    // The folder relative names are taken from, in upper case ("\" at
    // first).
    QString RootDirectory() const { return m_rootDirectory; }
    void setRootDirectory(const QString &folder) { m_rootDirectory = folder.toUpper(); }

    // Lists a file, or a pattern with "*" and "?" in its last part (letters
    // matched without regard to case, regular files only, dot-files left
    // out). A name listed already (letter case ignored) throws 0x800407D1.
    void AddFile(const QString &sFileName);
    // Takes a listed name off the list; an unlisted one throws 0x800407D2.
    void RemoveFile(const QString &sFileName);
    // Writes the archive: 0 on success, else the zip library's error code
    // (GetLastMessage tells what failed). A run without files, or with a
    // pattern that matches nothing, writes nothing and fails. More than 99
    // names throw error 9.
    qint32 MakeZipFile();
    // The messages of the latest archive or extraction run.
    QString GetLastMessage() const;

private:
    qsizetype indexOf(const QString &name) const;

    QStringList m_files; // the placeholder first
    QString m_rootDirectory = QStringLiteral("\\");
};
