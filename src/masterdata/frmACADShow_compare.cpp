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
#include <QTreeWidget>

namespace AcadCompare {

constexpr int kPicture = 5;

// The Windows colour values of the comparison results, in legend order.
constexpr qint32 kSame = 25600;
constexpr qint32 kOtherText = 9175040;
constexpr qint32 kOtherId = 30840;
constexpr qint32 kOtherParent = 327689;
constexpr qint32 kMissing = 140;

// The links of the comparison and the tables of the attached file they read.
struct LinkName
{
    const char *link;
    const char *table;
};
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
    return !c.queryColumn(QStringLiteral("SELECT to_regclass(?)::text"), {name})
                .value(0)
                .isEmpty();
}

// The main-entry test: the id's rows of both tables with the condition.
const char *const kSameParent =
    " AND ((tbAuswahl.AuswahlNr = tbAuswahlImp.AuswahlNr) OR (tbAuswahl.AuswahlNr IS NULL AND "
    "tbAuswahlImp.AuswahlNr IS NULL))";

} // namespace AcadCompare

QColor frmACADShow::windowsColour(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void frmACADShow::linkOwnMasterData()
{
    using namespace AcadCompare;
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        return;
    for (const LinkName &l : kLinks) {
        const QString link = QLatin1String(l.link);
        if (nameAnswers(*c, link))
            continue;
        if (c->kind() == 0) {
            Module1::addLinkedTable(Module1::dbFolder() + Module1::kStammFile, link,
                                    QLatin1String(l.table));
        } else {
            // The server has no file to attach: a view of the session over
            // the own table stands for the link.
            c->executeRaw(QStringLiteral("CREATE TEMP VIEW ") + link +
                          QStringLiteral(" AS SELECT * FROM ") + QLatin1String(l.table));
            c->clearCatalogCache();
        }
    }
}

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
    FillGuard guard(TVAnspracheDst, true);
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTVAnspracheDst(lKat As Long)"),
                         [&guard] { guard.release(); });
    scope.step([&] { m_dst->clear(); });
    scope.step([&] { fillRoot(*m_dst, QStringLiteral("TbAuswahlTypImp"), category); });
}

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

    enum class Group { Flat, Plain, Material, None };
    Group group = Group::None;
    QList<Entry> entries;
    bool masseDefs = false;
    const QString key = AsgTree::key(node);
    scope.step([&] {
        model.removeChildren(node);
        const QString select = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM "
                                              "tbAuswahlImp");
        const QString order = QStringLiteral(" ORDER BY Sortierung, AuswahlKategorie ");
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
            entries = readEntries(select + QStringLiteral(" WHERE AuswahlTypNr = ") +
                                  QString::number(key.mid(3).toInt()) +
                                  (group == Group::Flat
                                       ? QStringLiteral(" AND AuswahlNr IS NOT NULL")
                                       : QStringLiteral(" AND AuswahlNr IS NULL")) +
                                  order);
        } else {
            group = tag == QLatin1String("DAT") ? Group::Plain : Group::Material;
            entries = readEntries(select + QStringLiteral(" WHERE AuswahlNR = ") +
                                  QString::number(AsgTree::idOf(node)) +
                                  QStringLiteral(" AND AuswahlTypNr < 800") + order);
        }
    });
    if (group == Group::None || scope.left())
        return;

    // Which entries have sub entries (in any category) and the material
    // suffixes, each read once for the level.
    QSet<qint32> parents;
    QHash<QString, QString> suffixes;
    scope.step([&] {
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

    const QString entryTag = group == Group::Flat    ? QStringLiteral("BFA")
                             : group == Group::Plain ? QStringLiteral("DAT")
                                                     : QStringLiteral("MAT");
    QList<QTreeWidgetItem *> added;
    added.reserve(entries.size());
    for (const Entry &e : entries) {
        QTreeWidgetItem *child = nullptr;
        // A Null text reaches the error dialog; going on leaves the entry out.
        const bool addedOk = scope.step([&] {
            if (e.textNull)
                throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                                  QStringLiteral("frmACADShow"));
            child = model.add(node, QStringLiteral("ID ") + QString::number(e.id),
                              e.text + suffixes.value(QString::number(e.id)),
                              AcadCompare::kPicture, QColor(), false, entryTag);
            child->setData(0, Qt::ForegroundRole, QVariant());
            if (group != Group::Flat && parents.contains(e.id))
                model.addPlaceholder(child, QStringLiteral("(FundID)"));
            added << child;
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

qint32 frmACADShow::getCompareColor(qint32 id, const QString &text, const QString &parentKey)
{
    using namespace AcadCompare;
    const QString n = QString::number(id);
    if (parentKey.contains(QLatin1String("AI"))) {
        // Texts and parents come from the stored rows of both tables.
        auto joined = [](const QString &condition) {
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
        if (joined(QStringLiteral(" WHERE tbAuswahlImp.AuswahlID = ") + n + sameText))
            return kOtherId;
        return Navigation::existsRecord(QStringLiteral("tbAuswahl"),
                                        QStringLiteral(" WHERE AuswahlID = ") + n)
                   ? kOtherParent
                   : kMissing;
    }

    // A sub entry against the current list in memory. The filter quotes its
    // values itself (apostrophes doubled), so a text is compared whole.
    const QString parent = parentKey.mid(3);
    const QString idField = QStringLiteral("AuswahlID");
    const QString textField = QStringLiteral("Auswahlkategorie");
    const QString parentField = QStringLiteral("AuswahlNr");
    auto found = [](const Recordset &rs) {
        if (!rs.isOpen())
            throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                                 "festgelegt"),
                              QStringLiteral("frmACADShow"));
        return !(rs.isBOF() && rs.isEOF());
    };
    if (found(Navigation::FilterField(rsAuswahl, idField, n, textField, text, parentField,
                                      parent)))
        return kSame;
    if (found(Navigation::FilterField(rsAuswahl, idField, n, parentField, parent)))
        return kOtherText;
    if (found(Navigation::FilterField(rsAuswahl, textField, text, parentField, parent)))
        return kOtherId;
    return found(Navigation::FilterField(rsAuswahl, idField, n)) ? kOtherParent : kMissing;
}

void frmACADShow::txtSearch_Change(int index)
{
    if (index < 0 || index > 1 || txtSearch[index]->text().isEmpty())
        return;
    btnSearch[index]->setDefault(true);
}
