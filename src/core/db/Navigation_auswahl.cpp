/*
 * Reads and changes the entries of tbAuswahl with SQL text put together from numbers and quoted
 * strings. An entry belongs to the group formed by its category (AuswahlTypNr) and its parent
 * (AuswahlNr), where a Null parent stands for the top level and callers pass 0 for it. The
 * functions that insert, renumber or find the next position all work on such groups, so they must
 * agree on how a missing parent is written and compared. Some functions run their queries as steps
 * of an ErrPtnr scope, while the others have no scope of their own. The dating helpers at the end
 * combine these lists with the user's settings.
 */
#include "Navigation_auswahl.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Module1_switches.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"

#include <QObject>
#include <QVariant>

namespace {

// The wide parameter takes the qint16 flags and categories as well as the qint32 ids without a
// cast.
QString num(qint64 n)
{
    return QString::number(n);
}

// The parent part of a group's condition: top level is "no parent".
QString parentCondition(qint32 parentID)
{
    // SQL needs IS NULL here, since a comparison with = NULL is true for no row. The text starts
    // with AND and therefore has to follow another condition.
    return parentID != 0 ? QStringLiteral(" AND AuswahlNr = ") + num(parentID)
                         : QStringLiteral(" AND AuswahlNr IS NULL");
}

// The entry of a group whose text equals the given one. Equality, not a
// pattern: a typed "12_1" must not find "1201", nor "50%" every entry
// starting with "50".
QString findInGroupSql(const QString &text, qint32 parentID, qint32 category)
{
    // insertAuswahl runs this same query before and after its insert, so the condition has to
    // match exactly the row that the insert writes.
    return QStringLiteral("SELECT AuswahlID FROM tbAuswahl WHERE ")
           + Navigation::sqlEqualsText(QStringLiteral("AuswahlKategorie"), text)
           + QStringLiteral(" AND AuswahlTypNr = ") + num(category) + parentCondition(parentID);
}

// The text form of a group member (category or parent) as the renumbering
// compares it: no parent reads as "".
QString groupKey(const Recordset &rs, const char *column)
{
    return Module1::nzValue(rs.field(QLatin1String(column))).toString();
}

} // namespace

namespace Navigation {

// The text comes from an installed replacement if there is one, otherwise from the table. The
// replacement is asked before the connection is checked, so it also works without a database.
QString getAuswahlText(qint32 id, qint32 category)
{
    if (const AuswahlTextLookup &replacement = installedAuswahlTextLookup())
        return replacement(id, category);
    if (!Module1::dbConnection())
        // Without a database there is no lookup table: never guess a text.
        throw SedimoError(91,
                          QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt "
                                         "(keine Verbindung zu den Auswahllisten)"),
                          QStringLiteral("Navigation"));

    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function getAuswahlText(ID As Long, Optional "
                                        "Kat As Long = 0) As String"));
    scope.param(QStringLiteral("ID"), id);
    QString result;
    Recordset rs;
    scope.step([&] {
        QString sql = QStringLiteral("SELECT AuswahlKategorie From tbAuswahl WHERE AuswahlID = ")
                      + num(id);
        // Category 0 means that the id alone decides. With any other category, an id that exists
        // in a different category counts as not found and gives "-".
        if (category != 0)
            sql += QStringLiteral(" AND AuswahlTypNr = ") + num(category);
        else
            sql += QLatin1Char(';');
        rs = Navigation::openRowsOrFail(sql);
    });
    // Two cases are kept apart: "-" stands for no such row, "nicht benannt" for a row whose text
    // is Null.
    scope.step([&] {
        if (rs.isEOF())
            result = QStringLiteral("-");
        else
            result = Module1::nzValue(rs.field(0), QStringLiteral("nicht benannt")).toString();
    });
    // The recordset is open only if the first step got that far, hence the test before closing.
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
    return result;
}

// The result starts at 0 and changes only when a row is found, so 0 means no match.
qint32 getAuswahlIDByKat(const QString &text, qint32 parentID)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function getAuswahlIDByKat(sKat As String, "
                                        "lParentID As Long) As Long"));
    scope.param(QStringLiteral("sKat"), text);
    qint32 result = 0;
    Recordset rs;
    scope.step([&] {
        const QString equals = sqlEqualsText(QStringLiteral("AuswahlKategorie"), text);
        QString sql;
        // Under a parent the category is not compared, because the parent id already narrows the
        // search. Without a parent the search is fixed to category 9, so a top-level entry of
        // another category is not found.
        if (parentID != 0)
            sql = QStringLiteral("SELECT AuswahlID FROM tbAuswahl WHERE ") + equals
                  + QStringLiteral(" AND AuswahlNr = ") + num(parentID);
        else
            sql = QStringLiteral("SELECT AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = 9 AND "
                                 "AuswahlNr IS NULL AND ")
                  + equals;
        rs = Navigation::openRowsOrFail(sql);
    });
    scope.step([&] {
        if (!rs.isEOF())
            result = Module1::nzLong(rs.field(0));
    });
    return result;
}

void setAuswahlText(const QString &newText, qint32 auswahlID)
{
    UpdateSQL(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ") +
              Navigation::sqlQuote(newText) + QStringLiteral(" WHERE AuswahlID = ") +
              num(auswahlID));
}

void setAuswahlTextSort(const QString &newText, qint32 auswahlID, qint32 sortierung)
{
    // A negative position, such as -1, means that the stored Sortierung stays as it is; 0 is a
    // real position and is written.
    if (sortierung < 0) {
        setAuswahlText(newText, auswahlID);
        return;
    }
    UpdateSQL(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ") +
              Navigation::sqlQuote(newText) + QStringLiteral(", Sortierung = ") + num(sortierung) +
              QStringLiteral(" WHERE AuswahlID = ") + num(auswahlID));
}

// Works in a fixed order: look for the text, make room, insert, then read the new id back with the
// first query. The steps are separate statements, and this function opens no transaction around
// them.
qint32 insertAuswahl(const QString &text, qint32 parentID, qint32 category, qint32 sortierung,
                     qint16 ufg, qint16 ma, qint16 nz)
{
    const QString find = findInGroupSql(text, parentID, category);
    Recordset rs = Navigation::openRowsOrFail(find);
    // An existing entry ends the call before anything is written, so the position and flags passed
    // in have no effect on it.
    if (!rs.isEOF())
        return Module1::nzLong(rs.field(0));
    rs.close();

    // Making room has to come before the insert, or the new row would be moved too. With positions
    // 0, 1, 2, 3 and a new entry for 2, the last two become 3 and 4 and 2 is free. Rows with a
    // Null Sortierung fail the comparison and stay unchanged.
    UpdateSQL(QStringLiteral("UPDATE tbAuswahl SET Sortierung = tbAuswahl.Sortierung + 1 WHERE "
                             "AuswahlTypNr = ")
              + num(category) + parentCondition(parentID)
              + QStringLiteral(" AND tbAuswahl.Sortierung >= ") + num(sortierung));

    // The top level has to be stored as NULL, not as 0, because parentCondition looks for it with
    // IS NULL.
    const QString parent = parentID != 0 ? num(parentID) : QStringLiteral("NULL");
    const QString values = num(category) + QStringLiteral(", ") + Navigation::sqlQuote(text) +
                           QStringLiteral(", ") + parent + QStringLiteral(", ") + num(sortierung);
    // ufg alone decides for all three flags: with ufg = -1, the values of ma and nz are not looked
    // at.
    if (ufg < 0)
        UpdateSQL(QStringLiteral("INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, "
                                 "AuswahlNr, Sortierung) VALUES (")
                  + values + QLatin1Char(')'));
    else
        UpdateSQL(QStringLiteral("INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, "
                                 "AuswahlNr, Sortierung, UFG, MA, NZ) VALUES (")
                  + values + QStringLiteral(", ") + num(ufg) + QStringLiteral(", ") + num(ma)
                  + QStringLiteral(", ") + num(nz) + QLatin1Char(')'));

    // The insert hands back no id here, so the entry is looked up by its text within the group.
    rs = Navigation::openRowsOrFail(find);
    if (rs.isEOF())
        // The entry is not there after all: no id to hand back.
        throw SedimoError(3021,
                          QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("Navigation"));
    return Module1::nzLong(rs.field(0));
}

// Has three outcomes: the parent id as text, a single blank for an unknown entry, and an exception
// for an entry at the top level. Callers that want 0 for both special cases use
// getAuswahlParentID.
QString getAuswahlParentVar(qint32 auswahlID)
{
    Recordset rs =
        Navigation::openRowsOrFail(QStringLiteral("SELECT AuswahlNR FROM tbAuswahl WHERE AuswahlID = ") + num(auswahlID));
    if (rs.isEOF())
        return QStringLiteral(" ");
    const FieldValue parent = rs.field(0);
    if (parent.isNull())
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                          QStringLiteral("Navigation"));
    return parent.toString();
}

qint32 getAuswahlParentID(qint32 auswahlID)
{
    Recordset rs =
        Navigation::openRowsOrFail(QStringLiteral("SELECT * FROM tbAuswahl WHERE AuswahlID = ") + num(auswahlID));
    if (rs.isEOF())
        return 0;
    const FieldValue parent = rs.field(QStringLiteral("AuswahlNr"));
    // The 0 returned here fits the parentID of the other functions, where 0 stands for the top
    // level.
    if (isEmptyValue(parent))
        return 0;
    return parent.toLong();
}

} // namespace Navigation

namespace Module1 {

// A parentID other than 0 takes precedence, and topLevelOnly is then ignored. With neither given,
// all groups of the category are numbered in one pass.
void renumberAuswahlSortierung(qint16 category, bool force, qint32 parentID, bool topLevelOnly)
{
    QString restriction;
    if (parentID != 0)
        restriction = QStringLiteral(" AND AuswahlNr = ") + num(parentID);
    else if (topLevelOnly)
        restriction = QStringLiteral(" AND AuswahlNr IS NULL");

    // The sort puts the rows of a group next to each other, which the loop below needs to notice
    // where a new group begins. Within a group the text decides the later position.
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT * FROM tbAuswahl WHERE AuswahlTypNr = ") + num(category) + restriction
        + QStringLiteral(" ORDER BY AuswahlTypNr, AuswahlNr, AuswahlKategorie"));
    if (rs.isEOF())
        return;
    rs.moveLast();
    const FieldValue last = rs.field(QStringLiteral("Sortierung"));
    // The last row serves as a sample. If the last group holds three entries numbered 0 to 2, it
    // reads 2 and nothing is changed; if all stand at 0, the numbering runs. A last group with a
    // single entry also reads 0 and starts it. A Null position does not count as 0.
    const bool lastAtZero = !last.isNull() && last.isNumeric() && last.toDouble() == 0.0;
    if (!force && !lastAtZero)
        return;

    // The sample left the cursor on the last row, and the first group's keys have to come from the
    // first row.
    rs.moveFirst();
    QString groupCategory = groupKey(rs, "AuswahlTypNr");
    QString groupParent = groupKey(rs, "AuswahlNr");
    qint32 counter = 0;
    while (!rs.isEOF()) {
        const QString rowCategory = groupKey(rs, "AuswahlTypNr");
        const QString rowParent = groupKey(rs, "AuswahlNr");
        // The counter starts again with each new group. Rows with the parents none, none, 12, 12,
        // 12 get the positions 0, 1, 0, 1, 2.
        if (rowCategory != groupCategory || rowParent != groupParent) {
            groupCategory = rowCategory;
            groupParent = rowParent;
            counter = 0;
        }
        rs.setValue(QStringLiteral("Sortierung"), counter);
        // The change has to be written before the cursor moves on to the next row.
        rs.update();
        rs.moveNext();
        ++counter;
    }
}

void fillDCDatierung(DataBoundCombo &combo)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Public Sub fillDCDatierung(dc As DataCombo)"));
    Recordset rs;
    scope.step([&] {
        // The period filter stands inside the outer bracket and the test for id 0 outside it, so
        // the placeholder is listed whatever periods are chosen. With UFG alone the condition
        // reads ((type and top level) AND (UFG = 1)) OR AuswahlID = 0.
        rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                           "((AuswahlTypNr = 1 And AuswahlNR IS NULL) ")
            + getZeitFilterSQL()
            + QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, "
                             "AuswahlKategorie ;"));
    });
    scope.step([&] {
        // The combo receives a reference to a local recordset, so an implementation that needs the
        // rows after this call has to keep its own copy.
        combo.setRowSource(rs, QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
    });
}

// Max over an empty group still returns one row, holding Null, which nzLong turns into 0, so the
// result is 1. A group whose highest position is 4 gives 5.
qint32 getNextAuswahlSortierung(qint32 category, qint32 parentID)
{
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT Max(Sortierung) FROM tbAuswahl WHERE AuswahlTypNr = ") + num(category)
        + parentCondition(parentID));
    if (rs.isEOF())
        return 0;
    return nzLong(rs.field(0)) + 1;
}

// A result of 0 can mean the first position, a Null position or an unknown id; callers cannot tell
// these apart.
qint32 getAuswahlSortierung(qint32 auswahlID)
{
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = ") + num(auswahlID));
    if (rs.isEOF())
        return 0;
    return nzLong(rs.field(0));
}

// The result begins with AND so that it can be appended to an existing condition, and its brackets
// keep the ORs from breaking that condition apart.
QString getZeitFilterSQL()
{
    // The check marks of "Stammdaten-Zeitauswahl" are kept in the settings.
    const bool ufg = isStammZeitChecked(StammZeitPeriod::UFG);
    const bool ma = isStammZeitChecked(StammZeitPeriod::MA);
    const bool nz = isStammZeitChecked(StammZeitPeriod::NZ);
    // The combinations are tested from three marks down to one, because a test for a single mark
    // placed first would also catch the pairs. An entry that belongs to several periods needs only
    // one of them to match.
    if (ufg && ma && nz)
        return QStringLiteral(" AND (UFG = 1 OR MA = 1 OR NZ = 1)");
    if (ufg && ma)
        return QStringLiteral(" AND (UFG = 1 OR MA = 1)");
    if (ufg && nz)
        return QStringLiteral(" AND (UFG = 1 OR NZ = 1)");
    if (ma && nz)
        return QStringLiteral(" AND (MA = 1 OR NZ = 1)");
    if (ufg)
        return QStringLiteral(" AND (UFG = 1)");
    if (ma)
        return QStringLiteral(" AND (MA = 1)");
    if (nz)
        return QStringLiteral(" AND (NZ = 1)");
    // With no mark set there is no restriction at all, so entries without any period flag are
    // listed too.
    return QString();
}

// Leaves the boxes alone unless the switch is on, both are empty, at least one year is stored and
// the user agrees.
void setzeDatierungJahre(qint32 datierungID, QObject *fromYearBox, QObject *toYearBox)
{
    // The switch "Datierung in Zahlen automatisch eintragen" is kept in the settings.
    if (!getDateAutoInsert())
        return;
    // One filled box is enough to stop, so a year that was typed in is not overwritten.
    if (!fromYearBox->property("text").toString().isEmpty()
        || !toYearBox->property("text").toString().isEmpty())
        return;
    // The years are sub-entries of the dating entry: category 801 holds the text for the first
    // box, 802 the one for the second.
    const QString from = Navigation::getSQLResult(
        QStringLiteral("AuswahlKategorie"), QStringLiteral("tbAuswahl"),
        QStringLiteral("AuswahlTypNr = 801 AND AuswahlNr = ") + num(datierungID));
    const QString to = Navigation::getSQLResult(
        QStringLiteral("AuswahlKategorie"), QStringLiteral("tbAuswahl"),
        QStringLiteral("AuswahlTypNr = 802 AND AuswahlNr = ") + num(datierungID));
    // A single stored year is enough for the question. After a Yes the other box is then set to an
    // empty text, which it already had.
    if (from.isEmpty() && to.isEmpty())
        return;
    constexpr int SystemModal = 4096;
    const int answer = DialogService::msgBox(
        QString::fromUtf8("Sie haben eine Datierung, aber keine Jahreszahlen eingegeben.\r\n"
                          "Möchten Sie die hinterlegten Jahreszahlen eintragen lassen?"),
        MsgStyle::YesNo | MsgStyle::Question | SystemModal, QStringLiteral("Datierung setzen"));
    if (answer != MsgResult::Yes)
        return;
    fromYearBox->setProperty("text", from);
    toYearBox->setProperty("text", to);
}

} // namespace Module1
