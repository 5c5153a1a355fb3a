#include "OldSchema.h"

#include "core/db/Connection.h"

namespace OldSchema {

void revertAdditionElements(Connection &c)
{
    (void)c;
}

} // namespace OldSchema
