#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QObject;

// The value that recordset fields, control properties and helpers pass around.
// Unlike a plain QVariant it keeps "never assigned" (Empty) apart from the
// database's Null, and it can hold an object reference or a list.
class FieldValue
{
public:
    enum class Kind { Empty, Null, Number, Date, Text, Flag, Object, List };

    FieldValue() = default; // Empty
    FieldValue(int v);
    FieldValue(unsigned int v);
    FieldValue(long v);
    FieldValue(long long v);
    FieldValue(double v);
    FieldValue(bool v);
    FieldValue(const QString &v);
    FieldValue(const char *v);
    FieldValue(const QDateTime &v);
    FieldValue(const QDate &v);
    FieldValue(const QList<FieldValue> &v);

    static FieldValue null();
    // An object reference; a null pointer is the reference "to nothing".
    static FieldValue object(QObject *o);
    // Converts what a driver or a control delivers: an invalid QVariant is
    // Empty, a null-typed one is Null, strings, numbers, dates and bools map
    // to their kinds, QVariantList to List, QObject* to Object.
    static FieldValue fromVariant(const QVariant &v);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isDate() const { return m_kind == Kind::Date; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isFlag() const { return m_kind == Kind::Flag; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isList() const { return m_kind == Kind::List; }
    // An object reference that points to nothing (never set, or deleted since).
    bool isNothing() const { return m_kind == Kind::Object && m_object.isNull(); }

    // Text form as the program shows a value: Empty and Null give "",
    // numbers in their shortest form with "." as decimal point, whole
    // numbers without a fraction, dates as "dd.MM.yyyy hh:mm:ss" (the time
    // left out at midnight, the date left out for a pure time of day),
    // flags as "Wahr"/"Falsch", lists and objects as "".
    QString toString() const;
    // Numeric reading: numbers as they are, flags -1/0, texts read with "."
    // or "," as decimal point (surrounding blanks allowed). ok reports
    // whether the value was numeric.
    double toDouble(bool *ok = nullptr) const;
    bool isNumeric() const;
    // Whole-number conversion with ties to even (2.5 -> 2, 3.5 -> 4);
    // throws SedimoError 13 ("Typen unverträglich") for a non-numeric value
    // and 6 ("Überlauf") outside 32 bits.
    qint32 toLong() const;
    qint64 toLongLong() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    QObject *toObject() const { return m_object.data(); }
    const QList<FieldValue> &toList() const { return m_list; }
    QVariant toVariant() const;

    // Equality as the helpers compare field values: numbers by value
    // whatever their width, texts by character code (case-sensitive),
    // a number never equals a text, Null equals nothing, Empty equals Empty.
    bool operator==(const FieldValue &o) const;
    bool operator!=(const FieldValue &o) const { return !(*this == o); }
    // Ordering for sorting: numbers by value, texts by character code;
    // numbers sort before texts.
    bool operator<(const FieldValue &o) const;

private:
    Kind m_kind = Kind::Empty;
    QVariant m_value;
    QPointer<QObject> m_object;
    QList<FieldValue> m_list;
};

namespace Module1 {
// The default when the value is Null or its text form is empty; the default
// also when zeroIsEmpty is set and the value reads as the number 0;
// otherwise the value unchanged.
FieldValue nzValue(const FieldValue &value, const FieldValue &def = FieldValue(QString()),
                   bool zeroIsEmpty = false);
// 0 for Null or an empty text form; otherwise the 32-bit value, ties to even.
qint32 nzLong(const FieldValue &value);
} // namespace Module1
