#pragma once

// Switches of the picture routines.
namespace mHelpPic {

// Metadata is written into picture files only when this is set (from
// [UserData] WriteMetaDataToPic at start).
bool writeMetaDataToPic();
void setWriteMetaDataToPic(bool value);

} // namespace mHelpPic
