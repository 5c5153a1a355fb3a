/*
 * Maintains the mutual relations between features, which tbStratum holds as four comma-separated
 * id lists per feature. A relation is set with initialize and then entered by pruefeStratum or
 * taken out by deleteStratum; both resolve its kind through getBeziehung, load the two rows with
 * fuelleStratum, change the mirrored pair of lists that listsFor picks and hand the rows to store.
 * Without keepInMemory, store writes at once; after it, rows are changed in m_rows and reach the
 * table with writeBack or the next keepInMemory.
 */
#include "clsStratum.h"

#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

const QString clsStratum::selfRelationMessage =
    QStringLiteral("Fehler!: Der Befund kann keinen Bezug zu sich selbst haben.");

namespace {

const QString kVorgaengerText = QString::fromUtf8("Vorgänger");
const QString kNachfolgerText = QStringLiteral("Nachfolger");
const QString kGleichzeitige = QStringLiteral("Gleichzeitige");
const QString kGleiche = QStringLiteral("Gleiche");

// The list of the own feature that receives the related id, and the list of
// the related feature that receives the own id; null for a kind outside the
// four parents.
struct Lists
{
    QList<qint32> *own = nullptr;
    QList<qint32> *related = nullptr;
};
// The two lists mirror each other. With own feature 12, related feature 15 and the kind
// "Vorgänger", 15 goes into the Nach list of 12 and 12 into the Vor list of 15. The pointers lead
// into the caller's two objects, so these must outlive the result and be stored after the change.
Lists listsFor(const QString &parent, clsStratum::stratus &own, clsStratum::stratus &related)
{
    if (parent == kVorgaengerText)
        return {&own.Nach, &related.Vor};
    if (parent == kNachfolgerText)
        return {&own.Vor, &related.Nach};
    if (parent == kGleichzeitige)
        return {&own.Gleichzeitig, &related.Gleichzeitig};
    if (parent == kGleiche)
        return {&own.Gleich, &related.Gleich};
    return {};
}

} // namespace

clsStratum::clsStratum(QTextEdit *report) : m_report(report) {}

clsStratum::~clsStratum()
{
    // The connected lambda captures this, and the report's document can outlive this object; a
    // later edit of the text would otherwise call into a destroyed object.
    QObject::disconnect(m_reportWatch);
}

void clsStratum::keepInMemory(qint32 asgId, const BfnNumbers &numbers)
{
    // Must come before m_rows is cleared, since changed rows not yet written exist only there.
    writeBack();
    m_inMemory = true;
    m_numbers = numbers;
    m_rows.clear();
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT s.* FROM tbStratum s INNER JOIN tbBefund b ON b.BfnID = s.BfnID "
                       "WHERE b.BfnAsgNr = ? ORDER BY s.StratumID"),
        QVariantList{asgId});
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Die Stratum-Liste konnte nicht gelesen werden."),
                          QStringLiteral("clsStratum"));
    noteListColumns(rs);
    m_rows.reserve(int(rs.recordCount()));
    for (; !rs.isEOF(); rs.moveNext()) {
        const stratus s = readStratus(rs);
        // Only a feature's first row counts.
        if (!m_rows.contains(s.ID))
            m_rows.insert(s.ID, s);
    }
    rs.close();
}

void clsStratum::writeBack()
{
    // Rows leave the list once written: after a failure the rest can still
    // be written.
    constexpr int kRowsPerStatement = 25;
    // Works in batches: 60 changed rows go out as 25, 25 and 10. When writeStrata throws, its
    // batch is still in m_changed and m_isChanged, so a later call starts with it again.
    while (!m_changed.isEmpty()) {
        const QList<qint32> ids = m_changed.mid(0, kRowsPerStatement);
        QList<stratus> rows;
        rows.reserve(ids.size());
        for (const qint32 id : ids)
            rows << m_rows.value(id);
        writeStrata(rows);
        m_changed.remove(0, ids.size());
        for (const qint32 id : ids)
            m_isChanged.remove(id);
    }
}

void clsStratum::store(const stratus &s)
{
    if (!m_inMemory) {
        writeStrata({s});
        return;
    }
    // Refused here as the write would refuse it.
    requireRow(s);
    // The newest state replaces the row, while its id is queued only once, so several changes to
    // one feature end in a single write. m_changed keeps the order and m_isChanged answers the
    // membership test; both must hold the same ids.
    m_rows.insert(s.ID, s);
    if (!m_isChanged.contains(s.ID)) {
        m_isChanged.insert(s.ID);
        m_changed.append(s.ID);
    }
}

bool clsStratum::initialize(qint32 Bfn1, qint32 Bfn2, qint32 Beziehung)
{
    m_bfn1 = Bfn1;
    m_bfn2 = Bfn2;
    m_bez = Beziehung;
    m_stratumOK = false;
    return true;
}

// Empty parts are skipped, so "12, 15,,7" gives 12, 15 and 7. A part that is not a number becomes
// 0, which joinList leaves out when the list is written again.
QList<qint32> clsStratum::parseList(const QString &stored)
{
    QList<qint32> out;
    for (const QStringView part : QStringView(stored).split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty())
            continue;
        out << part.trimmed().toInt();
    }
    return out;
}

QString clsStratum::joinList(const QList<qint32> &ids)
{
    QString out = QStringLiteral(""); // an emptied list is stored as "", never Null
    for (const qint32 id : ids) {
        if (id == 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(id);
    }
    return out;
}

// Takes the list columns' names from positions 3 to 6 of the first result read. Their order, Vor,
// Gleichzeitig, Gleich, Nach, must agree with readStratus and with the array in writeStrata, or
// lists would land in the wrong columns.
void clsStratum::noteListColumns(const Recordset &rs)
{
    if (m_listColumns.isEmpty() && rs.fieldCount() >= 7)
        for (int i = 3; i <= 6; ++i)
            m_listColumns << rs.fieldInfo(i).name;
}

clsStratum::stratus clsStratum::readStratus(const Recordset &rs)
{
    stratus s;
    s.ID = rs.field(1).toLong();
    s.Name = rs.field(2).toString();
    s.Vor = parseList(rs.field(3).toString());
    s.Gleichzeitig = parseList(rs.field(4).toString());
    s.Gleich = parseList(rs.field(5).toString());
    s.Nach = parseList(rs.field(6).toString());
    return s;
}

// Returns a copy, so changes to it count only once passed to store. In memory mode a feature not
// yet held is queried and then kept; one without a row is not kept and is queried again next time.
clsStratum::stratus clsStratum::fuelleStratum(qint32 Bfn)
{
    if (m_inMemory) {
        const auto it = m_rows.constFind(Bfn);
        if (it != m_rows.constEnd())
            return *it;
    }
    stratus s;
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM tbStratum WHERE BfnID = ?"),
                                          QVariantList{Bfn});
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Die Stratum-Liste konnte nicht gelesen werden."),
                          QStringLiteral("clsStratum"));
    noteListColumns(rs);
    if (!rs.isEOF()) {
        s = readStratus(rs);
        if (m_inMemory)
            m_rows.insert(Bfn, s);
    }
    rs.close();
    return s;
}

// Follows AuswahlNr from the given entry to its parent and returns the parent's category, the text
// listsFor compares. An empty result is remembered too, so each key is queried once.
QString clsStratum::getBeziehung(qint32 StratBeziehung)
{
    auto it = m_parents.constFind(StratBeziehung);
    if (it != m_parents.constEnd())
        return *it;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT p.AuswahlKategorie FROM tbAuswahl k INNER JOIN tbAuswahl p "
                       "ON p.AuswahlID = k.AuswahlNr WHERE k.AuswahlID = ?"),
        QVariantList{StratBeziehung});
    QString parent;
    if (rs.isOpen()) {
        if (!rs.isEOF())
            parent = rs.field(0).toString();
        rs.close();
    }
    m_parents.insert(StratBeziehung, parent);
    return parent;
}

// The column names are known only after a row has been read, and writeStrata builds its SQL from
// them.
void clsStratum::requireRow(const stratus &s) const
{
    if (s.ID == 0 || m_listColumns.size() != 4)
        throw SedimoError(3021, QStringLiteral("Für den Befund gibt es keine Stratum-Zeile."),
                          QStringLiteral("clsStratum"));
}

void clsStratum::writeStrata(const QList<stratus> &rows)
{
    if (rows.isEmpty())
        return;
    // All rows are checked first, so one without an id stops the whole batch before anything is
    // written.
    for (const stratus &s : rows)
        requireRow(s);
    // One statement for all rows: each list column takes the row's value by
    // its feature id.
    const QString when = QStringLiteral(" WHEN ? THEN ?").repeated(rows.size());
    QString sql = QStringLiteral("UPDATE tbStratum SET ");
    QVariantList binds;
    binds.reserve(rows.size() * 9);
    // Binds must follow the placeholders: for each column the id and list of every row, then the
    // ids of the WHERE clause. That makes nine per row, or 225 for a full batch of 25.
    for (int c = 0; c < 4; ++c) {
        if (c > 0)
            sql += QStringLiteral(", ");
        sql += m_listColumns[c] + QStringLiteral(" = CASE BfnID") + when + QStringLiteral(" END");
        for (const stratus &s : rows) {
            const QList<qint32> *lists[] = {&s.Vor, &s.Gleichzeitig, &s.Gleich, &s.Nach};
            binds << s.ID << joinList(*lists[c]);
        }
    }
    // A CASE without ELSE yields NULL, so without this restriction the lists of all other features
    // would be wiped.
    sql += QStringLiteral(" WHERE BfnID IN (?") + QStringLiteral(", ?").repeated(rows.size() - 1) +
           QStringLiteral(")");
    for (const stratus &s : rows)
        binds << s.ID;
    Navigation::UpdateSQL(sql, binds);
}

void clsStratum::report(const QString &line)
{
    if (!m_report)
        return;
    // Any edit of the report from elsewhere marks the remembered lines as outdated; m_reporting
    // exempts the insertion made below, which adds its line to the set itself.
    if (!m_reportWatch)
        m_reportWatch =
            QObject::connect(m_report->document(), &QTextDocument::contentsChanged,
                             [this] { m_reportLinesRead = m_reporting && m_reportLinesRead; });
    if (!m_reportLinesRead) {
        const QStringList lines = m_report->toPlainText().split(QLatin1Char('\n'));
        m_reportLines = QSet<QString>(lines.cbegin(), lines.cend());
        m_reportLinesRead = true;
    }
    // Only an exact repeat of a line is left out; a line about feature 12
    // must not hide one about feature 123 or the other way round.
    if (m_reportLines.contains(line))
        return;
    m_reporting = true;
    QTextCursor cursor = m_report->textCursor();
    cursor.insertText(line + QLatin1Char('\n'));
    m_report->setTextCursor(cursor);
    m_reporting = false;
    m_reportLines.insert(line);
}

QString clsStratum::pruefeStratum()
{
    // Own and related would be two copies of the same row, and the second store would overwrite
    // the first.
    if (m_bfn1 == m_bfn2)
        return selfRelationMessage;
    m_stratumOK = true;
    const QString parent = getBeziehung(m_bez);
    stratus own = fuelleStratum(m_bfn1);
    stratus related = fuelleStratum(m_bfn2);
    const Lists lists = listsFor(parent, own, related);
    if (!lists.own)
        return QString();
    // A contradiction only changes the returned text; the lists are extended and stored either
    // way.
    QString result;
    // The related row was just read and nothing has been written since.
    if (!checkAgainst(m_bfn1, parent, m_bfn2, related))
        result = QStringLiteral("Fehler!");
    if (!lists.own->contains(m_bfn2))
        lists.own->append(m_bfn2);
    if (!lists.related->contains(m_bfn1))
        lists.related->append(m_bfn1);
    store(own);
    store(related);
    return result;
}

bool clsStratum::checkEinzelStratus(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2)
{
    return checkAgainst(BfnID1, kurzBeziehung, BfnID2, fuelleStratum(BfnID2));
}

bool clsStratum::checkAgainst(qint32 BfnID1, const QString &kurzBeziehung, qint32 BfnID2,
                              const stratus &related)
{
    // For 12, "Vorgänger" and 15 the key is "12Vorgänger15". A key met before returns false at
    // once, without a second report.
    const QString key = QString::number(BfnID1) + kurzBeziehung + QString::number(BfnID2);
    if (m_callIDStack.contains(key))
        return false;
    m_callIDStack.insert(key);

    // The own feature may stand only in the one list of the related feature
    // that this relation itself puts it into.
    QList<const QList<qint32> *> contradicting;
    // If 12 has the kind "Vorgänger" towards 15, it belongs in the Vor list of 15; finding it in
    // Nach, Gleich or Gleichzeitig there is the contradiction.
    if (kurzBeziehung == kVorgaengerText)
        contradicting = {&related.Nach, &related.Gleich, &related.Gleichzeitig};
    else if (kurzBeziehung == kNachfolgerText)
        contradicting = {&related.Gleichzeitig, &related.Vor, &related.Gleich};
    else if (kurzBeziehung == kGleichzeitige)
        contradicting = {&related.Vor, &related.Nach, &related.Gleich};
    else if (kurzBeziehung == kGleiche)
        contradicting = {&related.Vor, &related.Nach, &related.Gleichzeitig};
    else
        return m_stratumOK;

    bool contradicts = false;
    for (const QList<qint32> *list : contradicting)
        contradicts = contradicts || list->contains(BfnID1);
    if (!contradicts) {
        m_stratumOK = true;
        return true;
    }
    const QString ownNr = m_numbers.number(BfnID1);
    const QString relatedNr = m_numbers.number(BfnID2);
    report(QStringLiteral("Sie haben einen Widerspruch bei Befund ") + ownNr +
           QStringLiteral(" und Befund ") + relatedNr);
    m_stratumOK = false;
    return false;
}

QString clsStratum::deleteStratum()
{
    const QString parent = getBeziehung(m_bez);
    stratus own = fuelleStratum(m_bfn1);
    stratus related = fuelleStratum(m_bfn2);
    const Lists lists = listsFor(parent, own, related);
    // For a kind outside the four parents no list changes, yet both rows are still stored, so both
    // features need a row or store throws.
    if (lists.own) {
        lists.own->removeOne(m_bfn2);
        lists.related->removeOne(m_bfn1);
    }
    store(own);
    store(related);
    return QString();
}
