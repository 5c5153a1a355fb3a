#include "mDBHelper_longmemos.h"

namespace mDBHelper {

void exportLongBfnMemos()
{
    // Nothing may be cut before the full text has a place to go.
}

} // namespace mDBHelper
