/*
 * Searches a fixed catalogue of record kinds for a text and writes replacements back one hit at a
 * time. A search turns the checked boxes into catalogue entries, reads each entry's rows once and
 * appends one hit for each matching text column. A hit carries the table, column, keys and text as
 * read, so that writeHit can later find the row, compare its text and update it in a transaction.
 * ReplaceBatch puts an outer transaction around many writeHit calls. The order of the catalogue
 * and of each entry's columns is relied on by position, so both have to stay in step with the code
 * that indexes them.
 */
#include "search/SearchReplaceEngine.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowWrites.h"
#include "core/db/Schema.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_status.h"

#include <QDateTime>
#include <QVariantList>

namespace SearchReplace {

namespace {

// One flag for the whole process, not for each engine; it starts false at every program start and
// is not stored.
bool s_replacementFlag = false;

QStringList list(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out.append(QString::fromUtf8(n));
    return out;
}

// The text columns among those read: the schema decides, so an id, a
// number and a column of another table (the find number that the quantity
// rows are listed with) never take part.
QStringList textColumnsOf(const QString &table, const QStringList &columns, int secondKey)
{
    QStringList out;
    const Schema::Table *t = Schema::table(table);
    // Starts at 1 because column 0 is the id. A secondKey of 0 therefore excludes nothing here,
    // and a table the schema does not know gives an empty list, so its rows yield no hits.
    for (int i = 1; i < columns.size(); ++i) {
        if (i == secondKey || !t)
            continue;
        const Schema::Column *c = t->column(columns.at(i));
        if (c && (c->type == Schema::ColType::Text || c->type == Schema::ColType::Memo))
            out.append(columns.at(i));
    }
    return out;
}

SearchKind make(int box, const char *caption, int right, const char *table,
                std::initializer_list<const char *> columns, int secondKey = 0)
{
    SearchKind k{box,  QString::fromUtf8(caption), right, QString::fromUtf8(table),
                 list(columns), secondKey, {}};
    // Has to come after the names are set, since it looks them up in the schema. This happens when
    // kinds() is first called.
    k.textColumns = textColumnsOf(k.table, k.columns, k.secondKey);
    return k;
}

// Record numbers whose sort keys follow them.
bool isRecordNumber(const QString &table, const QString &column)
{
    // A pair listed here makes writeHit rewrite Sort1 to Sort3 together with the column. Table and
    // column must both match, so Bezeichnung counts only in tbBauphase.
    static const struct
    {
        const char *table;
        const char *column;
    } numbers[] = {{"tbBefund", "BfnNr"},
                   {"tbFundGrp", "FndNr"},
                   {"tbEFund", "FndNr"},
                   {"tbBfnKomplex", "BfnKomplexNr"},
                   {"tbBauphase", "Bezeichnung"}};
    for (const auto &n : numbers)
        if (table.compare(QLatin1String(n.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(n.column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString statementOf(const SearchKind &k)
{
    if (k.box == 0) {
        // The quantity rows carry only the group's id, so the find number comes from the join, and
        // a quantity row without its group is left out. The select list must keep the order of the
        // kind's columns, because getTxtFields reads fields by position.
        return QStringLiteral("SELECT tbFndZettelMengen.FundGrpID, tbFundGrp.FndNr, "
                              "tbFndZettelMengen.FundZettelKatNr, "
                              "tbFndZettelMengen.FndzettelKatMenge FROM tbFndZettelMengen "
                              "INNER JOIN tbFundGrp ON tbFndZettelMengen.FundGrpID = "
                              "tbFundGrp.FndGrpID");
    }
    return QStringLiteral("SELECT ") + k.columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + k.table;
}

// Null and empty text both become an empty string, so callers need only one test for "no text".
QString textOf(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

SedimoError tooLong(const QString &table, const QString &column, int length)
{
    return SedimoError(
        3163,
        QStringLiteral("Der neue Text ist für das Feld %1 der Tabelle %2 zu lang (höchstens %3 "
                       "Zeichen).")
            .arg(column, table)
            .arg(length),
        QStringLiteral("frmSearchReplace"));
}

} // namespace

// Positions matter: visitOrder takes box n from index n - 1 and "Fundmengen" from index 8, so a
// new kind must not shift these. The list is built once and never changed, which keeps the
// pointers given out by kindOf and visitOrder valid.
const QList<SearchKind> &kinds()
{
    static const QList<SearchKind> all = {
        make(1, "Befunde", 1, "tbBefund", {"BfnID", "BfnNr", "BfnLage", "BfnMemo"}),
        make(2, "Funde", 2, "tbFundGrp", {"FndGrpID", "FndNr", "FndSonstiges", "FndMemo"}),
        make(3, "Befundkomplexe", 3, "tbBfnKomplex",
             {"BfnKomplexID", "BfnKomplexNr", "BfnKomplexLage", "BfnKomplexMemo"}),
        make(4, "Bauphasen", 4, "tbBauphase", {"BauPhaseID", "Bezeichnung", "BauphaseMemo"}),
        make(5, "Quellen", 7, "tbQuelle", {"QuelleID", "Name", "Beschreibung", "Herkunft"}),
        make(6, "Schnitte", 5, "tbSchnitt", {"SchnittID", "SchnittBemerkung"}),
        make(7, "Flächen/Profile", 6, "tbFlaeche", {"FlaecheID", "FlaecheBemerkung"}),
        make(8, "Einzelfunde", 11, "tbEFund",
             {"FndID", "FndNr", "FndVerbleib", "FndMemo", "FndProvenienz", "FndLiteratur"}),
        make(0, "Fundmengen", 0, "tbFndZettelMengen",
             {"FundGrpID", "FndNr", "FundZettelKatNr", "FndzettelKatMenge"}, 2),
    };
    return all;
}

const SearchKind *kindOf(const QString &caption)
{
    for (const SearchKind &k : kinds())
        if (k.caption == caption)
            return &k;
    return nullptr;
}

QList<const SearchKind *> visitOrder(const bool checked[9])
{
    QList<const SearchKind *> out;
    // Index 0 of checked is never read, but the array needs nine entries. With boxes 2 and 5
    // checked the result is "Quellen", "Funde", "Fundmengen".
    for (int box = 8; box >= 1; --box)
        if (checked[box])
            out.append(&kinds().at(box - 1));
    if (checked[2])
        out.append(&kinds().at(8));
    return out;
}

bool matches(const QString &text, const QString &search, bool caseSensitive)
{
    // A plain substring test without wildcards or word limits: "Mauer" also matches "Mauerrest".
    return text.contains(search, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString replaced(const QString &text, const QString &search, const QString &replacement,
                 bool caseSensitive)
{
    // QString::replace would put the replacement between every two
    // characters for an empty search text.
    if (search.isEmpty())
        return text;
    // QString::replace changes its string in place, hence the copy. Inserted text is not searched
    // again: "a" to "aa" turns "aba" into "aabaa".
    QString out = text;
    return out.replace(search, replacement,
                       caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString baseTitle()
{
    return QStringLiteral("Suchen & Ersetzen");
}

QString searchTitle(qint32 count, qint32 position)
{
    return baseTitle() + QStringLiteral("     Gefunden: ") + QString::number(count) +
           QStringLiteral(" angezeigt: ") + QString::number(position);
}

QString replaceTitle(qint32 count, qint32 replacedCount)
{
    return baseTitle() + QStringLiteral("    Gefunden: ") + QString::number(count) +
           QStringLiteral(" Ersetzt: ") + QString::number(replacedCount);
}

QString auditAction(const QString &search, const QString &replacement)
{
    return mHelper::protokollAction(QStringLiteral("Suchen Ersetzen %1 -> %2"),
                                    {search, replacement});
}

Recordset SearchReplaceEngine::getRecordSet(const QString &kindName) const
{
    const SearchKind *k = kindOf(kindName);
    if (!k)
        return Recordset();
    // Read once, front to back: a forward-only cursor keeps no copy of the
    // rows.
    return Navigation::executeSQL(statementOf(*k), nullptr, CursorLocation::Server);
}

void SearchReplaceEngine::getTxtFields(const SearchKind &kind, Recordset &rs,
                                       const QString &search, bool caseSensitive)
{
    if (!rs.isOpen())
        return;
    // The select list follows kind.columns, so an index there is also the field number in the row;
    // BfnMemo, for example, is field 3 of "Befunde".
    QList<int> columns;
    for (const QString &c : kind.textColumns)
        columns.append(kind.columns.indexOf(c));
    // Cuts the "tb" prefix, "tbBefund" to "Befund". writeHit finds the kind by the same cut, so
    // the two must agree.
    const QString tableName = kind.table.mid(2);
    const QString idName = kind.columns.at(0);
    const QString idName2 = kind.secondKey > 0 ? kind.columns.at(kind.secondKey) : QString();
    for (; !rs.isEOF(); rs.moveNext()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString text = textOf(rs.field(columns.at(i)));
            // An empty text never matches, not even the empty search text.
            if (text.isEmpty() || !matches(text, search, caseSensitive))
                continue;
            clsSearchTable hit;
            hit.fieldName = kind.textColumns.at(i);
            hit.itemID = rs.field(0).toLong();
            hit.itemText = text;
            hit.itemName = textOf(rs.field(1));
            hit.TableName = tableName;
            hit.tbIDName = idName;
            // Kinds without a second key leave itemID_2 at -1, which writeHit reads as "the id
            // alone finds the row".
            if (kind.secondKey > 0) {
                hit.itemID_2 = rs.field(kind.secondKey).toLong();
                hit.tbIDName_2 = idName2;
            }
            hits.append(hit);
        }
    }
    rs.close();
}

void SearchReplaceEngine::getTablesToSearch(const bool checked[9], const QString &search,
                                            bool caseSensitive)
{
    // Must come first, because getTxtFields only appends.
    resetCollection();
    for (const SearchKind *k : visitOrder(checked)) {
        Recordset rs = getRecordSet(k->caption);
        getTxtFields(*k, rs, search, caseSensitive);
    }
}

void SearchReplaceEngine::resetCollection()
{
    // position is left alone, so the caller has to set it for the new list.
    hits.clear();
    replaceCount = 0;
}

const clsSearchTable *SearchReplaceEngine::current() const
{
    // position counts from 1, so 0 means no current hit. The returned pointer refers into hits and
    // must not be kept across a change of the list.
    if (position < 1 || position > hits.size())
        return nullptr;
    return &hits.at(position - 1);
}

HitWrite SearchReplaceEngine::writeHit(const clsSearchTable &hit, const QString &search,
                                       const QString &replacement, bool caseSensitive)
{
    const SearchKind *kind = nullptr;
    // Names cannot be bound as SQL parameters and are joined into the statements below, so the
    // hit's names must first be found in the catalogue. Table names are unique there, so at most
    // one kind fits.
    for (const SearchKind &k : kinds())
        if (k.table.mid(2) == hit.TableName)
            kind = &k;
    // Table and column only ever come from the catalogue.
    if (!kind || !kind->textColumns.contains(hit.fieldName) || hit.tbIDName != kind->columns.at(0))
        throw SedimoError::invalidArgument(QStringLiteral("frmSearchReplace"));
    const QString table = kind->table;
    const QString column = hit.fieldName;
    QString where = QStringLiteral(" WHERE ") + hit.tbIDName + QStringLiteral(" = ?");
    QVariantList keys{hit.itemID};
    // A quantity row needs both keys: with FundGrpID alone the update would reach every quantity
    // row of that find group.
    if (hit.itemID_2 != -1 && kind->secondKey > 0) {
        where += QStringLiteral(" AND ") + kind->columns.at(kind->secondKey) +
                 QStringLiteral(" = ?");
        keys.append(hit.itemID_2);
    }

    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("frmSearchReplace"));
    // Each return or throw before the commit below drops this transaction and with it the write.
    // Inside a ReplaceBatch it is a savepoint of the batch's transaction.
    Transaction tx(*c);
    // Nobody may change the row between this read and the write: the server
    // locks it for the transaction; on the file database the transaction's
    // read lock keeps every other writer from committing meanwhile.
    const QString lock = c->kind() == 2 ? QStringLiteral(" FOR UPDATE") : QString();
    Recordset now = c->query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                 where + lock,
                             keys, CursorLocation::Server);
    if (now.isEOF())
        return HitWrite::Skipped;
    const QString currentText = textOf(now.field(0));
    now.close();
    // Edits made since the search are kept: the replacement then applies to
    // the text as it stands, as long as it still holds the search text.
    QString base = hit.itemText;
    // With "Mauer" to "Wall", a text changed from "alte Mauer" to "alte Mauer, Nord" becomes "alte
    // Wall, Nord"; one changed to "Graben" is skipped.
    if (currentText != hit.itemText) {
        if (currentText.isEmpty() || !matches(currentText, search, caseSensitive))
            return HitWrite::Skipped;
        base = currentText;
    }
    const QString newText = replaced(base, search, replacement, caseSensitive);
    const Schema::Column *def = Schema::table(table)->column(column);
    // Only Text columns are limited, Memo columns are not. A schema length of 0 counts as 255, so
    // a new text of 255 characters passes and one of 256 is refused.
    if (def && def->type == Schema::ColType::Text) {
        const int length = def->length > 0 ? def->length : 255;
        if (newText.size() > length)
            throw tooLong(table, column, length);
    }
    QString set = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                  QStringLiteral(" = ?, LastChange = ?");
    // The binds must follow the placeholders: text, LastChange, the sort keys if there are any,
    // then the keys of the WHERE clause.
    QVariantList binds{newText, Navigation::lastChangeNow().toString(
                                    QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    // Without this the record would go on sorting by its old number. The first and third keys are
    // bound as numbers, the second as text.
    if (isRecordNumber(table, column)) {
        const QStringList sortKeys = Navigation::getSortKeys(newText);
        set += QStringLiteral(", Sort1 = ?, Sort2 = ?, Sort3 = ?");
        binds << sortKeys.at(0).toLongLong() << sortKeys.at(1) << sortKeys.at(2).toLongLong();
    }
    binds += keys;
    if (c->execute(set + where, binds) == 0)
        return HitWrite::Skipped;
    // Written before the commit, so that the change and its audit row are stored together or not
    // at all.
    mHelper::writeProtokoll(table, hit.itemID, column, auditAction(search, replacement));
    tx.commit();
    // Comes after the commit, so a write that fails there is not announced.
    RowWrites::announce(table, hit.itemID);
    return HitWrite::Written;
}

bool SearchReplaceEngine::replacementFlag()
{
    return s_replacementFlag;
}

void SearchReplaceEngine::setReplacementFlag()
{
    s_replacementFlag = true;
}

void SearchReplaceEngine::resetReplacementFlagForTests()
{
    s_replacementFlag = false;
}

ReplaceBatch::ReplaceBatch() = default;

// Defined here because unique_ptr needs the full Transaction type, which the header only declares.
// Members go in reverse order, so the transaction ends while m_conn still holds the connection.
ReplaceBatch::~ReplaceBatch() = default;

HitWrite ReplaceBatch::write(const clsSearchTable &hit, const QString &search,
                             const QString &replacement, bool caseSensitive)
{
    // Even a skipped hit opens the transaction, so one can be open while pending() is 0.
    if (!m_tx) {
        m_conn = Module1::dbConnection();
        if (!m_conn)
            throw SedimoError::objectNotSet(QStringLiteral("frmSearchReplace"));
        m_tx = std::make_unique<Transaction>(*m_conn);
    }
    const HitWrite result =
        SearchReplaceEngine::writeHit(hit, search, replacement, caseSensitive);
    // Skipped hits do not count towards full(), and a throw from writeHit leaves the count and the
    // earlier hits as they are.
    if (result == HitWrite::Written)
        ++m_pending;
    return result;
}

void ReplaceBatch::commit()
{
    if (!m_tx)
        return;
    // Whether it succeeds or not, the batch's transaction is over.
    const std::unique_ptr<Transaction> tx = std::move(m_tx);
    // Reset before the commit, which may throw: the batch is then empty again and the next write
    // begins a new transaction.
    m_pending = 0;
    tx->commit();
}

} // namespace SearchReplace
