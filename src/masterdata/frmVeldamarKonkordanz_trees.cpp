// The two trees of the concordance window: the external thesaurus on the
// right (datings flat; materials and find-object designations as
// hierarchies) and the lookup entries that are assigned or used on the left.
// Both are loaded whole when an option is chosen: every node that has
// children is set expanded as soon as it is added, and its expand signal
// fills it before the next row, so the node collection runs depth first.
#include "frmVeldamarKonkordanz.h"

#include "frmACADShow.h"
#include "frmACADShow_parts.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "excavation/AsgTree.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <optional>
#include <vector>

namespace KonkTrees {

const QColor kTermColour(0, 0, 100);
constexpr int kPicture = 5;

// The tree control refuses a second node with a key it holds already
// (keys compare without regard to letter case).
SedimoError duplicateKey()
{
    return SedimoError(35602, QStringLiteral("Schlüssel ist nicht eindeutig in Auflistung"),
                       QStringLiteral("frmVeldamarKonkordanz"));
}

SedimoError invalidNull()
{
    return SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                       QStringLiteral("frmVeldamarKonkordanz"));
}

QString folded(const QString &identifier)
{
    return identifier.toCaseFolded();
}

} // namespace KonkTrees

// One hierarchical thesaurus table read once: the Part's order is each
// level by its text, so the rows in text order, grouped by parent, give
// every level in order. Identifiers are matched without regard to letter
// case, as the database compares texts.
struct frmVeldamarKonkordanz::Thesaurus
{
    struct Term
    {
        FieldValue identifier;
        FieldValue text;
        bool hasParent;
    };
    std::vector<Term> terms;
    // The positions of the terms with a parent, by the parent's id, in
    // text order.
    QHash<qint64, std::vector<int>> byParent;
    // The ids of the terms by their folded identifier.
    QHash<QString, std::vector<qint64>> idsOf;
    // The keys of the nodes added so far (folded).
    QSet<QString> keys;

    // The terms below every term carrying the identifier, in text order.
    std::vector<int> childrenOf(const QString &identifier) const
    {
        std::vector<int> out;
        const auto ids = idsOf.constFind(KonkTrees::folded(identifier));
        if (ids == idsOf.constEnd())
            return out;
        for (qint64 id : ids.value()) {
            const auto c = byParent.constFind(id);
            if (c != byParent.constEnd())
                out.insert(out.end(), c.value().begin(), c.value().end());
        }
        if (ids.value().size() > 1)
            std::sort(out.begin(), out.end());
        return out;
    }
    bool hasChildren(const QString &identifier) const
    {
        const auto ids = idsOf.constFind(KonkTrees::folded(identifier));
        if (ids == idsOf.constEnd())
            return false;
        for (qint64 id : ids.value())
            if (byParent.contains(id))
                return true;
        return false;
    }
};

// What the fills of the left tree read once per option: the usage counts
// and the entries that have sub entries.
struct frmVeldamarKonkordanz::EntryReads
{
    std::shared_ptr<frmACADShow::LevelReads> usage = frmACADShow::newLevelReads();
    std::optional<QSet<qint32>> parents;
    // The entries getKonkordanzId answers 1 for, read once: every entry read
    // would otherwise cost a query of its own.
    std::optional<QSet<qint32>> assigned;
};

namespace KonkTrees {

// Reads the table whole, in the order of the texts.
std::shared_ptr<frmVeldamarKonkordanz::Thesaurus> readThesaurus(const QString &table)
{
    auto th = std::make_shared<frmVeldamarKonkordanz::Thesaurus>();
    Recordset rs = Navigation::openRowsOrFail(
        QStringLiteral("SELECT id, parent_id, identifier_x005f_xtree, lexical_value FROM ") +
        table + QStringLiteral(" ORDER BY lexical_value"));
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue id = rs.field(0);
        const FieldValue parent = rs.field(1);
        const FieldValue identifier = rs.field(2);
        const int pos = int(th->terms.size());
        const bool hasParent = !parent.isNull() && !parent.isEmpty();
        th->terms.push_back({identifier, rs.field(3), hasParent});
        if (hasParent)
            th->byParent[parent.toLongLong()].push_back(pos);
        if (!identifier.isNull() && !id.isNull())
            th->idsOf[folded(identifier.toString())].push_back(id.toLongLong());
    }
    return th;
}

} // namespace KonkTrees

namespace KonkTrees {

// Adds a term node under parent (null: a top term); a Null identifier or
// text, or a key the tree holds already, is an error of the fill.
QTreeWidgetItem *addTerm(AsgTree &model, QSet<QString> &keys, QTreeWidgetItem *parent,
                         const FieldValue &identifier, const FieldValue &text, const QString &tag)
{
    if (identifier.isNull() || text.isNull())
        throw KonkTrees::invalidNull();
    const QString key = QStringLiteral("DA ") + identifier.toString();
    if (keys.contains(KonkTrees::folded(key)))
        throw KonkTrees::duplicateKey();
    keys.insert(KonkTrees::folded(key));
    return model.add(parent, key, text.toString(), KonkTrees::kPicture, KonkTrees::kTermColour,
                     false, tag);
}

} // namespace KonkTrees

void frmVeldamarKonkordanz::fillMainTVKonk(int option)
{
    AcadTree::FillGuard guard(TVKonkordanz, true);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTVKonk(iOpt As Integer)"),
                         [&guard] { guard.release(); });
    m_thesaurus.reset();
    scope.step([&] { m_right->clear(); });
    if (scope.left())
        return;
    QSet<QString> datingKeys;
    if (option == 0) {
        Recordset rs;
        scope.step([&] {
            rs = Navigation::openRowsOrFail(
                QStringLiteral("SELECT identifier_x005f_xtree AS id, lexical_value AS lval FROM "
                               "datierungen ORDER BY rang"));
        });
        // Row by row, so that the error dialog's "next" goes on with the
        // next row and "leave" keeps what was loaded.
        while (!scope.left() && rs.isOpen() && !rs.isEOF()) {
            scope.step([&] {
                KonkTrees::addTerm(*m_right, datingKeys, nullptr, rs.field(0), rs.field(1),
                                   QStringLiteral("DA"));
            });
            rs.moveNext();
        }
    } else if (option == 1 || option == 2) {
        std::shared_ptr<Thesaurus> th;
        scope.step([&] {
            th = KonkTrees::readThesaurus(option == 1 ? QStringLiteral("material")
                                                      : QStringLiteral("fundobjekte_bez"));
        });
        m_thesaurus = th;
        const QString tag = option == 1 ? QStringLiteral("MA") : QStringLiteral("BE");
        for (int pos = 0; th && !scope.left() && pos < int(th->terms.size()); ++pos) {
            const Thesaurus::Term &t = th->terms[size_t(pos)];
            // Top terms without an identifier are not part of the thesaurus.
            if (t.hasParent || t.identifier.isNull())
                continue;
            scope.step([&] {
                QTreeWidgetItem *node =
                    KonkTrees::addTerm(*m_right, th->keys, nullptr, t.identifier, t.text, tag);
                m_right->addPlaceholder(node, QStringLiteral("(AuswahlTypID)"));
                node->setExpanded(true);
            });
        }
    }
    scope.step([&] {
        if (m_right->count() > 0)
            TVKonkordanz->setCurrentItem(m_right->at(0));
    });
}

void frmVeldamarKonkordanz::fillChildTVKonk(QTreeWidgetItem *node, QTreeWidget *tree)
{
    if (!node || tree != TVKonkordanz)
        return;
    const QString tag = AsgTree::tag(node);
    const bool material = tag == QLatin1String("MA");
    if (!material && tag != QLatin1String("BE"))
        return;
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub fillChildTVKonk(nodX As Node, TV As TreeView)"));
    // A node opened outside a whole fill reads the table itself.
    std::shared_ptr<Thesaurus> th = m_thesaurus;
    scope.step([&] {
        if (!th) {
            th = KonkTrees::readThesaurus(material ? QStringLiteral("material")
                                                   : QStringLiteral("fundobjekte_bez"));
            for (int i = 0; i < m_right->count(); ++i)
                if (!AsgTree::key(m_right->at(i)).isEmpty())
                    th->keys.insert(KonkTrees::folded(AsgTree::key(m_right->at(i))));
            m_thesaurus = th;
        }
    });
    if (scope.left() || !th)
        return;
    const auto fillEnd = m_right->fillScope();
    scope.step([&] { m_right->removeChildren(node); });
    const std::vector<int> children = th->childrenOf(AsgTree::key(node).mid(3));
    for (size_t i = 0; i < children.size() && !scope.left(); ++i) {
        const Thesaurus::Term &t = th->terms[size_t(children[i])];
        scope.step([&] {
            QTreeWidgetItem *child =
                KonkTrees::addTerm(*m_right, th->keys, node, t.identifier, t.text, tag);
            if (th->hasChildren(t.identifier.toString())) {
                m_right->addPlaceholder(child, QStringLiteral("(FundID)"));
                child->setExpanded(true);
            }
        });
    }
    // Left from the error dialog the node stays unfilled.
    if (!scope.left())
        AsgTree::setTag(node, material ? QStringLiteral("MF") : QStringLiteral("BF"));
}

qint16 frmVeldamarKonkordanz::getKonkordanzId(qint32 auswahlID)
{
    return Navigation::getSQLResult(QStringLiteral("xtree_id"),
                                    QStringLiteral("tbVeldamarKonkordanz"),
                                    QStringLiteral("id = ") + QString::number(auswahlID))
                   .isEmpty()
               ? qint16(-1)
               : qint16(1);
}

void frmVeldamarKonkordanz::fillMainTVAnsprache(qint32 category)
{
    AcadTree::FillGuard guard(TVAnsprachen, true);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTVAnsprache(lKat As Long)"),
                         [&guard] { guard.release(); });
    // Counts and colours are those of this moment.
    m_reads = std::make_shared<EntryReads>();
    scope.step([&] { m_left->clear(); });
    scope.step([&] { frmACADShow::fillRoot(*m_left, QStringLiteral("TbAuswahlTyp"), category); });
    // Opening the root fills the whole category.
    scope.step([&] {
        if (m_left->count() > 0)
            m_left->at(0)->setExpanded(true);
    });
    m_reads.reset();
}

void frmVeldamarKonkordanz::fillChildTVAnsprache(QTreeWidgetItem *node, QTreeWidget *tree)
{
    if (!node || tree != TVAnsprachen)
        return;
    const QString tag = AsgTree::tag(node);
    const bool isRoot = tag == QLatin1String("AN");
    if (!isRoot && tag != QLatin1String("DAT") && tag != QLatin1String("MAT"))
        return;
    const std::shared_ptr<EntryReads> reads = m_reads ? m_reads : std::make_shared<EntryReads>();
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub fillChildTVAnsprache(nodX As Node, TV As TreeView)"));
    const auto fillEnd = m_left->fillScope();

    const QString table = QStringLiteral("tbAuswahl");
    bool materialGroup = tag == QLatin1String("MAT");
    QString code;
    QList<AcadTree::Entry> entries;
    bool known = true;
    scope.step([&] {
        m_left->removeChildren(node);
        const QString key = AsgTree::key(node);
        if (isRoot) {
            // The relation kinds (category 12) get no entries here.
            const AcadTree::Group group = AcadTree::groupOfRoot(key);
            materialGroup = group == AcadTree::Group::Material;
            known = materialGroup || group == AcadTree::Group::Plain;
            if (!known)
                return;
            code = key;
            entries = AcadTree::readEntries(
                AcadTree::categoryEntriesSql(table, key.mid(3).toInt(), false));
        } else {
            QTreeWidgetItem *parent = node->parent();
            if (parent && AsgTree::key(parent).contains(QLatin1String("ID")))
                parent = parent->parent();
            code = AsgTree::key(parent);
            entries = AcadTree::readEntries(AcadTree::subEntriesSql(table, AsgTree::idOf(node)));
        }
    });
    if (scope.left() || !known || (!isRoot && entries.isEmpty()))
        return;

    scope.step([&] {
        QList<qint32> ids;
        ids.reserve(entries.size());
        for (const AcadTree::Entry &e : entries)
            ids.append(e.id);
        const QHash<qint32, QList<qint32>> usage =
            frmACADShow::levelUsage(ids, code, *reads->usage);
        if (!reads->parents)
            reads->parents = AcadTree::parentsIn(table);
        if (!reads->assigned) {
            QSet<qint32> assigned;
            Recordset rs = Navigation::openRowsOrFail(
                QStringLiteral("SELECT id, xtree_id FROM tbVeldamarKonkordanz"));
            for (; !rs.isEOF(); rs.moveNext())
                if (!rs.field(1).isNull() && !rs.field(1).toString().isEmpty())
                    assigned.insert(Module1::nzLong(rs.field(0)));
            reads->assigned = std::move(assigned);
        }
        const QString entryTag = materialGroup ? QStringLiteral("MAT") : QStringLiteral("DAT");
        for (const AcadTree::Entry &e : entries) {
            const QList<qint32> n = usage.value(e.id);
            bool used = false;
            if (materialGroup)
                used = n.value(0) > 0;
            else
                used = std::any_of(n.begin(), n.end(), [](qint32 c) { return c > 0; });
            const bool assigned = reads->assigned->contains(e.id);
            if (assigned || used) {
                QTreeWidgetItem *child =
                    m_left->add(node, QStringLiteral("ID ") + QString::number(e.id), e.text,
                                KonkTrees::kPicture, assigned ? colorZugeordnet : colorVerwendet,
                                false, entryTag);
                if (reads->parents->contains(e.id)) {
                    m_left->addPlaceholder(child, QStringLiteral("(FundID)"));
                    child->setExpanded(true);
                }
            }
            if (!isRoot)
                AsgTree::setTag(node, QStringLiteral("FF"));
        }
        if (isRoot)
            AsgTree::setTag(node, QStringLiteral("AF"));
    });
}
