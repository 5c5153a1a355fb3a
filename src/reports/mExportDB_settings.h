#pragma once

// Settings of the list reports that the start-up reads.
namespace mExportDB {

// The second list-report layout is in use.
bool useK4KLists();
void setUseK4KLists(bool value);

// Sets useK4KLists from [UserData] K4K: true only for "TRUE" in any letter
// case.
void readK4KSetting();

} // namespace mExportDB
