#pragma once

#include "testsupport/TestDb.h"

#include <QList>
#include <QString>
#include <QStringList>

class SearchCriteria;
struct SearchFormState;

// A small database of features, find groups, single finds and museum
// objects with the tables their criteria name, on both kinds; its rows are
// kept here as well, so that a test can work out what a search must find.
class SearchFixture : public DbTest
{
public:
    struct Feature
    {
        int id;
        const char *nr;
        int asg;
        const char *memo;
        const char *lage;
        int kurz, dat, jahrVon, jahrBis, sort1, sort3;
        const char *lastChange;
    };
    struct FindGroup
    {
        int id;
        const char *nr;
        int asg, bfn, schnitt, flaeche, phase, komplex, datVon, datBis;
        double x, y, z, rechts, hoch, hueNN;
        const char *memo, *sonst, *lage, *restBeschreibung, *restBemerkung;
        int sort1, sort3;
        const char *lastChange;
    };
    struct SingleFind
    {
        int id;
        const char *nr;
        int grp;
        const char *memo, *provenienz, *literatur, *verbleib;
        int jahrVon, jahrBis, datierung, material, haupt, unter;
        const char *restEingang, *restAusgang;
        double rechts, x;
        const char *lastChange;
    };
    static const QList<Feature> &features();
    static const QList<SingleFind> &singleFinds();
    static const QList<FindGroup> &findGroups();

    // What a search command adds to the collected statement: the DISTINCT
    // id and base table of the kind searched and, where the statement names
    // the other kind's table, the join to it; ordered by id.
    enum class Target { Features, FindGroups, SingleFinds, Objects };
    static QString searchStatement(const SearchCriteria &c, Target target);

protected:
    void SetUp() override;

    // The ids the statement finds.
    QStringList ids(const QString &jetSql);
    int featureCount();
    // The fixture's statements (tables and rows) as the connection's dialect
    // runs them, for a script a person can run in the database's own shell.
    QStringList fixtureScript();

private:
    QStringList m_rows;
};

// LIKE as both kinds compare it here: % and _ are wildcards, letter case
// (umlauts too) does not count, a backslash is an ordinary character, and a
// Null value matches nothing.
bool likeMatches(const char *value, const QString &pattern);

// Ids as the statements return them.
inline QStringList idList(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}
