// The concordance window itself: its controls, the option choice, assigning
// and releasing, the labels, the search and the layout. The trees' fills are
// in frmVeldamarKonkordanz_trees.cpp.
#include "frmVeldamarKonkordanz.h"

#include "TreeSearch.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace KonkWindow {

using ControlTable::Kind;

constexpr int kWidth = 13080;
constexpr int kHeight = 10590;

const ControlTable::Control kControls[] = {
    {"optKonkordanz(0)", "", Kind::Option, 120, 240, 1335, 375, "Datierung"},
    {"optKonkordanz(1)", "", Kind::Option, 1620, 240, 1335, 375, "Material"},
    {"optKonkordanz(2)", "", Kind::Option, 3120, 240, 1335, 375, "Form"},
    {"TVAnsprachen", "", Kind::Tree, 120, 840, 6375, 7860, ""},
    {"TVKonkordanz", "", Kind::Tree, 6555, 840, 6375, 7860, ""},
    {"txtSearch(0)", "", Kind::Text, 3000, 8760, 2445, 285, ""},
    {"btnSearch(0)", "", Kind::Button, 5565, 8760, 975, 315, "suchen"},
    {"txtSearch(1)", "", Kind::Text, 9420, 8760, 2445, 285, ""},
    {"btnSearch(1)", "", Kind::Button, 11985, 8760, 975, 315, "suchen"},
    {"lblAnsprachen", "", Kind::Label, 120, 9120, 6375, 255, ""},
    {"lblDesc", "", Kind::Label, 6540, 9120, 6375, 255, ""},
    {"lblColor(0)", "", Kind::Label, 120, 9600, 255, 255, ""},
    {"lblColorDesc(0)", "", Kind::Label, 495, 9600, 975, 255, "Zugeordnet"},
    {"lblColor(1)", "", Kind::Label, 120, 9840, 255, 255, ""},
    {"lblColorDesc(1)", "", Kind::Label, 495, 9840, 2400, 210, "Verwendet und nicht zugeordnet"},
    {"cmdKonk(1)", "", Kind::Button, 6240, 9960, 1695, 375, "Zuordnung auflösen"},
    {"cmdKonk(0)", "", Kind::Button, 8040, 9960, 1695, 375, "Zuordnen"},
    {"cmdClose", "", Kind::Button, 11280, 9960, 1695, 375, "Schließen"},
};

// The node the user has selected, or null (Qt keeps a current item that is
// no longer selected).
QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

// A node that carries a record id or identifier behind its prefix: the
// category node and the placeholders carry none.
bool carries(const QTreeWidgetItem *node, const char *prefix)
{
    return node && AsgTree::key(node).startsWith(QLatin1String(prefix));
}

// The rows of tbVeldamarKonkordanz are typed by the entries' kind.
constexpr int kTypeOfOption[3] = {1, 5, 10};

} // namespace KonkWindow

frmVeldamarKonkordanz::frmVeldamarKonkordanz(QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVeldamarKonkordanz"));
    setWindowTitle(QStringLiteral("Veldamar-Konkordanz"));
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    ControlTable::build(this, KonkWindow::kControls, m_controls);
    auto get = [this](const QString &name) { return m_controls.value(name); };
    for (int i = 0; i < 3; ++i)
        optKonkordanz[i] =
            qobject_cast<QRadioButton *>(get(ControlTable::arrayName("optKonkordanz", i)));
    TVAnsprachen = qobject_cast<QTreeWidget *>(get(QStringLiteral("TVAnsprachen")));
    TVKonkordanz = qobject_cast<QTreeWidget *>(get(QStringLiteral("TVKonkordanz")));
    for (int i = 0; i < 2; ++i) {
        txtSearch[i] = qobject_cast<QLineEdit *>(get(ControlTable::arrayName("txtSearch", i)));
        btnSearch[i] = qobject_cast<QPushButton *>(get(ControlTable::arrayName("btnSearch", i)));
        lblColor[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblColor", i)));
        lblColorDesc[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblColorDesc", i)));
        cmdKonk[i] = qobject_cast<QPushButton *>(get(ControlTable::arrayName("cmdKonk", i)));
    }
    lblAnsprachen = qobject_cast<QLabel *>(get(QStringLiteral("lblAnsprachen")));
    lblDesc = qobject_cast<QLabel *>(get(QStringLiteral("lblDesc")));
    cmdClose = qobject_cast<QPushButton *>(get(QStringLiteral("cmdClose")));
    lblAnsprachen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDesc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_left = std::make_unique<AsgTree>(TVAnsprachen);
    m_right = std::make_unique<AsgTree>(TVKonkordanz);
    // Setting a node expanded from code runs these too: the fills open
    // every node they load and so fill the whole tree depth first.
    connect(TVAnsprachen, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVAnsprache(node, TVAnsprachen); });
    connect(TVKonkordanz, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVKonk(node, TVKonkordanz); });
    connect(TVAnsprachen, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { TVAnsprachen_NodeClick(node); });
    connect(TVKonkordanz, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { TVKonkordanz_NodeClick(node); });
    for (int i = 0; i < 3; ++i)
        connect(optKonkordanz[i], &QRadioButton::clicked, this,
                [this, i] { optKonkordanz_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdKonk[i], &QPushButton::clicked, this, [this, i] { cmdKonk_Click(i); });
        connect(btnSearch[i], &QPushButton::clicked, this, [this, i] { btnSearch_Click(i); });
        // Enter in the box searches as its button does.
        connect(txtSearch[i], &QLineEdit::returnPressed, this, [this, i] { btnSearch_Click(i); });
    }
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    resize(Twips::size(KonkWindow::kWidth, KonkWindow::kHeight));
    Twips::fitCaptions(this);
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        m_rects.insert(it.key(), Twips::fromPixels(it.value()->geometry()));
    load();
}

frmVeldamarKonkordanz::~frmVeldamarKonkordanz() = default;

void frmVeldamarKonkordanz::showModal()
{
    ErrPtnr::Scope scope(QStringLiteral("frmVeldamarKonkordanz"),
                         QStringLiteral("Public Sub showModal()"));
    scope.step([&] {
        frmVeldamarKonkordanz w(qobject_cast<QWidget *>(Module1::mainWindow()));
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            w.move(screen->availableGeometry().center() - w.rect().center());
        DialogService::instance().exec(&w);
    });
}

void frmVeldamarKonkordanz::load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        colorZugeordnet = QColor(10, 150, 10);
        colorVerwendet = QColor(190, 10, 10);
        const QColor legend[2] = {colorZugeordnet, colorVerwendet};
        for (int i = 0; i < 2; ++i) {
            QPalette p = lblColor[i]->palette();
            p.setColor(QPalette::Window, legend[i]);
            lblColor[i]->setPalette(p);
            lblColor[i]->setAutoFillBackground(true);
        }
    });
    // Both trees take the main window's pictures through AsgTree::icon.
    scope.step([&] {
        optKonkordanz[0]->setChecked(true);
        optKonkordanz_Click(0);
    });
    // The first resize lays the window out.
    scope.step([&] { layoutKonkordanz(); });
}

void frmVeldamarKonkordanz::optKonkordanz_Click(int index)
{
    static const qint32 categories[3] = {1, 34, 300};
    if (index < 0 || index > 2)
        return;
    m_option = index;
    fillMainTVAnsprache(categories[index]);
    fillMainTVKonk(index);
}

void frmVeldamarKonkordanz::cmdKonk_Click(int index)
{
    using namespace KonkWindow;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdKonk_Click(Index As Integer)"));
    scope.step([&] {
        QTreeWidgetItem *entry = selectedNode(TVAnsprachen);
        QTreeWidgetItem *term = selectedNode(TVKonkordanz);
        if (index == 0) {
            if (!carries(entry, "ID ") || !carries(term, "DA ")) {
                DialogService::msgBox(
                    QStringLiteral("Sie müssen erst in beiden Listen einen Begriff auswählen"),
                    MsgStyle::OKOnly, mHelper::appTitle());
                return;
            }
            assign(entry, term);
        } else if (index == 1) {
            if (!carries(entry, "ID ")) {
                DialogService::msgBox(QStringLiteral("Sie müssen erst einen Begriff auswählen"),
                                      MsgStyle::OKOnly, mHelper::appTitle());
                return;
            }
            release(entry);
        }
    });
}

void frmVeldamarKonkordanz::assign(QTreeWidgetItem *entry, QTreeWidgetItem *term)
{
    const qint32 id = AsgTree::key(entry).mid(3).toInt();
    const QString identifier = AsgTree::key(term).mid(3);
    qint64 changed = 0;
    qint32 ran = Navigation::UpdateSQL(
        QStringLiteral("UPDATE tbVeldamarKonkordanz SET xtree_id = ? WHERE id = ?"),
        {identifier, id}, nullptr, nullptr, &changed);
    // An entry made after the table was filled has no row yet: the
    // assignment brings it in, typed by the option's kind.
    if (ran == Navigation::UpdateResult::Done && changed == 0)
        ran = Navigation::UpdateSQL(
            QStringLiteral(
                "INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (?, ?, ?)"),
            {id, KonkWindow::kTypeOfOption[m_option], identifier});
    if (ran != Navigation::UpdateResult::Done)
        return;
    // Green stands for what the table holds, not for what was asked.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT xtree_id FROM tbVeldamarKonkordanz WHERE id = ?"), QVariantList{id});
    if (rs.isOpen() && !rs.isEOF() && rs.field(0).toString() == identifier)
        entry->setForeground(0, colorZugeordnet);
}

void frmVeldamarKonkordanz::release(QTreeWidgetItem *entry)
{
    const qint32 id = AsgTree::key(entry).mid(3).toInt();
    // One bound value must be given as a list: a lone number would be taken
    // for the cursor location of the overload without values.
    if (Navigation::UpdateSQL(QStringLiteral("UPDATE tbVeldamarKonkordanz SET xtree_id = ''") +
                                  QStringLiteral(" WHERE id = ?"),
                              QVariantList{id}) == Navigation::UpdateResult::Done)
        entry->setForeground(0, QColor(0, 0, 0));
}

void frmVeldamarKonkordanz::cmdClose_Click()
{
    close();
}

void frmVeldamarKonkordanz::TVAnsprachen_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    lblAnsprachen->setText(AsgTree::key(node) + QLatin1Char(' ') + node->text(0));
    showKonkordanz();
}

void frmVeldamarKonkordanz::TVKonkordanz_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    lblDesc->setText(AsgTree::key(node).mid(2) + QLatin1Char(' ') + node->text(0));
}

void frmVeldamarKonkordanz::showKonkordanz()
{
    using namespace KonkWindow;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub showKonkordanz()"));
    scope.step([&] {
        QTreeWidgetItem *entry = selectedNode(TVAnsprachen);
        // The category node and placeholders have no assignment to show.
        if (entry && !carries(entry, "ID "))
            return;
        if (QTreeWidgetItem *term = selectedNode(TVKonkordanz)) {
            term->setSelected(false);
            TVKonkordanz->setCurrentItem(nullptr);
        }
        lblDesc->clear();
        if (!entry)
            return;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT xtree_id FROM tbVeldamarKonkordanz WHERE id = ?"),
            QVariantList{AsgTree::key(entry).mid(3).toInt()});
        const QString identifier = rs.isOpen() && !rs.isEOF() && !rs.field(0).isNull()
                                       ? rs.field(0).toString()
                                       : QString();
        if (identifier.isEmpty())
            return;
        // The key itself, not one that merely begins with it: "AB1" is not
        // "AB12".
        const QString wanted = QStringLiteral("DA ") + identifier;
        const int n = m_right->count();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *node = m_right->at(i);
            if (node && AsgTree::key(node).compare(wanted, Qt::CaseInsensitive) == 0) {
                for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
                    p->setExpanded(true);
                TVKonkordanz->setCurrentItem(node);
                node->setSelected(true);
                TVKonkordanz->scrollToItem(node);
                lblDesc->setText(AsgTree::key(node).mid(3) + QLatin1Char(' ') + node->text(0));
                return;
            }
        }
    });
}

void frmVeldamarKonkordanz::btnSearch_Click(int index)
{
    if (index == 0)
        TreeSearch::run(*m_left, txtSearch[0]->text(), lblAnsprachen);
    else if (index == 1)
        TreeSearch::run(*m_right, txtSearch[1]->text(), lblDesc);
}

void frmVeldamarKonkordanz::layoutKonkordanz()
{
    const QRect outer = frameGeometry();
    m_rects = KonkordanzLayout::layoutKonkordanz(Twips::fromPixels(outer.width()),
                                                 Twips::fromPixels(outer.height()), m_rects);
    for (auto it = m_rects.cbegin(); it != m_rects.cend(); ++it)
        if (QWidget *w = m_controls.value(it.key()))
            w->setGeometry(Twips::toPixels(it.value()));
}

void frmVeldamarKonkordanz::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const QRect outer = frameGeometry();
    if (KonkordanzLayout::laysOut(outer.width(), outer.height(), isMinimized()))
        layoutKonkordanz();
}

#include "moc_frmVeldamarKonkordanz.cpp"
