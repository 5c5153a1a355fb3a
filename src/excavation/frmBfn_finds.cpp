// The feature window's finds tree TVFunde: the feature's find groups in
// find-fieldNumber order, or by position (trench, area or profile, find group),
// each level read when its parent is first expanded; single finds under
// their groups with the picture of their material class. A double-click or
// Enter opens the find in the finds window; a press shows its description.
#include "frmBfn.h"

#include "AsgTree.h"
#include "FindsEntry.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_lists.h"
#include "sources/frmThumb.h"

#include <QColor>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The node pictures of the tree, as AsgTree draws them.
constexpr int PicSchnitt = 1;
constexpr int PicFlaeche = 2;
constexpr int PicProfil = 3;
constexpr int PicFundGrp = 5;

const QColor kSingleFind(200, 10, 10);

// The index is the column's place in the SELECT list, so changing a query's column order means
// changing its readers too.
QString fieldText(const Recordset &r, int index)
{
    return r.field(index).toString();
}

qint32 fieldNumber(const Recordset &r, int index)
{
    return Module1::nzLong(r.field(index));
}

// The id of a trench or area node: its key after "ID " / "FD ".
qint32 positionId(const QTreeWidgetItem *node)
{
    // Both prefixes are three characters long, so "ID 17" and "FD 17" each give 17. Keys starting
    // with "FNG " or "EFN " have a longer prefix and do not belong here; a rest that is no number
    // gives 0.
    return AsgTree::key(node).mid(3).toInt();
}

// " (dating)" of a single find, or nothing when its dating says nothing.
QString datingSuffix(const Recordset &r)
{
    // Columns 3 to 5 are the dating and its two years, in the order singleFindsSQL selects them.
    const QString t =
        mHelper::getDatierungText(fieldNumber(r, 3), fieldNumber(r, 4), fieldNumber(r, 5));
    return t.isEmpty() ? QString() : QStringLiteral(" (") + t + QLatin1Char(')');
}

// The single finds of a group, in material-class and material-name order.
// Only finds whose main and sub material both name a lookup entry are
// listed (the empty entry 0 counts, Null does not).
QString singleFindsSQL(qint32 groupID)
{
    // tbAuswahl is joined twice, as a for the main and b for the sub material, so the finds can be
    // sorted by both names. fillSingleFinds reads the columns by position: 0 id, 1 number, 2
    // material, 3 to 5 dating.
    return QStringLiteral("SELECT tbEFund.FndID, tbEFund.FndNr, FndMaterial, "
                          "tbEFund.FndDatierung, tbEFund.FndJahrVon, tbEFund.FndJahrBis FROM "
                          "tbEFund, tbAuswahl a, tbAuswahl b WHERE tbEFund.FndGrpNr = ") +
           QString::number(groupID) +
           QStringLiteral(" AND a.AuswahlID = FndMaterialHaupt AND b.AuswahlID = "
                          "FndMaterialUnter ORDER BY FndMaterial, a.AuswahlKategorie, "
                          "b.AuswahlKategorie, Sort1, Sort2, Sort3, FndNr ");
}

// Reads a group's single finds under it (prefix "Fund: " or "Fund-Nr: ")
// and marks the group read.
void fillSingleFinds(AsgTree &tree, QTreeWidgetItem *group, const QString &prefix)
{
    auto fill = tree.fillScope();
    // Takes away the placeholder that gave the group its expand button. A group without listed
    // finds therefore ends up with no child and no button.
    tree.removeChildren(group);
    Recordset r = AsgTree::query(singleFindsSQL(AsgTree::idOf(group)));
    for (; !r.isEOF(); r.moveNext()) {
        const QString material = QStringLiteral("k ") + fieldText(r, 2);
        // A find with id 12 and number 3 gets the key "EFN 12" and, with the prefix "Fund: ", the
        // text "Fund: 3" plus its dating. The first three characters of the key are what the mouse
        // handlers test.
        tree.add(group, QStringLiteral("EFN ") + fieldText(r, 0),
                 prefix + fieldText(r, 1) + datingSuffix(r), AsgTree::imageOfKey(material),
                 kSingleFind, false, QStringLiteral("FN"));
    }
    // Both expand handlers act on "GRP", so a group tagged "FF" is not read a second time. The tag
    // is set last: if the read ends in an exception, the group keeps "GRP" and the next expansion
    // tries again.
    AsgTree::setTag(group, QStringLiteral("FF"));
}

// Expects the group id in column 0 and its find number in column 1. A null parent puts the group
// at the top level, as fillFndTV does; the tag "GRP" means that its single finds are still unread.
QTreeWidgetItem *addGroup(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r,
                          const QColor &colour)
{
    return tree.add(parent, QStringLiteral("FNG ") + fieldText(r, 0),
                    QStringLiteral("Fund-Nr: ") + fieldText(r, 1), PicFundGrp, colour, false,
                    QStringLiteral("GRP"));
}

// Stops a tree's drawing for a scope; it is switched on again on every way out.
struct RedrawLock
{
    explicit RedrawLock(QTreeWidget *t) : tree(t) { Navigation::lockWindowRedraw(tree, true); }
    ~RedrawLock() { Navigation::lockWindowRedraw(tree, false); }
    QTreeWidget *tree;
};

} // namespace

void frmBfn::fillFndTV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillFndTV()"));
    scope.step([&] {
        // The lock lives inside the step, so drawing is on again before lockFields runs below,
        // also after the early return.
        RedrawLock lock(TVFunde);
        // Clearing comes before the id is tested, so a window without a shown feature gets an
        // empty tree. The return below leaves just this lambda; the locking after the step still
        // follows.
        m_fndTree->clear();
        const qint32 bfnID = shownFeatureId();
        if (bfnID == 0)
            return;
        const QColor colour = TVFunde->palette().color(QPalette::Text);
        Recordset r = AsgTree::query(
            QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                           "TbFundGrp.FndBfnNr = ") +
            QString::number(bfnID) +
            QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, TbFundGrp.FndNr"));
        for (; !r.isEOF(); r.moveNext()) {
            // Every group shows an expand button until it is read.
            QTreeWidgetItem *group = addGroup(*m_fndTree, nullptr, r, colour);
            // No test for single finds is made here, unlike in fillChildTVNodeStrat: a group
            // without any shows the button until its first expansion.
            m_fndTree->addPlaceholder(group, QStringLiteral("(FlaecheID)"));
        }
        if (TVFunde->topLevelItemCount() > 0)
            TVFunde->setCurrentItem(TVFunde->topLevelItem(0));
    });
    // Filling the tree in this order also locks the fields again, unless a new feature is being
    // entered.
    if (!isAdding())
        scope.step([&] { lockFields(true); });
}

void frmBfn::fillChildTVNodeFund(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillChildTVNodeFund(Node As Node)"));
    // In this order the tree holds groups and their finds. A group already read carries "FF" and
    // is turned away here, so its children stay as they are.
    if (!node || AsgTree::tag(node) != QLatin1String("GRP"))
        return;
    scope.step([&] { fillSingleFinds(*m_fndTree, node, QStringLiteral("Fund: ")); });
}

// Puts the trenches assigned to the feature at the top level. The areas, find groups and single
// finds below them are read by fillChildTVNodeStrat, one level for each expansion.
void frmBfn::fillTVStratFnd()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillTVStratFnd()"));
    scope.step([&] {
        const qint32 bfnID = shownFeatureId();
        if (bfnID == 0) {
            RedrawLock lock(TVFunde);
            m_fndTree->clear();
            return;
        }
        // The read comes before the tree is touched.
        Recordset r = AsgTree::query(
            QStringLiteral("SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt, "
                           "TbSchnittZuordnung WHERE TbSchnittZuordnung.BfnID = ") +
            QString::number(bfnID) +
            QStringLiteral(" AND TbSchnitt.SchnittID = TbSchnittZuordnung.SchnittID ORDER BY "
                           "TbSchnitt.Sort1, TbSchnitt.Sort2, TbSchnitt.Sort3, "
                           "tbSchnitt.Schnittnr"));
        // From here on the rows are at hand. Had the query thrown, the tree would still show its
        // former content, whereas fillFndTV empties it first.
        RedrawLock lock(TVFunde);
        m_fndTree->clear();
        const QColor colour = TVFunde->palette().color(QPalette::Text);
        for (; !r.isEOF(); r.moveNext()) {
            // Trench 4 gets the key "ID 4", from which positionId takes the id back on expansion,
            // and the tag "SN", which selects the branch that reads its areas.
            QTreeWidgetItem *trench =
                m_fndTree->add(nullptr, QStringLiteral("ID ") + fieldText(r, 0),
                               Module1::ncSchnitt() + QLatin1Char(' ') + fieldText(r, 1),
                               PicSchnitt, colour, false, QStringLiteral("SN"));
            // Any area of the trench counts, assigned to the feature or not.
            if (Navigation::existsRecord(QStringLiteral("tbFlaeche"),
                                         QStringLiteral(" WHERE FlaecheSchnittNr = ") +
                                             QString::number(fieldNumber(r, 0)),
                                         QStringLiteral("FlaecheID")))
                m_fndTree->addPlaceholder(trench, QStringLiteral("(FlaecheID)"));
        }
        if (TVFunde->topLevelItemCount() > 0)
            TVFunde->setCurrentItem(TVFunde->topLevelItem(0));
    });
}

// The node's tag decides what is read: "SN" a trench's areas and profiles, "FL" or "PR" the find
// groups there, "GRP" the single finds. A trench is retagged "F" and a group "FF" once read, and
// neither matches a branch again; areas and profiles keep their tag.
void frmBfn::fillChildTVNodeStrat(QTreeWidgetItem *node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillChildTVNodeStrat(Node As Node)"));
    if (!node)
        return;
    const QString tag = AsgTree::tag(node);
    const qint32 bfnID = shownFeatureId();
    const QColor colour = TVFunde->palette().color(QPalette::Text);
    scope.step([&] {
        RedrawLock lock(TVFunde);
        if (tag == QLatin1String("FL") || tag == QLatin1String("PR")) {
            // Read afresh at every expansion: the groups come back collapsed.
            auto fill = m_fndTree->fillScope();
            // Removes the placeholder or the groups of the previous expansion; without it every
            // further expansion would add the same groups again.
            m_fndTree->removeChildren(node);
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                               "TbFundGrp.FndBfnNr = ") +
                QString::number(bfnID) + QStringLiteral(" AND tbFundGrp.FndFlaeche = ") +
                QString::number(positionId(node)) +
                QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, TbFundGrp.FndNr"));
            for (; !r.isEOF(); r.moveNext()) {
                // The group comes back with the tag "GRP", so its finds are read anew when it is
                // opened. It gets an expand button only if tbEFund has a row for it.
                QTreeWidgetItem *group = addGroup(*m_fndTree, node, r, colour);
                if (Navigation::existsRecord(QStringLiteral("tbEFund"),
                                             QStringLiteral(" WHERE FndGrpNr = ") +
                                                 QString::number(fieldNumber(r, 0))))
                    m_fndTree->addPlaceholder(group, QStringLiteral("(FlaecheID)"));
            }
        } else if (tag == QLatin1String("GRP")) {
            fillSingleFinds(*m_fndTree, node, QStringLiteral("Fund-Nr: "));
        } else if (tag == QLatin1String("SN")) {
            auto fill = m_fndTree->fillScope();
            m_fndTree->removeChildren(node);
            // Lists just the areas and profiles assigned to the shown feature. The button on the
            // trench came from a wider test, so a trench can open to nothing and lose its button.
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT TbFlaeche.FlaecheID, TbFlaeche.FlaecheNr, "
                               "TbFlaeche.FlaecheArt  FROM TbFlaeche, tbFlaechenZuordnung WHERE "
                               "FlaecheSchnittNr = ") +
                QString::number(positionId(node)) +
                QStringLiteral(" AND tbFlaeche.FlaecheID = tbFlaechenZuordnung.FlaecheID AND "
                               "tbFlaechenZuordnung.BfnID = ") +
                QString::number(bfnID) +
                QStringLiteral(" ORDER BY TbFlaeche.FlaecheArt, TbFlaeche.Sort1, "
                               "TbFlaeche.Sort2, TbFlaeche.Sort3, FlaecheNr"));
            for (; !r.isEOF(); r.moveNext()) {
                // Kind 1 is an area; any other value is shown as a profile. Both share the "FD "
                // key and are expanded alike, and differ in name, picture and tag.
                const bool area = fieldNumber(r, 2) == 1;
                QTreeWidgetItem *child =
                    m_fndTree->add(node, QStringLiteral("FD ") + fieldText(r, 0),
                                   (area ? Module1::ncFlaeche() : Module1::ncProfil()) +
                                       QLatin1Char(' ') + fieldText(r, 1),
                                   area ? PicFlaeche : PicProfil, colour, false,
                                   area ? QStringLiteral("FL") : QStringLiteral("PR"));
                // Tests the same area and feature as the query that runs on expansion, so the
                // button stands where there are groups to read.
                if (Navigation::existsRecord(QStringLiteral("tbFundGrp"),
                                             QStringLiteral(" WHERE FndFlaeche = ") +
                                                 QString::number(fieldNumber(r, 0)) +
                                                 QStringLiteral(" AND FndBfnNr = ") +
                                                 QString::number(bfnID),
                                             QStringLiteral("FndGrpID")))
                    m_fndTree->addPlaceholder(child, QStringLiteral("(BfnID)"));
            }
            // Reached after all rows were added: an exception on the way leaves "SN" in place, and
            // the trench can be read again.
            AsgTree::setTag(node, QStringLiteral("F"));
        }
    });
}

// Index 0 is the order by find number; any other index gives the order by position.
void frmBfn::optTVFnd_Click(int index)
{
    if (index == 0)
        fillFndTV();
    else
        fillTVStratFnd();
}

void frmBfn::TVFunde_Expand(QTreeWidgetItem *node)
{
    // The button must match the order the tree was filled in: a trench passed to
    // fillChildTVNodeFund would be ignored, as its tag is not "GRP".
    if (optTVFnd[0]->isChecked())
        fillChildTVNodeFund(node);
    else
        fillChildTVNodeStrat(node);
}

void frmBfn::TVFunde_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVFunde_DblClick()"));
    // The description shown by the first press is taken away before anything else, even if no find
    // is opened afterwards.
    scope.step([] { frmThumb::unload(); });
    QTreeWidgetItem *node = TVFunde->currentItem();
    if (!node || isFiltered)
        return;
    // "EFN 12" gives "EFN" and "FNG 7" gives "FNG"; a trench's "ID 4" gives "ID " and an area's
    // "FD 9" gives "FD ", so a double-click on those opens nothing.
    const QString kind = AsgTree::key(node).left(3);
    if (kind != QLatin1String("EFN") && kind != QLatin1String("FNG"))
        return;
    // The id is that of a single find or of a group; the second argument tells gotoFund which of
    // the two it is.
    scope.step(
        [&] { FindsEntry::gotoFund(AsgTree::idOf(node), kind == QLatin1String("EFN"), false); });
}

void frmBfn::TVFunde_MouseDown(const QPoint &pos)
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("TVFunde_MouseDown"));
    QTreeWidgetItem *node = TVFunde->itemAt(pos);
    // A press beside the rows passes null, which leaves no current item, so that TVFunde_DblClick
    // then stops at its own null test.
    TVFunde->setCurrentItem(node);
    if (!node) {
        TVFunde->clearSelection();
        scope.step([] { frmThumb::unload(); });
        return;
    }
    // Only finds and groups have a description to show; a press on a trench, area or profile just
    // makes it the current item.
    const QString kind = AsgTree::key(node).left(3);
    scope.step([&] {
        if (kind == QLatin1String("EFN"))
            frmThumb::showEinzelFundBeschreibung(AsgTree::idOf(node), false, true, QString());
        else if (kind == QLatin1String("FNG"))
            frmThumb::showFundBeschreibung(AsgTree::idOf(node), true, QString());
    });
}
