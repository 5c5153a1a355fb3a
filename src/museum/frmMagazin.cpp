/*
 * Shows the archive's locations as a tree, with the find groups and single finds at their places,
 * and fills each node from the database when the mouse opens it. A node's tag says what is still
 * to load: fillChildTVNode acts on ST (a location) and FN (a group) and leaves FF behind, so a
 * second opening loads nothing. Mouse presses reach the event filter before the tree, which sets
 * mouseIsDown; without that flag tvStandort_Expand closes a node again. Ctrl with the right button
 * opens the whole tree: the same search methods then fill from one MagazinExpansion, while
 * m_coverUp makes them gather nodes instead of selecting each. The two option buttons decide which
 * column of tbArchiv holds a find's place.
 */
#include "museum/frmMagazin.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/modInputForm.h"
#include "core_ui/ControlTable.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "core_ui/mHelper_ui.h"
#include "reports/frmRtf.h"
#include "reports/modTreeViewContents.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using ControlTable::Kind;

// The window's controls at their designed places (twips); the two option
// buttons stand a little further right, so that the label before them has
// room for its caption in this platform's font.
const ControlTable::Control kMagazinRows[] = {
    {"lblFieldLabel(18)", "", Kind::Label, 120, 150, 840, 195, "Standorte"},
    {"optAktuell(0)", "", Kind::Option, 1020, 120, 870, 255, "aktuell"},
    {"optAktuell(1)", "", Kind::Option, 1950, 120, 975, 255, "standard"},
    {"picScreen", "", Kind::Own, 3240, 120, 375, 255, ""},
    {"btnPrintList", "", Kind::Button, 13320, 120, 1695, 255, "Liste ausgeben"},
    {"tvStandort", "", Kind::Tree, 120, 390, 14880, 9105, ""},
    {"LabelPath", "", Kind::Label, 120, 9630, 14880, 330, ""},
};

// Twips, like the rows above. The tree ends at 120 + 14880 = 15000, which leaves 240 at the right
// edge.
constexpr int kMagazinWidth = 15240;
constexpr int kMagazinHeight = 10260;

// The list of all find groups that a double-click hands to the finds window.
const QString kAllFindGroups =
    QStringLiteral("SELECT Funde.FndGrpID, Funde.FndNr, Funde.LastChange FROM tbAusgrab, "
                   "tbFundGrp Funde WHERE tbAusgrab.AsgID = FndAsgNr ORDER BY AsgTxt, "
                   "Funde.Sort1, Funde.Sort2, Funde.Sort3, Funde.FndNr");

// The window deletes itself on closing; the QPointer then turns null by itself, so showWindow
// knows to build a new one.
QPointer<frmMagazin> s_magazin;

// Reads by column name, not by position, so the text builders below serve statements that list
// their columns in different orders.
QString magazinFindText(const Recordset &rs, const char *column)
{
    return rs.field(QString::fromLatin1(column)).toString();
}

// A find group's node text from its row (FndNr, RegalPlatzArchiv, AsgMKZ,
// AsgTxt).
QString magazinGroupText(const Recordset &rs)
{
    // With AsgMKZ "A1", AsgTxt "Nord", FndNr "12" and RegalPlatzArchiv "7" this gives "A1 - Nord -
    // Fund: 12 - Karton: 7".
    return magazinFindText(rs, "AsgMKZ") + QStringLiteral(" - ") + magazinFindText(rs, "AsgTxt") +
           QStringLiteral(" - Fund: ") + magazinFindText(rs, "FndNr") +
           QStringLiteral(" - Karton: ") + magazinFindText(rs, "RegalPlatzArchiv");
}

// A single find's node text under its group, or directly at a place (with
// its group's excavation and number, FndNrGRP).
QString magazinSingleText(const Recordset &rs, bool underGroup)
{
    const QString own = magazinFindText(rs, "FndNr") + QStringLiteral(" - Karton: ") +
                        magazinFindText(rs, "RegalPlatzArchiv");
    // Returns before FndNrGRP is touched: the statement addSingleFinds runs for a group's finds
    // does not select that column.
    if (underGroup)
        return QStringLiteral("Einzelfund: ") + own;
    return magazinFindText(rs, "AsgMKZ") + QStringLiteral(" - ") + magazinFindText(rs, "AsgTxt") +
           QStringLiteral(" - Fund: ") + magazinFindText(rs, "FndNrGRP") +
           QStringLiteral(" - Einzelfund: ") + own;
}

int magazinSingleImage(const Recordset &rs)
{
    return AsgTree::imageOfKey(QStringLiteral("k ") + magazinFindText(rs, "FndMaterial"));
}

} // namespace

// What the full expansion shows, read at its start in a few statements
// instead of some statements for every location and find group it opens:
// the locations, and the find groups and single finds at every place.
struct MagazinExpansion
{
    // level is Standort_Kat, 1 for the top locations; parent is Standort_Nr, the ID_Standort of
    // the location above.
    struct Place
    {
        qint32 level = 0, parent = 0;
    };
    struct Child
    {
        qint32 id = 0;
        QString name;
    };
    struct Group
    {
        qint32 id = 0;
        QString text;
    };
    // Both texts are kept because only fillFromExpansion finds out whether the group lies at the
    // same place, and by then the row they are built from is gone.
    struct Single
    {
        qint32 id = 0, group = 0;
        QString own, alone; // the text under its group and directly at the place
        int image = 0;
    };
    // Keyed by the location's own id, for walking upwards in searchExpansionPlace; the three lists
    // below serve the way down.
    QHash<qint32, Place> places;
    // Keyed by the parent's id, whereas groups and singles are keyed by the id of the location
    // they lie at, taken from the chosen archive column.
    QHash<qint32, QList<Child>> children;
    QHash<qint32, QList<Group>> groups;
    QHash<qint32, QList<Single>> singles;

    // Each list in the order of the statements of a node's own filling.
    static std::unique_ptr<MagazinExpansion> read(const QString &c)
    {
        auto e = std::make_unique<MagazinExpansion>();
        // Sorted by parent first and by Sortierung within it, so appending row by row leaves each
        // child list in the order that opening a single location would give.
        Recordset rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr "
                           "FROM tbStandort ORDER BY Standort_Nr, Sortierung"));
        for (; !rs.isEOF(); rs.moveNext()) {
            const qint32 id = qint32(rs.field(0).toLong());
            const qint32 parent = qint32(rs.field(3).toLong());
            e->places.insert(id, {qint32(rs.field(2).toLong()), parent});
            e->children[parent].append({id, rs.field(1).toString()});
        }
        // The column name is joined into the text because a statement parameter can stand for a
        // value but not for a column. It has to be one of the two fixed names from archiveColumn.
        // FndArt = 1 selects the archive rows of find groups, FndArt = 2 further down those of
        // single finds.
        rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT tbArchiv.FndID, tbFundGrp.FndNr, tbArchiv.RegalPlatzArchiv, "
                           "tbAusgrab.AsgMKZ, tbAusgrab.AsgTxt, tbArchiv.") +
            c +
            QStringLiteral(" FROM tbArchiv, tbAusgrab, tbFundGrp WHERE tbFundGrp.FndGrpID = "
                           "tbArchiv.FndID AND tbArchiv.FndArt = 1 AND tbAusgrab.AsgID = "
                           "tbFundGrp.FndAsgNr ORDER BY tbArchiv.") +
            c +
            QStringLiteral(", tbAusgrab.AsgMKZ, tbAusgrab.AsgTxt, tbFundGrp.Sort1, "
                           "tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr"));
        // Field 5 is the chosen archive column, the place. The fields here go by position, so a
        // change to the column list above must be followed here.
        for (; !rs.isEOF(); rs.moveNext())
            e->groups[qint32(rs.field(5).toLong())].append(
                {qint32(rs.field(0).toLong()), magazinGroupText(rs)});
        rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT tbEFund.FndID, tbEFund.FndNr, tbArchiv.RegalPlatzArchiv, "
                           "tbFundGrp.FndNr AS FndNrGRP, tbEFund.FndMaterial, tbAusgrab.AsgMKZ, "
                           "tbAusgrab.AsgTxt, tbEFund.FndGrpNr, tbArchiv.") +
            c +
            QStringLiteral(" FROM tbEFund, tbAusgrab, tbArchiv, tbFundGrp WHERE "
                           "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbAusgrab.AsgID = "
                           "tbFundGrp.FndAsgNr AND tbArchiv.FndID = tbEFund.FndID AND "
                           "tbArchiv.FndArt = 2 ORDER BY tbArchiv.") +
            c +
            QStringLiteral(", tbEFund.FndMaterial, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
                           "tbEFund.FndNr"));
        // Field 8 is the place and field 7 the find's group, by position in the list above.
        for (; !rs.isEOF(); rs.moveNext())
            e->singles[qint32(rs.field(8).toLong())].append(
                {qint32(rs.field(0).toLong()), qint32(rs.field(7).toLong()),
                 magazinSingleText(rs, true), magazinSingleText(rs, false),
                 magazinSingleImage(rs)});
        return e;
    }
};

frmMagazin::frmMagazin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMagazin"));
    setWindowTitle(QStringLiteral("Fundarchivübersicht"));
    setAttribute(Qt::WA_DeleteOnClose);
    ControlTable::Controls controls;
    ControlTable::build(this, kMagazinRows, controls,
                        [](const ControlTable::Control &, QWidget *p) -> QWidget * {
                            // picScreen is the one row of kind Own, so this factory makes only
                            // that label; it starts hidden and serves the snapshot during the full
                            // expansion.
                            auto *l = new QLabel(p);
                            l->hide();
                            return l;
                        });
    lblFieldLabel18 = ControlTable::get<QLabel>(controls, QStringLiteral("lblFieldLabel(18)"));
    for (int i = 0; i < 2; ++i)
        optAktuell[i] =
            ControlTable::get<QRadioButton>(controls, ControlTable::arrayName("optAktuell", i));
    picScreen = ControlTable::get<QLabel>(controls, QStringLiteral("picScreen"));
    btnPrintList = ControlTable::get<QPushButton>(controls, QStringLiteral("btnPrintList"));
    tvStandort = ControlTable::get<QTreeWidget>(controls, QStringLiteral("tvStandort"));
    LabelPath = ControlTable::get<QLabel>(controls, QStringLiteral("LabelPath"));
    LabelPath->setFrameShape(QFrame::Box);
    // Must be set before Form_Load, so that archiveColumn gives ZEB2003 from the start.
    optAktuell[1]->setChecked(true);
    Twips::fitCaptions(this);
    resize(Twips::size(kMagazinWidth, kMagazinHeight));

    // Has to exist before the signals are connected and Form_Load runs, since filling goes through
    // m_tree.
    m_tree = std::make_unique<StandortTree>(tvStandort);
    // A double-click leads to the finds window (tvStandort_DblClick) and must not open or close
    // the node as well.
    tvStandort->setExpandsOnDoubleClick(false);
    // All rows have one height (one font, 16-pixel pictures); the view then
    // places a row without measuring every row above it, which the full
    // expansion does thousands of times.
    tvStandort->setUniformRowHeights(true);
    // Mouse events of a scrolling view arrive at its viewport, not at the tree widget itself, so
    // the filter has to sit there.
    tvStandort->viewport()->installEventFilter(this);
    connect(tvStandort, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { tvStandort_Expand(node); });
    connect(btnPrintList, &QPushButton::clicked, this, [this] { btnPrintList_Click(); });
    // Comes last, because it reads the first locations into the finished tree.
    Form_Load();
}

// Defaulted here rather than in the header because MagazinExpansion is defined only in this file,
// and m_expansion needs the complete type to delete it.
frmMagazin::~frmMagazin() = default;

frmMagazin *frmMagazin::instance()
{
    return s_magazin.data();
}

frmMagazin *frmMagazin::showWindow()
{
    if (s_magazin) {
        // Inside an MDI area the parent is the frame around the form, and it is the frame that
        // must be shown and raised; without a parent the form is its own frame.
        QWidget *frame = s_magazin->parentWidget() ? s_magazin->parentWidget() : s_magazin.data();
        frame->show();
        frame->raise();
        s_magazin->activateWindow();
        return s_magazin.data();
    }
    s_magazin = new frmMagazin;
    Navigation::showChildWindow(s_magazin);
    // Only after showChildWindow, since maximizing needs the sub-window that the form has by then
    // as its parent.
    s_magazin->InitializeForm();
    return s_magazin.data();
}

QString frmMagazin::archiveColumn() const
{
    // Asked anew at each filling. A node already filled keeps the finds of the column that was
    // chosen then, until the tree is loaded again.
    return optAktuell[0]->isChecked() ? QStringLiteral("ZEB2004") : QStringLiteral("ZEB2003");
}

// ------------------------------------------------------------ opening

void frmMagazin::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { loadStandortTV(false); });
    scope.step([&] { Navigation::resetStatus(); });
}

void frmMagazin::InitializeForm()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub InitializeForm()"));
    scope.step([&] {
        // The cast gives null when the form does not sit in an MDI sub-window; its size is then
        // left alone.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->showMaximized();
        UpdateModus = 0;
    });
}

void frmMagazin::loadStandortTV(bool noRedrawLock)
{
    // Only the top locations (Standort_Kat 1) are loaded here; the deeper ones come when their
    // parent is filled.
    fillMainTV(
        1, QStringLiteral("SELECT * FROM tbStandort WHERE Standort_Kat = 1 ORDER BY Sortierung"),
        noRedrawLock);
}

void frmMagazin::fillMainTV(qint16, const QString &sql, bool noRedrawLock)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Private Sub fillMainTV(tv As TreeView, level As Integer, sql As "
                             "String, noRedrawLock As Boolean)"));
    scope.step([&] {
        if (!noRedrawLock)
            Navigation::lockWindowRedraw(tvStandort, true);
        // Emptying the tree deletes its items, so a node pointer taken before this call must not
        // be used after it.
        m_tree->clear();
        m_tree->loadRoots(sql);
        if (!noRedrawLock) {
            Navigation::lockWindowRedraw(tvStandort, false);
            tvStandort->update();
        }
    });
}

// ------------------------------------------------------------ filling

void frmMagazin::fillChildTVNode(QTreeWidgetItem *node, qint32 level)
{
    // The tag steers the filling. ST gets its sub-locations, then its find groups, then the single
    // finds lying there without their group, and becomes FF. FN, a group not yet opened, loses its
    // placeholder, gets its single finds and becomes FF. With FF or EF nothing happens, so calling
    // this again for a filled node adds no duplicates.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillChildTVNode(tv As TreeView, node "
                                              "As Node, level As Integer)"));
    const QString tag = AsgTree::tag(node);
    const qint32 id = AsgTree::idOf(node);
    const QString c = archiveColumn();
    AsgTree &nodes = m_tree->nodes();
    // Tested before the plain ST case: while the full expansion runs, a location is filled from
    // memory and no statement is sent for it.
    if (tag == QLatin1String("ST") && m_expansion) {
        scope.step([&] { fillFromExpansion(node, level, id); });
    } else if (tag == QLatin1String("ST")) {
        scope.step([&] {
            m_tree->loadChildren(node, level,
                                 QStringLiteral("SELECT * FROM TbStandort WHERE "
                                                "TbStandort.Standort_Nr = ? ORDER BY Sortierung"),
                                 {id});
        });
        scope.step([&] {
            auto filling = nodes.fillScope();
            Recordset rs = Navigation::executeSQL(
                QStringLiteral("SELECT tbArchiv.FndID, tbFundGrp.FndNr, tbArchiv.RegalPlatzArchiv, "
                               "tbAusgrab.AsgMKZ, tbAusgrab.AsgTxt FROM tbArchiv, tbAusgrab, "
                               "tbFundGrp WHERE tbFundGrp.FndGrpID = tbArchiv.FndID AND "
                               "tbArchiv.FndArt = 1 AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND "
                               "tbArchiv.") +
                    c +
                    QStringLiteral(" = ? ORDER BY tbAusgrab.AsgMKZ, tbAusgrab.AsgTxt, "
                                   "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                                   "tbFundGrp.FndNr"),
                {id});
            for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
                QTreeWidgetItem *group =
                    m_tree->addFind(StandortTree::Kind::FindGroup, node, rs.field(0).toLong(),
                                    magazinGroupText(rs), 5, QStringLiteral("FN"));
                // A tree item without children shows no sign for opening. The placeholder provides
                // one until the group is opened, when the FN case below removes it and loads the
                // real finds.
                nodes.addPlaceholder(group, QStringLiteral("(FundID)"));
            }
            // Marked as soon as the groups are in. If adding the single finds fails afterwards,
            // opening the node again does not add locations and groups a second time.
            AsgTree::setTag(node, QStringLiteral("FF"));
        });
        scope.step([&] { addSingleFinds(node, id, false); });
    } else if (tag == QLatin1String("FN")) {
        scope.step([&] {
            // Takes the placeholder away before the real finds come in.
            nodes.removeChildren(node);
            addSingleFinds(node, id, true);
        });
    }
}

// id is the group's id when underGroup is set, otherwise the location's; either way it is the
// statement's one parameter. Say group 40 lies at place 5. Its find 7, also at place 5, passes
// EXISTS and appears under the group only. Its find 8 at place 9 passes NOT EXISTS and appears
// directly at place 9, with the group's number in its text.
void frmMagazin::addSingleFinds(QTreeWidgetItem *node, qint32 id, bool underGroup)
{
    const QString c = archiveColumn();
    auto filling = m_tree->nodes().fillScope();
    // Directly at a location the single finds whose group lies elsewhere (or
    // nowhere), under a group those that lie with it.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbEFund.FndID, tbEFund.FndNr, tbArchiv.RegalPlatzArchiv, ") +
            (underGroup ? QString() : QStringLiteral("tbFundGrp.FndNr AS FndNrGRP, ")) +
            QStringLiteral("tbEFund.FndMaterial, tbAusgrab.AsgMKZ, tbAusgrab.AsgTxt FROM tbEFund, "
                           "tbAusgrab, tbArchiv, tbFundGrp WHERE tbEFund.FndGrpNr = "
                           "tbFundGrp.FndGrpID AND tbAusgrab.AsgID = tbFundGrp.FndAsgNr AND "
                           "tbArchiv.FndID = tbEFund.FndID AND tbArchiv.FndArt = 2 AND ") +
            (underGroup ? QStringLiteral("tbEFund.FndGrpNr = ? AND EXISTS")
                        : QString(QStringLiteral("tbArchiv.") + c +
                                  QStringLiteral(" = ? AND NOT EXISTS"))) +
            QStringLiteral(" (SELECT arch1.FndID FROM tbArchiv arch1 WHERE arch1.FndID = "
                           "tbEFund.FndGrpNr AND arch1.FndArt = 1 AND arch1.") +
            c + QStringLiteral(" = tbArchiv.") + c +
            QStringLiteral(") ORDER BY tbEFund.FndMaterial, tbEFund.Sort1, tbEFund.Sort2, "
                           "tbEFund.Sort3, tbEFund.FndNr"),
        {id});
    // Neither tag makes fillChildTVNode load anything, so a single find stays a leaf.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        m_tree->addFind(StandortTree::Kind::SingleFind, node, rs.field(0).toLong(),
                        magazinSingleText(rs, underGroup), magazinSingleImage(rs),
                        underGroup ? QStringLiteral("EF") : QStringLiteral("FF"));
    // Turns a group's FN into FF, which keeps the next opening from loading its finds again.
    AsgTree::setTag(node, QStringLiteral("FF"));
}

// ------------------------------------------------------------ the full expansion

void frmMagazin::fillFromExpansion(QTreeWidgetItem *node, qint32 level, qint32 id)
{
    const MagazinExpansion &e = *m_expansion;
    AsgTree &nodes = m_tree->nodes();
    if (AsgTree::tag(node) != QLatin1String("FF"))
        nodes.removeChildren(node);
    auto filling = nodes.fillScope();
    // value(id) gives an empty list for a place without entries, so the loops here need no test
    // for a missing key.
    for (const MagazinExpansion::Child &child : e.children.value(id))
        m_tree->addLocation(node, level, child.id, child.name, true);
    // The expansion opens every group: it is filled at once. A single find
    // goes under its group where the group lies here too (a group has one
    // archive row), else directly at the place.
    QHash<qint32, QTreeWidgetItem *> groupsHere;
    // Tagged FF instead of FN and given no placeholder, because the group's finds follow at once.
    // When searchAlleFundGruppen comes to the group later, fillChildTVNode leaves it as it is.
    for (const MagazinExpansion::Group &g : e.groups.value(id))
        groupsHere.insert(g.id, m_tree->addFind(StandortTree::Kind::FindGroup, node, g.id,
                                                g.text, 5, QStringLiteral("FF")));
    // Needs groupsHere complete. With group 40 at this place, a single find of group 40 goes below
    // it with its short text; one of group 41, which lies elsewhere, hangs at the place itself
    // with the full text.
    for (const MagazinExpansion::Single &f : e.singles.value(id)) {
        if (QTreeWidgetItem *group = groupsHere.value(f.group, nullptr))
            m_tree->addFind(StandortTree::Kind::SingleFind, group, f.id, f.own, f.image,
                            QStringLiteral("EF"));
        else
            m_tree->addFind(StandortTree::Kind::SingleFind, node, f.id, f.alone, f.image,
                            QStringLiteral("FF"));
    }
    AsgTree::setTag(node, QStringLiteral("FF"));
}

void frmMagazin::tvStandort_Expand(QTreeWidgetItem *node)
{
    // The flag is set from a press on the tree until the end of its release. Nodes opened by code
    // pass through here too, so such code has to run while the flag is still set.
    if (!mouseIsDown) {
        // Only the mouse opens a node: the keyboard shows nothing new.
        const QSignalBlocker block(tvStandort);
        tvStandort->collapseItem(node);
        return;
    }
    // The level handed on is that of the children to be added, one below the node.
    fillChildTVNode(node, StandortTree::levelOf(node) + 1);
}

// ------------------------------------------------------------ searching

void frmMagazin::searchStandort(qint32 id, bool reload)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Private Sub searchStandort(id As Long, reload As Boolean)"));
    // The reload comes first, as it replaces all nodes; the search below then looks in the new
    // tree.
    if (reload)
        scope.step([&] { loadStandortTV(true); });
    // Id 0 stands for no location: only the reload takes place. openMaintenanceMenu relies on this
    // for a location without a parent.
    if (id == 0 || scope.left())
        return;
    if (m_expansion) {
        scope.step([&] { searchExpansionPlace(id); });
        return;
    }
    scope.step([&] {
        // Standort_Kat is also the depth, so it tells how many ancestors to climb: none for level
        // 1.
        const qint32 level =
            Navigation::getSQLResult(QStringLiteral("Standort_Kat"), QStringLiteral("tbStandort"),
                                     QStringLiteral("ID_Standort = ") + QString::number(id))
                .toInt();
        // Gathers the ancestors from the bottom up and puts each in front. For location 30 at
        // level 3, under 20, under 10: parent starts as 20, the two rounds prepend 20 and then 10,
        // and path is 10, 20.
        if (level > 1) {
            QList<qint32> path;
            Recordset row = Navigation::openRowsOrFail(
                QStringLiteral("SELECT * FROM tbStandort WHERE ID_Standort = ") +
                QString::number(id));
            qint32 parent = row.isEOF() ? 0 : row.field(QStringLiteral("Standort_Nr")).toLong();
            for (qint32 k = 1; k < level; ++k) {
                Recordset up = Navigation::openRowsOrFail(
                    QStringLiteral("SELECT * FROM tbStandort WHERE ID_Standort = ") +
                    QString::number(parent));
                // The path is complete before the first node is selected, so a missing ancestor
                // stops the search with the tree still as it was.
                if (up.isEOF())
                    throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                                      QStringLiteral("frmMagazin"));
                path.prepend(up.field(0).toLong());
                parent = up.field(QStringLiteral("Standort_Nr")).toLong();
            }
            // From the top down, because a location's node exists only after its parent has been
            // filled, and selecting the parent does that.
            for (qint32 step : path)
                selectNodeByID(step, StandortTree::Kind::Location);
        }
        selectNodeByID(id, StandortTree::Kind::Location);
    });
}

void frmMagazin::searchExpansionPlace(qint32 id)
{
    // The path as searchStandort reads it, from the locations read at the
    // expansion's start.
    const QHash<qint32, MagazinExpansion::Place> &places = m_expansion->places;
    // An unknown id yields a default Place with level 0, so no path is walked and only the lookup
    // at the end remains.
    const qint32 level = places.value(id).level;
    if (level > 1) {
        QList<qint32> path;
        qint32 parent = places.value(id).parent;
        for (qint32 k = 1; k < level; ++k) {
            const auto up = places.constFind(parent);
            // An ancestor that was not read raises the same error as the search by statements
            // does.
            if (up == places.cend())
                throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                                  QStringLiteral("frmMagazin"));
            path.prepend(parent);
            parent = up->parent;
        }
        for (qint32 step : path)
            selectNodeByID(step, StandortTree::Kind::Location);
    }
    selectNodeByID(id, StandortTree::Kind::Location);
}

void frmMagazin::selectNodeByID(qint32 id, StandortTree::Kind kind)
{
    if (tvStandort->topLevelItemCount() == 0)
        return;
    if (!tvStandort->currentItem())
        tvStandort->setCurrentItem(tvStandort->topLevelItem(0));
    // Looks only among nodes already loaded. An id without a node is passed over silently, which
    // searchAlleFundGruppen needs, as it also asks for groups that have no place in the tree.
    QTreeWidgetItem *node = m_tree->find(kind, id);
    if (!node)
        return;
    // Under the cover of the full expansion nobody sees the selection move
    // or the tree scroll: the last node found is selected and shown once at
    // the end, instead of laying out the whole tree again for every node.
    if (m_coverUp) {
        // Filled as its expansion would fill it; the view opens the nodes
        // all together at the end.
        fillChildTVNode(node, StandortTree::levelOf(node) + 1);
        // An ancestor shared by several places is noted once for each of them; that does no harm,
        // since opening an open node changes nothing.
        m_toExpand.push_back(node);
        // Overwritten by each hit, so in the end it holds the node found last.
        m_lastFound = node;
        return;
    }
    tvStandort->setCurrentItem(node);
    // This raises itemExpanded, and tvStandort_Expand fills the node in response. The next step of
    // a path depends on the children being there afterwards. It works only while mouseIsDown is
    // set.
    node->setExpanded(true);
    tvStandort->scrollToItem(node);
}

bool frmMagazin::searchAlleStandorte()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function searchAlleStandorte() As Boolean"));
    const QString c = archiveColumn();
    QList<qint32> ids;
    scope.step([&] {
        // Only locations that some archive row names are visited, together with their ancestors.
        // Locations without finds below them appear in the tree but stay closed.
        Recordset rs = Navigation::openRowsOrFail(QStringLiteral("SELECT DISTINCT ") + c +
                                                  QStringLiteral(" FROM tbArchiv WHERE ") + c +
                                                  QStringLiteral(" IS NOT NULL"));
        for (; !rs.isEOF(); rs.moveNext())
            ids << rs.field(0).toLong();
    });
    // The ids were read to the end beforehand, so no recordset is open while the searches run.
    for (qint32 id : ids)
        searchStandort(id, false);
    // After the locations, because the nodes of the groups come into being only when their places
    // are filled.
    scope.step([&] { searchAlleFundGruppen(); });
    return true;
}

void frmMagazin::searchAlleFundGruppen()
{
    Recordset rs =
        Navigation::openRowsOrFail(QStringLiteral("SELECT DISTINCT FndGrpID FROM tbFundGrp"));
    // The last group found here becomes m_lastFound and so the node selected after the full
    // expansion.
    for (; !rs.isEOF(); rs.moveNext())
        selectNodeByID(rs.field(0).toLong(), StandortTree::Kind::FindGroup);
}

// ------------------------------------------------------------ mouse

bool frmMagazin::eventFilter(QObject *watched, QEvent *event)
{
    // The handlers below only look at the events: each one is passed on to the base class, so the
    // tree still does its own selecting and opening.
    if (watched != tvStandort->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Before the tree's own handling, which expands on the indicator.
        tvStandort_MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        tvStandort_MouseUp(e->button(), e->modifiers());
        break;
    }
    // Qt reports the second press of a double-click as this type, not as another press. The node
    // in question is the one the first press made current.
    case QEvent::MouseButtonDblClick:

        tvStandort_DblClick();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs for every mouse button, so a right click also makes its node current, and
// openMaintenanceMenu can later take it from the tree.
void frmMagazin::tvStandort_MouseDown(const QPoint &at)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub tvStandort_MouseDown(Button As Integer, "
                                              "Shift As Integer, x As Single, y As Single)"));
    scope.step([&] {
        QTreeWidgetItem *node = tvStandort->itemAt(at);
        tvStandort->setCurrentItem(node);
        if (!node) {
            tvStandort->clearSelection();
            frmThumb::unload();
            return;
        }
        showPath(node);
        // The start of the key tells the kind of node: 1F for a find group, 1E for a single find.
        // For a location neither applies and no description is requested.
        const QString key = AsgTree::key(node);
        if (key.startsWith(QLatin1String("1F")))
            frmThumb::showFundBeschreibung(AsgTree::idOf(node), true, QString());
        else if (key.startsWith(QLatin1String("1E")))
            frmThumb::showEinzelFundBeschreibung(AsgTree::idOf(node), false, true, QString());
    });
    // Outside the step, so that it is also reached after a press beside the nodes: the return
    // above leaves only the lambda.
    mouseIsDown = true;
}

void frmMagazin::showPath(QTreeWidgetItem *node)
{
    QStringList path;
    // Climbs from the node to its root and prepends, so the root stands first, as in "Haus -> Raum
    // -> Regal".
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        path.prepend(n->text(0));
    LabelPath->setText(path.join(QStringLiteral(" -> ")));
}

void frmMagazin::tvStandort_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub tvStandort_MouseUp(Button As Integer, "
                                        "Shift As Integer, x As Single, y As Single)"),
                         [this] {
                             mHelper::showDesktopSnapshot(picScreen, false);
                             mouseIsDown = false;
                         });
    // Ctrl is tested first, so for the administrator too Ctrl with the right button means the full
    // expansion and not the menu.
    if (button == Qt::RightButton && modifiers.testFlag(Qt::ControlModifier)) {
        scope.step([&] {
            mHelper::showDesktopSnapshot(picScreen, true);
            // From here on selectNodeByID fills and notes nodes without touching selection or
            // view. The two members below must start empty, because the reload that follows
            // deletes the nodes they could still point to.
            m_coverUp = true;
            m_lastFound = nullptr;
            m_toExpand.clear();
            loadStandortTV(true);
            // As long as m_expansion is set, fillChildTVNode and searchStandort work from this one
            // reading instead of sending statements.
            m_expansion = MagazinExpansion::read(archiveColumn());
            searchAlleStandorte();
            // Dropped before normal work resumes, so that nodes opened later are filled from the
            // current data again.
            m_expansion.reset();
            m_coverUp = false;
            // The view lays itself out once for all the nodes opened, not
            // once for each (what opening them one by one would cost).
            tvStandort->reset();
            // Opening raises itemExpanded for these nodes. They are tagged FF by now, so the
            // handler loads nothing, and mouseIsDown, still set, keeps it from closing them.
            for (QTreeWidgetItem *n : m_toExpand)
                n->setExpanded(true);
            m_toExpand.clear();
            // Only now, because resetting the view also cleared its current item and selection.
            if (m_lastFound)
                tvStandort->setCurrentItem(m_lastFound);
            if (tvStandort->currentItem())
                tvStandort->scrollToItem(tvStandort->currentItem());
        });
        // Repeats the ending of the step for the case that it stopped halfway. If m_coverUp stayed
        // set, later searches would note nodes and never show them; if m_expansion stayed set,
        // locations would go on being filled from an old reading.
        m_coverUp = false;
        m_expansion.reset();
        mHelper::showDesktopSnapshot(picScreen, false);
    } else if (button == Qt::RightButton && Navigation::aktUserID() == Module1::AdministratorID) {
        scope.step([&] { openMaintenanceMenu(); });
    }
    // Cleared last: both branches open nodes from code, and tvStandort_Expand would close them
    // again without the flag.
    mouseIsDown = false;
}

void frmMagazin::openMaintenanceMenu()
{
    InputBoxArgs ask;
    ask.prompt = QStringLiteral("Geben Sie bitte das Master-Passwort ein");
    ask.passwordChar = QStringLiteral("*");
    const QString typed = modInputForm::InputBoxEx(ask);
    // Nothing typed (or the box cancelled) is no attempt.
    if (typed.isEmpty())
        return;
    if (!Module1::hasMasterPassword()) {
        DialogService::msgBox(QStringLiteral("Es ist noch kein Master-Passwort festgelegt "
                                             "(Stammdaten → Benutzer → „Master-Passwort "
                                             "setzen“)."));
        return;
    }
    if (!Module1::isMasterPassword(typed)) {
        DialogService::msgBox(QStringLiteral("Das Master-Passwort ist nicht richtig."));
        return;
    }
    QTreeWidgetItem *node = tvStandort->currentItem();
    // The menu concerns locations only; for a find, or with no current node, nothing more happens.
    if (!StandortTree::isLocation(node))
        return;
    const qint32 id = AsgTree::idOf(node);
    // Read before the menu appears, because an action in it may delete the location, and its
    // parent could then no longer be looked up.
    const qint32 parent =
        Navigation::getSQLResult(QStringLiteral("Standort_Nr"), QStringLiteral("tbStandort"),
                                 QStringLiteral("ID_Standort = ") + QString::number(id))
            .toInt();
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpStandort")) : nullptr;
    auto *holder =
        main ? main->findChild<QAction *>(QStringLiteral("mnuPopUpDeleteStandort")) : nullptr;
    if (!menu || !holder)
        return;
    // The menu belongs to the main window, which does not know this tree; the location's id
    // travels in this property and must be there before the menu opens.
    holder->setProperty("Tag", QString::number(id));
    UiServices::popupMenu(menu);
    // Builds the tree anew, so that a change made from the menu shows, and opens it down to the
    // parent of the location clicked.
    searchStandort(parent, true);
    // The node clicked may be renamed or gone: the path names the node the
    // rebuilt tree has chosen, which the list output takes as its heading.
    showPath(tvStandort->currentItem());
}

void frmMagazin::tvStandort_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub tvStandort_DblClick()"));
    scope.step([&] {
        frmThumb::unload();
        QTreeWidgetItem *node = tvStandort->currentItem();
        // Without a current node the key stays empty, and the test below returns; past that test
        // node is never null.
        const QString key = node ? AsgTree::key(node) : QString();
        const bool single = key.startsWith(QLatin1String("1E"));
        if (!single && !key.startsWith(QLatin1String("1F")))
            return;
        constexpr qint16 kFindsDocument = 1;
        QPointer<QWidget> window;
        bool same = false;
        // A finds window that is already open is used again if it still shows the list of all
        // groups. It is asked by method name, since only a QWidget is known here. The direct call
        // fills same before it returns; should the call fail, same stays false and a new window is
        // loaded.
        if (Navigation::checkIsThere(Navigation::documentCaption(kFindsDocument), false)) {
            window = Navigation::openDocumentWindow(kFindsDocument);
            if (window)
                QMetaObject::invokeMethod(window.data(), "showsHandOver", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, same), Q_ARG(QString, kAllFindGroups),
                                          Q_ARG(QVariantList, QVariantList()));
        }
        if (!same) {
            // The filter is set first, so it is in place when the new window is created.
            Navigation::setFndFilter(kAllFindGroups, {});
            window = Navigation::LoadNewDoc(kFindsDocument, true);
        }
        // window is null when no finds window could be had, and the jump to the find is then
        // dropped.
        if (window)
            QMetaObject::invokeMethod(window.data(), "GotoFund", Q_ARG(qint32, AsgTree::idOf(node)),
                                      Q_ARG(bool, single), Q_ARG(bool, false));
    });
}

// ------------------------------------------------------------ list output

void frmMagazin::btnPrintList_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnPrintList_Click()"));
    scope.step([&] {
        constexpr qint16 kDocumentWindow = 16;
        // Also null when the window returned is of another type; nothing is written then.
        auto *doc = qobject_cast<frmRtf *>(Navigation::LoadNewDoc(kDocumentWindow).data());
        if (!doc)
            return;
        RichTextSink &text = doc->sink();
        text.setSelBold(true);
        text.setSelFontSize(13);
        // The heading is the path as showPath last set it, and the listing below starts from the
        // current node, so the two must belong together.
        text.selText(LabelPath->text() + kCrLf + kCrLf);
        text.setSelBold(false);
        text.setSelFontSize(12);
        text.selText(modTreeViewContents::getTreeViewText(tvStandort, QStringLiteral("\t"), kCrLf,
                                                          tvStandort->currentItem(), false, true));
    });
}

// ------------------------------------------------------------ layout

frmMagazin::Places frmMagazin::placesFor(int innerWidth, int innerHeight, const Places &before)
{
    // Starts from the present places; a value that would come out as zero or negative is skipped
    // and the old one stays. For an inner size of 1016 by 684, a path at left 8 with height 22, a
    // tree at left 8 and top 26 and a button 113 wide: the path gets width 1000 and top 657, the
    // tree width 1000 and height 657 - 5 - 26 = 626, the button left 895.
    Places p = before;
    auto apply = [](int value, const std::function<void(int)> &set) {
        if (value > 0)
            set(value);
    };
    apply(innerWidth - (p.path.left() + 8), [&](int v) { p.path.setWidth(v); });
    apply(innerHeight - (p.path.height() + 5), [&](int v) { p.path.moveTop(v); });
    apply(innerWidth - (p.tree.left() + 8), [&](int v) { p.tree.setWidth(v); });
    // Must follow the move of the path label, whose new top limits the tree's height.
    apply((p.path.top() - 5) - p.tree.top(), [&](int v) { p.tree.setHeight(v); });
    apply(innerWidth - (p.button.width() + 8), [&](int v) { p.button.moveLeft(v); });
    return p;
}

void frmMagazin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Until the constructor has set the tree there is nothing to place.
    if (!tvStandort)
        return;
    // Passing the current geometry lets a window too small for a value keep the last one that
    // fitted.
    const Places p =
        placesFor(width(), height(),
                  {LabelPath->geometry(), tvStandort->geometry(), btnPrintList->geometry()});
    LabelPath->setGeometry(p.path);
    tvStandort->setGeometry(p.tree);
    btnPrintList->setGeometry(p.button);
}

#include "moc_frmMagazin.cpp"
