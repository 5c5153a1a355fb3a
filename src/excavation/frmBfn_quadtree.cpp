// The position tree in the quadrant scheme: the feature's quadrants, each
// with its areas and profiles, every list headed by the entry that adds
// one. A double-click opens the quadrant or area dialog and rebuilds the
// tree when it is closed.
#include "frmBfn.h"

#include "AsgTree.h"
#include "frmBfnFlaeche.h"
#include "frmQuadrant.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"

#include <QColor>
#include <QTreeWidget>

namespace {

// Marks the two rows that add something, "Neuer Quadrant..." here and "Neue Fläche / Profil... "
// below a quadrant; rows that stand for stored records are black.
const QColor kNewEntry(0, 0, 100);
// The feature-and-quadrant picture of the shared tree pictures (1 is the
// trench's).
constexpr int kQuadrantImage = 4;

} // namespace

// Rebuilds the whole tree from the database, so nodes taken from it before the call are gone
// afterwards. Every item gets a tag, and TVSchnitt_DblClickQuadrant decides by that tag alone what
// to open.
void frmBfn::fillMainTV2()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV2()"));
    // A record set in Add mode passes too, but the tree is filled only if BfnID already holds a
    // value.
    if (!hasRow(rs) && !(rs.isOpen() && rs.editMode() == EditMode::Add))
        return;
    const FieldValue id = rs.field(QStringLiteral("BfnID"));
    if (Navigation::isEmptyValue(id))
        return;
    const qint32 bfnID = Module1::nzLong(id);
    Recordset quadrants;
    // The query runs before anything is cleared: if it fails, the method returns and the tree
    // keeps its old rows.
    if (!scope.step([&] {
            quadrants = Navigation::executeSQL(
                QStringLiteral("SELECT TbQuadrant.BfnQuadrantID, TbQuadrant.BfnQuadrantBezeichnung "
                               "FROM TbQuadrant WHERE TbQuadrant.BfnQuadrantBfnID = ? ORDER BY "
                               "BfnQuadrantBezeichnung"),
                QVariantList{bfnID});
        }))
        return;
    scope.step([&] {
        AsgTree tree(TVSchnitt);
        tree.clear();
        TVSchnitt->clear();
        tree.add(nullptr, QStringLiteral("BfnID ") + QString::number(bfnID),
                 QStringLiteral("Neuer Quadrant..."), 0, kNewEntry, true, QStringLiteral("NewQ"));
        for (; !quadrants.isEOF(); quadrants.moveNext()) {
            QTreeWidgetItem *node = tree.add(
                nullptr,
                QStringLiteral("ID ") + QString::number(Module1::nzLong(quadrants.field(0))),
                QStringLiteral("Quadrant ") +
                    Module1::nzValue(quadrants.field(1), FieldValue(QString())).toString(),
                kQuadrantImage, QColor(Qt::black), false, QStringLiteral("QN"));
            // The placeholder lasts only until the next call, which removes all children of the
            // node before it adds the real ones.
            tree.addPlaceholder(node, QStringLiteral("(FlaecheID)"));
            // Every quadrant is shown open with its areas.
            fillChildTVNode2(node);
            node->setExpanded(true);
        }
        // The first top-level item is the "NewQ" row, so there is a current item even for a
        // feature without quadrants.
        if (TVSchnitt->topLevelItemCount() > 0)
            TVSchnitt->setCurrentItem(TVSchnitt->topLevelItem(0));
    });
    if (quadrants.isOpen())
        quadrants.close();
}

// Fills one quadrant node, and only while its tag is "QN". The tag becomes "F" at the end, so a
// second call on the same node returns at once and does not query again.
void frmBfn::fillChildTVNode2(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillChildTVNode2(Node As Node)"));
    if (!node || AsgTree::tag(node) != QLatin1String("QN"))
        return;
    scope.step([&] {
        const qint32 quadrantID = AsgTree::idOf(node);
        AsgTree tree(TVSchnitt);
        // takeChild only detaches the item, so it has to be deleted here. Index 0 is right on each
        // pass because the remaining children move up.
        while (node->childCount() > 0)
            delete node->takeChild(0);
        Recordset areas = Navigation::executeSQL(
            QStringLiteral("SELECT TbBfnFlaeche.BfnFlaecheID, TbBfnFlaeche.BfnFlaecheBezeichnung, "
                           "TbBfnFlaeche.BfnFlaecheArt FROM tbBfnFlaeche WHERE "
                           "tbBfnFlaeche.BfnFlaecheQuadID = ? ORDER BY BfnFlaecheBezeichnung"),
            QVariantList{quadrantID});
        tree.add(node, QStringLiteral("QID ") + QString::number(quadrantID),
                 QString::fromUtf8("Neue Fläche / Profil... "), 0, kNewEntry, true,
                 QStringLiteral("NewF"));
        for (; !areas.isEOF(); areas.moveNext()) {
            // Only a stored 1 makes an area: it gets "Fläche", picture 2 and tag "FL". Any other
            // value, and null as well, gives "Profil", picture 3 and "PR".
            const bool isArea = !areas.field(2).isNull() && areas.field(2).toLong() == 1;
            const QString name = Module1::nzValue(areas.field(1), FieldValue(QString())).toString();
            tree.add(node, QStringLiteral("FB ") + QString::number(Module1::nzLong(areas.field(0))),
                     (isArea ? QString::fromUtf8("Fläche") : QStringLiteral("Profil")) +
                         QStringLiteral(" ") + name,
                     isArea ? 2 : 3, QColor(Qt::black), false,
                     isArea ? QStringLiteral("FL") : QStringLiteral("PR"));
        }
        areas.close();
        // Set last, so a node whose query failed keeps "QN" and can still be filled by a later
        // call.
        AsgTree::setTag(node, QStringLiteral("F"));
    });
}

void frmBfn::TVSchnitt_DblClickQuadrant(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVSchnitt_DblClick()"));
    if (!node || !hasRow(rs))
        return;
    const qint32 bfnID = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
    const QString tag = AsgTree::tag(node);
    bool opened = false;
    scope.step([&] {
        // Both tags mean a quadrant, before and after its areas were loaded.
        if (tag == QLatin1String("QN") || tag == QLatin1String("F")) {
            frmQuadrant::instance().setBfnID(bfnID);
            opened = frmQuadrant::instance().showQuadrant(AsgTree::idOf(node), false);
        } else if (tag == QLatin1String("NewQ")) {
            frmQuadrant::instance().setBfnID(bfnID);
            opened = frmQuadrant::instance().AddQuadrant();
        } else if (tag == QLatin1String("FL") || tag == QLatin1String("PR")) {
            // Area, profile and "NewF" rows are added below a quadrant node, so the parent
            // supplies the quadrant id. It is set before the dialog is asked to show or add
            // anything.
            frmBfnFlaeche::instance().setQuadrantID(AsgTree::idOf(node->parent()), bfnID);
            opened = frmBfnFlaeche::instance().showFlaeche(AsgTree::idOf(node), false);
        } else if (tag == QLatin1String("NewF")) {
            frmBfnFlaeche::instance().setQuadrantID(AsgTree::idOf(node->parent()), bfnID);
            opened = frmBfnFlaeche::instance().AddFlaeche();
        }
    });
    // The rebuild deletes node, so nothing may use it after this point. An unknown tag leaves
    // opened false and the tree as it is.
    if (opened)
        fillMainTV2();
}
