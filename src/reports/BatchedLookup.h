#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

// Values of records by id for a report that writes them in a known order:
// the first id asked for reads its value together with the ids that follow
// it in the report (one query for a batch of records instead of one per
// record); an id the report did not announce is read alone.
template <class T> class BatchedLookup
{
public:
    // Reads the values of the ids; an id without a value may be missing
    // from the answer (it then has the default value).
    using Fetch = std::function<QHash<qint32, T>(const QList<qint32> &ids)>;

    BatchedLookup(int batchSize, Fetch fetch) : m_batch(batchSize), m_fetch(std::move(fetch)) {}

    // The ids in the order the report asks for them.
    void expect(const QList<qint32> &ids)
    {
        m_expected = ids;
        m_at.clear();
        m_values.clear();
        for (int i = int(ids.size()) - 1; i >= 0; --i)
            m_at.insert(ids.at(i), i);
    }

    T value(qint32 id)
    {
        if (!m_at.contains(id))
            return m_fetch({id}).value(id);
        if (!m_values.contains(id)) {
            const QList<qint32> batch = m_expected.mid(m_at.value(id), m_batch);
            const QHash<qint32, T> read = m_fetch(batch);
            for (qint32 b : batch)
                m_values.insert(b, read.value(b));
        }
        return m_values.value(id);
    }

private:
    int m_batch;
    Fetch m_fetch;
    QList<qint32> m_expected;
    QHash<qint32, int> m_at;
    QHash<qint32, T> m_values;
};

// "(?, ?, ?)" for the ids, which go to binds in their order: ids reach a
// statement only as bound integers.
inline QString boundIdList(const QList<qint32> &ids, QVariantList *binds)
{
    QStringList marks;
    for (qint32 id : ids) {
        binds->append(id);
        marks << QStringLiteral("?");
    }
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}
