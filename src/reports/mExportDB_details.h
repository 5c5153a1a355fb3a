#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace mExportDB {

// A single find's details as three texts: cells[0] its functions, cells[1]
// its forms, cells[2] its properties as "name: value, value" joined by "; "
// (functions and forms are joined the same way, without a name). False, the
// three texts empty, when the find has no details or an error is left.
bool FundDetailToArray(qint32 fndId, QStringList &cells);

// The same three texts for every single find at once: a list of many finds
// reads the details with three statements instead of one per heading of
// every find. cellsOf(fndId) answers the cells FundDetailToArray gives the
// find (three empty texts for a find without details). The constructor
// reads; a failed read throws SedimoError for the list's own error dialog.
class FundDetailTexts
{
public:
    FundDetailTexts();
    QStringList cellsOf(qint32 fndId) const;

private:
    QHash<qint32, QStringList> m_cells;
};

} // namespace mExportDB
