#pragma once

#include <QString>

#include <ostream>

// Test failures show texts as text, with tabs and line ends escaped.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"'
        << s.toUtf8().replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t").toStdString()
        << '"';
}
