#pragma once

#include <QString>
#include <QStringList>

// Writes a zip archive from a list of files. Each file becomes one entry
// under its own file name (folders are not stored), in the order the files
// were added. The archive is written to a temporary file beside the target
// and put in place only when it is complete, so a failed run never leaves
// a half-written archive under the target name.
class CGZipFiles
{
public:
    // Path of the archive to write.
    QString ZipFileName;
    // False: a new archive replaces any existing file; true: the files are
    // added to the existing archive (an entry of the same name is replaced).
    bool UpdatingZip = false;

    void AddFile(const QString &path);
    // Writes the archive: 0 on success, else the zip library's error code
    // (GetLastMessage tells what failed). A run without files writes
    // nothing and fails.
    qint32 MakeZipFile();
    // The messages of the last MakeZipFile, one a line; "" after success.
    QString GetLastMessage() const { return m_lastMessage; }

private:
    QStringList m_files;
    QString m_lastMessage;
};
