#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The shapefile sets the map window saves: one set per geometry kind, with
// its attribute table and its projection file. Widget-free: the window's
// writers only choose the layer and hand over the chosen name.

// One attribute column of a layer.
struct ShpColumn
{
    QString name;     // as given to the writer (dBASE keeps 10 characters)
    int code = 10;    // 10 text, 19 number with width and decimals, 4 32-bit whole number
    int width = 0;    // text: 100 or 254; code 19: 11
    int decimals = 0;
    // The result column(s) the value comes from; several are joined by "-",
    // a Null one counting as an empty text.
    QStringList sources;
    bool text = true; // text rule, else number rule
    // A value every record carries instead of one from the row.
    std::optional<qint32> fixed;
};

// What makes one layer's set its own; the frame is the same for all.
struct ShpLayerSpec
{
    int kind = 0;          // ShapeArt
    QString suffix;        // "_BfnPolygon.shp"
    int shapeType = 15;    // 15 polygon with Z (vertices read per geometry), 11 point with Z
    std::optional<qint32> prjCode; // fixed coordinate system, else the first row's EPSG
    QString sql;           // the layer's statement
    QList<ShpColumn> columns;
    QString declaration;   // the writer as the error reporter names it
};

// The layer of a kind (1 to 10); none for any other kind. The monument
// outlines and find-spot points of the city variant carry one more column.
// A record whose lookup row (a kind, dating, description, material or
// monument type) is missing is kept, that text empty.
std::optional<ShpLayerSpec> shpLayerSpec(int kind, bool cityVariant);

// A text column's value: "-" for Null or an empty text, umlauts and ß
// transliterated, then cut to the width.
QString shpTextValue(const FieldValue &value, int width);
// The same for a value read as text (Null as an empty text).
QString shpText(QString text, int width);
// A number column's value: 0 for Null or an empty value, else the value as
// read.
FieldValue shpNumberValue(const FieldValue &value);
// Values joined by "-", Null as an empty text.
QString shpJoinedValue(const QList<FieldValue> &values);

// Writes the layer's set beside the chosen name (the name without its last
// four characters, then the suffix) and its .prj. A layer without rows
// writes and removes nothing. Errors go to the error reporter under the
// writer's name and the answer is obeyed; leaving completes the set with
// the records written so far and writes no .prj. The progress window is
// closed on every way out. True when the writer ran to its end (a stop
// counts as an end), false when it was left.
bool runShpLayer(const ShpLayerSpec &spec, const QString &chosenName);
