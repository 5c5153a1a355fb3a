/*
 * Compares names and paths with a folder: the name rule is delegated to Navigation, the path is
 * compared first as text and then, for an existing entry, by its canonical target.
 */
#include "pictures/ArchivePaths.h"

#include "core/db/Navigation_quellname.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace ArchivePaths {

bool isBareName(const QString &name)
{
    // The locator's rule: its archive candidates are named the same way.
    return Navigation::isBareQuellName(name);
}

bool liesDirectlyIn(const QString &path, const QString &dir)
{
    // An empty dir would mean the current directory.
    if (dir.isEmpty())
        return false;
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo fi(path);
    if (QFileInfo(QDir::cleanPath(fi.absoluteFilePath())).path() != root)
        return false;
    // A dangling link fails exists() but not isSymLink(); its canonical path is empty, so it is
    // refused.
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
