#include "modShellKill.h"

#include "DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

bool removeEntry(const QString &path, bool toRecycleBin)
{
    const QFileInfo fi(path);
    if (!existsOrLink(fi))
        return false;
    if (toRecycleBin) {
        // Without the user's data folder Qt cannot set up the trash and puts
        // the file into "files/" below the working folder instead.
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (home.isEmpty() || !QDir().mkpath(home))
            return false;
        QString inTrash;
        return QFile::moveToTrash(path, &inTrash) && QDir::isAbsolutePath(inTrash);
    }
    if (fi.isDir() && !fi.isSymLink()) {
        makeWritable(path);
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
    return !existsOrLink(QFileInfo(path));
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
