#include "OldSchema.h"

#include "core/db/Connection.h"

namespace OldSchema {

void revertCheckElements(Connection &c)
{
    (void)c;
}

} // namespace OldSchema
