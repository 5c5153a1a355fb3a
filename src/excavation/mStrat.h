#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

class FieldValue;
class Recordset;

// Stratigraphic relations (tbStrat): one directed row from the own feature
// (StratBfnID) to the related feature (StratBezugBfnID) with a relation kind
// (StratAuswahlID). Most kinds are stored from both sides; the second row
// is the counter-relation with the counter-kind.
namespace mStrat {

// The fixed relation kinds the program relies on, whatever their texts in
// the lookup list are.
namespace Kind {
constexpr qint32 LiegtUnter = 397;
constexpr qint32 LiegtUeber = 398;
constexpr qint32 Schneidet = 400;
constexpr qint32 WirdGeschnitten = 401;
constexpr qint32 Gleich = 402;
constexpr qint32 Verfuellt = 403;
constexpr qint32 Unterhalb = 864;
constexpr qint32 Oberhalb = 865;
constexpr qint32 Gleichzeitig = 866;
} // namespace Kind

// The counter-kind of a kind; 0 for a kind that has none (403 and every kind
// outside the fixed table). The table is the program's, not the lookup list's.
qint32 oppositeKind(qint32 kind);

// Where the graph draws the related feature of a relation of this kind.
enum class Position { Above, Below, Same, Level, None };
Position relatedPosition(qint32 kind);

// While it lives, the recordset over tbStrat shows only the counter-rows of
// the relation (own, kind, related): rows (related, counter-kind, own). Its
// end removes the filter.
class OppositeRowsFilter
{
public:
    OppositeRowsFilter(Recordset &relations, qint32 own, qint32 related, qint32 kind);
    ~OppositeRowsFilter();
    OppositeRowsFilter(const OppositeRowsFilter &) = delete;
    OppositeRowsFilter &operator=(const OppositeRowsFilter &) = delete;

private:
    Recordset &m_relations;
};

// Adds the counter-relation (relatedFeature, counter-kind, ownFeature) of the
// relation (ownFeature, kind, relatedFeature) to the updatable recordset over
// tbStrat, unless the kind has no counter-kind or the row is there already.
// The recordset is left without filter. Database errors reach the caller.
void insertOppositeStratRow(Recordset &relations, qint32 ownFeature, qint32 relatedFeature,
                            qint32 kind);

// The statement that inserts the rows into tbStrat, each row's values in the
// order of the columns; binds receives the values. Bulk writers insert a
// hundred rows to a statement (kRowsPerInsert): on a server every statement
// is a round trip.
constexpr int kRowsPerInsert = 100;
QString insertRowsStatement(const QStringList &columns, const QList<QVariantList> &rows,
                            QVariantList &binds);

// One relation: own feature, kind, related feature.
struct Relation
{
    qint32 own = 0;
    qint32 kind = 0;
    qint32 related = 0;
    bool operator==(const Relation &o) const
    {
        return own == o.own && kind == o.kind && related == o.related;
    }
};
inline size_t qHash(const Relation &r, size_t seed = 0)
{
    return qHashMulti(seed, r.own, r.kind, r.related);
}

// The reconciliation of many relations at once: the relations stored are
// known from one read, each missing counter-relation is added once (one
// added counts as stored for the later ones), and the rows are inserted a
// hundred to a statement, with the values insertOppositeStratRow gives.
class OppositeRows
{
public:
    explicit OppositeRows(const QList<Relation> &stored);
    // Adds the counter-relation of the relation unless the kind has none or
    // it is stored; the row reaches the table at the latest with write().
    void add(const Relation &relation);
    // Inserts the rows added and not written yet. Database errors reach the
    // caller; the rows written before stay written.
    void write();

private:
    QSet<Relation> m_known;
    QList<QList<QPair<QString, FieldValue>>> m_pending;
};

} // namespace mStrat

#include <QString>
#include <QStringList>

namespace mStrat {

// What an import of a Stratify list left behind.
struct StratifyImportResult
{
    int inserted = 0;
    // Numbers (units or listed features) that name no feature of the
    // excavation, each once, in the order met; their relations were skipped.
    QStringList unknownNumbers;
};

// Reads a Stratify list file (Windows-1252; CR LF, LF or CR line ends) and
// inserts its relations for the features of the excavation: after the first
// line beginning with "Name", records of five lines (unit; "above: ",
// "contemporary with: ", "equal to: ", "below: " and comma-separated
// numbers) give the kinds 864, 866, 402 and 865, each number one row from
// the unit. No counter-rows: the file states every relation from both sides.
// A number matching no feature of the excavation is skipped and reported.
// All inserts run in one transaction that is committed however the import
// ends. A file ending inside a record throws SedimoError 62 naming
// the line, after committing the rows before it; a file that cannot be
// read throws too.
StratifyImportResult importStratifyList(const QString &path, qint32 asgId);

// Removes duplicate relations (same own feature, kind and related feature)
// among the relations of the excavation's features; the lowest StratID of
// each set stays. Relations of other excavations are left alone.
void removeDuplicateRelations(qint32 asgId);
// That removal as one statement with the excavation as its one bound value,
// for callers that report the rows it deleted.
QString duplicateRelationsSQL();

} // namespace mStrat
