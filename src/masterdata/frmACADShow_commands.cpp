// The user's work in the master-data window: the presses on both trees with
// the id label, the clipboard and the cross search; dragging an entry of the
// other file onto the current list; the command column; "Öffnen", the two
// "Drucken" buttons and the widening of the window.
#include "frmACADShow.h"

#include "TreeSearch.h"
#include "frmACADShow_parts.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"
#include "excavation/AsgTreeSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace AcadCommands {

// The widened window: both halves and the command column.
constexpr int kWideWidth = 14310;

using namespace AcadColour;

frmACADShow::CommandObserver &observer()
{
    static frmACADShow::CommandObserver o;
    return o;
}

void notify(QStringView procedure, const QList<qint32> &args)
{
    if (observer())
        observer()(procedure.toString(), args);
}

// The id of an entry node ("ID " and a whole number); false for a category
// root, a placeholder, no node or a key that holds no number.
bool entryId(const QTreeWidgetItem *node, qint32 &id)
{
    if (!node)
        return false;
    const QString key = AsgTree::key(node);
    if (!key.startsWith(QLatin1String("ID ")))
        return false;
    bool ok = false;
    id = key.mid(3).toInt(&ok);
    return ok && !key.mid(3).isEmpty() && key.mid(3).at(0).isDigit();
}

// The chosen category as the commands pass it; false when none is chosen.
bool chosenCategory(const QString &aktAuswahlTyp, qint32 &category)
{
    bool ok = false;
    category = aktAuswahlTyp.trimmed().toInt(&ok);
    return ok && category >= -32768 && category <= 32767;
}

// A box holding a whole number, blanks around it allowed.
bool wholeNumber(const QString &text, qint32 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i)
        if (!t.at(i).isDigit() && !(i == 0 && t.at(i) == QLatin1Char('-') && t.size() > 1))
            return false;
    bool ok = false;
    value = t.toInt(&ok);
    return ok;
}

// The node of the press, as selection: none on empty space.
QTreeWidgetItem *selectAt(QTreeWidget *tree, QPoint pos)
{
    QTreeWidgetItem *node = tree->itemAt(pos);
    if (node) {
        tree->setCurrentItem(node);
        node->setSelected(true);
    } else {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
    return node;
}

// A tree's selected node, or none.
QTreeWidgetItem *selected(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

bool onlyCtrl(Qt::KeyboardModifiers shift)
{
    return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
           Qt::ControlModifier;
}

QString keyAndText(const QTreeWidgetItem *node)
{
    return AsgTree::key(node) + QLatin1Char(' ') + node->text(0);
}

qint32 windowsValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The first node of the collection with the key, or none.
QTreeWidgetItem *nodeByKey(const AsgTree &tree, const QString &key)
{
    for (int i = 0; i < tree.count(); ++i)
        if (QTreeWidgetItem *n = tree.at(i); n && AsgTree::key(n) == key)
            return n;
    return nullptr;
}

// The term of an entry: its text before the usage suffix " - (".
QString termOf(const QString &text)
{
    const int cut = text.indexOf(QLatin1String(" - ("));
    return cut < 0 ? text : text.left(cut);
}

bool isInside(const QTreeWidgetItem *node, const QTreeWidgetItem *ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

} // namespace AcadCommands

void frmACADShow::setCommandObserver(CommandObserver o)
{
    AcadCommands::observer() = std::move(o);
}

void frmACADShow::connectCommands()
{
    for (int i = 0; i < 5; ++i)
        connect(btnImport[i], &QPushButton::clicked, this, [this, i] { btnImport_Click(i); });
    connect(cmdNewID, &QPushButton::clicked, this, [this] { cmdNewID_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(btnOpenDst[i], &QPushButton::clicked, this, [this, i] { btnOpenDst_Click(i); });
    connect(btnOpenScr, &QPushButton::clicked, this, [this] { btnOpenScr_Click(); });
    TVAnsprachen->viewport()->installEventFilter(this);
    TVAnspracheDst->viewport()->installEventFilter(this);
    lblIDSrc->installEventFilter(this);
    // The drops are handled here; the tree itself takes none.
    TVAnsprachen->setDragDropMode(QAbstractItemView::NoDragDrop);
    TVAnsprachen->viewport()->setAcceptDrops(true);
}

bool frmACADShow::eventFilter(QObject *watched, QEvent *event)
{
    using namespace AcadCommands;
    if (watched == lblIDSrc && event->type() == QEvent::MouseButtonRelease) {
        const auto *e = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
        if (e->button() == Qt::RightButton && (e->modifiers() & both) == both)
            setFixedWidth(Twips::toPixels(kWideWidth));
        return false;
    }
    if (watched == TVAnsprachen->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (!passPlainPress(TVAnsprachen, e))
                return false;
            TVAnsprachen_MouseDown(e->button(), e->modifiers(), e->position().toPoint());
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDragMoveEvent *>(event);
            markDropTarget(TVAnsprachen->itemAt(e->position().toPoint()));
            e->acceptProposedAction();
            return true;
        }
        case QEvent::DragLeave:
            markDropTarget(nullptr);
            return true;
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            const QString key = e->mimeData() ? e->mimeData()->text() : QString();
            markDropTarget(nullptr);
            if (!key.isEmpty() && dropOnSrc(key, e->position().toPoint()))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == TVAnspracheDst->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (!passPlainPress(TVAnspracheDst, e))
                return false;
            TVAnspracheDst_MouseDown(e->button(), e->modifiers(), e->position().toPoint());
            m_dragArmed = e->button() == Qt::LeftButton;
            m_dragStart = e->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_dragArmed = false;
            return false;
        }
        if (event->type() == QEvent::MouseMove && m_dragArmed) {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (!(e->buttons() & Qt::LeftButton)) {
                m_dragArmed = false;
                return false;
            }
            if ((e->position().toPoint() - m_dragStart).manhattanLength() <
                QApplication::startDragDistance())
                return false;
            m_dragArmed = false;
            auto *data = new QMimeData;
            const QString text = dragTextOfDst();
            if (!text.isEmpty())
                data->setText(text);
            auto *drag = new QDrag(TVAnspracheDst);
            drag->setMimeData(data);
            drag->exec(Qt::MoveAction | Qt::CopyAction);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmACADShow::passPlainPress(QTreeWidget *tree, const QMouseEvent *e)
{
    // The tree sees every press without keys first: its own handling (the
    // expand sign, the focus) stays, but a held Ctrl does not take the
    // selection off the node the handler selects.
    if (m_plainPress)
        return false;
    QMouseEvent plain(e->type(), e->position(), e->scenePosition(), e->globalPosition(),
                      e->button(), e->buttons(), Qt::NoModifier, e->pointingDevice());
    m_plainPress = true;
    QCoreApplication::sendEvent(tree->viewport(), &plain);
    m_plainPress = false;
    return true;
}

void frmACADShow::expandAll(AsgTree &tree)
{
    // The whole walk is one burst of fills: every level reads the counted
    // tables once, though the walk lets window events through meanwhile.
    struct Hold
    {
        frmACADShow *w;
        explicit Hold(frmACADShow *window) : w(window) { ++w->m_burstHolds; }
        ~Hold()
        {
            if (--w->m_burstHolds == 0) {
                w->m_reads.reset();
                w->m_compare.reset();
            }
        }
    } hold(this);
    QTreeWidget *view = tree.widget();
    Module1::expandTreeNodes(
        view, true, nullptr, [&tree] { return tree.count(); },
        [view, &tree](int i) { return view->indexFromItem(tree.at(i)); });
}

void frmACADShow::TVAnsprachen_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                         QPoint pos)
{
    using namespace AcadCommands;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAnsprachen_MouseDown(Button As "
                                              "Integer, Shift As Integer, x As Single, y As "
                                              "Single)"));
    QTreeWidgetItem *node = nullptr;
    scope.step([&] {
        node = selectAt(TVAnsprachen, pos);
        btnSearch[0]->setDefault(false);
        btnSearch[1]->setDefault(false);
    });
    if (scope.left())
        return;
    if (button == Qt::RightButton) {
        scope.step([&] { expandAll(*m_src); });
        return;
    }
    // The term of an entry goes without its usage suffix; a node without
    // one (the root, a placeholder) is searched for by its whole text.
    if (node && TVAnspracheDst->topLevelItemCount() > 0 && onlyCtrl(shift)) {
        if (!scope.step([&] {
                const QString text = node->text(0);
                const int cut = text.indexOf(QLatin1String(" - "));
                txtSearch[1]->setText(cut < 0 ? text : text.left(cut));
                btnSearch_Click(1);
            }))
            return;
    }
    if (button != Qt::LeftButton || !node)
        return;
    scope.step([&] {
        const QString key = AsgTree::key(node);
        lblIDSrc->setText(keyAndText(node));
        // A clipboard that cannot be had is no reason to stop.
        try {
            if (QClipboard *clip = QGuiApplication::clipboard()) {
                clip->clear();
                clip->setText(key.mid(3));
            }
        } catch (...) {
        }
        txtNewID->setText(key.mid(3));
    });
}

void frmACADShow::TVAnspracheDst_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                           QPoint pos)
{
    using namespace AcadCommands;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAnspracheDst_MouseDown(Button As "
                                              "Integer, Shift As Integer, x As Single, y As "
                                              "Single)"));
    QTreeWidgetItem *node = nullptr;
    scope.step([&] {
        btnSearch[0]->setDefault(false);
        btnSearch[1]->setDefault(false);
        node = selectAt(TVAnspracheDst, pos);
        if (!node) {
            TVAnsprachen->clearSelection();
            TVAnsprachen->setCurrentItem(nullptr);
            lblIDDst->clear();
        }
    });
    if (scope.left() || !node)
        return;
    if (button == Qt::RightButton) {
        scope.step([&] { expandAll(*m_dst); });
        return;
    }
    scope.step([&] {
        lblIDDst->setText(keyAndText(node));
        if (onlyCtrl(shift)) {
            txtSearch[0]->setText(node->text(0));
            btnSearch_Click(0);
        }
    });
    if (scope.left())
        return;
    scope.step([&] {
        const qint32 colour = windowsValue(node->foreground(0).color());
        const QString key = AsgTree::key(node);
        QTreeWidgetItem *left = nullptr;
        if (colour == kSame || colour == kOtherText || colour == kOtherParent) {
            left = nodeByKey(*m_src, key);
        } else if (colour == kOtherId) {
            // The entry stands under another id here: the current entry of
            // the same term is the one it compares with.
            const QString term = node->text(0);
            for (int i = 0; i < m_src->count() && !left; ++i) {
                QTreeWidgetItem *n = m_src->at(i);
                if (n && AsgTree::key(n).startsWith(QLatin1String("ID ")) &&
                    termOf(n->text(0)).compare(term, Qt::CaseInsensitive) == 0)
                    left = n;
            }
        } else {
            return;
        }
        if (left)
            TreeSearch::show(TVAnsprachen, left);
        if (colour == kOtherParent)
            lblIDDst->setText(keyAndText(node) + QStringLiteral(" -> ") +
                              (node->parent() ? AsgTree::key(node->parent()) : QString()));
        else
            lblIDDst->setText(keyAndText(node));
    });
}

QString frmACADShow::dragTextOfDst() const
{
    const QTreeWidgetItem *node = AcadCommands::selected(TVAnspracheDst);
    return node && node->parent() ? AsgTree::key(node) : QString();
}

void frmACADShow::markDropTarget(QTreeWidgetItem *node)
{
    if (m_dropTarget == node)
        return;
    // The marked node may have gone with a refill of the tree meanwhile.
    if (m_dropTarget && m_src->indexOf(m_dropTarget) >= 0)
        m_dropTarget->setData(0, Qt::BackgroundRole, QVariant());
    m_dropTarget = node;
    if (node)
        node->setData(0, Qt::BackgroundRole, TVAnsprachen->palette().highlight());
}

bool frmACADShow::dropOnSrc(const QString &key, QPoint pos)
{
    using namespace AcadCommands;
    QTreeWidgetItem *target = TVAnsprachen->itemAt(pos);
    QTreeWidgetItem *moved = nodeByKey(*m_src, key);
    if (!target || !moved)
        return false;
    QTreeWidgetItem *under =
        !target->parent() || target->childCount() > 0 ? target : target->parent();
    // A node cannot go under itself or its own descendants.
    if (isInside(under, moved))
        return false;
    QTreeWidgetItem *from = moved->parent();
    if (from)
        from->removeChild(moved);
    else
        TVAnsprachen->takeTopLevelItem(TVAnsprachen->indexOfTopLevelItem(moved));
    under->addChild(moved);
    return true;
}

void frmACADShow::btnImport_Click(int index)
{
    using namespace AcadCommands;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnImport_Click(Index As Integer)"));
    // The commands write to every data table without a question: they act
    // on entry nodes of a chosen category only, never on a root's or a
    // placeholder's number.
    qint32 category = 0;
    if (!chosenCategory(aktAuswahlTyp, category))
        return;
    qint32 srcId = 0;
    if (!entryId(selected(TVAnsprachen), srcId))
        return;
    const qint16 cat16 = qint16(category);
    bool ran = false;
    scope.step([&] {
        switch (index) {
        case 0:
            notify(u"removeAuswahlID", {category, srcId});
            removeAuswahlID(cat16, srcId);
            break;
        case 1: {
            qint32 dstId = 0;
            if (!entryId(selected(TVAnspracheDst), dstId))
                return;
            notify(u"replaceAuswahlID", {category, srcId, dstId});
            replaceAuswahlID(cat16, srcId, dstId);
            break;
        }
        case 2:
            notify(u"replaceAuswahlID", {category, srcId, 0});
            replaceAuswahlID(cat16, srcId, 0);
            break;
        case 3:
            notify(u"appendAuswahlToMemo", {category, srcId});
            appendAuswahlToMemo(category, srcId);
            break;
        default:
            return;
        }
        ran = true;
    });
    // The counts shown were those before the command: they are read again.
    if (ran)
        refillTrees();
}

void frmACADShow::cmdNewID_Click()
{
    using namespace AcadCommands;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdNewID_Click()"));
    qint32 category = 0;
    if (!chosenCategory(aktAuswahlTyp, category))
        return;
    qint32 oldId = 0;
    qint32 newId = 0;
    if (!wholeNumber(txtOldID->text(), oldId) || !wholeNumber(txtNewID->text(), newId))
        return;
    bool ran = false;
    scope.step([&] {
        notify(u"replaceAuswahlID", {category, oldId, newId});
        replaceAuswahlID(qint16(category), oldId, newId);
        ran = true;
    });
    if (ran)
        refillTrees();
}

void frmACADShow::refillTrees()
{
    if (aktAuswahlTyp.isEmpty() || !DCAnsprache->isMatched())
        return;
    fillMainTVAnsprache(aktAuswahlTyp.toInt());
    if (isDstOpen)
        fillMainTVAnspracheDst(aktAuswahlTyp.toInt());
}

void frmACADShow::btnOpenDst_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnOpenDst_Click(Index As Integer)"));
    if (index == 1) {
        scope.step([&] {
            AsgTreeSteps::textOrPrint(this, TVAnspracheDst, QStringLiteral("Stammdaten"), true);
        });
        return;
    }
    if (index != 0)
        return;
    // The other file is attached by linking its tables: the file database
    // only.
    bool attached = false;
    scope.step([&] { attached = Module1::dbKind() == 0 && getDstConnection(); });
    if (!attached || scope.left())
        return;
    scope.step([&] {
        isDstOpen = true;
        rsFndDefImp =
            Module1::openMyDatabase(QStringLiteral("tbFndDefImp"), false, QString(), QString());
        rsFndMasseDefImp = Module1::openMyDatabase(QStringLiteral("tbFndMasseDefImp"), false,
                                                   QString(), QString());
    });
    // An opened file shows its entries of the chosen category at once, not only after the
    // next choice.
    if (isDstOpen && !scope.left() && !aktAuswahlTyp.isEmpty() && DCAnsprache->isMatched())
        fillMainTVAnspracheDst(aktAuswahlTyp.toInt());
}

void frmACADShow::btnOpenScr_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnOpenScr_Click()"));
    scope.step(
        [&] { AsgTreeSteps::textOrPrint(this, TVAnsprachen, QStringLiteral("Stammdaten"), true); });
}
