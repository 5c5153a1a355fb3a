#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <vector>

// The members of the exchange format: per export category the files that
// ExportData writes, in their order, each with its table, the switch it is
// written under, its date rule, what a failed query does and the statement
// that selects its rows (frmImEx_members_table.cpp).
namespace ImExMembers {

// Whose change time the date filter tests: the member's own rows, its own
// and those of the records it belongs to, only those records, or nothing.
enum class DateRule { Own, OwnAndParent, Parent, None };

// When the member's query brings no recordset back: go on with the next
// member, end the category, or no test (the save then fails in its turn);
// EndWhenEmpty also ends the category when the result has no rows.
enum class OnFail { Next, End, NoTest, EndWhenEmpty };

// What the statements are built from.
struct QueryContext
{
    QString filter;       // the excavation filter, "AND ..." (integer ids only)
    bool dated = false;   // the date filter applies to this member
    QDateTime since;      // a row has changed when its lastChange is at or after this
    QDateTime auditSince; // the audit rows strictly after this go along
};

struct Statement
{
    QString sql;
    QVariantList binds;
};

struct Member;
using Builder = Statement (*)(const Member &, const QueryContext &);
using Condition = bool (*)();

// The records of the chosen excavations that members hang off: the id the
// members' link column holds, the tables and link conditions that reach
// tbAusgrab, the change time that counts as theirs, and a condition after
// the excavation filter that narrows them further.
struct Owners
{
    const char *key;
    const char *from;
    const char *join;
    const char *changed;
    const char *narrower = "";
};

struct Member
{
    qint16 kat;
    const char *file;  // written exactly so
    const char *table;
    Condition when;
    DateRule rule;
    OnFail onFail;
    Builder build;
    const Owners *owners = nullptr;
    const char *link = "";   // the member's column that holds an owner's key
    const char *select = ""; // the column list when it is not every column
    const char *tail = "";   // after the filter: order, a fixed condition
};

// The members of category kat in the order they are written; none for a
// category that does not exist.
std::vector<const Member *> ofCategory(qint16 kat);

inline Statement statementOf(const Member &m, const QueryContext &c)
{
    return m.build(m, c);
}

} // namespace ImExMembers
