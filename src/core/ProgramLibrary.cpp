/*
 * Finds one of the program's own shared libraries and hands back its entry point. open takes the
 * first candidate that exists and does not go on to the next one when that file fails to load.
 */
#include "ProgramLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList ProgramLibrary::candidates(const QString &file)
{
    const QString bin = QCoreApplication::applicationDirPath();
    return {QDir(bin).filePath(file), QDir::cleanPath(bin + QStringLiteral("/../lib/") + file)};
}

QFunctionPointer ProgramLibrary::open(const QString &file, const QStringList &candidates,
                                      const char *entry, QString *why)
{
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // Every symbol at once: one the program does not export fails here,
        // not later inside the window.
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            *why = library.errorString();
            return nullptr;
        }
        const QFunctionPointer found = library.resolve(entry);
        // why is written only on failure, so it means something only together with nullptr.
        if (!found)
            *why = QStringLiteral("%1 fehlt in %2").arg(QLatin1String(entry), path);
        // The local QLibrary does not unload when it is destroyed, so the pointer stays usable.
        return found;
    }
    *why = QStringLiteral("%1 fehlt (gesucht: %2)").arg(file, candidates.join(QStringLiteral(", ")));
    return nullptr;
}
