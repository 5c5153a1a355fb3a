#pragma once

#include <QString>

// System-facing helpers of mHelper: files, folders, processes, the user.
namespace mHelper {

// The operating-system user name; "" when it cannot be found.
QString getWindowsUser();

} // namespace mHelper
