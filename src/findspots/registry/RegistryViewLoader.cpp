#include "RegistryViewLoader.h"

#include "core/Module1_log.h"
#include "core/ProgramLibrary.h"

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
    return ProgramLibrary::candidates(QString::fromLatin1(kRegistryLibraryFile));
}

RegistryViewLoader::Maker RegistryViewLoader::load(const QStringList &candidates, QString *error)
{
    QString why;
    auto maker = reinterpret_cast<Maker>(ProgramLibrary::open(
        QString::fromLatin1(kRegistryLibraryFile), candidates, kMakerName, &why));
    if (!maker)
        *error = why;
    return maker;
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
