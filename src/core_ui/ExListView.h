#pragma once

#include <QTreeWidget>

// The explorer-style list of the record windows' source, feature and staff
// lists: columns without keys, sub-items by number and a Boolean emphasis
// per cell (shown bold). The list's width is in twips, its column widths in
// pixels as the control takes them.
class ExListView : public QTreeWidget
{
    Q_OBJECT
public:
    // View code 3 shows the details (columns with headers).
    enum View { Icons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit ExListView(QWidget *parent = nullptr);

    int view() const { return m_view; }
    void setView(int view);

    // The list's width in twips.
    int widthTwips() const;

    // Appends a column of that width in pixels.
    void addColumn(const QString &caption, int widthPixels);
    // Removes every column (and with them the items).
    void clearColumns();
    // Removes every item; the columns stay.
    void clearItems();

    QTreeWidgetItem *addItem(const QString &text);
    // Sets sub-item n (the text of column n; 0 is the item text). A number
    // beyond the last column is ignored: the list has no place to show it.
    void setSubItem(QTreeWidgetItem *item, int n, const QString &text);

    // The emphasis of one cell (column 0 = the item itself).
    static void setEmphasized(QTreeWidgetItem *item, int column, bool on);
    static bool isEmphasized(const QTreeWidgetItem *item, int column);

private:
    int m_view = Details;
};
