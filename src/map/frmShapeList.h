#pragma once

#include <QStringList>
#include <QWidget>

class ListView;
class frmKartierungLayer;

// The small list of geometries a caller hands over ("Geometrien"): id,
// name and a running number; a click makes that geometry the map's current
// one (shapeChosen).
class frmShapeList : public QWidget
{
    Q_OBJECT
public:
    explicit frmShapeList(QWidget *parent = nullptr);
    // The clicked geometry becomes the current one of this map.
    void connectMap(frmKartierungLayer *map);

    // shapelist[0] the ShapeIDs, shapelist[1] the names, one per row; shows
    // the window (not modal), raised and active also when it was open.
    void showlist(const QList<QStringList> &shapelist);
    void LVAnzeige_Click();

    ListView *LVAnzeige = nullptr;

signals:
    void shapeChosen(qint32 shapeID);
};
