#pragma once

#include "testsupport/TestDb.h"

#include "core/db/clsSmartSQL.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Records of every search kind, linked across kinds, on both database
// kinds: three excavations (the third holds the museum's new entries,
// FndStID -1), the placeholder feature 0 and three features, four find
// groups, four single finds, three sources and three museum objects with
// their store rows; the other tables the criteria tabs' pick lists read
// are there, empty.
class SearchExecFixture : public DbTest
{
protected:
    void SetUp() override;

    // The ids a statement of the file database's dialect finds, in the
    // order the database gives them, or sorted numerically.
    QStringList ids(const QString &jetSql);
    QStringList sortedIds(const QString &jetSql);
    qint64 count(const QString &jetSql);
    void exec(const QString &jetSql);
};

// What the criteria readers leave in the shared builder for one kind's
// criteria, by the table they name.
enum class CriteriaSet { None, Features, FindGroups, SingleFinds, Sources, Objects, SourcesAndSingleFinds };
clsSmartSQL criteriaOf(CriteriaSet set);
const char *criteriaName(CriteriaSet set);

// Number of times the text occurs in the statement.
int occurrences(const QString &statement, const QString &text);

// Statements print as text in failure messages.
inline std::ostream &operator<<(std::ostream &os, const QString &s)
{
    return os << s.toStdString();
}
