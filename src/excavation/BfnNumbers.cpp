/*
 * Sorts feature ids by what a read found for them: a number, an empty number or no feature at all.
 * A batch read passes over ids already sorted, and later lookups are answered from memory. An id
 * nobody read still gets an answer, but through the single lookup.
 */
#include "BfnNumbers.h"

#include "core/db/Navigation_records.h"

#include <algorithm>

void BfnNumbers::add(const QList<HarrisMatrix::Feature> &features)
{
    for (const HarrisMatrix::Feature &f : features) {
        if (f.number.isEmpty())
            m_numberless.insert(f.id);
        else
            m_numbers.insert(f.id, f.number);
    }
}

bool BfnNumbers::isRead(qint32 id) const
{
    return m_numbers.contains(id) || m_numberless.contains(id) || m_absent.contains(id);
}

void BfnNumbers::read(const QList<qint32> &ids)
{
    QSet<qint32> missing;
    for (const qint32 id : ids)
        if (!isRead(id))
            missing.insert(id);
    if (missing.isEmpty())
        return;
    QList<qint32> sorted(missing.cbegin(), missing.cend());
    std::sort(sorted.begin(), sorted.end());
    const QList<HarrisMatrix::Feature> found = HarrisMatrix::readFeatures(sorted);
    add(found);
    // Whatever the query did not return stays in missing: asked for 4 and 7 and given 4, it keeps
    // 7, which answers "0" from then on.
    for (const HarrisMatrix::Feature &f : found)
        missing.remove(f.id);
    m_absent.unite(missing);
}

QString BfnNumbers::number(qint32 id) const
{
    const auto it = m_numbers.constFind(id);
    if (it != m_numbers.constEnd())
        return *it;
    if (m_absent.contains(id))
        return QStringLiteral("0");
    return Navigation::bfnNrSuchen(QString::number(id), 2);
}
