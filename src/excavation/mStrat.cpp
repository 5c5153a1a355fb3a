/*
 * Keeps stratigraphic relations stored from both sides. oppositeKind is the base of both ways to
 * add a counter-row: insertOppositeStratRow asks the recordset for an existing row and adds one at
 * a time, while OppositeRows checks a set in memory and collects rows for multi-row inserts. Both
 * build the row with counterRow, so its values follow the same rules. relatedPosition stands apart
 * and serves the drawing of the graph.
 */
#include "mStrat.h"

#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mCreateGUID.h"
#include "core_ui/Navigation_status.h"

namespace mStrat {

// Applied twice, the mapping returns to the kind it started from: 397 gives 398 and 398 gives 397,
// while 402 and 866 are their own counterparts.
qint32 oppositeKind(qint32 kind)
{
    switch (kind) {
    case Kind::LiegtUnter:
        return Kind::LiegtUeber;
    case Kind::LiegtUeber:
        return Kind::LiegtUnter;
    case Kind::Schneidet:
        return Kind::WirdGeschnitten;
    case Kind::WirdGeschnitten:
        return Kind::Schneidet;
    case Kind::Gleich:
        return Kind::Gleich;
    case Kind::Unterhalb:
        return Kind::Oberhalb;
    case Kind::Oberhalb:
        return Kind::Unterhalb;
    case Kind::Gleichzeitig:
        return Kind::Gleichzeitig;
    default:
        return 0;
    }
}

// The position is seen from the own feature: with kind 397 the related feature is drawn above it.
// Kind 403 has a position here although oppositeKind gives 0 for it.
Position relatedPosition(qint32 kind)
{
    switch (kind) {
    case Kind::LiegtUnter:
    case Kind::WirdGeschnitten:
    case Kind::Unterhalb:
        return Position::Above;
    case Kind::LiegtUeber:
    case Kind::Schneidet:
    case Kind::Verfuellt:
    case Kind::Oberhalb:
        return Position::Below;
    case Kind::Gleich:
        return Position::Same;
    case Kind::Gleichzeitig:
        return Position::Level;
    default:
        return Position::None;
    }
}

OppositeRowsFilter::OppositeRowsFilter(Recordset &relations, qint32 own, qint32 related,
                                       qint32 kind)
    : m_relations(relations)
{
    // The two features change places: for own 5, kind 397, related 7 the filter asks for
    // StratBfnID 7, StratBezugBfnID 5 and StratAuswahlID 398.
    Navigation::FilterField(relations, QStringLiteral("StratBfnID"), QString::number(related),
                            FieldValue(QStringLiteral("StratBezugBfnID")),
                            FieldValue(QString::number(own)),
                            FieldValue(QStringLiteral("StratAuswahlID")),
                            FieldValue(QString::number(oppositeKind(kind))));
}

OppositeRowsFilter::~OppositeRowsFilter()
{
    if (m_relations.isOpen())
        m_relations.setFilter(QString());
}

namespace {

// The columns of the counter-row of (own, kind, related), in the order they
// are set: on a server database the program gives the row its identity, on
// the file database the column's default does.
QList<QPair<QString, FieldValue>> counterRow(qint32 ownFeature, qint32 relatedFeature,
                                             qint32 opposite)
{
    QList<QPair<QString, FieldValue>> row;
    if (Module1::dbKind() == 1 || Module1::dbKind() == 2)
        row.append({QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString())});
    row.append({QStringLiteral("StratBezugBfnID"), FieldValue(ownFeature)});
    row.append({QStringLiteral("StratAuswahlID"), FieldValue(opposite)});
    row.append({QStringLiteral("StratBfnID"), FieldValue(relatedFeature)});
    row.append({QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow())});
    return row;
}

} // namespace

void insertOppositeStratRow(Recordset &relations, qint32 ownFeature, qint32 relatedFeature,
                            qint32 kind)
{
    const qint32 opposite = oppositeKind(kind);
    if (opposite == 0)
        return;
    {
        // The block ends the filter before addNew, so that the new row is not added under a
        // filter; the early return lifts it as well.
        OppositeRowsFilter present(relations, ownFeature, relatedFeature, kind);
        if (relations.recordCount() > 0)
            return;
    }
    relations.addNew();
    for (const auto &[column, value] : counterRow(ownFeature, relatedFeature, opposite))
        relations.setValue(column, value);
    relations.update();
}

OppositeRows::OppositeRows(const QList<Relation> &stored) : m_known(stored.cbegin(), stored.cend())
{
}

void OppositeRows::add(const Relation &relation)
{
    const qint32 opposite = oppositeKind(relation.kind);
    if (opposite == 0)
        return;
    // For {own 5, kind 397, related 7} this is {7, 398, 5}. Only the counter-relation is looked up
    // and remembered; the relation passed in is not entered into m_known.
    const Relation counter{relation.related, opposite, relation.own};
    if (m_known.contains(counter))
        return;
    m_known.insert(counter);
    m_pending.append(counterRow(relation.own, relation.related, opposite));
    // A remainder of fewer than a hundred rows stays in memory until the caller calls write(),
    // because no destructor does it.
    if (m_pending.size() >= kRowsPerInsert)
        write();
}

QString insertRowsStatement(const QStringList &columns, const QList<QVariantList> &rows,
                            QVariantList &binds)
{
    // Three columns give "(?, ?, ?)". The first placeholder is fixed, so at least one column is
    // required.
    const QString tuple = QStringLiteral("(?") +
                          QStringLiteral(", ?").repeated(columns.size() - 1) + QLatin1Char(')');
    QStringList tuples;
    tuples.reserve(rows.size());
    binds.clear();
    for (const QVariantList &row : rows) {
        tuples << tuple;
        binds += row;
    }
    return QStringLiteral("INSERT INTO tbStrat (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES ") + tuples.join(QStringLiteral(", "));
}

void OppositeRows::write()
{
    if (m_pending.isEmpty())
        return;
    QStringList columns;
    // The first row names the columns for the whole statement, so all pending rows must have the
    // same columns in the same order, as counterRow builds them for one database kind.
    for (const auto &column : m_pending.first())
        columns << column.first;
    QList<QVariantList> rows;
    rows.reserve(m_pending.size());
    for (const auto &pending : m_pending) {
        QVariantList values;
        for (const auto &column : pending)
            values << column.second.toVariant();
        rows << values;
    }
    QVariantList binds;
    const QString sql = insertRowsStatement(columns, rows, binds);
    Module1::dbConnection()->execute(sql, binds);
    // Reached only when execute did not throw; after an error the rows are still pending.
    m_pending.clear();
}

} // namespace mStrat
