#include "FindSpotStructureTree.h"

#include "core/ErrPtnr.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Navigation_lists.h"
#include "excavation/AsgTree.h"
#include "excavation/AsgTreeSteps.h"
#include "sources/frmThumb.h"

#include <QTreeWidget>

FindSpotStructureTree::FindSpotStructureTree(QWidget *window, QTreeWidget *tv, bool city,
                                             Handlers handlers)
    : m_window(window), m_tv(tv), m_city(city), m_handlers(std::move(handlers)),
      m_tree(std::make_unique<AsgTree>(tv))
{
    QObject::connect(tv, &QTreeWidget::itemExpanded, window,
                     [this](QTreeWidgetItem *node) { expand(node); });
    auto *forward = new EventForwarder(window, [this](QObject *w, QEvent *e) {
        if (w != m_tv->viewport())
            return false;
        return AsgTreeSteps::routeTreeMouse(
            e, [this](Qt::MouseButton b, QPoint p) { mouseDown(b, p); },
            [this](Qt::MouseButton b, QPoint) { m_handlers.mouseUp(b); },
            [this] { m_handlers.dblClick(); });
    });
    tv->installEventFilter(forward);
    tv->viewport()->installEventFilter(forward);
}

FindSpotStructureTree::~FindSpotStructureTree() = default;

void FindSpotStructureTree::rebuild(const QString &sql)
{
    ErrPtnr::Scope scope(m_window, QStringLiteral("Public Sub fillMainTV()"));
    Recordset r;
    scope.step([&] {
        m_bfnNodeNr = 0;
        m_flaecheNodeNr = 0;
        m_fndNodeNr = 0;
        m_window->setCursor(Qt::WaitCursor);
        Navigation::lockWindowRedraw(m_tv, true);
    });
    scope.step([&] { r = AsgTree::query(sql); });
    scope.step([&] { m_tree->clear(); });
    scope.step([&] {
        for (; r.isOpen() && !r.isEOF(); r.moveNext()) {
            QTreeWidgetItem *node =
                m_tree->add(nullptr, QStringLiteral("ST %1").arg(AsgTreeSteps::number(r, 0)),
                            QStringLiteral("Maßnahme ") + AsgTreeSteps::text(r, 1), 1,
                            QColor(0, 0, 100), true, QStringLiteral("ZN"));
            m_tree->addPlaceholder(node, QStringLiteral("(SchnittID)"));
        }
    });
    scope.step([&] {
        if (m_tv->topLevelItemCount() > 0)
            m_tv->setCurrentItem(m_tv->topLevelItem(0));
    });
    // Drawing and the pointer come back also when the fill was left.
    Navigation::lockWindowRedraw(m_tv, false);
    m_window->unsetCursor();
}

void FindSpotStructureTree::expand(QTreeWidgetItem *node)
{
    if (!m_mouseExpand) {
        node->setExpanded(false);
        return;
    }
    const AsgTreeSteps::NodeNumbers numbers{m_bfnNodeNr, m_flaecheNodeNr, m_fndNodeNr};
    AsgTreeSteps::fillByTag(
        {[this](QTreeWidgetItem *n) { fillExcavation(n); },
         [&](QTreeWidgetItem *n) {
             AsgTreeSteps::fillTrench(
                 m_window, *m_tree, n, numbers,
                 AsgTreeSteps::trenchFeaturesInNoAreaSql(AsgTree::key(n).mid(3).toInt()));
         },
         [&](QTreeWidgetItem *n) { AsgTreeSteps::fillArea(m_window, *m_tree, n, numbers); },
         [&](QTreeWidgetItem *n) { AsgTreeSteps::fillFeature(m_window, *m_tree, n, numbers); },
         [&](QTreeWidgetItem *n) { AsgTreeSteps::fillFindGroup(m_window, *m_tree, n, numbers); }},
        node);
}

void FindSpotStructureTree::fillExcavation(QTreeWidgetItem *node)
{
    if (AsgTree::tag(node) != QLatin1String("ZN"))
        return;
    m_window->setCursor(Qt::WaitCursor);
    Navigation::lockWindowRedraw(m_tv, true);
    AsgTreeSteps::fillExcavation(m_window, *m_tree, node,
                                 {m_bfnNodeNr, m_flaecheNodeNr, m_fndNodeNr});
    Navigation::lockWindowRedraw(m_tv, false);
    m_window->unsetCursor();
}

void FindSpotStructureTree::mouseDown(Qt::MouseButton button, const QPoint &pos)
{
    if (button == Qt::RightButton || (m_city && button != Qt::LeftButton))
        return;
    ErrPtnr::Scope scope(m_window, QStringLiteral("Private Sub TVAsg_MouseDown()"));
    scope.step([&] {
        QTreeWidgetItem *node = m_tv->itemAt(pos);
        m_tv->setCurrentItem(node);
        if (!node) {
            m_tv->clearSelection();
            frmThumb::unload();
            return;
        }
        AsgTreeSteps::showNodePopup(node, {m_city, m_city, true});
    });
    m_mouseExpand = true;
}
