#pragma once

#include <QString>

// Text helpers every part of the program writes alike. One definition each: a
// file-local copy would clash with another file's once several sources are compiled
// as one (unity build).

// German texts stand in the sources as UTF-8 literals; u() makes one a QString.
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The line break of the program's messages, logs and text files (Windows form).
inline const QString kCrLf = QStringLiteral("\r\n");
