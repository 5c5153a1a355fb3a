/*
 * Keeps one set of start-up callbacks for the whole process; installServices replaces the set as a
 * whole, and requireService turns a missing one into a SedimoError.
 */
#include "StartupServices.h"

#include "SedimoError.h"

namespace Startup {

namespace {
StartupServices &store()
{
    // Built on first use, so static initialisation order does not matter.
    static StartupServices s;
    return s;
}
} // namespace

void installServices(const StartupServices &services)
{
    store() = services;
}

StartupServices &services()
{
    return store();
}

void requireService(bool registered, const char *name)
{
    if (!registered)
        // 445: the object does not support this action.
        throw SedimoError(445,
                          QStringLiteral("Die Funktion \"%1\" ist in dieser Ausgabe nicht verfügbar.")
                              .arg(QString::fromLatin1(name)),
                          QStringLiteral("Startup"));
}

} // namespace Startup
