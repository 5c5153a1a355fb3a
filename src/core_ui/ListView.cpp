/*
 * Adds keyed columns to a QTreeWidget. The position of a key in m_keys is the position of its
 * column, so addColumn() and clearAll() change both together; changing the column count past them
 * would break the lookup by key.
 */
#include "ListView.h"

#include "Twips.h"
#include "core/SedimoError.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>

#include <algorithm>

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // QTreeWidget starts with one column; 0 matches the empty m_keys.
    setColumnCount(0);
    // A hidden key column has the width 0.
    header()->setMinimumSectionSize(0);
}

void ListView::setView(int view)
{
    // Only the header depends on the code; rows are laid out alike in every view.
    m_view = view;
    setHeaderHidden(view != Report);
}

int ListView::widthTwips() const
{
    return Twips::fromPixels(width());
}

void ListView::addColumn(const QString &key, const QString &caption, int widthTwips)
{
    // Checked before anything changes, so a refused key leaves the list as it was.
    if (m_keys.contains(key))
        throw SedimoError(35602, QStringLiteral("Schlüssel ist nicht eindeutig in Auflistung"),
                          QStringLiteral("ListView"));
    const int column = m_keys.size();
    m_keys.append(key);
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    // Negative widths (a list narrower than its margins) show as nothing.
    setColumnWidth(column, std::max(0, Twips::toPixels(widthTwips)));
}

int ListView::columnIndex(const QString &key) const
{
    return int(m_keys.indexOf(key));
}

int ListView::columnIndexOrFail(const QString &key) const
{
    const int i = columnIndex(key);
    if (i < 0)
        throw SedimoError(35601, QStringLiteral("Element nicht gefunden"),
                          QStringLiteral("ListView"));
    return i;
}

QString ListView::columnKey(int column) const
{
    // An index out of range gives an empty string.
    return m_keys.value(column);
}

void ListView::clearAll()
{
    // clear() removes only the items; keys and columns have to go separately.
    clear();
    m_keys.clear();
    setColumnCount(0);
}

QTreeWidgetItem *ListView::addItem(const QString &text)
{
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, text);
    return item;
}

QTreeWidgetItem *ListView::selectRowAt(const QPoint &pos)
{
    QTreeWidgetItem *row = itemAt(pos);
    clearSelection();
    // Over empty space row is null, so no row stays current either.
    setCurrentItem(row);
    if (row)
        row->setSelected(true);
    return row;
}

void ListView::setCellForeColor(QTreeWidgetItem *item, int column, const QColor &color)
{
    item->setForeground(column, color);
}

void ListView::setCellBold(QTreeWidgetItem *item, int column, bool bold)
{
    // Starts from the cell's own font, so that only the weight changes.
    QFont f = item->font(column);
    f.setBold(bold);
    item->setFont(column, f);
}

bool ListView::isCellBold(const QTreeWidgetItem *item, int column)
{
    return item->font(column).bold();
}

#include "moc_ListView.cpp"
