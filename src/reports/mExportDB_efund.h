#pragma once

#include <QString>

namespace mExportDB {

// The single finds of one excavation (0: all) as a "|" list or an HTML page,
// one row of 28 columns per find: its context, material, details, measures,
// date, whereabouts, dating, texts, sources and coordinates. A non-empty sql
// is run as it stands instead of the built query (the excavation id is then
// not used); it must deliver the built query's columns, the first nine in
// its order. An empty path asks for the file and afterwards holds it; a
// given one is used silently. The answer is always False.
bool EFundToList(const QString &sql, qint32 asgId, QString &path);
bool EFundToHtml(const QString &sql, qint32 asgId, QString &path);

} // namespace mExportDB
