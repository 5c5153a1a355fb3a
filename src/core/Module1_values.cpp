/*
 * Offers independent helpers for texts, bits, sorting, coordinates and dates that share no state.
 * Both quickSort forms check their range and then leave the work to one recursive routine.
 */
#include "Module1_values.h"

#include "FieldValue.h"
#include "SedimoError.h"
#include "mStringFunctions.h"

#include <QDateTime>
#include <utility>

namespace Module1 {
namespace {

const QString kModule = QStringLiteral("Module1");


void sortRange(QList<FieldValue> &a, qint32 low, qint32 high)
{
    qint32 i = low, j = high;
    // A copy, not a reference: the swaps below move elements, and the pivot's value must stay the
    // same throughout the pass.
    const FieldValue pivot = a.at(low + (high - low) / 2);
    for (;;) {
        // The strict comparison stops at elements equal to the pivot, which keeps both scans
        // inside the range.
        while (a.at(i) < pivot)
            ++i;
        while (pivot < a.at(j))
            --j;
        if (j < i)
            break;
        std::swap(a[i], a[j]);
        ++i;
        --j;
        if (j < i)
            break;
    }
    if (low < j)
        sortRange(a, low, j);
    if (i < high)
        sortRange(a, i, high);
}

} // namespace

QString collapseRepeats(const QString &text, const QString &separator, const QString &marker)
{
    // Without a marker the separator stands for itself; an empty search text
    // would otherwise never stop matching.
    const QString m = marker.isEmpty() ? separator : marker;
    QString s = text;
    if (!separator.isEmpty() && separator != m)
        s.replace(separator, m);
    if (!m.isEmpty()) {
        const QString pair = m + m;
        // One pass only halves a run, so it repeats: four markers become two, then one.
        while (s.contains(pair))
            s.replace(pair, m);
        if (separator != m)
            s.replace(m, separator);
    }
    return mStringFunctions::trimBlanks(s);
}

QStringList decToBinArray(qint32 number)
{
    if (number >= (1 << 17))
        throw SedimoError::outOfRange(kModule);
    QStringList bits;
    bits.reserve(17);
    for (int index = 0; index < 17; ++index) {
        const int bit = 16 - index;
        // The test for a positive number keeps the sign bits of negative numbers out. For 5 the
        // entries at index 14 (bit 2) and 16 (bit 0) are "1".
        bits.append(number > 0 && (number >> bit) & 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return bits;
}

void quickSort(QList<FieldValue> &list)
{
    if (list.size() > 1)
        sortRange(list, 0, static_cast<qint32>(list.size()) - 1);
}

void quickSort(QList<FieldValue> &list, qint32 low, qint32 high)
{
    if (low >= high)
        return;
    if (low < 0 || high >= list.size())
        throw SedimoError::outOfRange(kModule);
    sortRange(list, low, high);
}

QList<double> getKoordExtent(const QList<double> &coords)
{
    if (coords.size() < 2 || coords.size() % 2 != 0)
        throw SedimoError::outOfRange(kModule);
    // The check above ensures a first pair to start the minima from. The pairs (3, 4) and (1, 9)
    // give 1, 4, 3, 9.
    double minX = coords.at(0), minY = coords.at(1), maxX = 0, maxY = 0;
    for (qsizetype i = 0; i + 1 < coords.size(); i += 2) {
        const double x = coords.at(i), y = coords.at(i + 1);
        minX = qMin(minX, x);
        minY = qMin(minY, y);
        maxX = qMax(maxX, x);
        maxY = qMax(maxY, y);
    }
    return {minX, minY, maxX, maxY};
}

bool isTimeOnly(const FieldValue &value)
{
    if (!value.isDate() && !value.isText())
        return false;
    const QDateTime dt = value.toDateTime(); // invalid for a text that is no date
    // Day 0 of the automation date format is 30 December 1899, so a bare time of day carries that
    // date.
    return dt.isValid() && dt.date() == QDate(1899, 12, 30);
}

} // namespace Module1
