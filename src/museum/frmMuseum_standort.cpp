// The store location of the shown museum object: the root locations in the
// chooser, the tree below the chosen root (read level by level as nodes
// open), the path to the find's standard location opened whenever an object
// is shown, and the save of a newly chosen location in the find's archive row.
#include "frmMuseum.h"
#include "frmMuseum_controls.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "museum/StandortTree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The rows of the store-location part of the tab, in twips inside its frame.
constexpr int MusStLabelTop = 4415;
// Each top builds on the one before, so changing the label top or the tree height moves everything
// below it: 4415 puts the fields at 4670, the tree at 5030, the save button at 6725, the hidden
// captions at 7070 and the hidden boxes at 7325.
constexpr int MusStFieldTop = MusStLabelTop + 255;
constexpr int MusStTreeTop = MusStFieldTop + 315 + 45;
constexpr int MusStTreeHeight = 1650;
constexpr int MusStWidth = 4560;
constexpr int MusStSaveTop = MusStTreeTop + MusStTreeHeight + 45;
constexpr int MusStHiddenLabelTop = MusStSaveTop + 300 + 45;
constexpr int MusStHiddenTop = MusStHiddenLabelTop + 255;

// The ids from the root down to the parent of the location, one query per
// level; empty when a row on the way is missing.
QList<qint32> musStandortAncestors(qint32 id, qint32 level)
{
    // Walks upwards from the location through Standort_Nr and prepends, so the root ends up first.
    // For location 30 at level 3 under 20 under root 10, the passes read 30, 20 and 10 and the
    // result is 10, 20. The level bounds the loop, so it ends even if parent links form a circle.
    QList<qint32> path;
    qint32 next = id;
    for (qint32 k = 0; k < level; ++k) {
        Recordset row = Navigation::openRowsOrFail(
            QStringLiteral("SELECT ID_Standort, Standort_Nr FROM tbStandort WHERE ID_Standort = ") +
            QString::number(next));
        // A broken chain gives no path at all, because the caller takes the first entry for the
        // root and a partial path would make it choose a wrong one.
        if (row.isEOF())
            return {};
        // The first pass reads the location itself, which is left out because searchStandort
        // selects it after its ancestors.
        if (k > 0)
            path.prepend(Module1::nzLong(row.field(0)));
        next = Module1::nzLong(row.field(1));
    }
    return path;
}

} // namespace

void frmMuseum::buildStandortControls(QWidget *frame)
{
    MusCtl::label(frame, 401, "Fundarchiv", 120, MusStLabelTop, 2055);
    MusCtl::label(frame, 402, "aktueller Standort", 2280, MusStLabelTop, 2400);
    m_lines[400] = MusCtl::line(frame, 400, 2280, MusStFieldTop, 2400);
    for (int i = 0; i < 2; ++i) {
        auto *combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("ComboBox400(%1)").arg(i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        AutoCompleteComboBoxModule::attachTypeAhead(combo);
        combo->installEventFilter(this);
        ComboBox400[i] = combo;
    }
    ComboBox400[0]->setGeometry(Twips::rect(120, MusStFieldTop, 2055, 330));
    // A choice, by the user or in code, shows that root's locations; a
    // click on the chosen entry closes the tree again.
    connect(ComboBox400[0], &QComboBox::currentIndexChanged, this, [this] { fillStandortTV(); });
    // When the user picks another entry both signals fire and the locations are read twice;
    // fillStandortMainTV clears the tree before each load, so nodes do not double.
    connect(ComboBox400[0], &QComboBox::activated, this, [this] { fillStandortTV(); });

    tvStandort = new QTreeWidget(frame);
    tvStandort->setObjectName(QStringLiteral("tvStandort"));
    tvStandort->setHeaderHidden(true);
    tvStandort->setGeometry(Twips::rect(120, MusStTreeTop, MusStWidth, MusStTreeHeight));
    m_standortTree = std::make_unique<StandortTree>(tvStandort);
    // Expanding from code fills the node before expandItem returns, so a
    // path opens level by level.
    connect(tvStandort, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        fillStandortChildTVNode(tvStandort, node, qint16(StandortTree::levelOf(node) + 1));
    });
    connect(tvStandort, &QTreeWidget::itemClicked, this, [this] { tvStandort_NodeClick(); });

    cmdSaveStandort = new QPushButton(QStringLiteral("Speichern"), frame);
    cmdSaveStandort->setObjectName(QStringLiteral("cmdSaveStandort"));
    cmdSaveStandort->setAutoDefault(false);
    cmdSaveStandort->setGeometry(Twips::rect(120 + MusStWidth - 1095, MusStSaveTop, 1095, 300));
    // Stays off until a click on a tree node; readStandort and a completed save switch it off
    // again.
    cmdSaveStandort->setEnabled(false);
    connect(cmdSaveStandort, &QPushButton::clicked, this, [this] { cmdSaveStandort_Click(); });

    // A row of finer places that the window carries but never shows.
    const struct
    {
        int label;
        const char *caption;
        // Index of the text box in m_lines; -1 marks the entry that gets the second combo box
        // instead.
        int box;
    } hidden[] = {{403, "Standort Raum", -1}, {404, "Zone", 401}, {405, "Vitrine", 402},
                  {406, "Ebene", 403}};
    // Left edge in twips, advanced by width plus a gap of 90: the places start at 120, 1500, 2590
    // and 3680, and the last one ends at 4680, flush with the tree's right edge.
    int left = 120;
    for (const auto &h : hidden) {
        const int width = h.box > 0 ? 1000 : 1290;
        MusCtl::label(frame, h.label, h.caption, left, MusStHiddenLabelTop, width)->hide();
        if (h.box > 0) {
            m_lines[h.box] = MusCtl::line(frame, h.box, left, MusStHiddenTop, width);
            m_lines[h.box]->hide();
        } else {
            ComboBox400[1]->setGeometry(Twips::rect(left, MusStHiddenTop, width, 330));
            ComboBox400[1]->hide();
        }
        left += width + 90;
    }
    // Stands at the same top as the hidden boxes, which works only as long as those stay hidden.
    lblStandortPfad = MusCtl::label(frame, 407, "Fundarchiv", 120, MusStHiddenTop, MusStWidth);
    lblStandortPfad->setWordWrap(true);
    lblStandortPfad->setFixedHeight(Twips::toPixels(330));
}

void frmMuseum::fillStandortCombo()
{
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral("SELECT ID_Standort, Standort_Bezeichnung FROM "
                                              "tbStandort WHERE Standort_Kat = 1 ORDER BY "
                                              "Sortierung")),
        ComboBox400[0], 1, false, true, false);
    // Starts without a chosen root. If this changes the index, the connected fillStandortTV sees
    // -1 and returns without a query.
    ComboBox400[0]->setCurrentIndex(-1);
}

void frmMuseum::fillStandortTV()
{
    // Without a choice the tree keeps what it holds; emptying it is the job of readStandort.
    const int index = ComboBox400[0]->currentIndex();
    if (index < 0)
        return;
    fillStandortMainTV(tvStandort, 1,
                       QStringLiteral("SELECT * FROM tbStandort WHERE Standort_Nr = ? ORDER BY "
                                      "Sortierung"),
                       {ComboBox400[0]->itemData(index).toInt()});
}

void frmMuseum::fillStandortMainTV(QTreeWidget *tree, qint16 depth, const QString &sql,
                                   const QVariantList &binds)
{
    Q_UNUSED(depth) // the top nodes are the tree's first depth
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillStandortMainTV(tv As TreeView, "
                                              "level As Integer, sql As String)"),
                         [tree] { tree->setUpdatesEnabled(true); });
    // Painting is off while the nodes are exchanged. It is switched on again by the last line
    // here, and the scope holds a lambda that does the same.
    tree->setUpdatesEnabled(false);
    m_standortTree->clear();
    scope.step([&] { m_standortTree->loadRoots(sql, binds); });
    tree->setUpdatesEnabled(true);
}

void frmMuseum::fillStandortChildTVNode(QTreeWidget *, QTreeWidgetItem *node, qint16 depth)
{
    // The node's id is bound below as a location id, so nodes with another tag must not get that
    // far.
    if (AsgTree::tag(node) != QLatin1String("ST"))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillStandortChildTVNode(tv As "
                                              "TreeView, node As Node, level As Integer)"));
    scope.step([&] {
        m_standortTree->loadChildren(node, depth,
                                     QStringLiteral("SELECT * FROM tbStandort WHERE Standort_Nr "
                                                    "= ? ORDER BY Sortierung"),
                                     {StandortTree::idOf(node)});
    });
}

// Brings the location part back to "nothing stored" before an object's own location is looked up:
// no chosen root, empty tree, default path text.
void frmMuseum::readStandort()
{
    cmdSaveStandort->setEnabled(false);
    m_standortIsRoot = false;
    {
        // The chooser is silent only inside this block. It must signal again afterwards, because
        // searchStandort relies on currentIndexChanged to load the tree of the root it sets. The
        // tree is cleared by hand below, as fillStandortTV does nothing for index -1.
        const QSignalBlocker quiet(ComboBox400[0]);
        ComboBox400[0]->setCurrentIndex(-1);
    }
    tvStandort->setUpdatesEnabled(false);
    m_standortTree->clear();
    tvStandort->setUpdatesEnabled(true);
    lblStandortPfad->setText(QStringLiteral("Kein Standort angegeben."));
}

// Finds the level of the location, sets its root in the chooser, which loads the first tree level,
// and then opens one ancestor after the other down to the location.
void frmMuseum::searchStandort(qint32 standortID, bool select)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub searchStandort(id As Long, reload As "
                                              "Boolean)"),
                         [this] { tvStandort->setUpdatesEnabled(true); });
    tvStandort->setUpdatesEnabled(false);
    m_standortIsRoot = false;
    scope.step([&] {
        // Text that is no number converts to 0. Then neither branch below applies and only the
        // search for the node in the present tree is left.
        const qint32 level =
            Navigation::getSQLResult(QStringLiteral("Standort_Kat"), QStringLiteral("tbStandort"),
                                     QStringLiteral("ID_Standort = ") +
                                         QString::number(standortID))
                .toInt();
        if (level == 1) {
            // A root is no node of the tree: it is shown as the chosen root.
            AutoCompleteComboBoxModule::SetListIndexByItemData(ComboBox400[0], standortID);
            // Set only if the chooser really lists this root; setStandortPathLabel then shows the
            // chooser's text, as no node is selected.
            m_standortIsRoot = ComboBox400[0]->currentIndex() >= 0;
            // Leaves only the lambda, so painting is still switched on again at the end of the
            // method.
            return;
        }
        if (level >= 2) {
            if (select)
                fillStandortTV();
            const QList<qint32> ancestors = musStandortAncestors(standortID, level);
            if (!ancestors.isEmpty() && ancestors.first() != 0)
                AutoCompleteComboBoxModule::SetListIndexByItemData(ComboBox400[0],
                                                                   ancestors.first());
            // Entry 0 is the root and stands in the chooser, so the nodes begin at 1. The order
            // from top to bottom matters: opening a node loads its children, and the next id can
            // be found only after that. With 10, 20 for location 30, the chooser gets 10, then
            // node 20 opens, then 30 is selected.
            for (qsizetype i = 1; i < ancestors.size(); ++i)
                selectStandortNode(ancestors.at(i));
        }
        selectStandortNode(standortID);
    });
    tvStandort->setUpdatesEnabled(true);
}

void frmMuseum::selectStandortNode(qint32 standortID)
{
    if (tvStandort->topLevelItemCount() == 0)
        return;
    // A location that is not in the tree selects nothing, so that no other
    // location is presented as the stored one.
    QTreeWidgetItem *node = m_standortTree->find(StandortTree::Kind::Location, standortID);
    if (!node)
        return;
    // Selecting from code raises no itemClicked, so showing a stored location neither enables the
    // save button nor sets standortChanged.
    tvStandort->setCurrentItem(node);
    tvStandort->expandItem(node);
    tvStandort->scrollToItem(node);
}

// A selected node comes first, then the chosen root, then the default text. The names are gathered
// from the node upwards and prepended, so C under B under A reads "A -> B -> C"; the root itself
// is no node and is missing from that path.
void frmMuseum::setStandortPathLabel()
{
    const QList<QTreeWidgetItem *> selected = tvStandort->selectedItems();
    if (!selected.isEmpty()) {
        QStringList names;
        for (QTreeWidgetItem *n = selected.first(); n; n = n->parent())
            names.prepend(n->text(0));
        lblStandortPfad->setText(names.join(QStringLiteral(" -> ")));
    } else if (m_standortIsRoot) {
        lblStandortPfad->setText(ComboBox400[0]->currentText());
    } else {
        lblStandortPfad->setText(QStringLiteral("Kein Standort angegeben."));
    }
}

void frmMuseum::tvStandort_NodeClick()
{
    // A click only notes the change; the database is written in saveStandort.
    cmdSaveStandort->setEnabled(true);
    standortChanged = true;
}

// Returns false without writing if no node is selected, no object row is current or the node has
// no id. standortChanged is cleared only after a successful write, so a failed save leaves the
// change pending.
bool frmMuseum::saveStandort()
{
    const QList<QTreeWidgetItem *> selected = tvStandort->selectedItems();
    if (selected.isEmpty() || !onRow(rs))
        return false;
    const qint32 id = StandortTree::idOf(selected.first());
    if (id == 0)
        return false;
    const qint32 fndID = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")));
    const qint32 fndArt = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndArt")));
    // An UPDATE that matches no row is no database error, so the number of changed rows is asked
    // for as well as the result.
    qint64 changed = 0;
    const qint32 result = Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbArchiv SET ZEB2003 = ?, LastChange = ? WHERE FndID = ? AND "
                       "FndArt = ?"),
        QVariantList{id, Navigation::lastChangeNow(), fndID, fndArt}, nullptr, nullptr, &changed);
    // A find without archive row has no place to keep the location.
    if (result != 1 || changed < 1)
        return false;
    standortChanged = false;
    // The written row is in tbArchiv, but the change is announced for the find it belongs to: kind
    // 1 is a row of tbFundGrp, any other kind one of tbEFund.
    RowWrites::announce(fndArt == 1 ? QStringLiteral("tbFundGrp") : QStringLiteral("tbEFund"),
                        fndID);
    return true;
}

void frmMuseum::cmdSaveStandort_Click()
{
    if (!saveStandort()) {
        DialogService::msgBox(QStringLiteral("Standort konnte nicht gespeichert werden."));
        return;
    }
    // The location is already stored here. If checkChanged returns false, the object is not read
    // again and the save button stays enabled.
    if (checkChanged()) {
        leseDaten();
        cmdSaveStandort->setEnabled(false);
    }
}
