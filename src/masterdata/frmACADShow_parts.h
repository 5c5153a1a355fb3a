#pragma once

// What the two lookup trees of the master-data window share: reading a
// level's entries, the material suffixes, the redraw lock of a fill and the
// width of the tree's column.
#include "core/db/Recordset.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/WaitCursor.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The Windows colour values of the comparison results, in legend order.
namespace AcadColour {
constexpr qint32 kSame = 25600;
constexpr qint32 kOtherText = 9175040;
constexpr qint32 kOtherId = 30840;
constexpr qint32 kOtherParent = 327689;
constexpr qint32 kMissing = 140;
} // namespace AcadColour

namespace AcadTree {

struct Entry
{
    qint32 id;
    QString text;
    // The entry's text is Null (text holds "").
    bool textNull;
};

// The entries of "SELECT AuswahlID, AuswahlKategorie ...".
QList<Entry> readEntries(const QString &sql);

// The kind of a category root's entries by the root's key: "AI 12" the
// relation kinds (one flat list), the plain lists, the find-description
// lists; None for any other key.
enum class Group { Relations, Plain, Material, None };
Group groupOfRoot(const QString &key);

// The statement of a category's main entries (or, with subEntries, of all
// its sub entries) in the entry table, by Sortierung and text.
QString categoryEntriesSql(const QString &table, qint32 category, bool subEntries);
// The statement of an entry's sub entries below the year values (800 on).
QString subEntriesSql(const QString &table, qint32 parentId);

// The entries of the table that are the parent of some entry.
QSet<qint32> parentsIn(const QString &table);

// The material suffix " (Material: K x M x x x )" of every entry id that has
// a definition row (the first row of an id counts, as a filter shows it).
// The six flags are Material1 to Material6 by name, or with firstFlagColumn
// the six columns from that position on.
QHash<QString, QString> materialSuffixes(Recordset &defs, const QString (&kuerzel)[6],
                                         int firstFlagColumn = -1);

// Widens the tree's column to show the nodes' texts whole; with restart the
// column starts again from the tree's width (a new tree).
void widenColumn(QTreeWidget *tree, const QList<QTreeWidgetItem *> &nodes, bool restart);

// Switches the tree's redrawing off for a fill and on again on every way out
// (also before the error dialog), and with wait the mouse pointer too.
class FillGuard
{
public:
    FillGuard(QWidget *tree, bool wait)
        : m_tree(tree), m_wait(wait ? WaitCursor::Now : WaitCursor::Later)
    {
        Navigation::lockWindowRedraw(m_tree, true);
    }
    ~FillGuard() { release(); }
    FillGuard(const FillGuard &) = delete;
    FillGuard &operator=(const FillGuard &) = delete;
    void release()
    {
        if (!m_active)
            return;
        m_active = false;
        Navigation::lockWindowRedraw(m_tree, false);
        m_wait.release();
    }

private:
    QWidget *m_tree;
    WaitCursor m_wait;
    bool m_active = true;
};

} // namespace AcadTree
