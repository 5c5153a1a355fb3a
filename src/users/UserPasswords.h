#pragma once

#include <QString>

// How sign-in passwords are stored and checked. New passwords are stored
// only as a salted slow hash (tbUser.PWHash); older rows may still hold the
// password in tbUser.UserPwd, as typed or scrambled with the installation's
// login key. Every check fails closed: an empty stored form never matches.
namespace UserPasswords {

// A fresh random salt and the slow hash of the password, as one
// self-describing text: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and
// hash in Base64).
QString hashPassword(const QString &password);

// True when the typed password matches the stored forms of a user. A stored
// hash is the only form that counts when there is one; otherwise UserPwd as
// typed, or (only when a login key is configured) UserPwd equal to the typed
// password scrambled with that key. Comparisons take the same time whatever
// the stored text holds.
bool verifyPassword(const QString &typed, const QString &userPwd, const QString &pwHash);

// True when the user has a password at all (a hash or an older stored form).
bool isPasswordSet(const QString &userPwd, const QString &pwHash);

// The login key of the installation (Settings.ini [Keys] Login); "" when none
// is configured, and then no scrambled password is accepted.
QString loginKey();

} // namespace UserPasswords
