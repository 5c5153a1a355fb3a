#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What the group dialogs use of the map window: its display filter, its
// display list of groups, its selection and its redraw. The map window
// hands itself through this, so the dialogs are tested without a map.
class MapGroupView
{
public:
    virtual ~MapGroupView() = default;

    // While true the map draws only shapes with DrawMe = 1.
    virtual bool CheckShowMe() const = 0;
    virtual void setCheckShowMe(bool on) = 0;
    // The groups the map colours, in falling priority, joined by ",".
    virtual QString txtTags() const = 0;
    virtual void setTxtTags(const QString &tags) = 0;
    // The ShapeIDs of the geometries selected in the map, in their order.
    virtual QList<qint32> SSLShapes() const = 0;
    // Asks the map to draw again.
    virtual void ReloadDrawing() = 0;
};
