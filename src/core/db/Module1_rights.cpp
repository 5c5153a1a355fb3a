/*
 * Answers whether a user may see, write or edit something, and stores the rights those answers
 * rest on. Rights and excavation releases share the table tbUserRights, where RightValue tells
 * them apart, so the queries here name that value. The write tests build on getUserRight and
 * isAsgFreigegeben, which let database failures through; isUserAllowedToWrite turns them into a
 * refusal. Password check, hashing and display are functions installed from outside, and until
 * then the checks refuse and the display does nothing. The two setters in mDBHelper delete the old
 * row before they insert the new one.
 */
#include "Module1_rights.h"

#include "Connection.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"

#include <QString>

namespace Module1 {

namespace {

// The static lives inside the function, so it is built on first use and can be set during start-up
// whatever the initialisation order of other source files.
PasswordVerifier &verifier()
{
    static PasswordVerifier v;
    return v;
}

PasswordHasher &hasher()
{
    static PasswordHasher h;
    return h;
}

WriteRightsDisplay &display()
{
    static WriteRightsDisplay d;
    return d;
}

constexpr qint32 SourceRight = 7;
constexpr qint32 RestorationRight = 19;
// Marks a release row, whose UserRight is an excavation id. For example, UserRight 7 with
// RightValue 1 is the source right, while UserRight 7 with RightValue -10 releases excavation 7.
constexpr qint32 ReleaseValue = -10;

// The rights whose failed write test the restoration right replaces: finds,
// sources, find details and restoration.
bool restorationCovers(qint32 right)
{
    return right == 2 || right == SourceRight || right == 11 || right == RestorationRight;
}

} // namespace

bool getUserRight(qint32 right, qint32 userID)
{
    if (right == MuseumRight && !mHelper::modMuseum())
        return false;
    if (userID == 0)
        userID = Navigation::aktUserID();
    // A row with RightValue 0 and a missing row give the same answer, not granted.
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT * FROM TbUserRights WHERE RightValue = 1 AND UserID = ") +
        QString::number(userID) + QStringLiteral(" AND UserRight = ") + QString::number(right));
    return !rs.isEOF();
}

QString visibleAsgListSQL()
{
    // Both branches select the same columns with AsgID first, because visibleAsg reads the id by
    // position 0.
    if (!Module1::isLVX())
        return QStringLiteral("SELECT AsgID, AsgTxt, LastChange FROM tbAusgrab ORDER BY AsgTxt");
    // The test for NULL is needed: in SQL a comparison of NULL with -1 is not true, so excavations
    // without an FndStID would drop out of the list.
    const QString where = Module1::existsMusObj() && !getUserRight(MuseumRight)
                              ? QStringLiteral(" WHERE (FndStID IS NULL OR FndStID <> -1)")
                              : QString();
    return QStringLiteral("SELECT AsgID, AsgTxt, LastChange FROM tbAusgrab") + where
           + QStringLiteral(" ORDER BY AsgStadt, AsgOrt, AsgTxt, AsgMKZ");
}

qint32 visibleAsg(qint32 wanted)
{
    Recordset rs = Navigation::openRowsOrFail(visibleAsgListSQL());
    qint32 first = 0;
    // With the list 5, 9, 12, a wanted 9 returns 9, while a wanted 7 or 0 runs to the end and
    // returns 5.
    for (; !rs.isEOF(); rs.moveNext()) {
        const qint32 id = Module1::nzLong(rs.field(0));
        if (first == 0)
            first = id;
        if (wanted != 0 && id == wanted)
            return id;
    }
    return first;
}

bool isAsgFreigegeben(qint32 asgID)
{
    const qint32 user = Navigation::aktUserID();
    // The query also runs for the administrator, so a database failure reaches the caller even
    // when the user number alone would decide.
    const QString value =
        Navigation::getSQLResult(QStringLiteral("RightValue"), QStringLiteral("tbUserRights"),
                                 QStringLiteral("RightValue = ") + QString::number(ReleaseValue) +
                                     QStringLiteral(" AND UserID = ") + QString::number(user) +
                                     QStringLiteral(" AND UserRight = ") + QString::number(asgID));
    return Module1::nzLong(Module1::nzValue(FieldValue(value), FieldValue(0))) != 0 ||
           user == AdministratorID;
}

bool isUserAllowedToWrite(qint32 right, qint32 asgID)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function isUserAllowedToWrite() b Boolean"));
    bool allowed = false;
    const bool tested = scope.step([&] {
        if (!Module1::useUserRights()) {
            allowed = getUserRight(right);
            return;
        }
        // The restoration right stands in for the release as well as for the right itself. A user
        // holding only right 19 passes right 2 on an excavation not released to him, but fails
        // right 5. In the branch above, without per-excavation rights, 19 replaces nothing.
        allowed = isAsgFreigegeben(asgID) && getUserRight(right);
        if (!allowed && restorationCovers(right))
            allowed = getUserRight(RestorationRight);
    });
    if (!tested)
        allowed = false; // a test that did not finish never allows writing
    // The answer is settled before it is shown, so an error in the display cannot change it.
    scope.step([&] { setWriteRightsCaption(allowed); });
    return allowed;
}

bool isUserAllowedToEditQuelle(qint32 asgID, qint32 quelleID)
{
    // This test applies to the administrator too: he counts as released everywhere, but still
    // needs right 7 or 19 to get as far as the owner test.
    if (Module1::useUserRights()) {
        if (!(getUserRight(SourceRight) && isAsgFreigegeben(asgID)) &&
            !getUserRight(RestorationRight))
            return false;
    } else if (!getUserRight(SourceRight)) {
        return false;
    }
    const QString owner =
        Navigation::getSQLResult(QStringLiteral("Owner"), QStringLiteral("tbQuelle"),
                                 QStringLiteral("QuelleID = ") + QString::number(quelleID));
    const qint32 user = Navigation::aktUserID();
    return user == AdministratorID ||
           Module1::nzLong(Module1::nzValue(FieldValue(owner), FieldValue(0))) == user;
}

void setWriteRightsCaption(bool allowed)
{
    // The second argument is true only for a refusal under per-excavation rights; where the right
    // alone counts, a release would not help.
    if (display())
        display()(allowed, !allowed && Module1::useUserRights());
}

void setWriteRightsDisplay(WriteRightsDisplay d)
{
    display() = std::move(d);
}

void setPasswordVerifier(PasswordVerifier v)
{
    verifier() = std::move(v);
}

void setPasswordHasher(PasswordHasher h)
{
    hasher() = std::move(h);
}

bool isMasterPassword(const QString &typed)
{
    // Without an installed check the function returns before it touches the database.
    if (typed.isEmpty() || !verifier())
        return false;
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT UserPWD, PWHash FROM tbUser WHERE UserID = -1 AND UserRights = -1"));
    if (rs.isEOF())
        return false;
    const QString userPwd = Module1::nzValue(rs.field(QStringLiteral("UserPWD"))).toString();
    const QString pwHash = Module1::nzValue(rs.field(QStringLiteral("PWHash"))).toString();
    if (!verifier()(typed, userPwd, pwHash))
        return false;
    // A master password still in the clear is replaced by its hash now that
    // it is known; the check holds whether or not that can be stored.
    if (pwHash.trimmed().isEmpty() && !userPwd.isEmpty() && hasher()) {
        // The typed text is hashed, not the stored one, since the check has just accepted it.
        const QString hash = hasher()(typed);
        // Hash and cleared text are written in one statement, so the old form never disappears
        // without its replacement. An empty hash leaves the row as it is.
        if (!hash.isEmpty())
            Navigation::UpdateSQL(QStringLiteral("UPDATE tbUser SET PWHash = ?, UserPwd = ? "
                                                 "WHERE UserID = -1 AND UserRights = -1"),
                                  QVariantList{hash, QString()});
    }
    return true;
}

bool hasMasterPassword()
{
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT UserPWD, PWHash FROM tbUser WHERE UserID = -1 AND UserRights = -1"));
    if (rs.isEOF())
        return false;
    // A hash of blanks only counts as none, as in isMasterPassword.
    return !Module1::nzValue(rs.field(QStringLiteral("UserPWD"))).toString().isEmpty() ||
           !Module1::nzValue(rs.field(QStringLiteral("PWHash"))).toString().trimmed().isEmpty();
}

} // namespace Module1

namespace mDBHelper {

namespace {

// A release row of the user is never touched: only rows 0 and 1 go.
const QString kDropRight = QStringLiteral(
    "DELETE FROM tbUserRights WHERE UserRight = ? AND UserID = ? AND (RightValue = 1 OR "
    "RightValue = 0)");
const QString kAddRight =
    QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES(?, ?, ?)");

// The row the table's key refused. Where the key is only user and number, a
// granted right cannot stand beside the release row of the excavation with
// the same number: say so rather than leave the right missing without a
// word. A refused "not granted" row reads as not granted anyway.
bool rightRefused(qint32 userID, qint32 right, qint16 value)
{
    // If right 12 is refused, a release row for excavation 12 explains it and the user is told;
    // without such a row the refusal shows only in the result.
    const QString number = QString::number(right);
    if (value != 0 &&
        Navigation::existsRecord(QStringLiteral("tbUserRights"),
                                 QStringLiteral(" WHERE UserID = ") + QString::number(userID) +
                                     QStringLiteral(" AND UserRight = ") + number +
                                     QStringLiteral(" AND RightValue = -10")))
        DialogService::msgBox(
            QStringLiteral("Das Recht Nr. ") + number +
                QStringLiteral(" konnte für diesen Benutzer nicht gespeichert werden: Die "
                               "Freigabe der Ausgrabung mit der ID ") +
                number + QStringLiteral(" belegt dieselbe Nummer."),
            MsgStyle::OKOnly | MsgStyle::Exclamation);
    return false;
}

} // namespace

bool setUserRight(qint32 userID, qint32 right, qint16 value)
{
    // The old row must go first, or its own key could refuse the new one. If the insert then
    // fails, the user is left without the right.
    Navigation::UpdateSQL(kDropRight, QVariantList{right, userID});
    qint64 count = 0;
    const qint32 done = Navigation::UpdateSQL(kAddRight, QVariantList{userID, right, value},
                                              nullptr, nullptr, &count);
    // Success needs both a finished statement and exactly one inserted row.
    if (done == Navigation::UpdateResult::Done && count == 1)
        return true;
    return rightRefused(userID, right, value);
}

bool setUserRightOrThrow(qint32 userID, qint32 right, qint16 value)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("mDBHelper"));
    // Runs on the connection itself, so that a failed delete is thrown to the caller as well.
    c->execute(kDropRight, QVariantList{right, userID});
    try {
        if (c->execute(kAddRight, QVariantList{userID, right, value}) == 1)
            return true;
    } catch (const SedimoError &e) {
        // Only a duplicate key is absorbed here and goes on to rightRefused; any other error is
        // rethrown unchanged.
        if (e.dbFailure() != DbFailure::Duplicate)
            throw;
    }
    return rightRefused(userID, right, value);
}

} // namespace mDBHelper
