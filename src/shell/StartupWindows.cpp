#include "StartupWindows.h"

#include "core/StartupServices.h"

namespace StartupWindows {

void registerServices()
{
    StartupServices s;
    Startup::installServices(s);
}

} // namespace StartupWindows
