#pragma once

#include <QTreeWidget>

class QColor;
class QPoint;

// The standard report-style list of the record windows: columns with a key
// (the list services use the caption as key), items with sub-items, per-cell
// text colour and bold. Widths of the list and its columns are in twips.
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    // The view codes of the list; the record windows use the report view.
    enum View { Icon = 0, SmallIcon = 1, List = 2, Report = 3 };

    explicit ListView(QWidget *parent = nullptr);

    // The report view shows the column headers; the others hide them.
    int view() const { return m_view; }
    void setView(int view);

    // The list's width in twips.
    int widthTwips() const;

    // Adds a column at the end. Throws SedimoError 35602 when the key is
    // already used by another column.
    void addColumn(const QString &key, const QString &caption, int widthTwips);
    // The 0-based position of the column with that key (that is the number
    // of its sub-item; position 0 holds the item text); -1 when none has it.
    int columnIndex(const QString &key) const;
    // The same; throws SedimoError 35601 when no column has that key.
    int columnIndexOrFail(const QString &key) const;
    QString columnKey(int column) const;
    // Removes every column and every item.
    void clearAll();

    // Appends an item (no key) with its text and returns it.
    QTreeWidgetItem *addItem(const QString &text);
    // Makes the row at a point of the viewport the one selected row, or
    // selects none over empty space; returns that row.
    QTreeWidgetItem *selectRowAt(const QPoint &pos);
    // Colour and weight of one cell (column 0 = the item text).
    static void setCellForeColor(QTreeWidgetItem *item, int column, const QColor &color);
    static void setCellBold(QTreeWidgetItem *item, int column, bool bold);
    static bool isCellBold(const QTreeWidgetItem *item, int column);

private:
    QStringList m_keys;
    int m_view = Report;
};
