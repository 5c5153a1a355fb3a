/*
 * Keeps one outer transaction open across several procedures' writes and commits it once. The
 * constructor notes the connection's session generation and transaction depth; finish() compares
 * both before it writes, so a lost session or an unbalanced inner transaction stops the commit.
 */
#include "JointCommit.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

JointCommit::JointCommit(ErrPtnr::Scope &scope, const Recordset &rs)
{
    scope.step([&] {
        Connection *c = rs.connection();
        if (!c)
            c = Module1::dbConnection().get();
        if (!c)
            throw SedimoError::objectNotSet(QStringLiteral("Connection"));
        // If this throws, m_tx stays null; finish() tests that first and never reaches the null
        // m_conn.
        m_tx = std::make_unique<Transaction>(*c);
        m_conn = c;
        m_generation = c->openGeneration();
        m_depth = c->transactionDepth();
    });
}

JointCommit::~JointCommit() = default;

bool JointCommit::finish(ErrPtnr::Scope &scope, const std::function<void()> &last)
{
    bool stored = false;
    scope.step([&] {
        // A reopened session has lost what was written before.
        if (!m_tx || m_commitTried || m_conn->openGeneration() != m_generation ||
            m_conn->transactionDepth() != m_depth)
            throw SedimoError(3246,
                              QStringLiteral("Die Transaktion wurde beendet; nichts wurde "
                                             "gespeichert."),
                              QStringLiteral("Connection"));
        {
            Transaction part(*m_conn);
            last();
            part.commit();
        }
        // Set before the commit, so a repeat after a failed one is refused without running last()
        // again.
        m_commitTried = true;
        m_tx->commit();
        stored = true;
    });
    return stored;
}

void JointCommit::rollback()
{
    m_tx.reset();
}
