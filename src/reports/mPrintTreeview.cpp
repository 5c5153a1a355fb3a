#include "mPrintTreeview.h"

#include "core/DialogService.h"
#include "core/SedimoError.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>

namespace mPrintTreeview {
namespace {

class TreePrinter
{
public:
    TreePrinter(QPainter &p, QPrinter &printer,
                const std::function<bool(const QTreeWidgetItem *)> &skip)
        : m_p(p), m_printer(printer), m_skip(skip)
    {
        m_dpi = printer.resolution();
        m_font = QFont(QStringLiteral("Arial"));
        m_font.setPointSizeF(10);
        m_p.setFont(m_font);
        m_line = QFontMetrics(m_font, &printer).height() * 12 / 10;
        m_bottom = printer.pageLayout().paintRectPixels(m_dpi).height() - twips(800);
    }

    int twips(int t) const { return t * m_dpi / 1440; }

    void heading(const QString &text)
    {
        QFont bold = m_font;
        bold.setBold(true);
        bold.setPointSizeF(12);
        m_p.setFont(bold);
        const int h = QFontMetrics(bold, &m_printer).height();
        m_p.setPen(Qt::black);
        m_p.drawText(QPoint(twips(1000), twips(1000) + h), text);
        m_y = twips(1000) + h + twips(80);
        m_p.drawLine(twips(1000), m_y,
                     m_printer.pageLayout().paintRectPixels(m_dpi).width() - twips(500), m_y);
        m_y += twips(200);
        m_p.setFont(m_font);
    }

    void node(const QTreeWidgetItem *item, int level)
    {
        if (m_skip && m_skip(item))
            return;
        if (m_y + m_line > m_bottom) {
            m_printer.newPage();
            m_y = twips(1000);
        }
        const int indent = twips(300);
        const int x = twips(1000) + level * indent;
        const int mid = m_y + m_line / 2;
        if (level > 0) {
            // Connecting line from the parent's column to the node.
            m_p.setPen(QPen(Qt::gray, std::max(1, m_dpi / 150)));
            m_p.drawLine(x - indent + indent / 3, mid, x - twips(30), mid);
            m_p.drawLine(x - indent + indent / 3, m_y - m_line / 3, x - indent + indent / 3, mid);
        }
        int textX = x;
        const QIcon icon = item->icon(0);
        if (!icon.isNull()) {
            const int side = m_line * 8 / 10;
            m_p.drawPixmap(QRect(x, m_y + (m_line - side) / 2, side, side), icon.pixmap(64, 64));
            textX += side + twips(60);
        }
        const QBrush fore = item->foreground(0);
        m_p.setPen(fore.style() == Qt::NoBrush ? QColor(Qt::black) : fore.color());
        QFont f = m_font;
        f.setBold(item->font(0).bold());
        m_p.setFont(f);
        m_p.drawText(QRect(textX, m_y, 100000, m_line), Qt::AlignVCenter | Qt::AlignLeft,
                     item->text(0));
        m_p.setFont(m_font);
        m_y += m_line;
        for (int i = 0; i < item->childCount(); ++i)
            node(item->child(i), level + 1);
    }

private:
    QPainter &m_p;
    QPrinter &m_printer;
    const std::function<bool(const QTreeWidgetItem *)> &m_skip;
    QFont m_font;
    int m_dpi = 72;
    int m_line = 0;
    int m_y = 0;
    int m_bottom = 0;
};

} // namespace

bool printTreeView(const QTreeWidget *tree, QPrinter &printer, const QString &heading,
                   const std::function<bool(const QTreeWidgetItem *)> &skip)
{
    if (tree->topLevelItemCount() == 0) {
        DialogService::msgBox(QStringLiteral("Es sind keine Daten vorhanden!"));
        return false;
    }
    QPainter p;
    if (!p.begin(&printer))
        throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("mPrintTreeview"));
    TreePrinter out(p, printer, skip);
    out.heading(heading);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out.node(tree->topLevelItem(i), 0);
    p.end();
    return true;
}

} // namespace mPrintTreeview
