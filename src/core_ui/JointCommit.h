#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class Connection;
class Recordset;
class Transaction;
namespace ErrPtnr {
class Scope;
}

// The writes of one command that reach the database together or not at all
// where they run through several procedures with error handling of their
// own (a window's writer, the record-navigation protocol's commit, the rows
// that belong to the record). The transaction begins before the first
// write; finish() writes the last part in a step of the caller's and
// commits. A last part that fails is undone back to where it began, so a
// repeated step starts clean; a command that stops before finish(), or
// whose finish() fails, leaves nothing of what it wrote.
class JointCommit
{
public:
    // Begins the transaction on rs's connection (the program's for a
    // recordset of none) in a step of scope; began() tells whether it could.
    JointCommit(ErrPtnr::Scope &scope, const Recordset &rs);
    // Rolls back unless committed.
    ~JointCommit();
    JointCommit(const JointCommit &) = delete;
    JointCommit &operator=(const JointCommit &) = delete;

    bool began() const { return m_tx != nullptr; }
    // Runs last and commits, in one step of scope; true when everything was
    // stored. A repeat after a failed commit, or after the server session
    // was lost on the way, fails: the earlier writes are gone with it.
    bool finish(ErrPtnr::Scope &scope, const std::function<void()> &last);
    // Undoes everything written so far (nothing once committed).
    void rollback();

private:
    std::unique_ptr<Transaction> m_tx;
    Connection *m_conn = nullptr;
    quint64 m_generation = 0;
    int m_depth = 0;
    bool m_commitTried = false;
};
