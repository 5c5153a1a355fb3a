/*
 * Fills the case-folded lookup; the reading constructor passes its rows through add, which leaves
 * an entry already under a key untouched.
 */
#include "StoredNumbers.h"

#include "core/FieldValue.h"
#include "core/db/Recordset.h"

StoredNumbers::StoredNumbers(Recordset &rs)
{
    // Rows of a one-field recordset are stored with id 0.
    const bool withId = rs.fieldCount() > 1;
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue nr = rs.field(0);
        if (nr.isNull())
            continue;
        add(nr.toString(), withId ? qint32(rs.field(1).toLongLong()) : 0);
    }
}

void StoredNumbers::add(const QString &number, qint32 id)
{
    const QString k = key(number);
    if (!m_numbers.contains(k))
        m_numbers.insert(k, Entry{number, id});
}
