#pragma once

// Cuts a write off in its middle, as a crash of the program or the loss of
// the server would, so that a test can check that nothing half-written
// stays behind:
//
//   const CutPoint counterRow{u("INSERT"), u("tbStrat"), u("NEW.StratBfnID = 501")};
//   ASSERT_EQ(cutOffInside(conn(), counterRow, [&] { ...press OK... }), QString());
//   EXPECT_EQ(integrityCheck(conn()), u("ok"));
//
// The cut is made by the database itself, at the statement named, so the
// program under test carries nothing for it.
#include <QString>
#include <functional>

class Connection;

// Where a write is cut off: inside the first statement that changes table
// (event "INSERT", "UPDATE" or "DELETE") for a row the condition holds for
// (an SQL condition over NEW or OLD, the same on both database kinds; empty
// for any row).
struct CutPoint
{
    QString event;
    QString table;
    QString condition;
};

// Runs write and cuts it off at the point.
// - File database: write runs in a child process, which is killed with
//   SIGKILL inside that statement; afterwards the connection is opened again
//   (the first reader rolls back what the killed process left in its
//   journal). The test process itself runs none of write.
// - PostgreSQL: write runs in this process, and the server session ends
//   inside that statement (pg_terminate_backend of its own backend), which
//   the server rolls back; the program finds its connection lost. Dialogs
//   the failure shows must be scripted by the caller.
// Returns an empty text when the write was cut off there, else what happened
// instead. Nothing of the cut point is left in the database.
QString cutOffInside(Connection &conn, const CutPoint &at, const std::function<void()> &write);

// "ok" when the file database passes PRAGMA integrity_check (its first
// line of complaint otherwise); "ok" on a server, which keeps its own.
QString integrityCheck(Connection &conn);
