#pragma once

#include <QString>
#include <ostream>

// Statement texts and lines print as text in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
