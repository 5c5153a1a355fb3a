#pragma once

#include <QHash>
#include <QString>

// Small lookups the find-group and diary lists take one cell from. They
// have no error handling of their own: an error reaches the calling writer.
namespace mExportDB {

// "group-find" for each single find of the find group in list order,
// joined by ", " (the separator between the two numbers as given); "" for
// none.
QString getEFundNumbers(qint32 fndGrpId, const QString &separator);
// "first last" of each staff member assigned to the diary entry, by last
// name, joined by ", "; a missing name part stays empty.
QString getTagebuchMitarbeiter(qint32 tagebuchId);
// getTagebuchMitarbeiter of every diary entry of the excavation (0: of
// all) with staff, read at once, by entry id.
QHash<qint32, QString> diaryStaff(qint32 asgId);
// The area's or profile's label: "" for an empty kind, the area term and
// the number for kind "1", the profile term and the number otherwise.
QString getFlaecheProfilText(const QString &number, const QString &kind);

} // namespace mExportDB
