#include "modShellDirs.h"

#include "mHelper.h"

#include <QFileInfo>

namespace modShellDirs {

QString getSpecialFolder(int folderNumber)
{
    switch (folderNumber) {
    case SpecialFolder::CommonAppData:
        return QFileInfo(mHelper::defaultDataFolder()).path();
    default:
        return QString();
    }
}

} // namespace modShellDirs
