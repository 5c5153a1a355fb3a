#pragma once

#include <QString>

// How sign-in passwords are stored and checked. New passwords are stored
// only as a salted slow hash (tbUser.PWHash, UserPwd left empty); older rows
// may still hold the password in tbUser.UserPwd, as typed or scrambled with
// the installation's login key. Every check fails closed: an empty stored
// form never matches.
namespace UserPasswords {

// How a typed password matched the stored forms of a row.
enum class Match {
    None,   // no match
    Hash,   // the stored hash
    Legacy, // an older form in UserPwd: the row is to be re-stored as a hash
};

// A fresh random salt and the Argon2id hash of the password, as the
// self-describing text "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>".
// Throws SedimoError when the hash cannot be made (out of memory).
QString hashPassword(const QString &password);

// How the typed password matches the stored forms of a user. A stored hash
// is the only form that counts when there is one; otherwise UserPwd as typed,
// or (only when a login key is configured) UserPwd equal to the typed
// password scrambled with that key. Comparisons take the same time whatever
// the stored text holds.
Match matchPassword(const QString &typed, const QString &userPwd, const QString &pwHash);

// True when matchPassword finds any match.
bool verifyPassword(const QString &typed, const QString &userPwd, const QString &pwHash);

// True when the user has a password at all (a hash or an older stored form).
bool isPasswordSet(const QString &userPwd, const QString &pwHash);

// True when the text is a hash made by hashPassword (of any strength).
bool isHash(const QString &pwHash);

// The login key of the installation (Settings.ini [Keys] Login); "" when none
// is configured, and then no scrambled password is accepted.
QString loginKey();

} // namespace UserPasswords
