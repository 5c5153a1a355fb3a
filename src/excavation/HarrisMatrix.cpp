/*
 * Finds contradictions in the stratigraphic order of features, where following "above/below"
 * relations leads back to the start. check() reads an excavation's features and relations, adds
 * related features from elsewhere, lets nameKinds() fill in each relation's parent and text, and
 * hands both lists to findCycles(). That function does no database work: it merges features
 * declared equal into units with UnionFind, builds a directed graph between the units, and takes
 * its strongly connected components as cycles. Each cycle becomes one Finding with its feature
 * numbers, its relations and a readable line.
 */
#include "HarrisMatrix.h"

#include "mStrat.h"

#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Compared with Relation::parent, not with its kind. Under 949 the related feature lies above the
// own one, under 952 below it.
constexpr qint32 kVorgaenger = 949;
constexpr qint32 kNachfolger = 952;

// Disjoint sets over feature ranks; the root that find() returns stands for the whole unit.
// Joining two members of the same unit changes nothing.
struct UnionFind
{
    std::vector<int> parent;
    explicit UnionFind(int n) : parent(size_t(n)) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int x)
    {
        while (parent[size_t(x)] != x) {
            // Points x at its grandparent while climbing, which shortens the path for later
            // lookups and leaves the root unchanged.
            parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
            x = parent[size_t(x)];
        }
        return x;
    }
    void join(int a, int b) { parent[size_t(find(a))] = find(b); }
};

// Tarjan's strongly connected components, without recursion: matrices of
// thousands of features would be deep call chains. comp[v] gets the
// component's number.
std::vector<int> components(const std::vector<std::vector<int>> &edges)
{
    // Example: edges 0→1, 1→2, 2→0 and 2→3 give vertex 3 component 0, because it finishes first,
    // and vertices 0, 1 and 2 share component 1.
    const int n = int(edges.size());
    std::vector<int> index(size_t(n), -1), low(size_t(n), 0), comp(size_t(n), -1);
    std::vector<char> onStack(size_t(n), 0);
    std::vector<int> stack;
    // Replaces the call stack: each entry holds a vertex and the position of its next edge to
    // follow.
    std::vector<std::pair<int, size_t>> call;
    int counter = 0, compCount = 0;
    for (int start = 0; start < n; ++start) {
        if (index[size_t(start)] >= 0)
            continue;
        call.push_back({start, 0});
        index[size_t(start)] = low[size_t(start)] = counter++;
        stack.push_back(start);
        onStack[size_t(start)] = 1;
        while (!call.empty()) {
            // These are references into the call vector. The push_back below may move its storage,
            // so v and next must not be used after it; the continue fetches them afresh.
            auto &[v, next] = call.back();
            if (next < edges[size_t(v)].size()) {
                const int w = edges[size_t(v)][next++];
                if (index[size_t(w)] < 0) {
                    index[size_t(w)] = low[size_t(w)] = counter++;
                    stack.push_back(w);
                    onStack[size_t(w)] = 1;
                    call.push_back({w, 0});
                } else if (onStack[size_t(w)]) {
                    // Only vertices still on the stack count. One already popped belongs to a
                    // finished component and must not lower v's value.
                    low[size_t(v)] = std::min(low[size_t(v)], index[size_t(w)]);
                }
                continue;
            }
            // Copied because pop_back ends the entry that v refers to.
            const int done = v;
            call.pop_back();
            if (!call.empty())
                low[size_t(call.back().first)] =
                    std::min(low[size_t(call.back().first)], low[size_t(done)]);
            // Nothing reachable from done leads to an earlier open vertex, so everything stacked
            // since done forms one component with it.
            if (low[size_t(done)] == index[size_t(done)]) {
                int w = -1;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[size_t(w)] = 0;
                    comp[size_t(w)] = compCount;
                } while (w != done);
                ++compCount;
            }
        }
    }
    return comp;
}

// Depends on parent having been filled, which nameKinds() does; with parent 0 a relation orders
// nothing.
bool ordersUnits(const HarrisMatrix::Relation &r)
{
    return r.parent == kVorgaenger || r.parent == kNachfolger;
}

} // namespace

QList<HarrisMatrix::Finding> HarrisMatrix::findCycles(const QList<Feature> &features,
                                                      const QList<Relation> &relations)
{
    // Features in sort order: their position is their rank everywhere below.
    std::vector<Feature> sorted(features.begin(), features.end());
    std::sort(sorted.begin(), sorted.end(), [](const Feature &a, const Feature &b) {
        if (a.sort1 != b.sort1)
            return a.sort1 < b.sort1;
        // Numbers differing only in case, such as "a" and "A", tie here and fall through to sort3.
        const int c = a.sort2.compare(b.sort2, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        if (a.sort3 != b.sort3)
            return a.sort3 < b.sort3;
        // The id as last tie-break keeps the order, and so the report, the same from run to run.
        return a.id < b.id;
    });
    const int n = int(sorted.size());
    QHash<qint32, int> rank;
    rank.reserve(n);
    for (int i = 0; i < n; ++i)
        rank.insert(sorted[size_t(i)].id, i);

    struct Edge
    {
        // Both are ranks, not ids. The pointer refers to the caller's list, which must stay
        // unchanged while the edges are in use.
        int own, related;
        const Relation *relation;
    };
    std::vector<Edge> known;
    known.reserve(size_t(relations.size()));
    UnionFind units(n);
    for (const Relation &r : relations) {
        const auto own = rank.constFind(r.own);
        const auto related = rank.constFind(r.related);
        // A relation with an end that is not among the given features is left out altogether.
        if (own == rank.constEnd() || related == rank.constEnd())
            continue;
        known.push_back({*own, *related, &r});
        if (r.kind == mStrat::Kind::Gleich)
            units.join(*own, *related);
    }

    // The order between units: from the unit above to the unit below.
    std::vector<std::vector<int>> below(static_cast<size_t>(n));
    // Needed because a one-unit component does not show whether the unit contradicts itself.
    std::vector<char> selfCycle(static_cast<size_t>(n), 0);
    // Runs only after all equal relations are joined, since a later join could change the roots
    // used as graph vertices.
    for (const Edge &e : known) {
        if (!ordersUnits(*e.relation))
            continue;
        const int own = units.find(e.own);
        const int related = units.find(e.related);
        const bool relatedAbove = e.relation->parent == kVorgaenger;
        // The features are declared equal yet also ordered, or a feature is related to itself: a
        // cycle within one unit.
        if (own == related) {
            selfCycle[size_t(own)] = 1;
            continue;
        }
        // With roots 4 for own and 7 for related, parent 949 adds 4 to below[7], while 952 adds 7
        // to below[4].
        if (relatedAbove)
            below[size_t(related)].push_back(own);
        else
            below[size_t(own)].push_back(related);
    }
    const std::vector<int> comp = components(below);

    // Units per component, and which components are cycles.
    QHash<int, int> unitsInComp;
    for (int v = 0; v < n; ++v)
        if (units.find(v) == v)
            ++unitsInComp[comp[size_t(v)]];
    auto isCycle = [&](int unitRoot) {
        const int c = comp[size_t(unitRoot)];
        return unitsInComp.value(c) > 1 || selfCycle[size_t(unitRoot)];
    };
    // A cycle is named by its component (several units) or by its unit.
    auto cycleKey = [&](int feature) -> int {
        // Edges hang on roots only, so any other member has a component of its own and must be
        // looked up through its root.
        const int root = units.find(feature);
        if (!isCycle(root))
            return -1;
        // Component numbers stay below n, so adding n keeps the two sorts of key apart: with n =
        // 5, root 3 gives 8.
        return unitsInComp.value(comp[size_t(root)]) > 1 ? comp[size_t(root)] : n + root;
    };

    QHash<int, int> findingOf; // cycle key -> index in the result
    QList<Finding> out;
    std::vector<std::vector<int>> members;
    for (int v = 0; v < n; ++v) { // in sort order
        const int key = cycleKey(v);
        if (key < 0)
            continue;
        auto it = findingOf.find(key);
        if (it == findingOf.end()) {
            // The size before the append is the new finding's index. An index stays valid when the
            // list grows.
            it = findingOf.insert(key, out.size());
            out.append(Finding());
            members.emplace_back();
        }
        out[*it].features << sorted[size_t(v)].number;
    }
    // The relations inside each cycle that make it: the ordering ones and
    // the equal-unit ones, by their features' order.
    std::vector<std::vector<const Edge *>> inside(size_t(out.size()));
    for (const Edge &e : known) {
        if (!ordersUnits(*e.relation) && e.relation->kind != mStrat::Kind::Gleich)
            continue;
        const int key = cycleKey(e.own);
        // Both ends in the same cycle are required; a relation leading out of it does not help to
        // close it.
        if (key < 0 || cycleKey(e.related) != key)
            continue;
        inside[size_t(findingOf.value(key))].push_back(&e);
    }
    for (int i = 0; i < out.size(); ++i) {
        auto &list = inside[size_t(i)];
        // Stable, so several relations between the same two features keep their input order.
        std::stable_sort(list.begin(), list.end(), [](const Edge *a, const Edge *b) {
            return a->own != b->own ? a->own < b->own : a->related < b->related;
        });
        for (const Edge *e : list)
            out[i].relations << sorted[size_t(e->own)].number + QLatin1Char(' ') +
                                    e->relation->kindText + QLatin1Char(' ') +
                                    sorted[size_t(e->related)].number;
        // For features 12 and 15 related both ways by a kind with text "x", the part after the
        // colon reads "12 x 15; 15 x 12".
        out[i].line = QStringLiteral("Zirkelschluss bei den Befunden ") +
                      out[i].features.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                      out[i].relations.join(QStringLiteral("; "));
    }
    return out;
}

namespace {

// Bounds the number of bound values in one statement: 1200 ids are read as 500, 500 and 200.
constexpr int kFeatureIdsPerStatement = 500;

// Expects the columns in the order of kHarrisFeatureColumns, and closes the recordset after
// reading. One that did not open gives an empty list.
QList<HarrisMatrix::Feature> readFeatureRows(Recordset &rs)
{
    QList<HarrisMatrix::Feature> out;
    if (!rs.isOpen())
        return out;
    out.reserve(int(rs.recordCount()));
    // Features without sort keys sort first.
    auto key = [&](int i) { return rs.field(i).isNull() ? 0 : rs.field(i).toLongLong(); };
    for (; !rs.isEOF(); rs.moveNext())
        out.append({qint32(rs.field(0).toLong()), rs.field(1).toString(), key(2),
                    rs.field(3).toString(), key(4)});
    rs.close();
    return out;
}

const QString kHarrisFeatureColumns =
    QStringLiteral("SELECT BfnID, BfnNr, Sort1, Sort2, Sort3 FROM tbBefund");

} // namespace

QList<HarrisMatrix::Feature> HarrisMatrix::readFeatures(qint32 asgId)
{
    Recordset rs = Navigation::executeSQL(
        kHarrisFeatureColumns + QStringLiteral(" WHERE BfnAsgNr = ?"), QVariantList{asgId});
    return readFeatureRows(rs);
}

// An empty id list runs no statement, so an empty IN () never arises.
QList<HarrisMatrix::Feature> HarrisMatrix::readFeatures(const QList<qint32> &ids)
{
    QList<Feature> out;
    for (qsizetype first = 0; first < ids.size(); first += kFeatureIdsPerStatement) {
        const qsizetype n = qMin<qsizetype>(kFeatureIdsPerStatement, ids.size() - first);
        QVariantList binds;
        binds.reserve(n);
        for (qsizetype i = first; i < first + n; ++i)
            binds << ids[i];
        QString marks = QStringLiteral("?");
        // n is at least 1 here; for n = 3 this gives "?, ?, ?".
        marks += QStringLiteral(", ?").repeated(n - 1);
        Recordset rs =
            Navigation::executeSQL(kHarrisFeatureColumns + QStringLiteral(" WHERE BfnID IN (") +
                                       marks + QStringLiteral(")"),
                                   binds);
        out += readFeatureRows(rs);
    }
    return out;
}

// Overwrites parent and kindText in place. A kind not found in the table gets parent 0 and an
// empty text, so it orders nothing, though it can still join equal features.
void HarrisMatrix::nameKinds(QList<Relation> &relations)
{
    QHash<qint32, QPair<qint32, QString>> kinds;
    Recordset rs = Navigation::executeSQL(QStringLiteral(
        "SELECT AuswahlID, AuswahlNr, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 12"));
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        // The parent entries themselves have none.
        kinds.insert(rs.field(0).toLong(),
                     {rs.field(1).isNull() ? 0 : rs.field(1).toLong(), rs.field(2).toString()});
    for (Relation &r : relations) {
        const auto kind = kinds.value(r.kind);
        r.parent = kind.first;
        r.kindText = kind.second;
    }
}

QList<HarrisMatrix::Finding> HarrisMatrix::check(qint32 asgId)
{
    QList<Feature> features = readFeatures(asgId);
    QSet<qint32> known;
    known.reserve(features.size());
    for (const Feature &f : features)
        known.insert(f.id);

    QList<Relation> relations;
    {
        // Relations are chosen by the excavation of their own feature; the related one may lie in
        // another. The order by StratID fixes the input order that findCycles() keeps for ties.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral(
                "SELECT s.StratBfnID, s.StratAuswahlID, s.StratBezugBfnID FROM tbStrat s "
                "INNER JOIN tbBefund b ON b.BfnID = s.StratBfnID WHERE b.BfnAsgNr = ? "
                "ORDER BY s.StratID"),
            QVariantList{asgId});
        if (!rs.isOpen())
            return {};
        relations.reserve(int(rs.recordCount()));
        for (; !rs.isEOF(); rs.moveNext())
            relations.append({qint32(rs.field(0).toLong()), qint32(rs.field(1).toLong()),
                              qint32(rs.field(2).toLong()), 0, QString()});
        rs.close();
    }
    // Related features of other excavations take part with their numbers
    // and sort keys.
    QSet<qint32> outside;
    // The set asks for each foreign feature once. An id without a row in tbBefund stays unknown,
    // and findCycles() then skips its relations.
    for (const Relation &r : relations)
        if (!known.contains(r.related))
            outside.insert(r.related);
    if (!outside.isEmpty()) {
        QList<qint32> ids(outside.cbegin(), outside.cend());
        // A QSet has no fixed order; sorting makes the statements repeatable.
        std::sort(ids.begin(), ids.end());
        features += readFeatures(ids);
    }
    // Must come before findCycles(): the relations were read with parent 0, and without their
    // parents no cycle would be found.
    nameKinds(relations);
    return findCycles(features, relations);
}
