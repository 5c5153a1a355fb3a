#pragma once

#include <QtGlobal>

#include <functional>

class QString;

namespace Module1 {

// The administrator's user number and the number of the museum right.
constexpr qint32 AdministratorID = 1;
constexpr qint32 MuseumRight = 28;

// True when tbUserRights holds RightValue 1 for the user (0 = the signed-in
// user) and the right number. The museum right (28) counts only while the
// museum module is on. Failures reach the caller.
bool getUserRight(qint32 right, qint32 userID = 0);

// True when the excavation is released to the signed-in user (a row with
// RightValue -10 and UserRight = asgID) or he is the administrator (user 1).
// Failures reach the caller.
bool isAsgFreigegeben(qint32 asgID);

// The excavations the signed-in user sees, as the excavation window lists
// them (AsgID, AsgTxt, LastChange in the window's order): all of them, but in
// the loan variant those holding the museum's objects (FndStID -1) only for a
// holder of the museum right.
QString visibleAsgListSQL();
// The excavation of that list to make current: wanted when the list holds
// it, else the list's first one; 0 when the user sees none. Failures reach
// the caller.
qint32 visibleAsg(qint32 wanted);

// The write test of the record windows: with per-excavation rights on, the
// excavation must be released to the user and he must hold the right; a
// holder of the restoration right (19) passes the tests of 2, 7, 11 and 19
// anyway. Without per-excavation rights only the right counts. Shows the
// outcome in the main window; a test that ends in an error answers false.
bool isUserAllowedToWrite(qint32 right, qint32 asgID);

// True when the signed-in user may change source quelleID of excavation
// asgID: he must pass the source right (7, with the release, or 19) and be
// the administrator or the source's owner. Failures reach the caller.
bool isUserAllowedToEditQuelle(qint32 asgID, qint32 quelleID);

// Shows in the main window whether the last write test allowed writing.
// The main window's part is installed by the user interface (without one,
// nothing is shown).
void setWriteRightsCaption(bool allowed);
// allowed: the outcome; offerRelease: the read-only entry is to be enabled
// (per-excavation rights are on), so that the user can ask who may release
// the excavation.
using WriteRightsDisplay = std::function<void(bool allowed, bool offerRelease)>;
void setWriteRightsDisplay(WriteRightsDisplay display);

// How a typed password is compared with the stored forms of a user row
// (tbUser.UserPwd, tbUser.PWHash). The user administration installs its
// check at start; without one every entry is refused.
using PasswordVerifier =
    std::function<bool(const QString &typed, const QString &userPwd, const QString &pwHash)>;
void setPasswordVerifier(PasswordVerifier verifier);

// Makes the stored hash of a password. When one is installed, a master
// password that still stood in an older form is re-stored as a hash the
// first time it is entered correctly.
using PasswordHasher = std::function<QString(const QString &password)>;
void setPasswordHasher(PasswordHasher hasher);

// True when the entry matches the master password: the tbUser row with
// UserID -1 and UserRights -1 (the first one read). False for an empty
// entry, without such a row, or without an installed check.
bool isMasterPassword(const QString &typed);
// True when that row exists and holds a password (in the clear or as a hash).
bool hasMasterPassword();

} // namespace Module1

namespace mDBHelper {

// Replaces the right row (userID, right) by one with RightValue = value (0 or
// 1); a release row of the user is never touched. A right that cannot be
// granted because the user holds the release of the excavation with the same
// number (both share the table's key) is reported to the user and not
// stored. True when the row now stands as asked.
bool setUserRight(qint32 userID, qint32 right, qint16 value);
// The same for a save that stores the rights with the user's row: every
// failure but the key's refusal above is thrown to the caller (no dialog),
// so that the save fails as a whole.
bool setUserRightOrThrow(qint32 userID, qint32 right, qint16 value);

} // namespace mDBHelper
