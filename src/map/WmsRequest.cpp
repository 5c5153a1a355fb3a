#include "WmsRequest.h"

#include "MapLayerFile.h"

#include <QAbstractItemModel>
#include <QUrl>

#include <cmath>

namespace WmsRequest {

namespace {

QString encoded(const QString &value)
{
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

// The exact text of a value with a short binary fraction (m / 2^k, as the
// pixel sizes and pixel centres of tiles are) when it has at most 15
// significant digits between 10^-4 and 10^15: then the 15-digit form is that
// exact text, and it is found without the slow general conversion.
bool shortFractionText(double value, QString *out)
{
    const double a = std::fabs(value);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    quint64 five = 1;
    for (int k = 1; k <= 16; ++k) {
        five *= 5;
        const double scaled = std::ldexp(a, k); // exact
        if (scaled >= 9007199254740992.0)      // 2^53
            return false;
        if (scaled != std::trunc(scaled))
            continue;
        // a = whole + fraction / 10^k, the last fraction digit a 5.
        const quint64 m = quint64(scaled);
        const quint64 whole = m >> k;
        const quint64 fraction = (m & ((quint64(1) << k) - 1)) * five;
        const QString digits = QString::number(fraction).rightJustified(k, QLatin1Char('0'));
        int significant = k;
        if (whole > 0)
            significant += int(QString::number(whole).size());
        else
            for (QChar c : digits) {
                if (c != QLatin1Char('0'))
                    break;
                --significant;
            }
        if (significant > 15)
            return false;
        *out = (value < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
               QLatin1Char('.') + digits;
        return true;
    }
    return false;
}

} // namespace

QString number(double value)
{
    // A whole number below 10^15 has at most 15 digits and is written as it
    // is; the grid of a tile export asks for six of them a tile, and the
    // 15-digit form of a double is slow.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text;
    if (shortFractionText(value, &text))
        return text;
    // QString::number never uses the locale: "." and no grouping.
    return QString::number(value, 'g', 15);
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
    const qint64 picture = qint64(qMax(width, 0)) * qMax(height, 0) * 4;
    return qMax(kFloor, 2 * picture);
}

} // namespace WmsRequest
