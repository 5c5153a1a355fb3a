#include "Navigation_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Navigation {

namespace {

constexpr qint16 InUse = -1;
constexpr qint16 BadFileName = 52;
constexpr qint16 FileNotFound = 53;
constexpr qint16 PathFileAccessError = 75;
constexpr qint16 PathNotFound = 76;

qint16 errorNumberOf(int err, const QString &path)
{
    switch (err) {
    case EACCES:
    case EPERM:
    case EAGAIN:
    case ETXTBSY:
        return InUse;
    case ENOENT:
        return QFileInfo(path).absoluteDir().exists() ? FileNotFound : PathNotFound;
    case ENOTDIR:
        return PathNotFound;
    case ENAMETOOLONG:
        return BadFileName;
    default:
        return PathFileAccessError;
    }
}

// True when this very process holds a record lock on the file (an open
// SQLite connection in the middle of a read or write does). Closing any
// descriptor of a file drops all traditional record locks the process holds
// on it, so opening the file here would silently take those locks away from
// the connection; such a file is in use and is not opened.
bool lockedByThisProcess(const QByteArray &nativePath)
{
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    // The device and inode as /proc/locks writes them: major:minor:inode,
    // the device numbers in two-digit hexadecimal.
    const QByteArray id = QByteArray::number(qulonglong(major(st.st_dev)), 16).rightJustified(2, '0')
                          + ':'
                          + QByteArray::number(qulonglong(minor(st.st_dev)), 16).rightJustified(2, '0')
                          + ':' + QByteArray::number(qulonglong(st.st_ino));
    // The file reports a size of 0: read it to its end instead of asking
    // for its end.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiting lock
        // is written with "->" before its kind and holds nothing yet.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || f.at(1) == "->")
            continue;
        if (f.at(1) == "POSIX" && f.at(4) == pid && f.at(5) == id)
            return true;
    }
    return false;
}

} // namespace

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool pathExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo::exists(path);
}

qint16 isFileInUse(const QString &path)
{
    if (path.isEmpty())
        return BadFileName;
    const QByteArray nativePath = QFile::encodeName(path);
    if (lockedByThisProcess(nativePath))
        return InUse;
    // No O_CREAT: a missing file is reported, not created.
    const int fd = ::open(nativePath.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errorNumberOf(errno, path);
    // Linux has no share modes: "locked against all other readers and
    // writers" is a write lock over the whole file, which conflicts with any
    // record lock another process holds (SQLite locks byte ranges while a
    // database is being read or written). An open-file-description lock also
    // conflicts with locks of this process and is released with the
    // descriptor alone.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end of the file and beyond
    lock.l_pid = 0;
    int rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    if (rc != 0 && errno == EINVAL)
        rc = ::fcntl(fd, F_SETLK, &lock); // a kernel without descriptor locks
    const int lockErr = rc != 0 ? errno : 0;
    ::close(fd); // releases the lock
    if (rc == 0)
        return 0;
    return errorNumberOf(lockErr, path);
}

} // namespace Navigation
