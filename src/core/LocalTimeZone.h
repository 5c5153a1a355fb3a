#pragma once

#include <QtGlobal>

// Without TZ the C library asks the file system for the local zone on every
// conversion of a local date; recordsets convert thousands of dates at a
// time. Naming the same zone file reads it once. Call at the start of a
// process, before any thread runs.
inline void cacheLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
