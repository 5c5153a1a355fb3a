#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

#include "search/SearchResultList.h"

// The field check: the records of the current excavation whose chosen field
// is filled, or not filled, for features, find groups, single finds and the
// restoration records of single finds. Groups, fields and their tests come
// from the tables below only; a configured term shown as a field text is
// compared with the term's current value. Nothing here touches the database
// or a window.
namespace FieldCheckStatements {

enum class Group { Features, FindGroups, SingleFinds, Restoration };

// How a field is tested (the condition of "filled"; "empty" is its exact
// negation).
enum class TestKind {
    Id,     // not Null and not 0
    Text,   // not Null and not the empty text (the Null test alone on Oracle)
    Date,   // not Null
    Linked, // a row of the link table refers to the record
    Dating, // dating id, first year or last year set
    Range,  // one of two dating ids set
};

struct Field
{
    QString text;
    TestKind kind = TestKind::Id;
    // The tested columns (qualified), or for Linked the link table and its
    // column that holds the record's id.
    QStringList columns;
};

// The group texts in the list's order; "Restaurierung" only with the
// restoration tables and switch.
QStringList groupTexts(bool withRestoration);
std::optional<Group> groupOf(const QString &text);
QString groupText(Group group);

// The fields of the group in the list's order, the domain terms at their
// current values.
QList<Field> fields(Group group);
QStringList fieldTexts(Group group);
// The field of that text; none for a text the group does not list.
std::optional<Field> field(Group group, const QString &text);

// The test of the field: "filled" or its negation. dbKind 1 (Oracle) drops
// the empty-text test.
QString condition(Group group, const Field &f, bool filled, int dbKind);

struct Statement
{
    QString sql; // the file database's dialect
    QVariantList binds;
};

// What a search or an output is asked for.
struct Request
{
    Group group = Group::Features;
    Field field;
    bool filled = false;
    bool withTrench = false;       // features only: one row per assigned trench
    QString numberListCondition;   // from numberListCondition(), or empty
    qint32 asgID = 0;
    int dbKind = 0;
};

// The result list's rows: id first, then the numbers (headers()).
Statement search(const Request &r);
// The rows the group's catalogue writer reads; never paired with trenches.
Statement output(const Request &r);

// The result list's columns.
QList<SearchResultList::Column> headers(Group group, bool withTrench);

// " AND <number column> IN ('12', '13a') " for the entries of a number list
// (entries of 256 characters or more are left out; apostrophes doubled);
// empty when no entry is left.
QString numberListCondition(Group group, const QStringList &entries);

// The catalogue's title: the choice text, the group's phrase, the field text.
QString title(bool filled, Group group, const QString &fieldText);
// The two choice texts, index 0 filled, 1 empty.
QString choiceText(bool filled);

} // namespace FieldCheckStatements
