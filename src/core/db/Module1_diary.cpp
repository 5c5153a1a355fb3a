/*
 * Keeps the staff rows of a diary entry in tbTagebuchMAZuordnung and turns feature ids into a
 * number list. Both setters run the same select by diary entry and person and hand the recordset
 * to one shared writer, so they store the same thing and differ only in how a failure leaves:
 * through the steps of an ErrPtnr scope, or thrown to the caller. The two deletes share their
 * statement in the same way and go through mDBHelper.
 */
#include "Module1_diary.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mCreateGUID.h"

#include <QString>
#include <QStringList>

namespace Module1 {

namespace {

// A marker as stored: Null and empty become an empty text, never Null (a
// null QString would be bound as Null).
QString markerText(const FieldValue &marker)
{
    const QString text = Module1::nzValue(marker, FieldValue(QStringLiteral(""))).toString();
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

namespace {

// The placeholders stand in the order diary entry, person; the value lists bound to this statement
// and to the delete below must keep that order, since both are plain integers and a swap would go
// unnoticed.
const QString kAttendanceRow =
    QStringLiteral("SELECT * FROM tbTagebuchMAZuordnung WHERE TagebuchID = ? AND MAID = ?");
const QString kDropAttendance =
    QStringLiteral("DELETE FROM tbTagebuchMAZuordnung WHERE TagebuchID = ? AND MAID = ?");
const QString kDropAttendanceTable = QStringLiteral("tbTagebuchMAZuordnung");

// rs holds the rows of (day, person): the one there gets the markers, or a
// new one is added with them.
void writeAttendanceRow(Recordset &rs, qint32 TagebuchID, qint32 MAID, const QString &krank,
                        const QString &urlaub)
{
    if (rs.isEOF()) {
        rs.addNew();
        if (Module1::dbKind() != 0)
            rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
        // The keys are set on a new row only; an existing row already carries them, because the
        // select filtered on both.
        rs.setValue(QStringLiteral("TagebuchID"), TagebuchID);
        rs.setValue(QStringLiteral("MAID"), MAID);
    }
    rs.setValue(QStringLiteral("Urlaub"), urlaub);
    rs.setValue(QStringLiteral("Krank"), krank);
    rs.update();
    rs.close();
}

} // namespace

void setzeTagebuchMA(qint32 TagebuchID, qint32 MAID, const FieldValue &Krank,
                     const FieldValue &Urlaub)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Function setzeTagebuchMA()  "));
    scope.param(QStringLiteral("TagebuchID"), TagebuchID)
        .param(QStringLiteral("MAID"), MAID)
        .param(QStringLiteral("Krank"), Krank)
        .param(QStringLiteral("Urlaub"), Urlaub);
    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(kAttendanceRow, {TagebuchID, MAID}); });
    scope.step(
        [&] { writeAttendanceRow(rs, TagebuchID, MAID, markerText(Krank), markerText(Urlaub)); });
}

void setzeTagebuchMAOrThrow(qint32 TagebuchID, qint32 MAID, const FieldValue &Krank,
                            const FieldValue &Urlaub)
{
    // The local shared_ptr keeps the connection alive until the row is written; a missing
    // connection is thrown before anything is dereferenced.
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    Recordset rs = c->query(kAttendanceRow, {TagebuchID, MAID});
    writeAttendanceRow(rs, TagebuchID, MAID, markerText(Krank), markerText(Urlaub));
}

void deleteTagebuchMA(qint32 TagebuchID, qint32 MAID)
{
    // The replay matches the staff member first, then the diary entry.
    mDBHelper::deleteLinkWithProtocol(
        QStringLiteral("Module1"),
        QStringLiteral("Public Sub deleteTagebuchMA(TagebuchID As Long, MAID As Long)"),
        kDropAttendanceTable, MAID, TagebuchID, kDropAttendance, {TagebuchID, MAID});
}

void deleteTagebuchMAOrThrow(qint32 TagebuchID, qint32 MAID)
{
    // Two orders meet here: the protocol takes the person first and then the diary entry, while
    // the bound values follow the placeholders, diary entry first.
    mDBHelper::deleteLinkWithProtocolOrThrow(kDropAttendanceTable, MAID, TagebuchID,
                                             kDropAttendance, {TagebuchID, MAID});
}

Recordset getTagebuchMARs(qint32 TagebuchID)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbTagebuchMAZuordnung WHERE TagebuchID = ")
        + QString::number(TagebuchID));
}

QString getBfnNrList(const QStringList &ids)
{
    QString list;
    for (const QString &id : ids) {
        const qint32 bfnID = Module1::nzLong(FieldValue(id));
        list += Navigation::bfnNrSuchen(QString::number(bfnID), 2) + QStringLiteral(", ");
    }
    // Every turn leaves ", " behind its number, so numbers 3 and 7 give "3, 7, " and the cut
    // leaves "3, 7". With no ids the list is empty and chop does nothing.
    list.chop(2);
    return list;
}

} // namespace Module1
