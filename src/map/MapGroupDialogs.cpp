/*
 * Joins the map window to the group dialogs through an adapter that passes each call straight on
 * to the map. connectMap makes the adapter and wires both buttons to it; editShapeGroups finds
 * that adapter again by its object name and makes one when there is none. The adapter is a child
 * of the map, so Qt deletes it together with the map.
 */
#include "MapGroupDialogs.h"

#include "map/MapGroupView.h"
#include "map/frmKartierungLayer.h"
#include "map/frmTagFilter.h"
#include "map/frmTags.h"

#include "core/DialogService.h"

#include <QDialog>
#include <QObject>
#include <QPushButton>

namespace {

// The map as the group dialogs see it; lives as long as the map.
class MapWindowGroupView : public QObject, public MapGroupView
{
public:
    explicit MapWindowGroupView(frmKartierungLayer *map) : QObject(map), m_map(map)
    {
        setObjectName(QStringLiteral("mapGroupView"));
    }

    bool CheckShowMe() const override { return m_map->CheckShowMe(); }
    void setCheckShowMe(bool on) override { m_map->setCheckShowMe(on); }
    QString txtTags() const override { return m_map->txtTags(); }
    void setTxtTags(const QString &tags) override { m_map->setTxtTags(tags); }
    QList<qint32> SSLShapes() const override { return m_map->SSLShapes; }
    void ReloadDrawing() override { m_map->ReloadDrawing(); }

private:
    frmKartierungLayer *m_map;
};

} // namespace

namespace MapGroupDialogs {

void connectMap(frmKartierungLayer *map)
{
    auto *view = new MapWindowGroupView(map);
    // The view is the context object, so the connection ends when the view is destroyed.
    QObject::connect(map->cmdGroup, &QPushButton::clicked, view,
                     [view, map] { frmTags::openFromMap(view, map); });
    QObject::connect(map->cmdAnzeige, &QPushButton::clicked, view,
                     [view, map] { frmTagFilter::showForm(1, 0, view, map); });
}

void editShapeGroups(frmKartierungLayer *map, qint32 shapeID)
{
    // findChild gives a QObject, which is no MapGroupView by type: the dynamic_cast crosses over
    // to the adapter's other base, and a null result stays null.
    MapGroupView *view =
        dynamic_cast<MapGroupView *>(map->findChild<QObject *>(QStringLiteral("mapGroupView")));
    if (!view) {
        view = new MapWindowGroupView(map);
    }
    if (map->SSLShapes.isEmpty())
        frmTagFilter::showForm(2, shapeID, view, map);
    else
        frmTagFilter::showForm(3, 0, view, map);
}

qint64 chooseColor(QDialog *dialog, qint64 initial)
{
    // The earlier opacity is kept and put back, as it need not be 1.
    const qreal opacity = dialog->windowOpacity();
    dialog->setWindowOpacity(0.0);
    const qint64 chosen = DialogService::instance().color(dialog->windowTitle(), initial, dialog);
    dialog->setWindowOpacity(opacity);
    return chosen;
}

} // namespace MapGroupDialogs
