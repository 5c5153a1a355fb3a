// The numbers of imported records: the staged members' ids are matched to
// the stored records by their keys and given new numbers where they are
// new, and every member that refers to them is rewritten with the map.
#include "frmImEx_idmap.h"

#include "frmImEx_renumber_rules.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/SqlDialect.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

namespace {

// Rows matched by their keys or their content, never by their own id, which
// nothing points to: each staged row simply gets a fresh one.
bool isLeafTable(const QString &table)
{
    return table == QLatin1String("tbStrat") || table == QLatin1String("tbQuellenBezug") ||
           table == QLatin1String("tbCad");
}

// A staged id as a whole number; false for Null, "" or a value that is none.
bool stagedId(const FieldValue &value, qint64 &id)
{
    if (value.isNull() || value.isEmpty())
        return false;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || d != double(qint64(d)))
        return false;
    id = qint64(d);
    return true;
}

// One member of the run, read once and saved at most once.
struct StagedMember
{
    QString path;
    QString table; // "" for a member only pointed from
    Recordset rows;
    bool read = false;
    // The new first column of every row, in row order (record and leaf
    // members only).
    QList<qint32> ownIds;
};

// Fresh ids of one table that no stored row and no other user of the
// database will ever get.
class FreshIds
{
public:
    FreshIds(Connection &conn, const QString &table, const QString &idColumn)
        : m_conn(conn), m_table(table), m_idColumn(idColumn)
    {
    }

    // count fresh ids at once.
    QList<qint32> take(int count)
    {
        QList<qint32> out;
        if (count <= 0)
            return out;
        out.reserve(count);
        if (m_conn.kind() == 2) {
            const QString key = m_conn.generatedKey(m_table);
            if (!key.isEmpty()) {
                const QStringList seq = m_conn.queryColumn(
                    QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                    {m_table.toLower(), key.toLower()});
                if (!seq.isEmpty() && !seq.first().isEmpty()) {
                    // Rows written with explicit ids can leave the sequence
                    // behind the table; it is moved up past the highest
                    // stored id first, never down.
                    m_conn.syncSequence(m_table, key);
                    // The server hands these out once: a concurrent user's
                    // insert takes the next ones.
                    const QStringList ids = m_conn.queryColumn(
                        QStringLiteral("SELECT nextval(?) FROM generate_series(1, ?)"),
                        {seq.first(), count});
                    for (const QString &id : ids)
                        out << id.toInt();
                    if (out.size() != count)
                        throw SedimoError::invalidArgument(QStringLiteral("mapStagedIds"));
                    return out;
                }
            }
        }
        if (m_next == 0)
            m_next = highestUsed() + 1;
        for (int i = 0; i < count; ++i)
            out << qint32(m_next++);
        return out;
    }

private:
    qint64 highestUsed() const
    {
        const QString id = m_conn.dialect().quoteIdentifier(m_idColumn);
        const QString table = m_conn.dialect().quoteIdentifier(m_table);
        qint64 top = 0;
        const QStringList max = m_conn.queryColumn(QStringLiteral("SELECT MAX(") + id +
                                                   QStringLiteral(") FROM ") + table);
        if (!max.isEmpty())
            top = max.first().toLongLong();
        if (m_conn.kind() == 0) {
            // An AUTOINCREMENT table never reuses an id it gave out, even
            // one whose row was deleted since.
            const QStringList hasSequence = m_conn.queryColumn(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
            if (!hasSequence.isEmpty()) {
                const QStringList seq = m_conn.queryColumn(
                    QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"),
                    {m_table});
                if (!seq.isEmpty())
                    top = qMax(top, seq.first().toLongLong());
            }
        }
        return top;
    }

    Connection &m_conn;
    QString m_table;
    QString m_idColumn;
    qint64 m_next = 0;
};

// The stored ids of table by their mGUID (upper case); of one mGUID stored
// twice the lowest id. idColumn receives the table's first column.
QHash<QString, qint32> storedKeys(Connection &conn, const QString &table, QString &idColumn)
{
    const QString quoted = conn.dialect().quoteIdentifier(table);
    Recordset shape = conn.queryRaw(QStringLiteral("SELECT * FROM ") + quoted +
                                 QStringLiteral(" WHERE 1 = 0"));
    idColumn = shape.fieldCount() > 0 ? shape.fieldInfo(0).name : QString();
    QHash<QString, qint32> keys;
    if (idColumn.isEmpty() || frmImEx::getFieldIndex(QStringLiteral("mGUID"), shape) < 0)
        return keys;
    Recordset rows = conn.queryRaw(QStringLiteral("SELECT ") +
                                    conn.dialect().quoteIdentifier(idColumn) +
                                    QStringLiteral(", mGUID FROM ") + quoted +
                                    QStringLiteral(" WHERE mGUID IS NOT NULL"),
                                {}, CursorLocation::Server);
    for (; !rows.isEOF(); rows.moveNext()) {
        const QString guid = rows.field(1).toString().toUpper();
        if (guid.isEmpty())
            continue;
        const qint32 id = qint32(rows.field(0).toLongLong());
        const auto it = keys.find(guid);
        if (it == keys.end())
            keys.insert(guid, id);
        else if (id < it.value())
            it.value() = id;
    }
    return keys;
}

// The map of one record or leaf member: the new own id of every row in
// ownIds, the staged id -> local id map returned.
QHash<qint64, qint32> mapMember(Connection &conn, StagedMember &m)
{
    QString idColumn;
    const bool leaf = isLeafTable(m.table);
    QHash<QString, qint32> stored;
    if (leaf) {
        Recordset shape = conn.queryRaw(QStringLiteral("SELECT * FROM ") +
                                     conn.dialect().quoteIdentifier(m.table) +
                                     QStringLiteral(" WHERE 1 = 0"));
        idColumn = shape.fieldCount() > 0 ? shape.fieldInfo(0).name : QString();
    } else {
        stored = storedKeys(conn, m.table, idColumn);
    }
    QHash<qint64, qint32> map;
    if (idColumn.isEmpty() || m.rows.fieldCount() == 0)
        return map;

    const int guidAt = leaf ? -1 : frmImEx::getFieldIndex(QStringLiteral("mGUID"), m.rows);
    // First pass: which rows need a fresh id (one per new mGUID, one per row
    // without mGUID).
    struct RowKey
    {
        qint32 local = 0;
        int freshSlot = -1; // index into the fresh ids, -1: stored id
    };
    QList<RowKey> keys;
    QHash<QString, int> freshByGuid;
    int freshCount = 0;
    const long rowCount = m.rows.recordCount();
    keys.reserve(int(qMax(0L, rowCount)));
    for (m.rows.moveFirst(); !m.rows.isEOF(); m.rows.moveNext()) {
        RowKey key;
        const QString guid = guidAt < 0 ? QString() : m.rows.field(guidAt).toString().toUpper();
        if (!guid.isEmpty()) {
            const auto known = stored.constFind(guid);
            if (known != stored.constEnd()) {
                key.local = known.value();
            } else {
                const auto seen = freshByGuid.constFind(guid);
                if (seen != freshByGuid.constEnd()) {
                    key.freshSlot = seen.value();
                } else {
                    key.freshSlot = freshCount++;
                    freshByGuid.insert(guid, key.freshSlot);
                }
            }
        } else {
            key.freshSlot = freshCount++;
        }
        keys << key;
    }
    FreshIds fresh(conn, m.table, idColumn);
    const QList<qint32> freshIds = fresh.take(freshCount);

    m.ownIds.clear();
    m.ownIds.reserve(keys.size());
    int row = 0;
    for (m.rows.moveFirst(); !m.rows.isEOF(); m.rows.moveNext(), ++row) {
        const RowKey &key = keys.at(row);
        const qint32 local = key.freshSlot < 0 ? key.local : freshIds.at(key.freshSlot);
        m.ownIds << local;
        // A staged id held twice stands for the first of its rows.
        qint64 staged = 0;
        if (stagedId(m.rows.field(0), staged) && !map.contains(staged))
            map.insert(staged, local);
    }
    if (rowCount > 0)
        m.rows.moveFirst();
    return map;
}

// A rule of renumberRules() resolved against one member's columns.
struct BoundRule
{
    const QHash<qint64, qint32> *map = nullptr;
    int column = -1;
    int conditionColumn = -1;
    const RenumberCondition *condition = nullptr;
};

// Rewrites the member: its own first column (when it has own ids) and every
// reference of the bound rules, each value by its map as the file held it,
// so no value is moved twice and no row order matters. True when a value
// changed.
bool applyMaps(StagedMember &m, const QList<BoundRule> &rules)
{
    bool changed = false;
    const bool own = !m.ownIds.isEmpty();
    QList<QPair<int, qint32>> edits;
    int row = 0;
    for (m.rows.moveFirst(); !m.rows.isEOF(); m.rows.moveNext(), ++row) {
        edits.clear();
        if (own) {
            qint64 staged = 0;
            const qint32 local = m.ownIds.at(row);
            if (!stagedId(m.rows.field(0), staged) || staged != local)
                edits << qMakePair(0, local);
        }
        for (const BoundRule &rule : rules) {
            qint64 staged = 0;
            if (!stagedId(m.rows.field(rule.column), staged))
                continue;
            const auto to = rule.map->constFind(staged);
            if (to == rule.map->constEnd() || to.value() == staged)
                continue;
            const FieldValue conditionValue = rule.conditionColumn < 0
                                                  ? FieldValue::null()
                                                  : m.rows.field(rule.conditionColumn);
            if (!rule.condition->isEmpty() && !rule.condition->matches(conditionValue))
                continue;
            edits << qMakePair(rule.column, to.value());
        }
        if (edits.isEmpty())
            continue;
        for (const auto &edit : edits)
            m.rows.setValue(edit.first, FieldValue(edit.second));
        m.rows.update();
        changed = true;
    }
    if (m.rows.recordCount() > 0)
        m.rows.moveFirst();
    return changed;
}

} // namespace

frmImEx::IdMaps frmImEx::mapStagedIds(const QString &folder, const QList<MemberTable> &members)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Function mapStagedIds(folder As String, members As "
                                        "Collection) As IdMaps"));
    IdMaps result;
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn) {
        result.complete = false;
        return result;
    }

    // The members of the run that are there, each once.
    QList<StagedMember> staged;
    QHash<QString, int> byName; // member name in lower case -> staged index
    for (const MemberTable &each : members) {
        const QString path = memberPath(folder, each.member);
        if (path.isEmpty() || byName.contains(each.member.toLower()))
            continue;
        StagedMember m;
        m.path = path;
        const bool mapped = isLeafTable(each.table) || importMergesByGuid(each.table);
        if (mapped && Module1::tableExists(each.table))
            m.table = each.table;
        byName.insert(each.member.toLower(), int(staged.size()));
        staged << m;
    }

    const auto fail = [&] {
        result.complete = false;
        return result;
    };
    const auto readMember = [&](StagedMember &m) {
        if (m.read)
            return true;
        scope.param(QStringLiteral("member"), FieldValue(m.path));
        const bool ok = scope.step([&] { m.rows = RowsetXml::open(m.path); });
        m.read = ok;
        return ok;
    };

    // Every map before any member changes.
    for (StagedMember &m : staged) {
        if (m.table.isEmpty())
            continue;
        if (!readMember(m))
            return fail();
        QHash<qint64, qint32> map;
        if (!scope.step([&] { map = mapMember(*conn, m); }))
            return fail();
        if (!isLeafTable(m.table))
            result.tables.insert(m.table, map);
    }

    // Which rules point into each member.
    QHash<int, QList<const RenumberRule *>> pointing;
    for (const RenumberRule &rule : renumberRules()) {
        if (!rule.isOn() || !result.tables.contains(rule.table))
            continue;
        const auto at = byName.constFind(rule.member.toLower());
        if (at != byName.constEnd())
            pointing[at.value()] << &rule;
    }

    // Every member to change is read before the first is saved: one that
    // cannot be read leaves them all as they came.
    for (int i = 0; i < staged.size(); ++i) {
        StagedMember &m = staged[i];
        if ((!m.ownIds.isEmpty() || pointing.contains(i)) && !readMember(m))
            return fail();
    }

    for (int i = 0; i < staged.size(); ++i) {
        StagedMember &m = staged[i];
        const QList<const RenumberRule *> rules = pointing.value(i);
        if (m.ownIds.isEmpty() && rules.isEmpty())
            continue;
        QList<BoundRule> bound;
        for (const RenumberRule *rule : rules) {
            BoundRule b;
            b.column = getFieldIndex(rule->column, m.rows);
            if (b.column < 0)
                continue;
            b.conditionColumn =
                rule->condition.isEmpty() ? -1 : getFieldIndex(rule->condition.column, m.rows);
            // A condition on a column the member lacks holds for no row,
            // unless it asks for the values the row does not have.
            if (!rule->condition.isEmpty() && b.conditionColumn < 0 && !rule->condition.negated)
                continue;
            b.condition = &rule->condition;
            b.map = &result.tables[rule->table];
            bound << b;
        }
        if (!applyMaps(m, bound)) {
            m.rows = Recordset();
            continue;
        }
        if (!scope.step([&] { RowsetXml::save(m.rows, m.path); }))
            return fail();
        m.rows = Recordset();
    }
    return result;
}
