#include "Navigation_files.h"

#include <QFileInfo>
#include <QString>

namespace Navigation {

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

} // namespace Navigation
