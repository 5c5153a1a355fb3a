#include "Module1_rights.h"

#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"

#include <QString>

namespace Module1 {

namespace {

PasswordVerifier &verifier()
{
    static PasswordVerifier v;
    return v;
}

constexpr qint32 MuseumRight = 28;

} // namespace

bool getUserRight(qint32 right, qint32 userID)
{
    if (right == MuseumRight && !mHelper::modMuseum())
        return false;
    if (userID == 0)
        userID = Navigation::aktUserID();
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT * FROM TbUserRights WHERE RightValue = 1 AND UserID = ")
        + QString::number(userID) + QStringLiteral(" AND UserRight = ") + QString::number(right));
    return !rs.isEOF();
}

void setPasswordVerifier(PasswordVerifier v)
{
    verifier() = std::move(v);
}

bool isMasterPassword(const QString &typed)
{
    if (typed.isEmpty() || !verifier())
        return false;
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT UserPWD, PWHash FROM tbUser WHERE UserID = -1 AND UserRights = -1"));
    if (rs.isEOF())
        return false;
    const QString userPwd = rs.field(QStringLiteral("UserPWD")).toString();
    const QString pwHash = rs.field(QStringLiteral("PWHash")).toString();
    return verifier()(typed, userPwd, pwHash);
}

} // namespace Module1
