/*
 * Keeps one process-wide flag that reads false until the setter is first called.
 */
#include "mHelpPic.h"

namespace mHelpPic {

namespace {
bool g_writeMetaDataToPic = false;
}

bool writeMetaDataToPic()
{
    return g_writeMetaDataToPic;
}
void setWriteMetaDataToPic(bool value)
{
    g_writeMetaDataToPic = value;
}

} // namespace mHelpPic
