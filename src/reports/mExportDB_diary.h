#pragma once

#include <QString>
#include <QtGlobal>

// The excavation diary as a list of the second layout.
namespace mExportDB {

// The diary entries with their excavation's register data, one row an
// entry, by excavation text and date; asgId 0: of every excavation.
QString diaryK4KSql(qint32 asgId);

// Writes the diary of the excavation (0: all) as a list of the second
// layout: a TAB-joined header of fourteen titles, then one line an entry,
// texts quoted (line breaks kept inside the quotes), "Seite" the line's
// number and "Anzahl" the number of entries. query, when given, replaces
// the built-in one (with the same columns). An empty fileName asks for the
// file, starting in folder; with a folder given the chosen file's folder
// becomes the diary's remembered folder. See runK4KList for the rest.
bool TBToListK4K(const QString &query, qint32 asgId, QString &folder, QString &fileName,
                 QString &delimiter);

} // namespace mExportDB
