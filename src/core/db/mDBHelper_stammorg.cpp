/*
 * Copies five definition tables into tables ending in "Org" and deletes the entries of type 400 in
 * tbAuswahl that the copy also holds and nothing uses. The copy has to exist before the deletion,
 * whose query reads tbAuswahlOrg. Each of the two jobs commits once, at its end, on the program's
 * connection.
 */
#include "mDBHelper_stammorg.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core/db/Recordset.h"

#include <QList>

namespace {

// Kept in memory only: it starts as false in each run, even when the copy tables are already in
// the database.
bool g_stammOrgCreated = false;

Connection &conn()
{
    std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("mDBHelper"));
    return *c;
}

struct Copy
{
    const char *copy;
    const char *statement;
};

// SELECT INTO creates its target, so the name in the first column must match the one in the
// statement: it is the name that gets dropped beforehand. Type 400 has to stay in the list for
// deleteReplacedEigenschaften to find anything.
const Copy kCopies[] = {
    {"tbAuswahlOrg", "SELECT * INTO tbAuswahlOrg FROM tbAuswahl WHERE AuswahlTypNr IN "
                     "(1,9,14,23,24,25,29,30,250,300,350,400,500)"},
    {"tbWarenartOrg", "SELECT * INTO tbWarenartOrg FROM tbWarenart"},
    {"tbWarendetailsOrg", "SELECT * INTO tbWarendetailsOrg FROM tbWarendetails"},
    {"tbFndDefOrg", "SELECT * INTO tbFndDefOrg FROM tbFndDef"},
    {"tbFndMasseDefOrg", "SELECT * INTO tbFndMasseDefOrg FROM tbFndMasseDef"},
};

} // namespace

namespace mDBHelper {

bool stammOrgCreated()
{
    return g_stammOrgCreated;
}

void setStammOrgCreated(bool created)
{
    g_stammOrgCreated = created;
}

void createStammOrg()
{
    Connection &c = conn();
    c.clearCatalogCache();
    {
        Transaction tx(c);
        // Every copy that exists goes, whichever of them is there.
        for (const Copy &copy : kCopies) {
            const QString name = QString::fromLatin1(copy.copy);
            if (c.tableExists(name))
                c.execute(QStringLiteral("DROP TABLE ") + name);
        }
        for (const Copy &copy : kCopies)
            c.execute(QString::fromLatin1(copy.statement));
        tx.commit();
    }
    c.clearCatalogCache();
    // Reached only after the commit; an exception before it leaves the flag as it was.
    g_stammOrgCreated = true;
}

int deleteReplacedEigenschaften()
{
    Connection &c = conn();
    Transaction tx(c);
    int deleted = 0;
    // Entries below others go first, so that a group whose properties all
    // go can follow them; a round that deletes nothing ends it.
    for (;;) {
        // With entry 11 below entry 10, the first round selects only 11, the second 10, and the
        // third finds nothing.
        Recordset rs = c.query(QStringLiteral(
            "SELECT AuswahlID FROM tbAuswahl WHERE AuswahlTypNr = 400 AND AuswahlID IN "
            "(SELECT AuswahlID FROM tbAuswahlOrg) AND NOT EXISTS (SELECT 1 FROM tbAuswahl AS u "
            "WHERE u.AuswahlNr = tbAuswahl.AuswahlID) ORDER BY AuswahlID"));
        // The ids are collected first, so the deletes below do not change tbAuswahl while it is
        // being read.
        QList<qint32> ids;
        for (; !rs.isEOF(); rs.moveNext())
            ids << qint32(rs.field(0).toLong());
        int round = 0;
        for (qint32 id : std::as_const(ids)) {
            // An entry in use stays, and so do the entries above it, since the query still finds
            // it below them.
            if (Module1::IstAuswahlInVerwendung(0, id))
                continue;
            c.execute(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = ?"), {id});
            c.execute(QStringLiteral("DELETE FROM tbFndDef WHERE DefBezeichnung = ?"), {id});
            c.execute(QStringLiteral("DELETE FROM tbFndEigenschaftenBild WHERE AuswahlID = ?"),
                      {id});
            c.execute(QStringLiteral("DELETE FROM tbWarenDetails WHERE FndDetailAuswahlHauptID = ? "
                                     "OR FndDetailAuswahlID = ?"),
                      {id, id});
            ++round;
        }
        deleted += round;
        // Tests the deletions, not the ids found: entries in use are selected again in every round
        // and would keep the loop running forever.
        if (round == 0)
            break;
    }
    tx.commit();
    return deleted;
}

} // namespace mDBHelper
