#pragma once

#include <QString>
#include <QStringList>


namespace mExportDB {

// The trenches, feature complexes or building phases of one excavation (0:
// all) as a "|" list or an HTML page, one row per record with its
// excavation, designation, features, sources and last change. An empty path
// asks for the file and afterwards holds it; a given one is used silently
// (nothing written when there are no records). The answer is always False:
// whether a file was written the caller cannot tell from it.
bool SchnittToList(qint32 asgId, QString &path);
bool SchnittToHtml(qint32 asgId, QString &path);
bool KomplexToList(qint32 asgId, QString &path);
bool KomplexToHtml(qint32 asgId, QString &path);
bool PhaseToList(qint32 asgId, QString &path);
bool PhaseToHtml(qint32 asgId, QString &path);

// >>> bfnlist
// The features of one excavation (0: all) as a "|" list or an HTML page,
// one row per feature with its own fields and the texts of its short
// designation, dating, description, location, complexes, phases,
// stratigraphy, specifications, finds, single finds and sources. An empty
// sql receives the statement built; a given one runs as it stands (the
// excavation then plays no part) and delivers id, excavation text, number,
// note, date and a column LastChange. The path as for the lists above;
// always False.
bool BfnToList(qint32 asgId, QString &sql, QString &path);
bool BfnToHtml(qint32 asgId, QString &sql, QString &path);
// <<< bfnlist

} // namespace mExportDB
