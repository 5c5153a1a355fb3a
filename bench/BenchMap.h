#pragma once

#include "BenchDatabases.h"

#include <QSize>
#include <QString>
#include <memory>

class frmKartierungLayer;

// The map window as the map benchmarks time it.
namespace BenchMap {

// The map area every map benchmark draws on.
inline const QSize kCanvas(1600, 1000);

// The data folder's list of web-map servers, lines in its tab-separated form.
void writeServers(const QString &lines);
// The server entry without address: a blank background, nothing fetched.
QString blankServer();

// The map window on the database already in use: 1700 x 1150 and shown, its
// map area kCanvas, the layer timer stopped so that no reload it set off
// falls into the timing.
std::unique_ptr<frmKartierungLayer> openWindow();

// The map window on db for user 1 on the blank server entry, every layer
// checked and no reload pending.
std::unique_ptr<frmKartierungLayer> openOnBlankServer(const BenchDb *db);

// The map window on db for user 1 in excavation 1, with the layer colours the
// program sets at start.
std::unique_ptr<frmKartierungLayer> openSignedIn(const BenchDb *db);

} // namespace BenchMap
