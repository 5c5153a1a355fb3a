// The comparison half of the master-data window: the lookup lists of a
// second master-data file, linked by its folder, as a tree beside the current
// one, every entry coloured by how it compares with the current list.
#include "frmACADShow.h"
#include "frmACADShow_parts.h"

#include "core/BrowseFolderEX.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "excavation/AsgTree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

namespace AcadCompare {

// Picture index handed to the tree for every entry of the fill, whatever its category.
constexpr int kPicture = 5;

using namespace AcadColour;

// The links of the comparison and the tables of the attached file they read.
struct LinkName
{
    const char *link;
    const char *table;
};
// Each link must keep exactly these names, since the queries and the comparison address the
// attached lists by them.
const LinkName kLinks[] = {{"tbAuswahlImp", "tbAuswahl"},
                           {"tbAuswahlTypImp", "tbAuswahlTyp"},
                           {"tbFndMasseDefImp", "tbFndMasseDef"},
                           {"tbFndDefImp", "tbFndDef"}};

// The material flags stand by position: tbFndDef has them from its third
// column on, tbFndMasseDef (with its unit before them) from its fourth.
constexpr int kFndDefFlags = 2;
constexpr int kFndMasseDefFlags = 3;

// A name the connection can read, temporary views included.
bool nameAnswers(Connection &c, const QString &name)
{
    if (c.kind() == 0)
        return c.tableExists(name);
    // to_regclass gives Null for an unknown name, which arrives here as an empty text and so as
    // false. It folds an unquoted name to lower case just as the unquoted CREATE VIEW does, so
    // tbAuswahlImp finds the view made under that spelling.
    return !c.queryColumn(QStringLiteral("SELECT to_regclass(?)::text"), {name})
                .value(0)
                .isEmpty();
}

// The main-entry test: the id's rows of both tables with the condition.
const char *const kSameParent =
    " AND ((tbAuswahl.AuswahlNr = tbAuswahlImp.AuswahlNr) OR (tbAuswahl.AuswahlNr IS NULL AND "
    "tbAuswahlImp.AuswahlNr IS NULL))";

// The current list as the sub-entry tests see it, read once for a burst of
// fills: the tests compare ids and parents as numbers and texts without
// regard to letter case, as the recordset filter does; a Null text or
// parent matches nothing.
struct CurrentList
{
    QSet<qint64> ids;
    QSet<QPair<qint64, qint64>> idParent;
    // Holds textKey(id, parent, text); a row lacking one of the three is left out.
    QSet<QString> idParentText;
    // Holds textKey with 0 in place of the id, so that an equal text under the same parent is
    // found whatever id it has.
    QSet<QString> parentText;
};

// Joins the three values into one set key: id 12, parent 57 and "Ton" give "12|57|ton". The
// numbers come first, so a bar inside the text cannot make two different entries share a key.
QString textKey(qint64 a, qint64 b, const QString &text)
{
    return QString::number(a) + QLatin1Char('|') + QString::number(b) + QLatin1Char('|') +
           text.toCaseFolded();
}

// Returns false and leaves out untouched for Null, empty or non-numeric values and for fractions.
bool wholeNumber(const FieldValue &v, qint64 &out)
{
    if (v.isNull() || v.isEmpty())
        return false;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    // The way to an integer and back exposes a fraction: 12.5 becomes 12, which differs from 12.5,
    // while 12.0 passes as 12.
    if (!ok || d != double(qint64(d)))
        return false;
    out = qint64(d);
    return true;
}

} // namespace AcadCompare

// The snapshot behind m_compare. getCompareColor builds it at the first sub entry of a burst and
// shares it with the following ones; it must be dropped before the current list is compared
// afresh, or changed rows would go unnoticed.
struct frmACADShow::CompareReads
{
    AcadCompare::CurrentList list;
};

// Tries four filters from the strictest to the loosest, and the first that finds a row decides.
// With a current entry 12 "Ton" under parent 57, asking for 12 "Lehm" under 57 fails the first and
// meets the second, giving kOtherText. getCompareColor applies the same ladder to its snapshot, so
// a change to the order belongs in both.
qint32 frmACADShow::compareSubEntry(Recordset &current, qint32 id, const QString &text,
                                    const QString &parent)
{
    using namespace AcadCompare;
    const QString n = QString::number(id);
    const QString idField = QStringLiteral("AuswahlID");
    const QString textField = QStringLiteral("Auswahlkategorie");
    const QString parentField = QStringLiteral("AuswahlNr");
    auto found = [](const Recordset &rs) {
        // A closed recordset raises error 91 instead of counting as "not found", which would
        // colour the entry as missing.
        if (!rs.isOpen())
            throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                                 "festgelegt"),
                              QStringLiteral("frmACADShow"));
        return !(rs.isBOF() && rs.isEOF());
    };
    if (found(Navigation::FilterField(current, idField, n, textField, text, parentField, parent)))
        return kSame;
    if (found(Navigation::FilterField(current, idField, n, parentField, parent)))
        return kOtherText;
    if (found(Navigation::FilterField(current, textField, text, parentField, parent)))
        return kOtherId;
    return found(Navigation::FilterField(current, idField, n)) ? kOtherParent : kMissing;
}

// A Windows colour value keeps red in its lowest byte and blue in the third, the reverse of the
// usual RGB order. kSame, 25600, is 100 * 256 and becomes QColor(0, 100, 0); kOtherText, 9175040,
// is 140 * 65536 and becomes a pure blue of 140.
QColor frmACADShow::windowsColour(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Gives the comparison queries something to read before another folder has been chosen, by
// pointing the links at the own lists. Without an open connection it does nothing.
void frmACADShow::linkOwnMasterData()
{
    using namespace AcadCompare;
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        return;
    for (const LinkName &l : kLinks) {
        const QString link = QLatin1String(l.link);
        // A link that already exists is kept, whichever file it points to, so a comparison chosen
        // earlier is not replaced.
        if (nameAnswers(*c, link))
            continue;
        if (c->kind() == 0) {
            // The master-data file the connection has attached.
            const QString own = c->params().stammFile.isEmpty()
                                    ? Module1::dbFolder() + Module1::kStammFile
                                    : c->params().stammFile;
            Module1::addLinkedTable(own, link, QLatin1String(l.table));
        } else {
            // The server has no file to attach: a view of the session over
            // the own table stands for the link.
            c->executeRaw(QStringLiteral("CREATE TEMP VIEW ") + link +
                          QStringLiteral(" AS SELECT * FROM ") + QLatin1String(l.table));
            c->clearCatalogCache();
        }
    }
}

// Cancelling the folder dialog returns before any link is touched. After that the old links are
// removed first, so a folder without the master-data file returns false with the removal already
// done. True means that the file was found, not that each of the links could be made.
bool frmACADShow::getDstConnection()
{
    using namespace AcadCompare;
    const QString folder =
        BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Datenbankordner"),
                                        mHelper::dataFolderBs(), Module1::mainWindow(), true);
    if (folder.isEmpty())
        return false;
    // From here on a failing step is passed over: the links are tried
    // whatever the earlier ones did.
    for (const LinkName &l : kLinks)
        Module1::deleteTableDef(QLatin1String(l.link));
    const QString path = folder + QLatin1Char('/') + Module1::kStammFile;
    if (!Navigation::FileExists(path))
        return false;
    for (const LinkName &l : kLinks) {
        // Each link has its own try block, so a table that cannot be linked does not keep the
        // remaining ones from being linked.
        try {
            Module1::addLinkedTable(path, QLatin1String(l.link), QLatin1String(l.table));
        } catch (const std::exception &) {
        }
    }
    return true;
}

void frmACADShow::fillMainTVAnspracheDst(qint32 category)
{
    using namespace AcadTree;
    // The guard has to be declared before the scope: the scope's callback refers to it, and locals
    // are destroyed in reverse order.
    FillGuard guard(TVAnspracheDst, true);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTVAnspracheDst(lKat As Long)"),
                         [&guard] { guard.release(); });
    // The attached list may have changed with the new root, so the next sub entry reads the
    // current list again.
    m_compare.reset();
    scope.step([&] { m_dst->clear(); });
    scope.step([&] { fillRoot(*m_dst, QStringLiteral("TbAuswahlTypImp"), category); });
}

// Fills one level when a node is opened. Only the tags "AN" (category root), "DAT" and "MAT"
// (entries) are accepted; a filled node is retagged "AF" or "FF", so a second call returns at once
// and keeps its children.
void frmACADShow::fillChildTVAnspracheDst(QTreeWidgetItem *node, QTreeWidget *tree)
{
    using namespace AcadTree;
    if (!node || !tree)
        return;
    const QString tag = AsgTree::tag(node);
    const bool isRoot = tag == QLatin1String("AN");
    if (!isRoot && tag != QLatin1String("DAT") && tag != QLatin1String("MAT"))
        return;
    AsgTree &model = tree == TVAnsprachen ? *m_src : *m_dst;
    FillGuard guard(tree, false);
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub fillChildTVAnspracheDst(nodX As Node, TV As TreeView)"),
        [&guard] { guard.release(); });
    const auto fillEnd = model.fillScope();

    // This local type hides AcadTree::Group, which the using directive would otherwise bring in;
    // its first value is Flat, not Relations.
    enum class Group { Flat, Plain, Material, None };
    Group group = Group::None;
    QList<Entry> entries;
    bool masseDefs = false;
    const QString key = AsgTree::key(node);
    scope.step([&] {
        // Takes away the "(FundID)" placeholder before the real entries are added.
        model.removeChildren(node);
        const QString table = QStringLiteral("tbAuswahlImp");
        if (isRoot) {
            static const QStringList flat = {QStringLiteral("AI 6"), QStringLiteral("AI 12")};
            static const QStringList plain = {QStringLiteral("AI 1"), QStringLiteral("AI 9"),
                                              QStringLiteral("AI 34"), QStringLiteral("AI 2"),
                                              QStringLiteral("AI 7")};
            static const QStringList material = {QStringLiteral("AI 250"), QStringLiteral("AI 300"),
                                                 QStringLiteral("AI 400"), QStringLiteral("AI 350"),
                                                 QStringLiteral("AI 700")};
            if (flat.contains(key))
                group = Group::Flat;
            else if (plain.contains(key))
                group = Group::Plain;
            else if (material.contains(key))
                group = Group::Material;
            if (group == Group::None)
                return;
            masseDefs = key == QLatin1String("AI 350");
            // The category number follows the three characters "AI ", so "AI 350" gives 350. A
            // flat category asks for all its sub entries in one list instead of its main entries.
            entries = readEntries(
                categoryEntriesSql(table, key.mid(3).toInt(), group == Group::Flat));
        } else {
            group = tag == QLatin1String("DAT") ? Group::Plain : Group::Material;
            entries = readEntries(subEntriesSql(table, AsgTree::idOf(node)));
        }
    });
    if (group == Group::None || scope.left())
        return;

    // Which entries have sub entries (in any category) and the material
    // suffixes, each read once for the level.
    QSet<qint32> parents;
    QHash<QString, QString> suffixes;
    scope.step([&] {
        // Flat entries are never opened further, so the search for parents is spared for them.
        if (group != Group::Flat)
            parents = parentsIn(QStringLiteral("tbAuswahlImp"));
        if (group == Group::Material)
            suffixes = masseDefs ? materialSuffixes(rsFndMasseDefImp, materialKuerzel,
                                                    AcadCompare::kFndMasseDefFlags)
                                 : materialSuffixes(rsFndDefImp, materialKuerzel,
                                                    AcadCompare::kFndDefFlags);
    });
    if (scope.left())
        return;

    // "BFA" is not among the tags accepted at the top of this method, which keeps the flat entries
    // from being filled as parents.
    const QString entryTag = group == Group::Flat    ? QStringLiteral("BFA")
                             : group == Group::Plain ? QStringLiteral("DAT")
                                                     : QStringLiteral("MAT");
    QList<QTreeWidgetItem *> added;
    added.reserve(entries.size());
    for (const Entry &e : entries) {
        QTreeWidgetItem *child = nullptr;
        // A Null text reaches the error dialog; going on leaves the entry out.
        const bool addedOk = scope.step([&] {
            // Thrown before the node is made, so no half-built entry remains in the tree.
            if (e.textNull)
                throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                                  QStringLiteral("frmACADShow"));
            // The key "ID 57" is what getCompareColor later takes the parent number from when this
            // node is opened. The material suffix belongs to the shown text only; the comparison
            // gets the bare e.text.
            child = model.add(node, QStringLiteral("ID ") + QString::number(e.id),
                              e.text + suffixes.value(QString::number(e.id)),
                              AcadCompare::kPicture, QColor(), false, entryTag);
            child->setData(0, Qt::ForegroundRole, QVariant());
            // The placeholder makes the node expandable although its sub entries are not read
            // until it is opened.
            if (group != Group::Flat && parents.contains(e.id))
                model.addPlaceholder(child, QStringLiteral("(FundID)"));
            added << child;
            // Set with the first child, so an entry node whose fill is broken off afterwards still
            // counts as filled, whereas a root is retagged only after a full pass.
            if (!isRoot)
                AsgTree::setTag(node, QStringLiteral("FF"));
        });
        if (scope.left())
            break;
        if (!addedOk || !child)
            continue;
        // A comparison that fails leaves the entry in the tree's colour.
        scope.step([&] {
            child->setForeground(0, windowsColour(getCompareColor(e.id, e.text, key)));
        });
        if (scope.left())
            break;
    }
    widenColumn(tree, added, false);
    if (isRoot && !scope.left())
        AsgTree::setTag(node, QStringLiteral("AF"));
}

// Chooses the route by the parent's key: below a root ("AI 9") SQL joins compare the stored rows
// of both tables, below an entry ("ID 57") the snapshot of rsAuswahl is used. Both go from the
// strictest test to the loosest, so their order must stay.
qint32 frmACADShow::getCompareColor(qint32 id, const QString &text, const QString &parentKey)
{
    using namespace AcadCompare;
    const QString n = QString::number(id);
    if (parentKey.contains(QLatin1String("AI"))) {
        // Texts and parents come from the stored rows of both tables.
        auto joined = [](const QString &condition) {
            // The parent condition is added to every join. It names the Null case itself because
            // in SQL Null = Null is not true, and two entries without a parent would otherwise
            // never match.
            return Navigation::existsRecord(QStringLiteral("tbAuswahl, tbAuswahlImp"),
                                            condition + QLatin1String(kSameParent),
                                            QStringLiteral("tbAuswahl.AuswahlID"));
        };
        const QString byId = QStringLiteral(" WHERE tbAuswahl.AuswahlID = ") + n +
                             QStringLiteral(" AND tbAuswahl.AuswahlID = tbAuswahlImp.AuswahlID");
        const QString sameText =
            QStringLiteral(" AND tbAuswahl.AuswahlKategorie = tbAuswahlImp.AuswahlKategorie");
        if (joined(byId + sameText))
            return kSame;
        if (joined(byId))
            return kOtherText;
        // Here the ids are not joined: attached entry 12 "Ton" matches a current entry 40 "Ton"
        // with the same parent and gives kOtherId.
        if (joined(QStringLiteral(" WHERE tbAuswahlImp.AuswahlID = ") + n + sameText))
            return kOtherId;
        // Reached only when no join matched, so an id that exists in the current list must differ
        // in its parent.
        return Navigation::existsRecord(QStringLiteral("tbAuswahl"),
                                        QStringLiteral(" WHERE AuswahlID = ") + n)
                   ? kOtherParent
                   : kMissing;
    }

    // A sub entry against the current list, read once for the burst
    // instead of four filters on the recordset per entry.
    if (!m_compare) {
        if (!rsAuswahl.isOpen())
            throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                                 "festgelegt"),
                              QStringLiteral("frmACADShow"));
        auto reads = std::make_shared<CompareReads>();
        // The filter is cleared and the rows are walked on a clone, so that the whole list is read
        // without moving rsAuswahl itself.
        Recordset rows = rsAuswahl.clone();
        rows.setFilter(QString());
        if (!(rows.isBOF() && rows.isEOF()))
            rows.moveFirst();
        for (; !rows.isEOF(); rows.moveNext()) {
            qint64 rid = 0, rparent = 0;
            const bool hasId = wholeNumber(rows.field(QStringLiteral("AuswahlID")), rid);
            const bool hasParent = wholeNumber(rows.field(QStringLiteral("AuswahlNr")), rparent);
            const FieldValue t = rows.field(QStringLiteral("AuswahlKategorie"));
            const bool hasText = !t.isNull();
            // A row takes part only in the tests it has values for: id 12 with a Null parent
            // enters ids alone and can lead to kOtherParent, but not to kSame, kOtherText or
            // kOtherId.
            if (hasId)
                reads->list.ids.insert(rid);
            if (hasId && hasParent)
                reads->list.idParent.insert({rid, rparent});
            if (hasId && hasParent && hasText)
                reads->list.idParentText.insert(textKey(rid, rparent, t.toString()));
            if (hasParent && hasText)
                reads->list.parentText.insert(textKey(0, rparent, t.toString()));
        }
        // Assigned only after the whole list was read, so an error on the way never leaves a
        // partial snapshot for later entries.
        m_compare = reads;
        // The zero timer fires once control is back in the event loop, after the running fill, so
        // the next burst reads the list anew. While m_burstHolds is not 0 the snapshot stays. With
        // this as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (m_burstHolds == 0)
                m_compare.reset();
        });
    }
    const CurrentList &list = m_compare->list;
    // "ID 57" gives parent 57.
    const qint64 p = parentKey.mid(3).toLongLong();
    if (list.idParentText.contains(textKey(id, p, text)))
        return kSame;
    if (list.idParent.contains({id, p}))
        return kOtherText;
    // The 0 must match the one used when parentText was filled.
    if (list.parentText.contains(textKey(0, p, text)))
        return kOtherId;
    return list.ids.contains(id) ? kOtherParent : kMissing;
}

// Typing in one of the two search boxes makes its own button the default one; an emptied box
// leaves the default as it is.
void frmACADShow::txtSearch_Change(int index)
{
    // The range tests stand first because the array access after them relies on a valid index.
    if (index < 0 || index > 1 || txtSearch[index]->text().isEmpty())
        return;
    btnSearch[index]->setDefault(true);
}
