#include "frmImEx.h"

#include "core/db/Recordset.h"

int frmImEx::getFieldIndex(const QString &name, const Recordset &rs)
{
    // The first column of the name counts: a member may carry a name twice
    // in two spellings, and the recordset's own lookup answers the last.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (rs.fieldInfo(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
