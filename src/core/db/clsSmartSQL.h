#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FieldValue;

// Assembles the text of one SELECT, INSERT, UPDATE or DELETE statement from
// lists the caller fills entry by entry. It only builds text; the caller runs
// the statement. Names (tables, fields, condition texts) are the program's
// own; every value it is given reaches the text as a quoted literal, and the
// LIKE forms it builds around a value match that value's % and _ literally.
class clsSmartSQL
{
public:
    struct OrderEntry
    {
        QString column;
        bool descending = false;
        bool operator==(const OrderEntry &o) const
        {
            return column == o.column && descending == o.descending;
        }
    };

    // Comparison codes of joins and simple conditions.
    enum Comparison : qint32 {
        Equal = 0,
        Contains = 1,
        Greater = 2,
        Less = 3,
        GreaterOrEqual = 4,
        LessOrEqual = 5,
        NotEqual = 6,
        BeginsWith = 7,
        EndsWith = 8
    };

    // Conditions: 0 joins with AND, any other code with OR.
    void AddComplexWhereClause(const QString &condition, qint32 logic);
    void RemoveComplexWhereClause(const QString &condition);
    void AddField(const QString &field, const QString &table = QString());
    // Throws 25020 at the first refused argument; those before it stay added.
    void AddFields(const QList<FieldValue> &fields);
    void AddOrderClause(const QString &field, bool descending, const QString &table = QString());
    // A code 1 (contains) with a value that is no text becomes 0, also in the
    // caller's variable.
    void AddSimpleWhereClause(const QString &field, const FieldValue &value, const QString &table,
                              qint32 &comparison, qint32 logic);
    void AddTable(const QString &table);
    void AddValue(const FieldValue &value);
    void AddValues(const QList<FieldValue> &values);

    bool AutoBracket() const { return m_autoBracket; }
    void setAutoBracket(bool on) { m_autoBracket = on; }
    bool AutoLike() const { return m_autoLike; }
    void setAutoLike(bool on) { m_autoLike = on; }
    bool AutoQuote() const { return m_autoQuote; }
    void setAutoQuote(bool on) { m_autoQuote = on; }

    void ClearFields();
    void ClearFromClause();
    void ClearOrderClause();
    void ClearValues();
    void ClearWhereClause();

    const QString &ComplexFromClause() const { return m_complexFrom; }
    void setComplexFromClause(const QString &from);

    qint32 JoinType() const { return m_joinType; }
    void setJoinType(qint32 type);

    // The argument must be a list (25010); a refused element throws 25030,
    // the elements before it stay added.
    void ListAddFields(const FieldValue &list, const QString &table = QString());
    void ListAddValues(const FieldValue &list);

    void Reset();
    void SetupJoin(const QString &table1, const QString &field1, const QString &table2,
                   const QString &field2, qint32 comparison, qint32 joinType);

    // The statement; empty text when there is nothing to build.
    QString SQL() const;

    qint32 SQLType() const { return m_sqlType; }
    void setSQLType(qint32 type);
    qint32 StatementType() const { return m_statementType; }
    void setStatementType(qint32 type);

    qint32 TableCount() const;

    void copyValFromObj(const clsSmartSQL &other);

    const QList<OrderEntry> &getOrderClause() const { return m_order; }
    const QStringList &getValues() const { return m_values; }
    const QStringList &getFieldNames() const { return m_fields; }
    QStringList getWhereClauses() const;
    const QStringList &getTableNames() const { return m_tables; }
    QList<qint32> getWhereLogic() const;
    bool getAutoQuote() const { return m_autoQuote; }
    bool getAutoLike() const { return m_autoLike; }
    bool getAutoBracket() const { return m_autoBracket; }

private:
    struct Condition
    {
        QString text;
        qint32 logic = 0;
    };

    QString BracketName(const QString &name) const;
    QString QualifiedName(const QString &field, const QString &table) const;
    QString LikeWildcard() const;
    static QString OperatorText(qint32 comparison);
    bool TableExists(const QString &table) const;
    static bool IsValidArgument(const FieldValue &value);
    qint32 CountFromTables() const;
    QString ValueText(const FieldValue &value) const;
    QString BuildSQL() const;
    QString JoinText() const;
    void clearJoin();

    QStringList m_tables;
    QStringList m_fields;
    QStringList m_values;
    QList<Condition> m_conditions;
    QList<OrderEntry> m_order;
    QString m_complexFrom;
    QString m_joinTable1;
    QString m_joinField1;
    QString m_joinTable2;
    QString m_joinField2;
    qint32 m_joinComparison = 0;
    qint32 m_joinType = 1;
    qint32 m_statementType = 0;
    qint32 m_sqlType = 1;
    bool m_autoQuote = true;
    bool m_autoLike = true;
    bool m_autoBracket = false;
};
