#pragma once

#include <QString>
#include <QtGlobal>

struct FuPuHiddenData;

// What a page of the find-point registry changes in the database: the
// excavations with the entry's code are linked to the entry, and an entry the
// registry has just created is handed to the user who created it. Code,
// source and id come from an outside page: they are bound values, and a code
// matches only equal codes (letter case aside), so "%" or "_" match only
// themselves.
namespace FuPuLink {

// Links every excavation whose asgMKZ equals the entry's code and that is
// linked to no entry yet (FuPuID empty or Null) to the entry (FuPuID the
// source letter, FndStID the id).
void link(const FuPuHiddenData &entry);

// AsgID, as text, of the first excavation linked to the entry (source letter
// and id); "" when there is none.
QString linkedExcavation(const QString &source, qint32 id);

// For an entry just created: the excavations linked to it get the user as
// owner (AsgAenId) and the entry's code; the excavation asgID (when not
// empty) is released to the user with a tbUserRights row (UserRight the
// AsgID, RightValue -10) unless that row is there already.
void takeOver(const FuPuHiddenData &entry, qint32 userId, const QString &asgID);

// True the first time this run meets the new entry (source letter, id); a
// reloaded page names it again and must not repeat what the first did.
bool firstMeetingOfNewEntry(const QString &source, qint32 id);
// Test support: forgets the new entries met.
void forgetNewEntriesForTests();

} // namespace FuPuLink
