/*
 * Decides whether a loosely typed value counts as empty, and keeps the run values of the program
 * in globals private to this file. Ids and colours start at 0 and the flag at false until a setter
 * is called. Setters store what they get without checking it or telling anyone, so a reader sees a
 * change only when it asks again.
 */
#include "Navigation_values.h"

#include "FieldValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

qint32 g_aktAsgID = 0;
qint32 g_aktFndStID = 0;
qint32 g_aktUserID = 0;
qint32 g_lockedForeColor = 0;
qint32 g_lockedBackColor = 0;
qint32 g_unlockedForeColor = 0;
qint32 g_unlockedBackColor = 0;
bool g_askQuellPathFix = false;

// The date whose serial number is 0.
bool isZeroDate(const QDateTime &dt)
{
    // Only midnight of that day is zero: 30.12.1899 08:30 still counts as a value. An invalid date
    // counts as zero.
    return !dt.isValid() || (dt.date() == QDate(1899, 12, 30) && dt.time() == QTime(0, 0));
}

} // namespace

namespace Navigation {

bool isEmptyValue(const FieldValue &value, bool zeroCountsAsValue)
{
    switch (value.kind()) {
    case FieldValue::Kind::Empty:
    case FieldValue::Kind::Null:
        return true;
    case FieldValue::Kind::Date:
        return isZeroDate(value.toDateTime());
    case FieldValue::Kind::Object:
        return value.isNothing();
    case FieldValue::Kind::List: {
        // Elements always count a zero as empty, whatever the caller asked
        // for the list itself: a list of zeros holds no value.
        for (const FieldValue &element : value.toList()) {
            // One filled element settles the answer, and nested lists are tested the same way: 0
            // and an empty text make an empty list, 0 and 5 do not.
            if (!isEmptyValue(element, false))
                return false;
        }
        return true;
    }
    case FieldValue::Kind::Text:
        if (value.toString().isEmpty())
            return true;
        break;
    case FieldValue::Kind::Number:
    case FieldValue::Kind::Flag:
        break;
    }
    // Only non-empty texts, numbers and flags get here; the other kinds have already returned.
    if (!zeroCountsAsValue && value.isNumeric()) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // A failed conversion leaves ok false, so the value counts as filled.
        return ok && d == 0;
    }
    return false;
}

qint32 aktAsgID() { return g_aktAsgID; }
void setAktAsgID(qint32 id) { g_aktAsgID = id; }
qint32 aktFndStID() { return g_aktFndStID; }
void setAktFndStID(qint32 id) { g_aktFndStID = id; }
qint32 aktUserID() { return g_aktUserID; }
void setAktUserID(qint32 id) { g_aktUserID = id; }

bool askQuellPathFix() { return g_askQuellPathFix; }
void setAskQuellPathFix(bool value) { g_askQuellPathFix = value; }

qint32 lockedForeColor() { return g_lockedForeColor; }
void setLockedForeColor(qint32 color) { g_lockedForeColor = color; }
qint32 lockedBackColor() { return g_lockedBackColor; }
void setLockedBackColor(qint32 color) { g_lockedBackColor = color; }
qint32 unlockedForeColor() { return g_unlockedForeColor; }
void setUnlockedForeColor(qint32 color) { g_unlockedForeColor = color; }
qint32 unlockedBackColor() { return g_unlockedBackColor; }
void setUnlockedBackColor(qint32 color) { g_unlockedBackColor = color; }

} // namespace Navigation
