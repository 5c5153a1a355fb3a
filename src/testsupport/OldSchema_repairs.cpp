#include "OldSchema.h"

#include "core/db/Connection.h"

namespace OldSchema {

void revertRepairElements(Connection &c)
{
    (void)c;
}

} // namespace OldSchema
