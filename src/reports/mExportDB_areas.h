#pragma once

#include <QString>

// The plana and the profiles of one excavation (0: all) as a "|" list or an
// HTML page, one row per area with its features, sources, level and
// corners. An empty path asks for the file and afterwards holds it; a given
// one is used silently (nothing written when there are no areas).
namespace mExportDB {

void FlaecheToList(qint32 asgId, QString &path);
void ProfilToList(qint32 asgId, QString &path);
void FlaecheToHtml(qint32 asgId, QString &path);
void ProfilToHtml(qint32 asgId, QString &path);

// The query of the areas of one kind (1 plana, 2 profiles); for an
// excavation other than 0 its id is the statement's one bound value.
QString areaListSQL(qint32 asgId, qint32 kind);

} // namespace mExportDB
