#pragma once

#include <QString>

// Unpacks a zip archive into a folder. An archive comes from outside: an
// entry whose name would lead out of the target folder (a ".." step, an
// absolute path or a drive letter), or whose path meets a link that already
// stands in the target folder (as a folder on the way or as the entry's own
// file), is refused with a message and nothing of it is written, whatever
// the options say.
class CGUnzipFiles
{
public:
    // True: an entry is only unpacked when it is newer than the file on
    // disk (ExtractOnlyNewer likewise).
    bool ExtractNewer = false;
    // Kept for the callers that set them; they change nothing here.
    bool SpaceToUnderScore = false;
    bool PromptOverwrite = false;
    qint32 MessageLevel = 2;
    bool WriteToStdOut = false;
    // True: every entry is read and checked, nothing is written.
    bool TestZip = false;
    // Non-zero: the entry names go into the message, nothing is written.
    qint32 ExtractList = 0;
    bool ExtractOnlyNewer = false;
    bool DisplayComment = false;
    // False: every entry lands in the target folder itself.
    bool HonorDirectories = true;
    // True: an existing file is replaced silently; false: the user is asked
    // (yes, no, or none further).
    bool OverWriteFiles = true;
    bool ConvertCRtoCRLF = false;
    bool Verbose = false;
    bool CaseSensitive = true;
    qint32 Privilege = 0;
    QString ZipFileName;
    QString ExtractDir;

    // Unpacks every entry of the archive into the folder (created when
    // missing). A non-empty argument replaces ZipFileName or ExtractDir, an
    // empty one takes it. 0 when all went well, else the zip library's
    // error code of the last failure (a refused entry gives the code for an
    // invalid argument); the other entries are still unpacked.
    qint32 Unzip(const QString &sZipFileName = QString(), const QString &sExtractDir = QString());
    // The messages of the latest archive or extraction run, one a line; ""
    // when all went well.
    QString GetLastMessage() const;

    // True for an entry name that stays inside the target folder ("\" counts
    // as a folder separator, as older archives write it).
    static bool isSafeEntryName(const QString &name);
};
