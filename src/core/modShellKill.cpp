#include "modShellKill.h"

#include "DialogService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace modShellKill {
namespace {

const QChar kNul(0);

// Makes a folder tree writable for its owner, so that read-only entries do
// not stop a deletion (on this system the folder's own mode decides whether
// its entries may be removed).
void makeWritable(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink() || !fi.isDir())
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner
                                    | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                 | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries)
        if (e.isDir() && !e.isSymLink())
            makeWritable(e.absoluteFilePath());
}

bool existsOrLink(const QFileInfo &fi)
{
    return fi.exists() || fi.isSymLink();
}

// Removes a file, link or folder tree for good; true when it is gone.
bool removeForGood(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink()) {
        makeWritable(path);
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
    return !existsOrLink(QFileInfo(path));
}

// Copies a file, link (as a link) or folder tree to a new place.
bool copyTree(const QString &from, const QString &to)
{
    const QFileInfo fi(from);
    if (fi.isSymLink()) {
        // The link as it is written, not what it resolves to.
        char target[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName(from).constData(), target, sizeof target - 1);
        if (n < 0)
            return false;
        target[n] = '\0';
        return ::symlink(target, QFile::encodeName(to).constData()) == 0;
    }
    if (!fi.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkdir(to))
        return false;
    const QStringList entries =
        QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (!copyTree(from + QLatin1Char('/') + e, to + QLatin1Char('/') + e))
            return false;
    }
    return true;
}

// Moves a file or folder to a place that may lie on another file system:
// there a move is a copy followed by the deletion of the original.
bool moveAcrossFileSystems(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!copyTree(from, to)) {
        removeForGood(to);
        return false;
    }
    return removeForGood(from);
}

// The name a trashed entry gets: its own, or with a number when the trash
// already holds one of that name ("Plan.pdf", "Plan.2.pdf", ...).
QString trashName(const QString &name, int n)
{
    if (n == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QLatin1Char('.') + QString::number(n);
    return name.left(dot) + QLatin1Char('.') + QString::number(n) + name.mid(dot);
}

// Moves the entry into the user's trash as the desktop keeps it
// (freedesktop.org: <data home>/Trash with the entry in files/ and a note of
// its origin in info/), also from another file system than the home folder,
// so that it can be restored from the desktop's trash.
bool moveToTrash(const QString &path)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (home.isEmpty())
        return false;
    const QString trash = home + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files")) ||
        !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray note =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
        "\n";
    const QString name = QFileInfo(absolute).fileName();
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = trashName(name, n);
        const QString target = trash + QStringLiteral("/files/") + candidate;
        if (existsOrLink(QFileInfo(target)))
            continue;
        // The note is created first and only when new: it claims the name.
        QFile info(trash + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo"));
        if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (info.exists())
                continue;
            return false;
        }
        const bool noted = info.write(note) == note.size();
        info.close();
        if (noted && moveAcrossFileSystems(absolute, target))
            return true;
        info.remove();
        return false;
    }
    return false;
}

bool removeEntry(const QString &path, bool toRecycleBin)
{
    const QFileInfo fi(path);
    if (!existsOrLink(fi))
        return false;
    if (toRecycleBin)
        return moveToTrash(path) && !existsOrLink(QFileInfo(path));
    return removeForGood(path);
}

bool deletePaths(const QStringList &paths, bool toRecycleBin, bool confirm, bool showErrors,
                 QObject *owner, bool *aborted)
{
    if (aborted)
        *aborted = false;
    if (paths.isEmpty())
        return false;
    for (const QString &p : paths) {
        if (isRefusedDeletePath(p)) {
            if (showErrors)
                DialogService::msgBox(QStringLiteral("Fehler beim Löschen von ") + p
                                          + QStringLiteral(": der Pfad ist ungültig."),
                                      MsgStyle::Critical, QString(), owner);
            return false;
        }
    }
    if (confirm) {
        QString question;
        if (paths.size() == 1)
            question = toRecycleBin
                ? QStringLiteral("Möchten Sie \"%1\" wirklich in den Papierkorb verschieben?")
                      .arg(paths.first())
                : QStringLiteral("Möchten Sie \"%1\" wirklich endgültig löschen?").arg(paths.first());
        else
            question = toRecycleBin
                ? QStringLiteral("Möchten Sie diese %1 Elemente wirklich in den Papierkorb "
                                 "verschieben?")
                      .arg(paths.size())
                : QStringLiteral("Möchten Sie diese %1 Elemente wirklich endgültig löschen?")
                      .arg(paths.size());
        if (DialogService::msgBox(question, MsgStyle::YesNo | MsgStyle::Question, QString(), owner)
            != MsgResult::Yes) {
            if (aborted)
                *aborted = true;
            return false;
        }
    }
    bool all = true;
    for (const QString &p : paths) {
        if (!removeEntry(p, toRecycleBin)) {
            all = false;
            if (showErrors)
                DialogService::msgBox(QStringLiteral("Fehler beim Löschen von ") + p
                                          + QLatin1Char('.'),
                                      MsgStyle::Critical, QString(), owner);
        }
    }
    return all;
}

} // namespace

QString toNulList(const QString &files)
{
    QString s = files;
    if (!s.endsWith(kNul))
        s.append(kNul);
    if (s.size() < 2 || s.at(s.size() - 2) != kNul)
        s.append(kNul);
    return s;
}

QString toNulList(const QStringList &files)
{
    QString s;
    for (const QString &f : files)
        s += f + kNul;
    return s + kNul;
}

QStringList pathsOfNulList(const QString &list)
{
    QStringList out;
    for (const QString &p : list.split(kNul)) {
        if (p.isEmpty())
            break;
        out.append(p);
    }
    return out;
}

bool isRefusedDeletePath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return true;
    // Drive-letter and UNC forms of older data are relative on this system.
    if (QDir::isRelativePath(path))
        return true;
    if (QDir::cleanPath(path) == QLatin1String("/"))
        return true;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical == QLatin1String("/");
}

bool shellDeleteFiles(const QString &files, bool toRecycleBin, bool /*showProgress*/, bool confirm,
                      bool /*simpleProgress*/, bool showErrors, QObject *owner, bool *aborted)
{
    return deletePaths(pathsOfNulList(toNulList(files)), toRecycleBin, confirm, showErrors, owner,
                       aborted);
}

bool shellDeleteFiles(const QStringList &files, bool toRecycleBin, bool /*showProgress*/,
                      bool confirm, bool /*simpleProgress*/, bool showErrors, QObject *owner,
                      bool *aborted)
{
    return deletePaths(pathsOfNulList(toNulList(files)), toRecycleBin, confirm, showErrors, owner,
                       aborted);
}

bool shellMoveFile(const QString &source, const QString &target)
{
    const QFileInfo src(source);
    if (!existsOrLink(src) || target.isEmpty())
        return false;
    QString to = target;
    if (QFileInfo(to).isDir() && !src.isDir())
        to = QDir(to).filePath(src.fileName());
    if (QFileInfo(to).absoluteFilePath() == src.absoluteFilePath())
        return false;
    if (src.isDir() && !src.isSymLink())
        return QDir().rename(source, to);
    const QFileInfo dest(to);
    if (existsOrLink(dest)) {
        if (dest.isDir() && !dest.isSymLink())
            return false;
        if (!QFile::remove(to))
            return false;
    }
    // QFile::rename copies and removes the source when the target lies on
    // another file system.
    return QFile::rename(source, to);
}

} // namespace modShellKill
