#pragma once

#include <QString>
#include <QtGlobal>

// Settings of the list reports: the switch of the second list layout, read
// at start, and the output folder of each of its list kinds.
namespace mExportDB {

// The second list-report layout is in use.
bool useK4KLists();
void setUseK4KLists(bool value);

// Sets useK4KLists from [UserData] K4K: true only for "TRUE" in any letter
// case.
void readK4KSetting();

// The output folder of the list kind: [Path] "K4K_" + kind as stored, or
// the data folder's "K4K_<kind>/" when none is stored; "False" when nothing
// exists there.
QString getK4KPath(qint32 kind);
// Stores the folder (with a trailing "/") as the list kind's output folder
// and answers it. An empty folder first asks for one, starting at the
// stored or default folder (owned by the main window unless noOwner); a
// cancel answers "" and stores nothing. folder holds the answer too.
QString chooseK4KPath(qint32 kind, QString &folder, bool noOwner);

} // namespace mExportDB
