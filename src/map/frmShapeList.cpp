/*
 * Shows geometries in a small tool window and reports the clicked one by its id. showlist turns
 * two parallel lists into a disconnected recordset and lets the shared list filler build the rows
 * from it. A click reads the id back from the text of column 0, so that column has to stay first.
 * The signal reaches a map only after connectMap has been called for it.
 */
#include "frmShapeList.h"

#include "frmKartierungLayer.h"

#include "core/FieldValue.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QFont>
#include <QTreeWidgetItem>

frmShapeList::frmShapeList(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmShapeList"));
    setWindowTitle(QStringLiteral("Geometrien"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(3600, 4770));
    LVAnzeige = new ListView(this);
    LVAnzeige->setObjectName(QStringLiteral("LVAnzeige"));
    // The list fills the window (designed a little wider than it, which
    // would cut off its right edge and scroll bar).
    LVAnzeige->setGeometry(rect());
    connect(LVAnzeige, &QTreeWidget::itemClicked, this, [this] { LVAnzeige_Click(); });
}

void frmShapeList::connectMap(frmKartierungLayer *map)
{
    // With map as the context object, Qt drops the connection when the map is destroyed, so the
    // lambda cannot run on a dead pointer.
    connect(this, &frmShapeList::shapeChosen, map,
            [map](qint32 shapeID) { map->highlightShape(shapeID); });
}

void frmShapeList::showlist(const QList<QStringList> &shapelist)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("shapeID"), QMetaType::Int);
    rs.appendField(QStringLiteral("shapeBezeichnung"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("polygonNumber"), QMetaType::QString, 255);
    rs.open();
    // value() yields an empty list for a missing entry, so an empty shapelist gives no rows; a
    // missing name becomes an empty text.
    const QStringList ids = shapelist.value(0);
    const QStringList names = shapelist.value(1);
    for (int i = 0; i < ids.size(); ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(ids.at(i).toInt()));
        rs.setValue(1, FieldValue(names.value(i)));
        // Numbers count from 0: the first row reads "Nummer 0", the third "Nummer 2".
        rs.setValue(2, FieldValue(QStringLiteral("Nummer ") + QString::number(i)));
        rs.update();
    }
    // The id column is all but hidden: the click reads it.
    mHelper::ValueTable headers;
    headers.resize(0, 3, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
    headers.at(0, 1) = FieldValue(1);
    headers.at(1, 0) = FieldValue(QStringLiteral("Bezeichnung"));
    headers.at(1, 1) = FieldValue(1000);
    headers.at(2, 0) = FieldValue(QStringLiteral("Geometrie"));
    headers.at(2, 1) = FieldValue(1000);
    rs.moveFirst();
    Navigation::fillListWithRsOH(rs, LVAnzeige, headers, 0, QString(), false, false, false, 0,
                                 true, true);
    // Already open behind the map: brought to the front with the new rows.
    show();
    raise();
    activateWindow();
}

void frmShapeList::LVAnzeige_Click()
{
    const QTreeWidgetItem *item = LVAnzeige->currentItem();
    if (!item)
        return;
    // toInt gives 0 for text that is not a number, and that 0 is emitted like any id.
    emit shapeChosen(item->text(0).trimmed().toInt());
}

#include "moc_frmShapeList.cpp"
