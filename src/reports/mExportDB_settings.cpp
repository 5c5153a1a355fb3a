#include "mExportDB_settings.h"

#include "core/Module1_settings.h"

#include <QString>

namespace mExportDB {

namespace {
bool g_useK4KLists = false;
}

bool useK4KLists() { return g_useK4KLists; }
void setUseK4KLists(bool value) { g_useK4KLists = value; }

void readK4KSetting()
{
    g_useK4KLists = Module1::Read_INI(QStringLiteral("UserData"), QStringLiteral("K4K")).toUpper()
                    == QLatin1String("TRUE");
}

} // namespace mExportDB
