#include "UserPasswords.h"

#include "core/EnDecryptSTR.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/mStringFunctions.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace UserPasswords {

namespace {

const QString kModule = QStringLiteral("UserPasswords");

// Bounds for the cost read back from a stored hash, so that a damaged or
// planted value cannot make a check take minutes or gigabytes.
constexpr qulonglong MaxMemoryKiB = 1024ULL * 1024ULL; // 1 GiB
constexpr qulonglong MaxPasses = 16;

void ensureSodium()
{
    // sodium_init is safe to call again, but once is enough.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw SedimoError(7, QStringLiteral("Die Kennwortprüfung ist nicht verfügbar."), kModule);
}

// Compares two texts in time that depends on neither content nor length:
// both are reduced to digests of equal length first.
bool sameInConstantTime(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char *>(ua.constData()),
                       size_t(ua.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char *>(ub.constData()),
                       size_t(ub.size()), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

bool verifyHash(const QString &typed, const QString &stored)
{
    if (!isHash(stored))
        return false; // an unknown or oversized form never matches
    const QByteArray hash = stored.trimmed().toLatin1();
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

bool verifyLegacy(const QString &typed, const QString &userPwd)
{
    bool match = sameInConstantTime(typed, userPwd);
    const QString key = loginKey();
    // The scrambler takes only the characters the login allows; anything
    // else could not have been stored scrambled.
    if (!key.isEmpty() && mStringFunctions::checkAllowedChars(typed, 127).isEmpty()) {
        const QString scrambled = EnDecryptSTR::encryptString(typed, key);
        match = sameInConstantTime(scrambled, userPwd) || match;
    }
    return match;
}

} // namespace

QString hashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive cost (64 MiB, two passes) is libsodium's choice for a
    // check a person waits for at every start.
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw SedimoError(7, QStringLiteral("Nicht genügend Arbeitsspeicher."), kModule);
    return QString::fromLatin1(out);
}

bool isHash(const QString &pwHash)
{
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,4}),p=(\\d{1,3})\\$[A-Za-z0-9+"
                       "/]+\\$[A-Za-z0-9+/]+$"));
    const QRegularExpressionMatch m = form.match(pwHash.trimmed());
    if (!m.hasMatch())
        return false;
    const qulonglong memory = m.captured(1).toULongLong();
    const qulonglong passes = m.captured(2).toULongLong();
    return memory >= 8 && memory <= MaxMemoryKiB && passes >= 1 && passes <= MaxPasses &&
           pwHash.trimmed().size() < int(crypto_pwhash_STRBYTES);
}

Match matchPassword(const QString &typed, const QString &userPwd, const QString &pwHash)
{
    ensureSodium();
    if (typed.isEmpty())
        return Match::None;
    if (!pwHash.trimmed().isEmpty())
        return verifyHash(typed, pwHash) ? Match::Hash : Match::None;
    if (userPwd.isEmpty())
        return Match::None;
    return verifyLegacy(typed, userPwd) ? Match::Legacy : Match::None;
}

bool verifyPassword(const QString &typed, const QString &userPwd, const QString &pwHash)
{
    return matchPassword(typed, userPwd, pwHash) != Match::None;
}

bool isPasswordSet(const QString &userPwd, const QString &pwHash)
{
    return !userPwd.isEmpty() || !pwHash.trimmed().isEmpty();
}

QString loginKey()
{
    return Module1::Read_INI(QStringLiteral("Keys"), QStringLiteral("Login"));
}

} // namespace UserPasswords
