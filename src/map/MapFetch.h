#pragma once

#include "core/db/Schema.h"
#include "map/MapRenderer.h"

#include <QList>

#include <memory>

class Connection;
class Recordset;
class clsShapes;

// The map window's fetch read straight from the database's own result,
// without a recordset: the file database's statement stepped by the
// program, and on the server the statement sent with its session setting
// and the setting's reset in one round trip, its rows coming as binary
// numbers rather than text.
namespace MapFetch {

// Appends the shapes of sql (MapRenderer::fetchSql of state) to shapes as
// MapRenderer::buildFetchedShapes does. False, with nothing added, where
// this way is not open: the statement failed or the connection is lost
// (today's way then runs it again and reports its failure), the server
// connection is in a transaction (a failed statement spoils it there, which
// the connection's own statement guard prevents), or a column comes in a
// form not read here. A value that cannot be read as its column's kind
// throws as the recordset's reading does.
//
// On the server, with readers, the statement runs in parts at the same time
// on the main connection and on extra connections of the window's readers,
// all in the main connection's snapshot; only where the main connection
// holds no transaction (another connection would not see its writes) and
// not in group mode. Where an extra connection fails the whole statement
// runs on the main connection; where the server refuses one, the window
// holds none of them and its fetches run on the main connection from then on.
class Readers;
// How many parts a view's statement is split into on the server: the server
// runs them at once, and their rows come in over as many connections (the
// main one and the window's extra ones). The schema's part index holds each
// geometry's part.
constexpr int kServerParts = Schema::kServerViewParts;
// The size of the vertex table (tbShapeKoordinaten) from which the server's
// views are read in parts: a smaller table is read whole by one statement
// sooner than the extra connections are opened (each a server process of its
// own). About ten thousand vertices.
constexpr qint64 kServerSplitFromBytes = 1024 * 1024;
// Sets that size for the process (tests of the parts lower it to 0).
void setServerSplitFrom(qint64 bytes);
bool fetchShapes(Connection &c, const QString &sql, const MapRenderer::RenderState &state,
                 bool tagMode, clsShapes &shapes, Readers *readers = nullptr);

// What a forward-only recordset of the fetch is once its rows are read: open,
// with the statement's columns, at its end (the window keeps it as its
// drawing query's result).
Recordset resultReadToEnd(bool tagMode);

// How long a map window keeps its extra server connections after its last
// fetch on the server: a redraw's fetches come close together (a pan, a
// zoom, the timers' redraws), a map left open is no reason to hold them.
constexpr int kReadersSettleMs = 3000;

// The extra server connections of one map window: opened at a fetch that
// uses them with the main connection's parameters (held in memory only),
// only where the vertex table holds kServerSplitFromBytes (setServerSplitFrom)
// and the server keeps a quarter of its max_connections free with them open
// (both asked once for each opening; otherwise that fetch runs on the main
// connection), opened again when those parameters change, closed
// when no fetch came for settleMs (the timer runs in the owner's thread's
// event loop) and opened again at the next one, closed with this object or
// when the server refuses one of them. Used by one fetch at a time.
class Readers
{
public:
    explicit Readers(int settleMs = kReadersSettleMs);
    ~Readers();
    Readers(const Readers &) = delete;
    Readers &operator=(const Readers &) = delete;
    // The server processes of the open extra connections.
    QList<int> serverProcesses() const;
    struct Private;

private:
    std::unique_ptr<Private> d;
    friend bool fetchShapes(Connection &, const QString &, const MapRenderer::RenderState &, bool,
                            clsShapes &, Readers *);
};

} // namespace MapFetch
