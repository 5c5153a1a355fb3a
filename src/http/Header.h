#pragma once

#include "http/tovalink_export.h"

#include <QString>

// One HTTP header line: a name and its value, neither checked. Only HTTP makes them;
// callers hold them through shared pointers, so a header fetched from a list and
// changed afterwards changes the list's entry.
class TOVALINK_EXPORT Header
{
public:
    QString HeaderName() const { return m_headerName; }
    void setHeaderName(const QString &value) { m_headerName = value; }
    QString Value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

private:
    QString m_headerName;
    QString m_value;
};
