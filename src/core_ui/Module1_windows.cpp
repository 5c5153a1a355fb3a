#include "Module1_windows.h"

#include "DataCombo.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

namespace Module1 {

namespace {

void setStaysOnTop(QWidget *window, bool on)
{
    if (!window)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag re-creates the native window and hides it.
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While the tree is expanded, other commands of the window must not run in
// between (they would change the tree or the record under the loop); only
// the tree button gets through, so the user can still stop a long run.
class InputGate : public QObject
{
public:
    explicit InputGate(QAbstractButton *allowed) : m_allowed(allowed)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!isUserInput(event->type()))
            return false;
        if (receiver->isWindowType() && event->type() != QEvent::Shortcut)
            return false; // passed on to the widget under it and judged there
        if (m_allowed && (receiver == m_allowed.data() ||
                          m_allowed->isAncestorOf(qobject_cast<QWidget *>(receiver))))
            return false;
        return true;
    }

private:
    QPointer<QAbstractButton> m_allowed;
};

// The node after idx in tree order (children before the next sibling).
QModelIndex nextNode(const QAbstractItemModel *m, const QModelIndex &idx)
{
    if (m->rowCount(idx) > 0)
        return m->index(0, 0, idx);
    QModelIndex cur = idx;
    while (cur.isValid()) {
        const QModelIndex parent = cur.parent();
        if (cur.row() + 1 < m->rowCount(parent))
            return m->index(cur.row() + 1, 0, parent);
        cur = parent;
    }
    return {};
}

// A tree and its model as a walk over them started; the walk lets events
// through, during which the window may be closed or its tree refilled.
struct TreeGuard
{
    QPointer<QTreeView> tree;
    QPointer<QAbstractItemModel> model;

    bool gone() const { return !tree || !model || tree->model() != model.data(); }
};

// Runs walk over tree's model with the cancel flag cleared and all input but
// that to treeButton held back; nothing when the tree has no model.
void walkTree(QTreeView *tree, QAbstractButton *treeButton,
              const std::function<void(const TreeGuard &)> &walk)
{
    setCancelTreeFill(false);
    if (!tree)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    const TreeGuard guard{tree, tree->model()};
    if (!guard.model)
        return;
    InputGate gate(treeButton);
    walk(guard);
}

QString boundTextOf(const DataCombo *combo)
{
    // Our combo has no "matched" state of its own: a typed text that equals
    // a row's text counts as that row, as with a combo that follows typing.
    int row = combo->currentIndex();
    if (row < 0 || combo->itemText(row) != combo->currentText())
        row = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return row < 0 ? QString() : FieldValue::fromVariant(combo->itemData(row)).toString();
}

} // namespace

void setTopMost(QWidget *window)
{
    setStaysOnTop(window, true);
}

void setNotTopMost(QWidget *window)
{
    setStaysOnTop(window, false);
}

void expandTreeNodes(QTreeView *tree, bool expanded, QAbstractButton *treeButton)
{
    walkTree(tree, treeButton, [&](const TreeGuard &guard) {
        const QAbstractItemModel *model = guard.model;
        QPersistentModelIndex node = model->rowCount() > 0 ? model->index(0, 0) : QModelIndex();
        while (node.isValid() && !cancelTreeFill()) {
            if (model->rowCount(node) > 0)
                tree->setExpanded(node, expanded);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (guard.gone() || !node.isValid())
                return;
            node = nextNode(model, node);
        }
    });
}

void expandTreeNodes(QTreeView *tree, bool expanded, QAbstractButton *treeButton,
                     const std::function<int()> &count,
                     const std::function<QModelIndex(int)> &nodeAt)
{
    walkTree(tree, treeButton, [&](const TreeGuard &guard) {
        // Events are let through a few times a second rather than after every
        // node: each pass lays the whole tree out anew, which made a large walk
        // quadratic. The tree button still answers within a fraction of a second.
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        for (int i = 0; i < count() && !cancelTreeFill(); ++i) {
            const QModelIndex node = nodeAt(i);
            if (node.isValid() && guard.model->rowCount(node) > 0)
                tree->setExpanded(node, expanded);
            if (sinceEvents.elapsed() < 40)
                continue;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            sinceEvents.restart();
            if (guard.gone())
                return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
}

bool checkDataComboMatch(DataCombo *combo, QString &saved)
{
    if (!combo)
        throw SedimoError::objectNotSet(QStringLiteral("Module1"));
    if (saved.isEmpty())
        saved = boundTextOf(combo);
    const QString text = combo->currentText();
    const bool matched = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (matched && FieldValue(saved).toLong() != 0)
        return true;
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    return matched;
}

} // namespace Module1
