#include "RegistryViewLoader.h"

#include "core/Module1_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>
#include <unistd.h>

namespace {

const char *const kRegistryLibraryFile = "libsedimo_registry_view.so";

QString registryUnavailable(const QString &why)
{
    return QString::fromUtf8("Fundpunktregister nicht verfügbar: ") + why;
}

} // namespace

QStringList RegistryViewLoader::libraryCandidates()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString file = QString::fromLatin1(kRegistryLibraryFile);
    return {QDir(bin).filePath(file), QDir::cleanPath(bin + QStringLiteral("/../lib/") + file)};
}

RegistryViewLoader::Maker RegistryViewLoader::load(const QStringList &candidates, QString *error)
{
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // Every symbol at once: one the program does not export fails here,
        // not later inside the window.
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            *error = library.errorString();
            return nullptr;
        }
        auto maker = reinterpret_cast<Maker>(library.resolve(kMakerName));
        if (!maker)
            *error = QStringLiteral("%1 fehlt in %2").arg(QLatin1String(kMakerName), path);
        return maker;
    }
    *error = QStringLiteral("%1 fehlt (gesucht: %2)")
                 .arg(QLatin1String(kRegistryLibraryFile), candidates.join(QStringLiteral(", ")));
    return nullptr;
}

IRegistryView::Factory RegistryViewLoader::factory(bool offTheRecord, const QStringList &candidates)
{
    struct Loaded
    {
        bool tried = false;
        Maker maker = nullptr;
        QString why; // what the log said when there is no maker
    };
    auto loaded = std::make_shared<Loaded>();
    return [=](const QUrl &home, QWidget *parent) -> IRegistryView * {
        if (!loaded->tried) {
            loaded->tried = true;
            // Under root the engine's sandbox cannot start, and the engine
            // then ends the whole process: no view rather than a crash.
            if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
                loaded->why = QStringLiteral(
                    "die Web-Engine startet unter root nur mit QTWEBENGINE_DISABLE_SANDBOX=1");
            else
                loaded->maker = load(candidates, &loaded->why);
            if (!loaded->maker)
                Module1::writeLogLine(registryUnavailable(loaded->why));
        }
        if (!loaded->maker) {
            // The user is told what the log says, each time the window is asked for.
            IRegistryView::setWhyNoView(loaded->why);
            return nullptr;
        }
        return loaded->maker(home, parent, offTheRecord);
    };
}

void RegistryViewLoader::install(bool offTheRecord)
{
    IRegistryView::installFactory(factory(offTheRecord, libraryCandidates()));
}
