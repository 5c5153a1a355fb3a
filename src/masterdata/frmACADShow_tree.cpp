// The lookup-list tree of the master-data window: the category root, its
// entries with their usage counts and material flags, filled level by level
// as nodes are expanded.
#include "frmACADShow.h"
#include "frmACADShow_parts.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/Navigation_lists.h"
#include "excavation/AsgTree.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// File-local helpers under a name of their own: the unity build joins this
// file with others.
namespace AcadTree {

const QColor kRootColour(0, 0, 100);
const QColor kUsedColour(255, 0, 0);
const QColor kUnusedColour(0, 0, 0);
constexpr int kPicture = 5;

// A column of a counted table that may hold an entry id; withSub counts a
// sub entry of the entry there as the entry.
struct Column
{
    const char *name;
    bool withSub;
};

struct CountedTable
{
    const char *table;
    std::vector<Column> columns;
};

// The tables and columns each category code counts, in the order of its
// numbers; the rule per column is that of DBZugriff::getLookupUsage.
std::vector<CountedTable> countedTables(const QString &code)
{
    if (code == QLatin1String("AI 1"))
        return {{"tbBefund", {{"BfnDatierung", true}}},
                {"tbEFund", {{"FndDatierung", true}}},
                {"tbAusgrab", {{"AsgDatierung", true}}},
                {"tbFundGrp", {{"FndDatierungVon", true}, {"FndDatierungBis", true}}},
                {"tbBauphase", {{"BauPhaseDatierung", true}}}};
    if (code == QLatin1String("AI 9"))
        return {{"tbBefund", {{"BfnKurzansprache", true}}}};
    if (code == QLatin1String("AI 6"))
        return {{"tbQuelle", {{"QuellenkatID", false}}}};
    if (code == QLatin1String("AI 7"))
        return {{"tbBefAngabe", {{"BefAngabe", false}}}};
    if (code == QLatin1String("AI 12"))
        return {{"tbStrat", {{"StratAuswahlID", false}}}};
    if (code == QLatin1String("AI 2"))
        return {{"tbAusgrab", {{"AsgGrabungsart", false}}}};
    if (code == QLatin1String("AI 250") || code == QLatin1String("AI 400"))
        return {
            {"tbFundDetails", {{"FndDetailAuswahlHauptID", true}, {"FndDetailAuswahlID", false}}}};
    if (code == QLatin1String("AI 700"))
        return {{"tbFundRestDetails",
                 {{"FndDetailAuswahlHauptID", true}, {"FndDetailAuswahlID", false}}}};
    if (code == QLatin1String("AI 350"))
        return {{"tbFndMasse", {{"MasseBezeichnungID", false}}}};
    if (code == QLatin1String("AI 300"))
        return {{"tbEFund", {{"FndForm", true}}}};
    if (code == QLatin1String("AI 34"))
        return {{"tbEFund", {{"FndMaterialHaupt", true}, {"FndMaterialUnter", false}}}};
    return {};
}

// The whole-number id a column value stands for; false for Null, empty or
// a value no id equals.
bool idOfValue(const FieldValue &v, qint64 &id)
{
    if (v.isNull() || v.isEmpty() || !v.isNumeric())
        return false;
    const double d = v.toDouble();
    if (std::floor(d) != d)
        return false;
    id = qint64(d);
    return true;
}

QList<Entry> readEntries(const QString &sql)
{
    QList<Entry> entries;
    Recordset rs = Navigation::openRowsOrFail(sql);
    for (; !rs.isEOF(); rs.moveNext())
        entries.append({Module1::nzLong(rs.field(0)), Module1::nzValue(rs.field(1)).toString(),
                        rs.field(1).isNull()});
    return entries;
}

Group groupOfRoot(const QString &key)
{
    static const QStringList plain = {QStringLiteral("AI 1"),  QStringLiteral("AI 9"),
                                      QStringLiteral("AI 34"), QStringLiteral("AI 2"),
                                      QStringLiteral("AI 7"),  QStringLiteral("AI 6")};
    static const QStringList material = {QStringLiteral("AI 250"), QStringLiteral("AI 300"),
                                         QStringLiteral("AI 400"), QStringLiteral("AI 350"),
                                         QStringLiteral("AI 700")};
    if (key == QLatin1String("AI 12"))
        return Group::Relations;
    if (plain.contains(key))
        return Group::Plain;
    if (material.contains(key))
        return Group::Material;
    return Group::None;
}

QString categoryEntriesSql(const QString &table, qint32 category, bool subEntries)
{
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM ") + table +
           QStringLiteral(" WHERE AuswahlTypNr = ") + QString::number(category) +
           (subEntries ? QStringLiteral(" AND AuswahlNr IS NOT NULL")
                       : QStringLiteral(" AND AuswahlNr IS NULL")) +
           QStringLiteral(" ORDER BY Sortierung, AuswahlKategorie ");
}

QString subEntriesSql(const QString &table, qint32 parentId)
{
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM ") + table +
           QStringLiteral(" WHERE AuswahlNR = ") + QString::number(parentId) +
           QStringLiteral(" AND AuswahlTypNr < 800 ORDER BY Sortierung, AuswahlKategorie ");
}

// The entries of the table that are the parent of some entry.
QSet<qint32> parentsIn(const QString &table)
{
    QSet<qint32> parents;
    Recordset rs =
        Navigation::openRowsOrFail(QStringLiteral("SELECT AuswahlNr FROM ") + table +
                                   QStringLiteral(" WHERE AuswahlNr IS NOT NULL GROUP BY "
                                                  "AuswahlNr"));
    for (; !rs.isEOF(); rs.moveNext())
        parents.insert(Module1::nzLong(rs.field(0)));
    return parents;
}

// " - (<n> verwendet)", or the long form of a dating with its five numbers.
QString usageText(const QString &text, const QList<qint32> &n)
{
    if (n.size() == 5)
        return text + QStringLiteral(" - (") + QString::number(n[2]) + QStringLiteral(" in ") +
               Module1::ncAusgrabungsbezeichnung() + QStringLiteral(", ") + QString::number(n[0]) +
               QStringLiteral(" in Befunden, ") + QString::number(n[4]) +
               QStringLiteral(" in Phasen, ") + QString::number(n[3]) +
               QStringLiteral(" in Fundnummern, ") + QString::number(n[1]) +
               QStringLiteral(" in Einzelfunden verwendet)");
    return text + QStringLiteral(" - (") + QString::number(n.value(0)) +
           QStringLiteral(" verwendet)");
}

bool anyUsed(const QList<qint32> &n)
{
    for (qint32 c : n)
        if (c > 0)
            return true;
    return false;
}

// The material flags of the definition rows by entry id, read once per fill
// instead of filtering the recordset per entry (the first row of an id
// counts, as a filter would show it).
QHash<QString, QString> materialSuffixes(Recordset &defs, const QString (&kuerzel)[6],
                                         int firstFlagColumn)
{
    QHash<QString, QString> suffixes;
    defs.setFilter(QString());
    if (defs.isEOF() && defs.isBOF())
        return suffixes;
    defs.moveFirst();
    for (; !defs.isEOF(); defs.moveNext()) {
        const QString id =
            Module1::nzValue(defs.field(QStringLiteral("DefBezeichnung"))).toString();
        if (suffixes.contains(id))
            continue;
        QString s = QStringLiteral(" (Material: ");
        for (int k = 0; k < 6; ++k) {
            const FieldValue flag =
                firstFlagColumn < 0
                    ? defs.field(QStringLiteral("Material") + QString::number(k + 1))
                    : defs.field(firstFlagColumn + k);
            s += (Module1::nzValue(flag, FieldValue(0)).toDouble() > 0 ? kuerzel[k]
                                                                       : QStringLiteral("x")) +
                 QLatin1Char(' ');
        }
        suffixes.insert(id, s + QLatin1Char(')'));
    }
    return suffixes;
}

// Widens the tree's column to show the nodes' texts whole; with restart the
// column starts again from the tree's width (a new tree).
void widenColumn(QTreeWidget *tree, const QList<QTreeWidgetItem *> &nodes, bool restart)
{
    int needed = restart ? tree->viewport()->width() : tree->header()->sectionSize(0);
    const QFontMetrics plain(tree->font());
    for (const QTreeWidgetItem *node : nodes) {
        int depth = 1;
        for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            ++depth;
        const QFont f = node->font(0);
        const int text = f.bold() ? QFontMetrics(f).horizontalAdvance(node->text(0))
                                  : plain.horizontalAdvance(node->text(0));
        needed =
            std::max(needed, depth * tree->indentation() + tree->iconSize().width() + text + 16);
    }
    if (restart || needed > tree->header()->sectionSize(0))
        tree->header()->resizeSection(0, needed);
}

} // namespace AcadTree

// What the fills of one burst of expansions read: an expand-all fills
// hundreds of levels in one go, and each level would otherwise scan the
// record tables again. Kept until the program returns to its event loop or
// the tree is rebuilt, so a node expanded later by hand shows the counts of
// that moment.
struct frmACADShow::LevelReads
{
    struct GroupRow
    {
        qint64 values[3];
        bool valid[3];
        qint32 rows;
    };
    // The grouped rows of each counting statement.
    QHash<QString, std::vector<GroupRow>> grouped;
    // Every sub entry of tbAuswahl with its parent.
    std::optional<QHash<qint64, qint64>> parentOf;
    // The entries of an entry table that have sub entries.
    QHash<QString, QSet<qint32>> parents;
    // The material suffixes by definition table.
    QHash<QString, QHash<QString, QString>> suffixes;
};

std::shared_ptr<frmACADShow::LevelReads> frmACADShow::newLevelReads()
{
    return std::make_shared<LevelReads>();
}

QHash<qint32, QList<qint32>> frmACADShow::levelUsage(const QList<qint32> &ids, const QString &code)
{
    LevelReads reads;
    return levelUsage(ids, code, reads);
}

QHash<qint32, QList<qint32>> frmACADShow::levelUsage(const QList<qint32> &ids, const QString &code,
                                                     LevelReads &reads)
{
    using namespace AcadTree;
    const std::vector<CountedTable> tables = countedTables(code);
    QHash<qint32, QList<qint32>> usage;
    for (qint32 id : ids)
        usage.insert(id, QList<qint32>(tables.empty() ? 1 : int(tables.size()), 0));
    if (tables.empty() || ids.isEmpty())
        return usage;
    const QSet<qint32> wanted(ids.begin(), ids.end());

    // A reference to a sub entry counts for its parent where the column's
    // rule says so.
    bool needParents = false;
    for (const CountedTable &t : tables)
        for (const Column &c : t.columns)
            needParents = needParents || c.withSub;
    if (needParents && !reads.parentOf) {
        QHash<qint64, qint64> parentOf;
        Recordset rs = Navigation::openRowsOrFail(QStringLiteral(
            "SELECT AuswahlID, AuswahlNr FROM tbAuswahl WHERE AuswahlNr IS NOT NULL"));
        for (; !rs.isEOF(); rs.moveNext()) {
            qint64 child = 0, parent = 0;
            if (idOfValue(rs.field(0), child) && idOfValue(rs.field(1), parent))
                parentOf.insert(child, parent);
        }
        reads.parentOf = std::move(parentOf);
    }
    auto wantedId = [&wanted](qint64 v, qint32 &id) {
        id = qint32(v);
        return v == id && wanted.contains(id);
    };

    // One grouped read per table: every distinct combination of its id
    // columns with its row count, each combination counted once for every
    // entry it refers to.
    for (int t = 0; t < int(tables.size()); ++t) {
        QStringList cols;
        for (const Column &c : tables[t].columns)
            cols << QLatin1String(c.name);
        const QString list = cols.join(QStringLiteral(", "));
        const QString sql = QStringLiteral("SELECT ") + list + QStringLiteral(", Count(1) FROM ") +
                            QLatin1String(tables[t].table) + QStringLiteral(" GROUP BY ") + list;
        const int n = int(tables[t].columns.size());
        auto cached = reads.grouped.constFind(sql);
        if (cached == reads.grouped.constEnd()) {
            std::vector<LevelReads::GroupRow> rows;
            Recordset rs = Navigation::openRowsOrFail(sql);
            for (; !rs.isEOF(); rs.moveNext()) {
                LevelReads::GroupRow row{};
                for (int c = 0; c < n; ++c)
                    row.valid[c] = idOfValue(rs.field(c), row.values[c]);
                row.rows = Module1::nzLong(rs.field(n));
                rows.push_back(row);
            }
            cached = reads.grouped.insert(sql, std::move(rows));
        }
        for (const LevelReads::GroupRow &row : cached.value()) {
            QSet<qint32> hits;
            for (int c = 0; c < n; ++c) {
                if (!row.valid[c])
                    continue;
                qint32 id = 0;
                if (wantedId(row.values[c], id))
                    hits.insert(id);
                if (tables[t].columns[c].withSub) {
                    const auto it = reads.parentOf->constFind(row.values[c]);
                    if (it != reads.parentOf->constEnd() && wantedId(it.value(), id))
                        hits.insert(id);
                }
            }
            for (qint32 h : hits)
                usage[h][t] += row.rows;
        }
    }
    return usage;
}

void frmACADShow::fillRoot(AsgTree &model, const QString &typTable, qint32 category)
{
    using namespace AcadTree;
    QTreeWidget *tree = model.widget();
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT ") + typTable + QStringLiteral(".AuswahlTypText, AuswahlTypID FROM ") +
        typTable + QStringLiteral(" WHERE ") + QStringLiteral(" AuswahlTypID = ") +
        QString::number(category) + QStringLiteral(" ORDER BY AuswahlTypText "));
    for (; !rs.isEOF(); rs.moveNext()) {
        QTreeWidgetItem *root = model.add(
            nullptr, QStringLiteral("AI ") + QString::number(Module1::nzLong(rs.field(1))),
            Module1::nzValue(rs.field(0)).toString(), kPicture, kRootColour, true,
            QStringLiteral("AN"));
        model.addPlaceholder(root, QStringLiteral("(AuswahlTypID)"));
    }
    QList<QTreeWidgetItem *> roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i);
    widenColumn(tree, roots, true);
    if (model.count() > 0)
        tree->setCurrentItem(model.at(0));
}

void frmACADShow::fillMainTVAnsprache(qint32 category)
{
    using namespace AcadTree;
    FillGuard guard(TVAnsprachen, true);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTVAnsprache(lKat As Long)"),
                         [&guard] { guard.release(); });
    m_reads.reset();
    scope.step([&] { m_src->clear(); });
    scope.step([&] { fillRoot(*m_src, QStringLiteral("TbAuswahlTyp"), category); });
    guard.release();
    btnImport[3]->setEnabled(category != 7 && category != 12 && category != 350);
}

void frmACADShow::fillChildTVAnsprache(QTreeWidgetItem *node, QTreeWidget *tree)
{
    using namespace AcadTree;
    if (!node || !tree)
        return;
    const QString tag = AsgTree::tag(node);
    const bool isRoot = tag == QLatin1String("AN");
    if (!isRoot && tag != QLatin1String("DAT") && tag != QLatin1String("MAT"))
        return;
    AsgTree &model = tree == TVAnsprachen ? *m_src : *m_dst;
    const QString table = tree->objectName() == QLatin1String("TVAnsprachen")
                              ? QStringLiteral("tbAuswahl")
                              : QStringLiteral("tbAuswahlImp");
    // The reads of this burst (an error dialog's event loop may end it
    // meanwhile: the fill keeps its own hold).
    if (!m_reads) {
        m_reads = std::make_shared<LevelReads>();
        QTimer::singleShot(0, this, [this] {
            if (m_burstHolds == 0)
                m_reads.reset();
        });
    }
    const std::shared_ptr<LevelReads> reads = m_reads;
    FillGuard guard(tree, false);
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub fillChildTVAnsprache(nodX As Node, TV As TreeView)"),
        [&guard] { guard.release(); });
    const auto fillEnd = model.fillScope();

    // What the level is: its entries, the code their numbers are counted
    // under, and how they show.
    Group group = Group::None;
    QString code;
    QList<Entry> entries;
    bool masseDefs = false;
    scope.step([&] {
        model.removeChildren(node);
        const QString key = AsgTree::key(node);
        const QString number = key.mid(3);
        if (isRoot) {
            group = groupOfRoot(key);
            if (group == Group::None)
                return;
            code = key;
            masseDefs = key == QLatin1String("AI 350");
            entries =
                readEntries(categoryEntriesSql(table, number.toInt(), group == Group::Relations));
        } else {
            group = tag == QLatin1String("DAT") ? Group::Plain : Group::Material;
            QTreeWidgetItem *parent = node->parent();
            if (parent && AsgTree::key(parent).contains(QLatin1String("ID")))
                parent = parent->parent();
            code = AsgTree::key(parent);
            entries = readEntries(subEntriesSql(table, AsgTree::idOf(node)));
        }
    });
    if (group == Group::None || scope.left())
        return;

    scope.step([&] {
        QList<qint32> ids;
        ids.reserve(entries.size());
        for (const Entry &e : entries)
            ids.append(e.id);
        const QHash<qint32, QList<qint32>> usage = levelUsage(ids, code, *reads);
        if (group != Group::Relations && !reads->parents.contains(table))
            reads->parents.insert(table, parentsIn(table));
        const QSet<qint32> parents = reads->parents.value(table);
        const QString defs =
            masseDefs ? QStringLiteral("tbFndMasseDef") : QStringLiteral("tbFndDef");
        if (group == Group::Material && !reads->suffixes.contains(defs))
            reads->suffixes.insert(
                defs, materialSuffixes(masseDefs ? rsFndMasseDef : rsFndDef, materialKuerzel));
        const QHash<QString, QString> suffixes = reads->suffixes.value(defs);
        const QString entryTag = group == Group::Relations ? QStringLiteral("BFA")
                                 : group == Group::Plain   ? QStringLiteral("DAT")
                                                           : QStringLiteral("MAT");
        QList<QTreeWidgetItem *> added;
        added.reserve(entries.size());
        for (const Entry &e : entries) {
            const QList<qint32> n = usage.value(e.id);
            QString text;
            bool used = false;
            if (group == Group::Material) {
                text = usageText(e.text + suffixes.value(QString::number(e.id)), {n.value(0)});
                used = n.value(0) > 0;
            } else {
                text = usageText(e.text, n);
                used = anyUsed(n);
            }
            QTreeWidgetItem *child =
                model.add(node, QStringLiteral("ID ") + QString::number(e.id), text, kPicture,
                          used ? kUsedColour : kUnusedColour, false, entryTag);
            if (group != Group::Relations && parents.contains(e.id))
                model.addPlaceholder(child, QStringLiteral("(FundID)"));
            added << child;
        }
        widenColumn(tree, added, false);
        if (isRoot)
            AsgTree::setTag(node, QStringLiteral("AF"));
        else if (!entries.isEmpty())
            AsgTree::setTag(node, QStringLiteral("FF"));
    });
}
