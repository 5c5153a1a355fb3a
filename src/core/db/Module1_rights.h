#pragma once

#include <QtGlobal>

#include <functional>

class QString;

namespace Module1 {

// True when tbUserRights holds RightValue 1 for the user (0 = the signed-in
// user) and the right number. The museum right (28) counts only while the
// museum module is on. Failures reach the caller.
bool getUserRight(qint32 right, qint32 userID = 0);

// How a typed password is compared with the stored forms of a user row
// (tbUser.UserPwd, tbUser.PWHash). The user administration installs its
// check at start; without one every entry is refused.
using PasswordVerifier =
    std::function<bool(const QString &typed, const QString &userPwd, const QString &pwHash)>;
void setPasswordVerifier(PasswordVerifier verifier);

// True when the entry matches the master password: the tbUser row with
// UserID -1 and UserRights -1 (the first one read). False for an empty
// entry, without such a row, or without an installed check.
bool isMasterPassword(const QString &typed);

} // namespace Module1
