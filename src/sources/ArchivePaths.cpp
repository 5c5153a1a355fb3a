/*
 * Checks names and paths against a folder, once by the text alone and once by what the disk
 * resolves it to.
 */
#include "sources/ArchivePaths.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace ArchivePaths {

// Two dots are refused anywhere, so "a..b.jpg" fails as well.
bool isBareName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(0)) && !QDir::isAbsolutePath(name);
}

bool liesDirectlyIn(const QString &path, const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo fi(path);
    if (QFileInfo(QDir::cleanPath(fi.absoluteFilePath())).path() != root)
        return false;
    // A symbolic link has its own place and its target's; the target must lie directly in the
    // resolved folder too. A dangling link has no canonical path and is refused.
    if (fi.exists() || fi.isSymLink()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        const QString target = fi.canonicalFilePath();
        if (target.isEmpty() || canonicalRoot.isEmpty() ||
            QFileInfo(target).path() != canonicalRoot)
            return false;
    }
    return true;
}

} // namespace ArchivePaths
