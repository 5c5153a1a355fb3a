#include "Module1_migrate.h"

#include "mHelper.h"
#include "mHelper_system.h"
#include "modShellKill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Module1 {

bool migrateDataFolder()
{
    return migrateDataFolderFrom(QCoreApplication::applicationDirPath());
}

bool migrateDataFolderFrom(const QString &programFolder)
{
    const QString data = mHelper::dataFolder();
    if (QFileInfo::exists(data))
        return false;
    // The folder above may be missing for a user who never ran a desktop
    // program; only the data folder itself is the program's to create.
    QDir().mkpath(QFileInfo(data).absolutePath());
    mHelper::createFolderIfMissing(data);
    QFile::setPermissions(data,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString from = programFolder + QLatin1Char('/');
    const QString to = data + QLatin1Char('/');
    static const char *const items[] = {
        "Tmp",         "BackUp",           "Quellenarchiv",   "Quellen",
        "Kelvasa.mdb", "KelvasaStamm.mdb", "Sedimodebug.log", "Sedimo.log"};
    for (const char *item : items) {
        const QString name = QString::fromLatin1(item);
        modShellKill::shellMoveFile(from + name, to + name);
    }
    // The settings store reads "Settings.ini"; a file system that tells
    // letter case apart would leave a moved "settings.ini" unread.
    const QString settings = QFileInfo::exists(from + QStringLiteral("settings.ini"))
                                 ? QStringLiteral("settings.ini")
                                 : QStringLiteral("Settings.ini");
    modShellKill::shellMoveFile(from + settings, to + QStringLiteral("Settings.ini"));
    return false;
}

} // namespace Module1
