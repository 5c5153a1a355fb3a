/*
 * Carries a parsed registry entry into tbAusgrab and keeps a per-run memory of new entries. The
 * pair of source letter and id ties the parts together: link writes it into FuPuID and FndStID,
 * and linkedExcavation and takeOver find their rows by that pair alone, so neither sees an
 * excavation before it is linked.
 */
#include "FuPuLink.h"

#include "FuPuHiddenData.h"

#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QSet>
#include <utility>

namespace {

// Lives in memory until the process ends, so a restart begins with an empty set.
QSet<std::pair<QString, qint32>> &fuPuNewEntriesMet()
{
    static QSet<std::pair<QString, qint32>> met;
    return met;
}

} // namespace

namespace FuPuLink {

void link(const FuPuHiddenData &entry)
{
    Navigation::UpdateSQL(QStringLiteral("UPDATE tbAusgrab SET FuPuID = ?, FndStID = ? "
                                         "WHERE asgMKZ = ? AND (FuPuID IS NULL OR FuPuID = '')"),
                          {entry.source, entry.id, entry.code});
}

QString linkedExcavation(const QString &source, qint32 id)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AsgID FROM tbAusgrab WHERE FuPuID = ? AND FndStID = ? "
                       "ORDER BY AsgID"),
        {source, id});
    if (!rs.isOpen() || rs.isEOF())
        return QString();
    return rs.field(0).toString();
}

void takeOver(const FuPuHiddenData &entry, qint32 userId, const QString &asgID)
{
    // No code is compared here, so rows keep matching after the next statement rewrites asgMKZ.
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbAusgrab SET AsgAenId = ? WHERE FuPuID = ? AND FndStID = ?"),
        {userId, entry.source, entry.id});
    Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbAusgrab SET asgMKZ = ? WHERE FuPuID = ? AND FndStID = ?"),
        {entry.code, entry.source, entry.id});
    // Owner and code are already written by now; an empty asgID skips just the rights row.
    if (asgID.isEmpty())
        return;
    // The values stand in comparisons with typed columns only, so that no
    // database has to guess the type of a bare parameter.
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                       "SELECT tbUser.UserID, tbAusgrab.AsgID, -10 FROM tbUser, tbAusgrab "
                       "WHERE tbUser.UserID = ? AND tbAusgrab.AsgID = ? AND NOT EXISTS "
                       "(SELECT 1 FROM tbUserRights R WHERE R.UserID = tbUser.UserID "
                       "AND R.UserRight = tbAusgrab.AsgID AND R.RightValue = -10)"),
        {userId, asgID.toInt()});
}

// Asking also marks: for ("m", 17) the first call returns true and later ones false until the set
// is cleared.
bool firstMeetingOfNewEntry(const QString &source, qint32 id)
{
    auto &met = fuPuNewEntriesMet();
    const std::pair<QString, qint32> key{source, id};
    if (met.contains(key))
        return false;
    met.insert(key);
    return true;
}

void forgetNewEntriesForTests()
{
    fuPuNewEntriesMet().clear();
}

} // namespace FuPuLink
