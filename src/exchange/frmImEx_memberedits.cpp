#include "frmImEx.h"

// The staged member files cannot be edited yet: no record is renumbered in
// them, so the merge keeps such a record's local row unchanged and says
// that its ids conflict.
bool frmImEx::checkDoubleXmlTable(qint32 &oldId, qint32 &newId, const QString &memberFile)
{
    Q_UNUSED(oldId);
    Q_UNUSED(newId);
    Q_UNUSED(memberFile);
    return false;
}

void frmImEx::UpdateTableByImport(const QString &table, qint32 &oldId, qint32 &newId)
{
    Q_UNUSED(table);
    Q_UNUSED(oldId);
    Q_UNUSED(newId);
}
