/*
 * Turns the layer list, a layer entry and a view box into the text of a map request and works out
 * how long its answer may be. It keeps no state and sends nothing.
 */
#include "WmsRequest.h"

#include "MapLayerFile.h"
#include "core/NumberText.h"

#include <QAbstractItemModel>
#include <QUrl>

#include <cmath>

namespace WmsRequest {

namespace {

QString encoded(const QString &value)
{
    // A comma stays as it is, so "a,b" still names two layers, while "&" in a value becomes %26
    // and cannot start a new parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(",:/")));
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

QString number(double value)
{
    return NumberText::fifteenDigits(value);
}

QString getCheckedLayerNames(const QAbstractItemModel &list, int kindCount,
                             int innerContourPosition, int geoPicPosition)
{
    int k = 1;
    if (innerContourPosition > 0)
        ++k;
    if (geoPicPosition > 0)
        ++k;
    const int count = list.rowCount();
    if (count <= 2 * kindCount)
        return {};
    QString result;
    // Positions count from 1, model rows from 0. With kindCount 8, 22 rows and both optional
    // entries present, k is 3 and positions 17 to 19 are read.
    for (int position = 2 * kindCount + 1; position <= count - k; ++position) {
        const QModelIndex index = list.index(position - 1, 0);
        if (list.data(index, Qt::CheckStateRole).toInt() == Qt::Checked)
            result += list.data(index, Qt::DisplayRole).toString() + QLatin1Char(',');
    }
    if (!result.isEmpty())
        result.chop(1);
    return result;
}

bool getMapUrl(const MapLayerEntry &entry, const QString &layerNames, const MapView::Box &box,
               int width, int height, QString *url)
{
    if (!isWebAddress(entry.URL))
        return false;
    // No separator is added, so the entry's address must already end in "?" or "&".
    QString u = entry.URL;
    u += QStringLiteral("VERSION=1.1.1&REQUEST=GetMap&SERVICE=WMS&LAYERS=") + encoded(layerNames);
    u += QStringLiteral("&STYLES=") + encoded(entry.Style);
    u += QStringLiteral("&SRS=EPSG:") + encoded(entry.EPSG);
    u += QStringLiteral("&BBOX=") + number(box.minX) + QLatin1Char(',') + number(box.minY) +
         QLatin1Char(',') + number(box.maxX) + QLatin1Char(',') + number(box.maxY);
    u += QStringLiteral("&WIDTH=") + QString::number(width);
    u += QStringLiteral("&HEIGHT=") + QString::number(height);
    u += QStringLiteral("&FORMAT=") + encoded(entry.Format);
    u += QStringLiteral("&TRANSPARENT=FALSE");
    *url = u;
    return true;
}

qint64 maxAnswerBytes(int width, int height)
{
    constexpr qint64 kFloor = 1024 * 1024;
    // Widened before multiplying, so large sizes do not overflow int. 800 x 600 gives 1,920,000
    // bytes and a limit of 3,840,000; 200 x 200 stays under the floor.
    const qint64 picture = qint64(qMax(width, 0)) * qMax(height, 0) * 4;
    return qMax(kFloor, 2 * picture);
}

} // namespace WmsRequest
