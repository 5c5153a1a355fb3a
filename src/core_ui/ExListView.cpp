/*
 * Adapts QTreeWidget to a flat list with numbered columns. Callers add the columns first, then the
 * items, whose further cells are filled through setSubItem(); a cell written before its column
 * exists is dropped. Emphasis is kept per cell as data beside the bold font.
 */
#include "ExListView.h"

#include "Twips.h"

#include <QFont>
#include <QHeaderView>

#include <algorithm>

namespace {
// Where a cell keeps its emphasis, so it can be read back apart from the font.
constexpr int EmphasisRole = Qt::UserRole + 1;
} // namespace

ExListView::ExListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // QTreeWidget starts with one column; from 0, the first addColumn() gets index 0.
    setColumnCount(0);
    // A hidden key column has the width 0.
    header()->setMinimumSectionSize(0);
}

// Only the header reacts to the code; the rows keep their layout.
void ExListView::setView(int view)
{
    m_view = view;
    setHeaderHidden(view != Details);
}

int ExListView::widthTwips() const
{
    return Twips::fromPixels(width());
}

void ExListView::addColumn(const QString &caption, int widthPixels)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    setColumnWidth(column, std::max(0, widthPixels));
}

void ExListView::clearColumns()
{
    clear();
    setColumnCount(0);
}

void ExListView::clearItems()
{
    clear();
}

// The list owns the item; the pointer dies with clearItems() or clearColumns().
QTreeWidgetItem *ExListView::addItem(const QString &text)
{
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, text);
    return item;
}

void ExListView::setSubItem(QTreeWidgetItem *item, int n, const QString &text)
{
    if (n < 0 || n >= columnCount())
        return;
    item->setText(n, text);
}

void ExListView::setEmphasized(QTreeWidgetItem *item, int column, bool on)
{
    item->setData(column, EmphasisRole, on);
    QFont f = item->font(column);
    f.setBold(on);
    item->setFont(column, f);
}

// A cell never marked has no data and reads as false.
bool ExListView::isEmphasized(const QTreeWidgetItem *item, int column)
{
    return item->data(column, EmphasisRole).toBool();
}

#include "moc_ExListView.cpp"
