/*
 * Turns stored burial values into what is shown: numbers, texts and paths go in, and a string or a
 * new zoom factor comes out, with no state kept between calls. Heights are read and written in
 * German number form by one pair of helpers, and both zoom directions share one rounding step.
 */
#include "BurialRecord.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace Burial {

namespace {

QString monthsText(qint16 months)
{
    // Twelve months still count as months: 12 gives "12 Monate", 24 gives "2 Jahre" and 30 gives
    // "2 Jahre 6 Monate".
    if (months <= 12)
        return QString::number(months) + QStringLiteral(" Monate");
    if (months % 12 == 0)
        return QString::number(months / 12) + QStringLiteral(" Jahre");
    return QString::number(months / 12) + QStringLiteral(" Jahre ") + QString::number(months % 12) +
           QStringLiteral(" Monate");
}

bool readHeight(const QString &stored, float *value)
{
    const QString text = stored.trimmed();
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    QString comma = text;
    // The German locale takes a dot as group separator, so "1.75" must become "1,75" to be read as
    // a fraction.
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    *value = QLocale(QLocale::German, QLocale::Germany).toFloat(comma, &ok);
    return ok;
}

QString germanNumber(float value)
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(value, 'g', QLocale::FloatingPointShortest);
}

float snapped(float factor)
{
    // nearbyint rounds an exact half to the even neighbour.
    return std::nearbyint(factor / 10.0f) * 10.0f;
}

} // namespace

QString calcMonate(qint16 from, qint16 to)
{
    if (from == 0)
        return QString();
    QString text = monthsText(from);
    if (to > from)
        text += QStringLiteral(" - ") + monthsText(to);
    return text;
}

Heights heights(const QString &from, const QString &to)
{
    float low = 0;
    float high = 0;
    if (!readHeight(from, &low) || !readHeight(to, &high))
        return {};
    return {germanNumber((low + high) / 2.0f), germanNumber((high - low) / 2.0f)};
}

QString picturePath(const QString &archive, const QString &name, const QString &suffix)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (archive.isEmpty() || !bare.match(name).hasMatch())
        return QString();
    const QString root = QDir::cleanPath(archive);
    const QString path = QDir::cleanPath(QDir(root).filePath(name + suffix));
    // cleanPath has resolved any ".." by now. The added slash keeps a sibling such as /archive2
    // from passing as a path inside /archive.
    if (!path.startsWith(root + QLatin1Char('/')))
        return QString();
    return path;
}

float zoomIn(float factor)
{
    // 94 snaps to 90 and becomes 100; 85 lies halfway, snaps to the even 80 and becomes 90.
    return snapped(factor) + 10.0f;
}

float zoomOut(float factor, bool *changed)
{
    *changed = factor > 10.0f;
    return *changed ? snapped(factor) - 10.0f : factor;
}

} // namespace Burial
