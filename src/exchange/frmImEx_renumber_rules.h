#pragma once

#include "frmImEx.h"

#include <QList>
#include <QString>
#include <QVariantList>

class FieldValue;

// A staged row counts for a rule only when its condition column holds one
// of the values (numbers compared as numbers, texts without regard to
// case), or, negated, none of them (Null included). No column: every row.
struct RenumberCondition
{
    QString column;
    QVariantList values;
    bool negated = false;

    bool isEmpty() const { return column.isEmpty(); }
    bool matches(const FieldValue &value) const;
};

// One place in the staged member files that points to a record of a table:
// when a staged record of table moves to another id, column of member
// follows it in the rows that meet the condition, while the switch (when
// there is one) is on.
struct frmImEx::RenumberRule
{
    QString table;  // the renumbered table, compared exactly
    QString member; // the member file as the exchange writer names it
    QString column;
    RenumberCondition condition;
    bool (*enabled)() = nullptr; // the optional table is in use; nullptr: always

    bool isOn() const { return enabled == nullptr || enabled(); }
};

// Whether a member value equals id as a number ("5" and 5.0 are 5, "50" is not).
bool sameStagedId(const FieldValue &value, qint64 id);
