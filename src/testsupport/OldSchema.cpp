#include "OldSchema.h"

#include "core/db/Connection.h"

namespace OldSchema {

void makeOlderSchema(Connection &c)
{
    revertRepairElements(c);
    revertAdditionElements(c);
    revertCheckElements(c);
    // An older program version opened it last: the file database does not
    // know this version yet (servers keep no version record).
    if (c.kind() == 0 && c.tableExists(QStringLiteral("tbSoftVer")))
        c.executeRaw(QStringLiteral("DELETE FROM tbSoftVer"));
    c.clearCatalogCache();
}

} // namespace OldSchema
