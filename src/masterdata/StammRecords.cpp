/*
 * Carries out the pick-list work as SQL on tbAuswahl and the tables that depend on it. Most
 * writing functions follow one path: fetch the connection through conn, open a Transaction, run
 * the small helpers of the unnamed namespace on it, and commit last. Those helpers never commit
 * themselves, so several of them can share the caller's transaction. A group of siblings is one
 * AuswahlTypNr under one AuswahlNr, and Sortierung gives the place in it. groupCondition is the
 * one place that spells out this rule, for searching, shifting and swapping alike.
 */
#include "StammRecords.h"

#include "core/Cp1252.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"
#include "core/mCreateGUID.h"

#include <QRegularExpression>
#include <QVariant>

namespace StammRecords {
namespace {

// Fetched anew on each call, and a missing connection becomes an error instead of a null
// dereference. The local shared pointer ends with the call, so the reference holds only as long as
// another owner keeps the connection.
Connection &conn()
{
    std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("StammRecords"));
    return *c;
}

// None also yields tbFndDef, so createEntry, renameEntry and removeEntry test for None before they
// come here.
QString tableName(MaterialTable t)
{
    return t == MaterialTable::FndMasseDef ? QStringLiteral("tbFndMasseDef")
                                           : QStringLiteral("tbFndDef");
}

// The group condition: the entries of a category under a parent, or its
// top-level entries for parent 0. Binds are appended to the list.
QString groupCondition(qint32 category, qint32 parentID, QVariantList &binds)
{
    // The values are appended in the order of the question marks: a caller adds what stands before
    // the condition first and what follows it afterwards.
    binds << category;
    // Top-level rows have Null in AuswahlNr, which no "= ?" comparison matches, so this form takes
    // one bind fewer.
    if (parentID == 0)
        return QStringLiteral("AuswahlTypNr = ? AND AuswahlNr IS NULL");
    binds << parentID;
    return QStringLiteral("AuswahlTypNr = ? AND AuswahlNr = ?");
}

// Moves every entry of the group from position on by one place; only the sign of by counts. With
// places 0, 1, 2, 3 and position 2, +1 gives 0, 1, 3, 4 and leaves 2 free. Rows whose Sortierung
// is Null are not touched.
void shiftFrom(Connection &c, qint32 category, qint32 parentID, qint32 position, int by)
{
    QVariantList binds;
    const QString where = groupCondition(category, parentID, binds);
    binds << position;
    c.execute(QStringLiteral("UPDATE tbAuswahl SET Sortierung = Sortierung ") +
                  (by > 0 ? QStringLiteral("+ 1") : QStringLiteral("- 1")) +
                  QStringLiteral(" WHERE ") + where + QStringLiteral(" AND Sortierung >= ?"),
              binds);
}

// Returns 0 for no match, which callers read as "no entry". Among several matches the lowest
// AuswahlID wins, so repeated calls agree.
qint32 findInGroup(Connection &c, const QString &text, qint32 category, qint32 parentID)
{
    QVariantList binds;
    const QString where = groupCondition(category, parentID, binds);
    Recordset rs =
        c.query(QStringLiteral("SELECT AuswahlID FROM tbAuswahl WHERE ") +
                    Navigation::sqlEqualsText(QStringLiteral("AuswahlKategorie"), text) +
                    QStringLiteral(" AND ") + where + QStringLiteral(" ORDER BY AuswahlID"),
                binds);
    return rs.isEOF() ? 0 : qint32(rs.field(0).toLong());
}

// An invalid or zero id is thrown as an error, since the material, period and year rows would
// otherwise be written under entry 0.
qint32 insertedId(Connection &c)
{
    const QVariant id = c.lastInsertId();
    if (!id.isValid() || id.toLongLong() == 0)
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("StammRecords"));
    return qint32(id.toLongLong());
}

// The entry's material row takes the flags (and a measure's unit); an entry
// without one gets one. Never a second row.
void writeMaterialRow(Connection &c, MaterialTable table, qint32 id, const MaterialFlags &m,
                      const QString *unit)
{
    QVariantList binds;
    QString set;
    // Einheit stands first in the SET list, so its value has to be bound before the six flags.
    // Without a unit the stored one stays as it is.
    if (unit && table == MaterialTable::FndMasseDef) {
        set = QStringLiteral("Einheit = ?, ");
        binds << *unit;
    }
    for (int i = 0; i < 6; ++i) {
        set += QStringLiteral("Material") + QString::number(i + 1) + QStringLiteral(" = ?");
        if (i < 5)
            set += QStringLiteral(", ");
        binds << m[size_t(i)];
    }
    binds << id;
    const qint64 changed =
        c.execute(QStringLiteral("UPDATE ") + tableName(table) + QStringLiteral(" SET ") + set +
                      QStringLiteral(" WHERE DefBezeichnung = ?"),
                  binds);
    // An update count of 0 is taken to mean that the entry has no row yet; only then does the
    // INSERT below run.
    if (changed > 0)
        return;
    QString columns = QStringLiteral("DefBezeichnung");
    QVariantList values{id};
    // A new measure row gets "-" when the caller gave no unit.
    if (table == MaterialTable::FndMasseDef) {
        columns += QStringLiteral(", Einheit");
        values << (unit ? *unit : QStringLiteral("-"));
    }
    for (int i = 0; i < 6; ++i) {
        columns += QStringLiteral(", Material") + QString::number(i + 1);
        values << m[size_t(i)];
    }
    // The mGUID column is named only for a database kind other than 0.
    if (Module1::dbKind() != 0) {
        columns += QStringLiteral(", mGUID");
        values << mCreateGUID::newGUIDString();
    }
    // One mark for each value, so columns and values must grow together above. A measure with a
    // GUID has 1 + 1 + 6 + 1 = 9 of them, a tbFndDef row without one has 7.
    QString marks;
    for (int i = 0; i < values.size(); ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO ") + tableName(table) + QStringLiteral(" (") + columns +
                  QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
              values);
}

// Each year is a tbAuswahl row of its own, with the year as text in AuswahlKategorie and the
// dating in AuswahlNr. For "1200" and "unknown", row 801 is inserted or changed to "1200" and the
// 802 rows are deleted; where no 802 row exists, nothing is done for it.
void writeYearsIn(Connection &c, qint32 datingID, const QString &first, const QString &last)
{
    const std::pair<qint32, QString> kinds[] = {{801, first}, {802, last}};
    for (const auto &[kind, year] : kinds) {
        Recordset rs =
            c.query(QStringLiteral(
                        "SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlTypNr = ? AND AuswahlNr = ?"),
                    {kind, datingID});
        const bool exists = !rs.isEOF() && rs.field(0).toLong() > 0;
        const bool number = isNumberText(year);
        if (!exists && number)
            c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, "
                                     "AuswahlNr) VALUES (?, ?, ?)"),
                      {kind, year, datingID});
        else if (exists && number)
            c.execute(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ? WHERE "
                                     "AuswahlTypNr = ? AND AuswahlNr = ?"),
                      {year, kind, datingID});
        else if (exists)
            c.execute(
                QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlTypNr = ? AND AuswahlNr = ?"),
                {kind, datingID});
    }
}

void writePeriodsIn(Connection &c, qint32 id, const PeriodFlags &p)
{
    c.execute(QStringLiteral("UPDATE tbAuswahl SET UFG = ?, MA = ?, NZ = ? WHERE AuswahlID = ?"),
              {p[0], p[1], p[2], id});
}

// A missing row and a Null place both read as 0.
qint32 positionOf(Connection &c, qint32 id)
{
    Recordset rs =
        c.query(QStringLiteral("SELECT Sortierung FROM tbAuswahl WHERE AuswahlID = ?"), {id});
    return rs.isEOF() || rs.field(0).isNull() ? 0 : qint32(rs.field(0).toLong());
}

} // namespace

qint32 createEntry(const NewEntry &e)
{
    Connection &c = conn();
    Transaction tx(c);
    // When an entry of the same text is found, shifting and inserting are skipped and it keeps its
    // place; material, periods and years below are still written to it.
    qint32 id = e.reuseSameText ? findInGroup(c, e.text, e.category, e.parentID) : 0;
    if (id == 0) {
        // The shift has to come before the INSERT, or the new row, which stands at position
        // itself, would be moved along with its siblings.
        if (e.shiftSiblings)
            shiftFrom(c, e.category, e.parentID, e.position, +1);
        QVariantList binds{e.category, e.text, e.position};
        QString columns = QStringLiteral("AuswahlTypNr, AuswahlKategorie, Sortierung");
        QString marks = QStringLiteral("?, ?, ?");
        // At top level AuswahlNr is left out instead of being set to 0, because groupCondition
        // looks for Null there.
        if (e.parentID != 0) {
            columns += QStringLiteral(", AuswahlNr");
            marks += QStringLiteral(", ?");
            binds << e.parentID;
        }
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (") + columns +
                      QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                  binds);
        // Read straight after the INSERT: the material and year rows written below are inserts too
        // and could replace the last id.
        id = insertedId(c);
    }
    // The unit is passed even when it is empty, so a reused measure has its Einheit overwritten.
    if (e.material != MaterialTable::None)
        writeMaterialRow(c, e.material, id, e.materials, &e.unit);
    if (e.periods)
        writePeriodsIn(c, id, *e.periods);
    if (e.writeYears)
        writeYearsIn(c, id, e.firstYear, e.lastYear);
    tx.commit();
    return id;
}

// Changes the row by its id alone: siblings are not shifted when a position is given, and the new
// text is not compared with theirs.
void renameEntry(const Rename &r)
{
    Connection &c = conn();
    Transaction tx(c);
    if (r.writeYears)
        writeYearsIn(c, r.auswahlID, r.firstYear, r.lastYear);
    // Place 0 is a real position, so only a negative value means that Sortierung is kept.
    if (r.position >= 0)
        c.execute(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ?, Sortierung = ? WHERE "
                                 "AuswahlID = ?"),
                  {r.text, r.position, r.auswahlID});
    else
        c.execute(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ? WHERE AuswahlID = ?"),
                  {r.text, r.auswahlID});
    // A null unit leaves the stored Einheit alone; if the row has to be created here, it gets "-".
    if (r.material != MaterialTable::None)
        writeMaterialRow(c, r.material, r.auswahlID, r.materials, r.writeUnit ? &r.unit : nullptr);
    tx.commit();
}

void saveDatierungJahre(qint32 datingID, const QString &firstYear, const QString &lastYear)
{
    Connection &c = conn();
    Transaction tx(c);
    writeYearsIn(c, datingID, firstYear, lastYear);
    tx.commit();
}

std::pair<QString, QString> datierungJahre(qint32 datingID)
{
    QString years[2];
    // Kind 801 + 0 is the first year and 801 + 1 the last. If a kind has several rows, the one
    // with the lowest AuswahlID is read.
    for (int i = 0; i < 2; ++i) {
        Recordset rs = conn().query(QStringLiteral("SELECT AuswahlKategorie FROM tbAuswahl WHERE "
                                                   "AuswahlTypNr = ? AND AuswahlNr = ? ORDER BY "
                                                   "AuswahlID"),
                                    {801 + i, datingID});
        if (!rs.isEOF() && !rs.field(0).isNull())
            years[i] = rs.field(0).toString();
    }
    return {years[0], years[1]};
}

bool hasSubEntries(qint32 auswahlID)
{
    Recordset rs = conn().query(
        QStringLiteral("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlNr = ?"), {auswahlID});
    return !rs.isEOF() && rs.field(0).toLong() > 0;
}

void removeEntry(const Removal &r)
{
    Connection &c = conn();
    Transaction tx(c);
    // Has to be read before the DELETE. Afterwards positionOf would find no row and return 0, and
    // closing the gap would pull down the whole group.
    const qint32 pos = positionOf(c, r.auswahlID);
    c.execute(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = ?"), {r.auswahlID});
    // Limited to the two year kinds; other entries below this one are left in place.
    if (r.yearRows)
        c.execute(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlNr = ? AND AuswahlTypNr IN "
                                 "(801, 802)"),
                  {r.auswahlID});
    if (r.material != MaterialTable::None)
        c.execute(QStringLiteral("DELETE FROM ") + tableName(r.material) +
                      QStringLiteral(" WHERE DefBezeichnung = ?"),
                  {r.auswahlID});
    if (r.propertyPictures)
        c.execute(QStringLiteral("DELETE FROM tbFndEigenschaftenBild WHERE AuswahlID = ?"),
                  {r.auswahlID});
    // Runs after the DELETE, so only siblings move: with place 2 removed from 0 .. 4, 3 becomes 2
    // and 4 becomes 3. The group comes from the caller, not from the deleted row, so category and
    // parentID must be those of the entry.
    if (r.closeGap)
        shiftFrom(c, r.category, r.parentID, pos, -1);
    if (r.wareType) {
        c.execute(QStringLiteral("DELETE FROM tbWarenart WHERE WarenartBezeichnung = ?"),
                  {r.auswahlID});
        c.execute(QStringLiteral("DELETE FROM tbWarenDetails WHERE WarenartID = ?"), {r.auswahlID});
    }
    tx.commit();
}

bool moveEntry(qint32 auswahlID, qint32 category, qint32 parentID, qint32 position, bool up,
               qint32 minSort, qint32 maxSort)
{
    // With minSort 0 and maxSort 4, place 0 cannot go up and place 4 cannot go down. The tests
    // against 0 also hold when minSort is negative.
    if (up ? !(minSort < position && position > 0) : !(position < maxSort && position >= 0))
        return false;
    const qint32 target = up ? position - 1 : position + 1;
    Connection &c = conn();
    Transaction tx(c);
    // The new place is bound first because SET precedes the condition; the target comes last,
    // after the group's values.
    QVariantList binds{position};
    const QString where = groupCondition(category, parentID, binds);
    binds << target;
    // The sibling goes first. For place 3 moving up, the row at 2 becomes 3, then the entry
    // becomes 2 by its id. In the other order both would stand at 2 and this statement would send
    // both back to 3.
    c.execute(QStringLiteral("UPDATE tbAuswahl SET Sortierung = ? WHERE ") + where +
                  QStringLiteral(" AND Sortierung = ?"),
              binds);
    c.execute(QStringLiteral("UPDATE tbAuswahl SET Sortierung = ? WHERE AuswahlID = ?"),
              {target, auswahlID});
    tx.commit();
    return true;
}

// The category is narrowed to 16 bits for the call, so it must fit that range.
void sortGroup(qint32 category, qint32 parentID, bool topLevelOnly)
{
    Transaction tx(conn());
    Module1::renumberAuswahlSortierung(qint16(category), true, parentID, topLevelOnly);
    tx.commit();
}

std::optional<PeriodFlags> periodFlags(qint32 auswahlID)
{
    Recordset rs = conn().query(
        QStringLiteral("SELECT UFG, MA, NZ FROM tbAuswahl WHERE AuswahlID = ?"), {auswahlID});
    if (rs.isEOF())
        return std::nullopt;
    PeriodFlags p{};
    // Only a stored 1 counts as set; Null and any other number read as 0.
    for (int i = 0; i < 3; ++i)
        p[size_t(i)] = !rs.field(i).isNull() && rs.field(i).toLong() == 1 ? 1 : 0;
    return p;
}

void writePeriodFlags(qint32 auswahlID, const PeriodFlags &flags)
{
    writePeriodsIn(conn(), auswahlID, flags);
}

// Reading can write: an entry without a row gets one here, and the full set is returned without a
// second query.
MaterialFlags materialFlags(MaterialTable table, qint32 auswahlID)
{
    Connection &c = conn();
    Recordset rs = c.query(QStringLiteral("SELECT Material1, Material2, Material3, Material4, "
                                          "Material5, Material6 FROM ") +
                               tableName(table) + QStringLiteral(" WHERE DefBezeichnung = ?"),
                           {auswahlID});
    if (rs.isEOF()) {
        writeMaterialRow(c, table, auswahlID, AllMaterials, nullptr);
        return AllMaterials;
    }
    MaterialFlags m{};
    for (int i = 0; i < 6; ++i)
        m[size_t(i)] = !rs.field(i).isNull() && rs.field(i).toLong() == 1 ? 1 : 0;
    return m;
}

// Runs an UPDATE only, so an entry without a row stays without one; materialFlags is the function
// that creates it.
void writeMaterialFlag(MaterialTable table, qint32 auswahlID, int index, bool set)
{
    // The index becomes part of the column name, which cannot be bound, so anything outside
    // Material1 .. Material6 has to stop here.
    if (index < 0 || index > 5)
        return;
    conn().execute(QStringLiteral("UPDATE ") + tableName(table) + QStringLiteral(" SET Material") +
                       QString::number(index + 1) + QStringLiteral(" = ? WHERE DefBezeichnung = ?"),
                   {set ? 1 : 0, auswahlID});
}

// No row, a Null and an empty unit all give the same wording, while a stored "-" is returned as it
// is.
QString masseinheit(qint32 auswahlID)
{
    Recordset rs = conn().query(
        QStringLiteral("SELECT Einheit FROM tbFndMasseDef WHERE DefBezeichnung = ?"), {auswahlID});
    if (rs.isEOF() || rs.field(0).isNull() || rs.field(0).toString().isEmpty())
        return QStringLiteral("keine Maßeinheit");
    return rs.field(0).toString();
}

bool isNumberText(const QString &text)
{
    // Matches "1200", "-50", "12,5", "12." and ".5", with blanks around them or after the sign.
    // "12a", "1.234,5" and an empty text do not match. The expression is built once and kept.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?\\s*(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

QStringList listFileItems(const QByteArray &content)
{
    QString text = Cp1252::decode(content);
    // Splitting an empty text would give one empty item instead of none.
    if (text.isEmpty())
        return {};
    const QString crlf = QStringLiteral("\r\n");
    if (text.contains(QLatin1Char('\t'))) {
        // Line breaks vanish without separating: "A", tab, "B", CR LF, "C" gives "A" and "BC".
        text.remove(crlf);
        return text.split(QLatin1Char('\t'));
    }
    // A CR LF at the end of the file yields a last, empty item.
    return text.split(crlf);
}

} // namespace StammRecords
