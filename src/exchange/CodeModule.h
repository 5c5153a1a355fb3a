#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What both archive classes share: one message text for the run in
// progress, the unzip information text, the password-refused flag, and the
// two runners over libzip that the classes hand their lists and options to.
namespace CodeModule {

// The messages of the latest archive or extraction run (emptied when a run
// starts, whichever class starts it).
QString lastMessage();
// The lines the latest extraction reported.
QString unzipInfo();
// True once the user answered the password question of the latest
// extraction with an empty text.
bool passwordRefused();

// Writes the archive from names (files, or patterns with "*" and "?" in
// their last part), each stored under its bare file name. Relative names are
// taken from rootDirectory ("\" as "/"). recurse: patterns also match in the
// subfolders; update: the archive is kept and an entry is replaced only by a
// newer file. 0 when the archive exists complete; else libzip's code, its
// text in lastMessage(), and the file at the archive path as it was.
qint32 runZip(const QStringList &names, const QString &archive, bool recurse, bool update,
              const QString &rootDirectory);

// The extraction options that change what runUnzip does.
struct UnzipOptions
{
    bool overwrite = true;        // false: ask before replacing a file
    bool honorDirectories = true; // false: every entry lands in the folder itself
    bool testOnly = false;        // read and check every entry, write nothing
    bool listOnly = false;        // the entry names into the message, write nothing
    bool onlyNewer = false;       // skip entries not newer than the file on disk
};

// Unpacks every entry of the archive into folder (created when missing): 0
// when every entry went well, else libzip's code of the last failure, the
// other entries still unpacked. Entries from outside the folder, and paths
// meeting a link, are refused. So is an entry that unpacked is larger than
// the folder's disk has free or than what the archive may still make: 20
// times the archive's size plus 1 GiB for all its entries together, less
// what the entries before it made ("Der Eintrag „<Name>“ ist entpackt größer als erlaubt und wird nicht
// entpackt."): by the size its header announces before anything is written,
// by what it really brings as soon as that is more; nothing of it stays.
qint32 runUnzip(const QString &archive, const QString &folder, const UnzipOptions &options);

// What runUnzip takes as the free bytes of a folder's disk; empty: what the
// system says. Tests replace it. Returns the probe in force before.
using FreeSpaceProbe = std::function<qint64(const QString &folder)>;
FreeSpaceProbe setFreeSpaceProbe(FreeSpaceProbe probe);

// The bytes the entries of one archive may make together on disk beyond 20
// times the archive's size (1 GiB unless set); returns the value in force
// before. Tests set it small.
qint64 setUnpackedBeyond(qint64 bytes);

} // namespace CodeModule
