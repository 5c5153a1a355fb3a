#pragma once

// Brings the server's deletions into the local file database before a
// server synchronisation merges records: a record deleted on the server
// would otherwise come back from the laptop's copy.
namespace mDBHelper {

// Reads the server's deletion protocol (tbStratDelProt on the kind that
// writes it, mDBHelper::deleteProtocolKind), oldest deletion first, carries
// it as data folder + "/Tmp/Export/DelStrat.xml" (rowset XML; an old file
// there is replaced) to the file database and replays it there
// (mDBHelper::delAdmin). The carrier file is gone afterwards, and the
// database kind of the call is in force again with a rebuilt connection
// whenever it was left. An empty protocol writes nothing. A connection that
// does not open ends the replay quietly (the connection opener reports it):
// true. False, without a message, when a run-time error ended it (the
// protocol cannot be read, the file not be written or read).
bool DelStratFromServer();

} // namespace mDBHelper
