#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QCollator;
class QDateTime;

// The filter and find grammar of a recordset and the value rules it shares
// with sorting:
//
//   criterion  := field op value | field [NOT] LIKE 'pattern' | field IS [NOT] NULL
//   filter     := criterion { AND | OR criterion }, with parentheses; AND binds first
//   op         := = <> < > <= >=
//   value      := 'text' (apostrophes doubled) | number | #date# | Null | True | False
//   field      := Name | [Name with blanks]
//
// A number or date column compared with a quoted value compares as a number
// or date; texts compare without regard to case in the German order, as the
// file database compares them. LIKE takes "*" or "%" as wildcard.
namespace RecordsetFilter {

enum class ValueClass { Number, Date, Text };
ValueClass classOf(QMetaType::Type type);

// A stored value as a comparable number yyyyMMddhhmmss: from a date value or
// from the text form the file database stores ("yyyy-MM-dd hh:mm:ss", the
// time optional). False when the value is no date.
bool dateKey(const QVariant &v, qint64 &key);
// The stored text form "yyyy-MM-dd hh:mm:ss" of a date key.
QString keyText(qint64 key);
// The date value of a stored date ("" or an unreadable text: invalid).
QDateTime dateFromKey(qint64 key);
// The numeric value of a stored value (numbers, truth values as -1/0,
// numeric texts). False when it is not numeric.
bool numberOf(const QVariant &v, double &d);
// A date written by a user or a program in one of the usual forms:
// yyyy-MM-dd, M/d/yyyy (the file database's literal order) or d.M.yyyy,
// each with an optional time. Invalid when unreadable.
QDateTime parseDateText(const QString &text);

// German order without regard to case (one instance per thread).
const QCollator &collator();

// A compiled filter or find criterion, evaluated on one row's stored values.
class Predicate
{
public:
    struct Node;
    Predicate();
    explicit Predicate(std::shared_ptr<const Node> root);
    bool isEmpty() const { return !m_root; }
    bool matches(const QVariant *row) const;

private:
    std::shared_ptr<const Node> m_root;
};

// Compiles a filter (or, with singleCriterion, one find criterion) against
// the columns: fieldIndex maps a name to a column (-1 when missing), typeOf
// gives a column's type. Throws SedimoError 3001 for a malformed text or an
// unknown field and 13 for a value that does not fit its column.
Predicate compile(const QString &text, const std::function<int(const QString &)> &fieldIndex,
                  const std::function<QMetaType::Type(int)> &typeOf, bool singleCriterion);

} // namespace RecordsetFilter
