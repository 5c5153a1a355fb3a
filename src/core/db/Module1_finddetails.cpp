/*
 * Writes, deletes and reads the lookup entries linked to a find, and builds the report text of its
 * restoration steps. Properties and restoration steps lie in two tables with the same column
 * names, so each public pair only passes its table name to a shared helper, and a change in a
 * helper reaches both tables. The report text first reads all rows of the find through readRows,
 * splits them into runs by heading, and then queries the step names of each run. It reads columns
 * by position and so depends on the select lists in readRows.
 */
#include "Module1_finddetails.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mCreateGUID.h"

#include <QString>
#include <QStringList>

namespace Module1 {

namespace {

const QString kDetails = QStringLiteral("tbFundDetails");
const QString kRest = QStringLiteral("tbFundRestDetails");

QString num(qint32 n)
{
    return QString::number(n);
}

// The add of both tables: the row is identified by find and entry only.
void addDetailRow(ErrPtnr::Scope &scope, const QString &table, qint32 FndID,
                  qint32 AuswahlHauptID, qint32 AuswahlID, qint16 Kat)
{
    scope.param(QStringLiteral("FndID"), FndID)
        .param(QStringLiteral("AuswahlHauptID"), AuswahlHauptID)
        .param(QStringLiteral("AuswahlID"), AuswahlID)
        .param(QStringLiteral("Kat"), int(Kat));
    Recordset rs;
    bool exists = false;
    scope.step([&] {
        // Main entry and kind are left out of the test on purpose of the rule that a find holds an
        // entry once. If find 7 holds entry 40 under main entry 5, a call with (7, 6, 40, 2) finds
        // that row, writes nothing, and the row keeps main entry 5 and its old kind.
        rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + table
                                    + QStringLiteral(" WHERE FndDetailFndID = ") + num(FndID)
                                    + QStringLiteral(" AND FndDetailAuswahlID = ")
                                    + num(AuswahlID));
    });
    scope.step([&] { exists = !rs.isEOF(); });
    if (exists) {
        rs = Recordset();
        return;
    }
    // The new row is added to the recordset of the test above, which matched nothing but was
    // selected with all columns, so the fields set below exist in it.
    scope.step([&] {
        rs.addNew();
        if (Module1::dbKind() != 0)
            rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
    });
    scope.step([&] {
        rs.setValue(QStringLiteral("FndDetailFndID"), FndID);
        rs.setValue(QStringLiteral("FndDetailAuswahlID"), AuswahlID);
        rs.setValue(QStringLiteral("FndDetailAuswahlHauptID"), AuswahlHauptID);
        rs.setValue(QStringLiteral("FndDetailsKat"), int(Kat));
    });
    scope.step([&] {
        rs.update();
        rs.close();
    });
}

void deleteRows(const QString &table, qint32 FndID, qint16 Kat)
{
    QString sql = QStringLiteral("DELETE FROM ") + table
                  + QStringLiteral(" WHERE FndDetailFndID = ") + num(FndID);
    // A Kat of 0 counts as empty and adds no filter, so it removes all kinds. Find 7 with Kat 2
    // ends in "WHERE FndDetailFndID = 7 AND FndDetailsKat = 2"; with Kat 0 the statement stops
    // after the 7.
    if (!Navigation::isEmptyValue(FieldValue(int(Kat))))
        sql += QStringLiteral(" AND FndDetailsKat = ") + num(Kat);
    Navigation::UpdateSQL(sql);
}

void deleteRow(const QString &table, qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    // The protocol names the row by table, find and entry, without the main entry, while the
    // DELETE also demands the main entry. The bound values must follow the placeholders: find,
    // main entry, entry.
    mDBHelper::deleteLinkWithProtocol(
        QStringLiteral("Module1"),
        QStringLiteral("Public Sub deleteEinzelFndDetail(FndID As Long, AuswahlHauptID As Long, "
                       "AuswahlID As Long)"),
        table, FndID, AuswahlID,
        QStringLiteral("DELETE FROM ") + table
            + QStringLiteral(" WHERE FndDetailFndID = ? AND FndDetailAuswahlHauptID = ? AND "
                             "FndDetailAuswahlID = ?"),
        {FndID, AuswahlHauptID, AuswahlID});
}

// The three forms of both readers; `tail` is the ORDER BY part that follows
// "tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID".
Recordset readRows(const QString &table, qint32 FndID, qint32 AuswahlHauptID,
                   const QString &condition, const QString &tail)
{
    // This form reads one table without a join: neither the condition nor the tail is used, the
    // rows come in no set order, and the columns are those of the table. Code that reads fields by
    // position must therefore know which form it asked for.
    if (AuswahlHauptID != 0)
        return Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + table
                                      + QStringLiteral(" WHERE FndDetailFndID = ") + num(FndID)
                                      + QStringLiteral(" AND FndDetailAuswahlHauptID = ")
                                      + num(AuswahlHauptID));
    QString sql;
    // tbAuswahl is joined twice: under its own name for the chosen entry, as tbAuswahl1 for the
    // main entry. The condition goes into the WHERE as it stands and is followed by AND, so one
    // containing OR needs its own brackets. Only the form without a condition has AuswahlTypNr as
    // third column.
    if (!condition.isEmpty())
        sql = QStringLiteral("SELECT tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID  FROM ")
              + table + QStringLiteral(", tbAuswahl, tbAuswahl tbAuswahl1") + QStringLiteral(" WHERE ")
              + condition + QStringLiteral(" AND FndDetailFndID = ") + num(FndID);
    else
        sql = QStringLiteral("SELECT tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID, "
                             "tbAuswahl1.AuswahlTypNr  FROM ")
              + table + QStringLiteral(", tbAuswahl, tbAuswahl tbAuswahl1")
              + QStringLiteral(" WHERE FndDetailFndID = ") + num(FndID);
    // Both forms above already end inside a WHERE, so the join can follow with AND. These are
    // inner joins: a row whose entry or main entry is no longer in tbAuswahl drops out. The tail
    // must begin with a space.
    return Navigation::executeSQL(sql
                                  + QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND"
                                                   " tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID")
                                  + tail);
}

// The order of the restoration steps as they were added.
const QString kRestByTime = QStringLiteral(
    " ORDER BY tbFundRestDetails.LastChange, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, "
    "tbAuswahl1.AuswahlTypNr ASC, FndDetailAuswahlHauptID, tbAuswahl.Sortierung, "
    "tbAuswahl.Auswahlkategorie");

} // namespace

void setzeEinzelFndDetails(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID, qint16 Kat)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function setzeEinzelFndDetails()  "));
    addDetailRow(scope, kDetails, FndID, AuswahlHauptID, AuswahlID, Kat);
}

void setzeEinzelFndRestDetails(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID, qint16 Kat)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function setzeEinzelFndRestDetails()  "));
    addDetailRow(scope, kRest, FndID, AuswahlHauptID, AuswahlID, Kat);
}

void deleteEinzelFndDetails(qint32 FndID, qint16 Kat)
{
    deleteRows(kDetails, FndID, Kat);
}

void deleteEinzelFndRestDetails(qint32 FndID, qint16 Kat)
{
    deleteRows(kRest, FndID, Kat);
}

void deleteEinzelFndDetail(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    deleteRow(kDetails, FndID, AuswahlHauptID, AuswahlID);
}

void deleteEinzelFndRestDetail(qint32 FndID, qint32 AuswahlHauptID, qint32 AuswahlID)
{
    deleteRow(kRest, FndID, AuswahlHauptID, AuswahlID);
}

Recordset getEinzelFndDetailsRs(qint32 FndID, qint32 AuswahlHauptID, const QString &condition)
{
    return readRows(kDetails, FndID, AuswahlHauptID, condition,
                    QStringLiteral(" ORDER BY tbAuswahl1.AuswahlTypNr ASC, tbAuswahl1.Sortierung, "
                                   "tbAuswahl1.Auswahlkategorie, tbAuswahl.Sortierung, "
                                   "tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID"));
}

Recordset getEinzelFndRestDetailsRs(qint32 FndID, qint32 AuswahlHauptID, const QString &condition)
{
    QString tail;
    // A condition decides first, then the find-spot register. kRestByTime sorts by a column of
    // tbFundRestDetails by name, so it works only in statements that read that table.
    if (!condition.isEmpty())
        tail = QStringLiteral(" ORDER BY tbAuswahl1.AuswahlTypNr DESC, tbAuswahl.Sortierung, "
                              "tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID, "
                              "tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie");
    else if (Module1::isFndStMode())
        tail = QStringLiteral(" ORDER BY tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, "
                              "tbAuswahl1.AuswahlTypNr ASC, FndDetailAuswahlHauptID, "
                              "tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie");
    else
        tail = kRestByTime;
    return readRows(kRest, FndID, AuswahlHauptID, condition, tail);
}

QString getRestBearbFromFnd(qint32 FndID)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function getRestBearbFromFnd() s String"));
    scope.param(QStringLiteral("FndID"), FndID);
    QString result;
    QString text;
    Recordset rs;
    bool none = true;
    // Main entry 0 and an empty condition select the joined form, which puts the heading into
    // field 0 and the entry id into field 1, as the loop below expects.
    scope.step([&] {
        rs = getEinzelFndRestDetailsRs(FndID, 0, QString());
        none = rs.isEOF();
    });
    if (none)
        return result;

    // The steps of one run of main entries, with its heading and end.
    const auto closeGroup = [&](const QString &heading, QString ids, const QString &end) {
        // The list arrives as "12, 15, " and must lose its last two characters to make a valid
        // IN(12, 15). It is a copy, so the caller's list stays as it was. It is never empty, since
        // a run holds at least the row that opened it.
        ids.chop(2);
        Recordset steps = Navigation::executeSQL(
            QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM tbFundRestDetails, tbAuswahl, "
                           "tbAuswahl tbAuswahl1")
            + QStringLiteral(" WHERE FndDetailFndID = ") + num(FndID)
            + QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND FndDetailAuswahlID IN(")
            + ids + QStringLiteral(") AND ")
            + QStringLiteral(" tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID") + kRestByTime);
        if (steps.isEOF())
            return;
        // The first step is written before the loop so that ", " stands only between steps.
        text += heading + QStringLiteral(": ") + steps.field(0).toString();
        for (steps.moveNext(); !steps.isEOF(); steps.moveNext())
            text += QStringLiteral(", ") + steps.field(0).toString();
        text += end;
    };

    const QString groupEnd = Module1::isFndStMode() ? QStringLiteral(". ")
                                                    : QStringLiteral(". \r\n");
    scope.step([&] {
        // Starts over, so that a repeated step does not write a run twice.
        text.clear();
        // An earlier pass leaves the recordset at its end, so a repeated step has to go back to
        // the first row as well as clear the text.
        rs.moveFirst();
        QString heading = rs.field(0).toString();
        QString ids;
        for (; !rs.isEOF(); rs.moveNext()) {
            const QString rowHeading = rs.field(0).toString();
            const QString id = rs.field(1).toString() + QStringLiteral(", ");
            // Runs are split by heading text, not by main entry id: neighbouring main entries with
            // the same text share a run, and a heading that returns later opens a new one.
            // Headings A, A, B, A give three runs.
            if (rowHeading != heading) {
                closeGroup(heading, ids, groupEnd);
                heading = rowHeading;
                ids = id;
            } else {
                ids += id;
            }
        }
        // Only a change of heading closes a run inside the loop, so the last one is still open
        // here; it gets no line break.
        closeGroup(heading, ids, QStringLiteral(". "));
    });
    // The text is handed over only once it is complete, so a half-built one is not returned after
    // an error.
    scope.step([&] { result = text; });
    return result;
}

} // namespace Module1
