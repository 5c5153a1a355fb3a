#include "OldSchema.h"

namespace OldSchema {

void makeOlderSchema(Connection &c)
{
    revertRepairElements(c);
    revertAdditionElements(c);
    revertCheckElements(c);
}

} // namespace OldSchema
