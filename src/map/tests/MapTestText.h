#pragma once

#include <QString>

// UTF-8 texts of the map tests, shared so that the files of one unity batch
// do not each define their own.
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}
