#pragma once

#include <QString>

// Unpacks a zip archive into a folder, keeping the folders stored with the
// entries. An archive comes from outside: an entry whose name would lead
// out of the target folder (a ".." step, an absolute path or a drive
// letter), or whose path meets a link that already stands in the target
// folder (as a folder on the way or as the entry's own file), is refused
// with a message and nothing of it is written.
class CGUnzipFiles
{
public:
    // True: an existing file is replaced; false: it is kept and the entry
    // skipped.
    bool OverWriteFiles = false;

    // Unpacks every entry of the archive into targetFolder (created when
    // missing): 0 when all went well, else the zip library's error code of
    // the last failure (a refused entry gives the code for an invalid
    // argument); the other entries are still unpacked.
    qint32 Unzip(const QString &zipPath, const QString &targetFolder);
    // The messages of the last Unzip, one a line; "" when all went well.
    QString GetLastMessage() const { return m_lastMessage; }

    // True for an entry name that stays inside the target folder ("\" counts
    // as a folder separator, as older archives write it).
    static bool isSafeEntryName(const QString &name);

private:
    void addMessage(const QString &text);
    QString m_lastMessage;
};
