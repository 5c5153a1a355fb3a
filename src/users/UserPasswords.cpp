#include "UserPasswords.h"

#include "core/EnDecryptSTR.h"
#include "core/Module1_settings.h"
#include "core/mStringFunctions.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace UserPasswords {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
// About a second per check on an ordinary machine: slow enough against
// guessing from a copied database file, still bearable once per start.
constexpr int Iterations = 600000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// Bounds for a count read back from the database, so that a damaged value
// cannot hold up the login for hours.
constexpr int MaxIterations = 10000000;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, quint64(length));
}

// Compares two byte strings in time that depends on neither content nor
// length: both are reduced to digests of equal length first.
bool sameInConstantTime(const QByteArray &a, const QByteArray &b)
{
    const QByteArray da = QCryptographicHash::hash(a, QCryptographicHash::Sha256);
    const QByteArray db = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (qsizetype i = 0; i < da.size(); ++i)
        diff |= static_cast<unsigned char>(da.at(i) ^ db.at(i));
    return diff == 0;
}

bool fromBase64(const QString &text, QByteArray *out)
{
    const auto r =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return false;
    *out = *r;
    return !out->isEmpty();
}

bool verifyHash(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false; // an unknown form never matches
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    QByteArray salt, hash;
    if (!fromBase64(parts.at(2), &salt) || !fromBase64(parts.at(3), &hash) || hash.size() < 16)
        return false;
    return sameInConstantTime(derive(typed, salt, iterations, int(hash.size())), hash);
}

bool verifyLegacy(const QString &typed, const QString &userPwd)
{
    bool match = sameInConstantTime(typed.toUtf8(), userPwd.toUtf8());
    const QString key = loginKey();
    // The scrambler takes only the characters the login allows; anything
    // else could not have been stored scrambled.
    if (!key.isEmpty() && mStringFunctions::checkAllowedChars(typed, 127).isEmpty()) {
        const QString scrambled = EnDecryptSTR::encryptString(typed, key);
        match = sameInConstantTime(scrambled.toUtf8(), userPwd.toUtf8()) || match;
    }
    return match;
}

} // namespace

QString hashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltBytes / int(sizeof(quint32)));
    const QByteArray hash = derive(password, salt, Iterations, HashBytes);
    return Scheme + QLatin1Char('$') + QString::number(Iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool verifyPassword(const QString &typed, const QString &userPwd, const QString &pwHash)
{
    if (typed.isEmpty())
        return false;
    if (!pwHash.trimmed().isEmpty())
        return verifyHash(typed, pwHash);
    if (userPwd.isEmpty())
        return false;
    return verifyLegacy(typed, userPwd);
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
