#pragma once

#include "core/db/Connection.h"

#include <exception>
#include <optional>

// The transaction over the rows a drawing procedure writes: one commit for
// all of them, but what was written is committed before each error dialog
// (commitSoFar as the scope's clean-up), so that leaving or ending there
// keeps it, and whichever way the procedure ends.
class DrawingTransaction
{
public:
    explicit DrawingTransaction(Connection &c) : m_conn(c) { m_tx.emplace(c); }
    ~DrawingTransaction()
    {
        if (!m_tx)
            return;
        try {
            m_tx->commit();
        } catch (const std::exception &) {
            // The connection reports its own failures.
        }
    }
    DrawingTransaction(const DrawingTransaction &) = delete;
    DrawingTransaction &operator=(const DrawingTransaction &) = delete;

    // Commits what was written and opens the next transaction.
    void commitSoFar()
    {
        if (m_tx) {
            m_tx->commit();
            m_tx.reset();
        }
        m_tx.emplace(m_conn);
    }

private:
    Connection &m_conn;
    std::optional<Transaction> m_tx;
};
