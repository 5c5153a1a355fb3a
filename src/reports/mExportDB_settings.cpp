// The settings of the list reports: the switch of the second list layout and
// the output folder of each of its list kinds.
#include "mExportDB_settings.h"

#include "core/BrowseFolderEX.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"

namespace mExportDB {

namespace {
bool g_useK4KLists = false;

const QString kPathSection = QStringLiteral("Path");

QString k4kKey(qint32 kind)
{
    return QStringLiteral("K4K_") + QString::number(kind);
}

// The stored folder of the kind, or its default folder in the data folder.
QString storedOrDefault(qint32 kind)
{
    const QString stored = Module1::Read_INI(kPathSection, k4kKey(kind));
    if (!stored.isEmpty())
        return stored;
    return mHelper::dataFolder() + QLatin1Char('/') + k4kKey(kind) + QLatin1Char('/');
}
} // namespace

bool useK4KLists() { return g_useK4KLists; }
void setUseK4KLists(bool value) { g_useK4KLists = value; }

void readK4KSetting()
{
    g_useK4KLists = Module1::Read_INI(QStringLiteral("UserData"), QStringLiteral("K4K")).toUpper()
                    == QLatin1String("TRUE");
}

QString getK4KPath(qint32 kind)
{
    const QString folder = storedOrDefault(kind);
    return Navigation::pathExists(folder) ? folder : QStringLiteral("False");
}

QString chooseK4KPath(qint32 kind, QString &folder, bool noOwner)
{
    if (folder.isEmpty())
        folder = BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Ordner"),
                                                 storedOrDefault(kind),
                                                 noOwner ? nullptr : Module1::mainWindow(), true,
                                                 QString(), true, false);
    if (folder.isEmpty())
        return QString();
    folder = mStringFunctions::addBackslash(folder);
    // A folder the settings file cannot hold is still answered for this run.
    Module1::Write_INI(kPathSection, k4kKey(kind), folder);
    return folder;
}

} // namespace mExportDB
