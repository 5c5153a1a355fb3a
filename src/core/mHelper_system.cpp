#include "mHelper_system.h"

#include <pwd.h>
#include <unistd.h>

namespace mHelper {

QString getWindowsUser()
{
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace mHelper
