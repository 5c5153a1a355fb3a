#pragma once

#include <QString>

namespace mExportDB {

// The find groups of one excavation (0: all), with what their find tickets
// say per material, as the statement the find-group list runs: id,
// excavation, trench, area number and kind, feature, find number, dating
// from and to, date, the six ticket entries, description, note, position,
// six coordinates, phase and complex, in this order (the list reads them by
// position). A group is listed only with a ticket row for each of the six
// materials and with both datings naming a lookup entry.
QString fundGrpSql(qint32 asgId);

// The find groups as a "|" text list or an HTML page of 27 columns. An
// empty query runs fundGrpSql(asgId); a given one runs as it stands and
// must deliver fundGrpSql's columns in its order. An empty fileName asks
// for the file and afterwards holds it (extension included); a given one
// is written silently under exactly that name, and not at all when there
// are no find groups.
void FundGrpToList(const QString &query, qint32 asgId, QString &fileName);
void FundGrpToHtml(const QString &query, qint32 asgId, QString &fileName);

} // namespace mExportDB
