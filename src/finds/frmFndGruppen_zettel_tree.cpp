// The find tree of the find ticket: classes, main and sub materials with
// their quantities and shares, and the single finds of a class. Only the
// class level is built when a group is read; deeper levels are read once,
// when their node is first expanded.
#include "frmFndGruppen.h"

#include "core/FieldValue.h"
#include "excavation/AsgTree.h"
#include "sources/frmThumb.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QShortcut>
#include <QTreeWidget>

namespace {

constexpr int TicketKeyRole = Qt::UserRole;
constexpr int TicketTagRole = Qt::UserRole + 1;

const QString &placeholderText()
{
    static const QString text = QStringLiteral("(Material)");
    return text;
}

// The tree's pictures are those of the main window's trees: a class line
// (picture 1..6) shows its material class, every deeper line the general find.
QIcon pictureOf(int picture)
{
    return AsgTree::icon(picture >= 1 && picture <= 6 ? 5 + picture : 5);
}

QTreeWidgetItem *makeItem(const FndTicket::TreeLine &line)
{
    auto *item = new QTreeWidgetItem(QStringList{line.text});
    item->setIcon(0, pictureOf(line.picture));
    item->setData(0, TicketKeyRole, line.key);
    item->setData(0, TicketTagRole, line.tag);
    item->setForeground(0, QBrush(QColor::fromRgb(line.rgb)));
    if (line.bold) {
        QFont f = item->font(0);
        f.setBold(true);
        item->setFont(0, f);
    }
    // Only a node with a key can be expanded: it gets the placeholder.
    if (!line.key.isEmpty() && line.tag != QLatin1String("FN"))
        item->addChild(new QTreeWidgetItem(QStringList{placeholderText()}));
    return item;
}

} // namespace

void frmFndGruppen::setupTVFunde()
{
    connect(TVFunde, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { fillChildTVNodeFirstLevel(item); });
    connect(TVFunde, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openTreeFind(item); });
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), TVFunde);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this,
                [this] { openTreeFind(TVFunde->currentItem()); });
    }
}

void frmFndGruppen::fillTVFunde()
{
    const bool onGroup = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
    const qint32 grpId = onGroup ? Module1::nzLong(rs.field(0)) : 0;
    TVFunde->setUpdatesEnabled(false);
    TVFunde->clear();
    const QList<FndTicket::TreeLine> lines = FndTicket::classLines(grpId);
    for (const FndTicket::TreeLine &line : lines)
        TVFunde->addTopLevelItem(makeItem(line));
    if (TVFunde->topLevelItemCount() > 0)
        TVFunde->setCurrentItem(TVFunde->topLevelItem(0));
    TVFunde->setUpdatesEnabled(true);
}

void frmFndGruppen::fillChildTVNodeFirstLevel(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString tag = node->data(0, TicketTagRole).toString();
    // A filled node keeps its children; single finds and sub materials have none.
    if (tag == QLatin1String("FF") || tag == QLatin1String("FN") || tag == QLatin1String("NOWAY"))
        return;
    const bool onGroup = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
    if (!onGroup)
        return;
    TVFunde->setUpdatesEnabled(false);
    qDeleteAll(node->takeChildren());
    if (!node->data(0, TicketKeyRole).toString().isEmpty()) {
        const QList<FndTicket::TreeLine> lines =
            FndTicket::childLines(Module1::nzLong(rs.field(0)), tag);
        for (const FndTicket::TreeLine &line : lines)
            node->addChild(makeItem(line));
    }
    node->setData(0, TicketTagRole, QStringLiteral("FF"));
    TVFunde->setUpdatesEnabled(true);
}

void frmFndGruppen::openTreeFind(QTreeWidgetItem *item)
{
    // The hover pop-up must not stay in front of the find that opens.
    frmThumb::unload();
    if (!item)
        return;
    const qint32 id = FndTicket::singleFindOfKey(item->data(0, TicketKeyRole).toString());
    if (id != 0)
        GotoFund(id, true, false);
}
