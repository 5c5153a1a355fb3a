#include "mHelper.h"

#include <QDir>
#include <QStandardPaths>

namespace mHelper {
namespace {

QString &folderValue()
{
    static QString f;
    return f;
}

} // namespace

QString appTitle()
{
    return QStringLiteral("Sedimo1.6");
}

QString defaultDataFolder()
{
    const QString env = qEnvironmentVariable("SEDIMO_DATA_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // Linux has no machine-wide writable folder: the data folder is per user.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QLatin1Char('/') + appTitle());
}

QString dataFolder()
{
    if (folderValue().isEmpty())
        folderValue() = defaultDataFolder();
    return folderValue();
}

QString dataFolderBs()
{
    return dataFolder() + QLatin1Char('/');
}

void setDataFolder(const QString &folder)
{
    folderValue() = QDir::cleanPath(folder);
}

} // namespace mHelper
