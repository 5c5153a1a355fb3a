#pragma once

#include "MapView.h"

#include <QString>

class QAbstractItemModel;
struct MapLayerEntry;

// The GetMap request of a map view (WMS 1.1.1) and the layer names it asks
// for. Widget-free: the layer list comes in as its model.
namespace WmsRequest {

// A number of the request: up to 15 significant digits, "." as decimal
// separator whatever the locale, exponent form only for very large or very
// small magnitudes.
QString number(double value);

// The checked WMS layer entries of the layer list, in list order, joined
// with ",": the entries after the 2 * kindCount kind and label entries and
// before the trailing ones (the search result, and the inner contours and
// pictures when their positions, counted from 1, are above 0). "" when none.
QString getCheckedLayerNames(const QAbstractItemModel &list, int kindCount,
                             int innerContourPosition, int geoPicPosition);

// The address of the GetMap request: the entry's address followed directly
// by the parameters, in their fixed order. Values are percent-encoded except
// "," ":" "/". False (and no address) when the entry's address is not an
// http or https address: such a request is never sent.
bool getMapUrl(const MapLayerEntry &entry, const QString &layerNames, const MapView::Box &box,
               int width, int height, QString *url);

// The longest answer a GetMap of width x height pixels may bring: twice the
// picture's size at four bytes a pixel (no picture format stores more), and
// at least 1 MiB, so that a small view still gets the service's error text.
qint64 maxAnswerBytes(int width, int height);

} // namespace WmsRequest
