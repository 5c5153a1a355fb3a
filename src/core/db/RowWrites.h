#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// The record windows hear of a row that another window or command of this
// program stored: the map's point, search and replace, the coordinate
// dialogs. Each writer announces the record it wrote, as table and id (the
// table's key): a row of the record itself, or a row that belongs to one
// record alone (a find spot's coordinate rows, a feature's details), which
// it announces as that record. Rows that another program or user writes are
// never announced; a window's save still finds those by its own check.
namespace RowWrites {

using Listener = std::function<void(const QString &table, const QVariant &id)>;

// Announces the record after its write was committed. Inside a transaction
// of the program's connection the news waits until no transaction is open,
// so that nobody reads a row that a rollback may still take back.
void announce(const QString &table, const QVariant &id);
// The one listener (the record windows' dispatcher); replaced by each call.
void setListener(Listener listener);

} // namespace RowWrites
