/*
 * Collects the parts of one SQL statement as finished text fragments and joins them when SQL() is
 * called. The Add and List methods check, bracket and quote their input at once, so the dialect
 * and the automatic switches must be set before the parts they affect. The FROM source is either a
 * table list, a free text or a single join, and setting one drops the other two. BuildSQL then
 * picks the parts that the statement type needs; it changes nothing, so it can be called again
 * after further additions.
 */
#include "core/db/clsSmartSQL.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/SqlQuote.h"

#include <QSet>

#include <algorithm>

namespace {

const QString &source()
{
    static const QString s = QStringLiteral("clsSmartSQL");
    return s;
}

[[noreturn]] void fail(qint32 number, const char *text)
{
    throw SedimoError(number, QString::fromUtf8(text), source());
}

// The text a value stands for where no SQL literal is wanted (a field name,
// a LIKE pattern). Null and lists have none.
QString plainText(const FieldValue &v)
{
    // Null raises error 94 and lists or objects a type mismatch, so callers need no check of their
    // own for these kinds. Flags and dates get fixed spellings; a date keeps whole seconds only.
    switch (v.kind()) {
    case FieldValue::Kind::Null:
        throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"), source());
    case FieldValue::Kind::List:
    case FieldValue::Kind::Object:
        throw SedimoError::typeMismatch(source());
    case FieldValue::Kind::Flag:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldValue::Kind::Date:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// A value as an SQL literal of the file database's dialect: texts quoted,
// dates as date literals, truth values as True/False. A value never set is
// written as Null, so the statement stays well-formed.
QString literalText(const FieldValue &v)
{
    // Empty becomes the word Null, but a value of kind Null falls through to plainText and raises
    // error 94. ListAddValues therefore handles Null before it calls this.
    switch (v.kind()) {
    case FieldValue::Kind::Empty:
        return QStringLiteral("Null");
    case FieldValue::Kind::Text:
        return Navigation::sqlQuote(v.toString());
    case FieldValue::Kind::Date:
        return QLatin1Char('#') + plainText(v) + QLatin1Char('#');
    default:
        return plainText(v);
    }
}

// The distinct names, ignoring case, each at its first occurrence.
QStringList uniqueItems(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &n : names) {
        // The folded key serves only the comparison; the output keeps the spelling first met, so
        // "Fund, FUND, Ort" gives "Fund, Ort".
        const QString key = n.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            out << n;
        }
    }
    return out;
}

QString firstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace

void clsSmartSQL::AddComplexWhereClause(const QString &condition, qint32 logic)
{
    // The text is stored as it comes, without quoting or checking; BuildSQL adds the parentheses.
    // A logic of 0 links it to the condition before it with AND, any other value with OR.
    m_conditions.append({condition, logic});
}

void clsSmartSQL::RemoveComplexWhereClause(const QString &condition)
{
    for (qsizetype i = 0; i < m_conditions.size(); ++i) {
        // The text must match the stored condition as a whole, apart from letter case. This also
        // reaches conditions built by AddSimpleWhereClause, if the caller passes the text as
        // getWhereClauses returns it. Of several equal ones only the first goes.
        if (m_conditions[i].text.compare(condition, Qt::CaseInsensitive) == 0) {
            m_conditions.removeAt(i);
            return;
        }
    }
}

void clsSmartSQL::AddField(const QString &field, const QString &table)
{
    m_fields << QualifiedName(field, table);
}

void clsSmartSQL::AddFields(const QList<FieldValue> &fields)
{
    for (const FieldValue &f : fields) {
        if (!IsValidArgument(f))
            fail(25020, "Invalid argument type");
        // Names are used as plain text, not as literals: a quoted text here would select a
        // constant instead of a column.
        m_fields << BracketName(plainText(f));
    }
}

void clsSmartSQL::AddOrderClause(const QString &field, bool descending, const QString &table)
{
    m_order.append({QualifiedName(field, table), descending});
}

void clsSmartSQL::AddSimpleWhereClause(const QString &field, const FieldValue &value,
                                       const QString &table, qint32 &comparison, qint32 logic)
{
    if (!IsValidArgument(value))
        fail(25020, "Invalid argument type");
    // The condition is built completely here and kept as text. A later change of dialect or of the
    // switches does not reach it.
    const QString left = QualifiedName(field, table);
    // A contains search makes sense for texts only, so a number or date is compared with "="
    // instead. The comparison is a reference, so the caller sees the change. BeginsWith and
    // EndsWith stay as they are and search the value's plain text.
    if (comparison == Contains && !value.isText())
        comparison = Equal;
    QString right;
    if (comparison == Contains || comparison == BeginsWith || comparison == EndsWith) {
        const QString text = plainText(value);
        if (m_autoLike) {
            // The value is searched for as it is; only the added wildcards
            // are wildcards.
            const QString w = LikeWildcard();
            // The wildcards go on after the literal is made, so they keep their meaning. For the
            // text Ab, BeginsWith gives Ab* in dialect 0 and Ab% in dialect 1, EndsWith gives *Ab
            // or %Ab, and Contains has the wildcard on both sides.
            const QString pattern = Navigation::sqlLikeLiteral(text);
            right = Navigation::sqlQuote((comparison == BeginsWith ? QString() : w) + pattern +
                                         (comparison == EndsWith ? QString() : w)) +
                    Navigation::sqlLikeEscapeClause();
        } else {
            // Without the switch the caller hands over the pattern itself.
            right = Navigation::sqlQuote(text);
        }
    } else {
        right = literalText(value);
    }
    m_conditions.append(
        {left + QLatin1Char(' ') + OperatorText(comparison) + QLatin1Char(' ') + right, logic});
}

void clsSmartSQL::AddTable(const QString &table)
{
    // The name is bracketed before the lookup because the list holds bracketed names; otherwise a
    // name with a blank would not be recognised and would be listed twice.
    const QString name = BracketName(table);
    if (!TableExists(name))
        m_tables << name;
    // The table list replaces a free FROM text or a join, even when the table was already listed.
    // The join type returns to 1, so a type set earlier is lost.
    m_complexFrom.clear();
    clearJoin();
    m_joinType = 1;
}

void clsSmartSQL::AddValue(const FieldValue &value)
{
    if (!IsValidArgument(value))
        fail(25020, "Invalid argument type");
    m_values << literalText(value);
}

void clsSmartSQL::AddValues(const QList<FieldValue> &values)
{
    // All values are checked first and converted into a separate list, so an error on a later
    // value leaves m_values as it was.
    for (const FieldValue &v : values) {
        if (!IsValidArgument(v))
            fail(25020, "Invalid argument type");
    }
    QStringList texts;
    for (const FieldValue &v : values)
        texts << literalText(v);
    m_values << texts;
}

void clsSmartSQL::ClearFields()
{
    m_fields.clear();
}

void clsSmartSQL::ClearFromClause()
{
    m_tables.clear();
    m_complexFrom.clear();
    clearJoin();
    m_joinType = 1;
}

void clsSmartSQL::ClearOrderClause()
{
    m_order.clear();
}

void clsSmartSQL::ClearValues()
{
    m_values.clear();
}

void clsSmartSQL::ClearWhereClause()
{
    m_conditions.clear();
}

void clsSmartSQL::setComplexFromClause(const QString &from)
{
    QString text = from;
    // BuildSQL writes the word FROM itself, so a leading one is cut off here in any letter case.
    if (text.left(4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0)
        text = text.mid(4);
    m_complexFrom = text.trimmed();
    m_tables.clear();
    clearJoin();
    m_joinType = 1;
}

void clsSmartSQL::setJoinType(qint32 type)
{
    // A number outside 1 to 4 is ignored and the previous type stays.
    if (type >= 1 && type <= 4)
        m_joinType = type;
}

void clsSmartSQL::ListAddFields(const FieldValue &list, const QString &table)
{
    if (!list.isList())
        fail(25010, "Invalid argument; array or collection required.");
    for (const FieldValue &e : list.toList()) {
        // Elements must be single values. The list is worked through in order, so the names before
        // a refused element have already been added.
        if (!IsValidArgument(e) || e.isList())
            fail(25030, "At least one element in the argument list is invalid");
        const QString text = plainText(e).trimmed();
        // Blank names are skipped, as they would leave an empty place between two commas in the
        // field list.
        if (text.isEmpty())
            continue;
        m_fields << QualifiedName(text, table);
    }
}

void clsSmartSQL::ListAddValues(const FieldValue &list)
{
    if (!list.isList())
        fail(25010, "Invalid argument; array or collection required.");
    for (const FieldValue &e : list.toList()) {
        if (!IsValidArgument(e) || e.isList())
            fail(25030, "At least one element in the argument list is invalid");
        // A Null element is written as the word Null here, whereas literalText would raise error
        // 94 for it.
        m_values << (e.isNull() ? QStringLiteral("Null") : literalText(e));
    }
}

void clsSmartSQL::Reset()
{
    // The dialect and the automatic switches are kept; only the statement's parts and its type go
    // back to the start.
    ClearFromClause();
    ClearWhereClause();
    ClearOrderClause();
    ClearFields();
    ClearValues();
    m_statementType = 0;
}

void clsSmartSQL::SetupJoin(const QString &table1, const QString &field1, const QString &table2,
                            const QString &field2, qint32 comparison, qint32 joinType)
{
    m_joinTable1 = BracketName(table1);
    m_joinField1 = BracketName(field1);
    m_joinTable2 = BracketName(table2);
    m_joinField2 = BracketName(field2);
    m_joinComparison = comparison;
    // A full join (4) is accepted only in dialect 1, judged by the dialect set at this moment.
    // Otherwise the join type set before stays in force.
    if ((joinType >= 1 && joinType <= 3) || (joinType == 4 && m_sqlType == 1))
        m_joinType = joinType;
    // BuildSQL prefers a free text and a table list to the join, so both must be emptied for the
    // join to appear.
    m_tables.clear();
    m_complexFrom.clear();
}

QString clsSmartSQL::SQL() const
{
    return BuildSQL();
}

void clsSmartSQL::setSQLType(qint32 type)
{
    if (type == 0 || type == 1)
        m_sqlType = type;
}

void clsSmartSQL::setStatementType(qint32 type)
{
    // The types are 0 SELECT, 1 INSERT, 2 UPDATE and 3 DELETE; 4 and above become SELECT.
    m_statementType = type < 4 ? type : 0;
}

qint32 clsSmartSQL::TableCount() const
{
    // Listed tables are already distinct through AddTable. Without a list the number is taken from
    // the free FROM text or the join.
    return m_tables.isEmpty() ? CountFromTables() : qint32(m_tables.size());
}

void clsSmartSQL::copyValFromObj(const clsSmartSQL &other)
{
    m_tables = other.m_tables;
    m_fields = other.m_fields;
    m_conditions = other.m_conditions;
    m_order = other.m_order;
    m_values = other.m_values;
    m_autoQuote = other.m_autoQuote;
    m_autoLike = other.m_autoLike;
    m_autoBracket = other.m_autoBracket;
}

QStringList clsSmartSQL::getWhereClauses() const
{
    QStringList out;
    for (const Condition &c : m_conditions)
        out << c.text;
    return out;
}

// Entry i belongs to entry i of getWhereClauses, since both walk the same list in order.
QList<qint32> clsSmartSQL::getWhereLogic() const
{
    QList<qint32> out;
    for (const Condition &c : m_conditions)
        out << c.logic;
    return out;
}

QString clsSmartSQL::BracketName(const QString &name) const
{
    const QChar blank = QLatin1Char(' ');
    if (!name.contains(QLatin1Char('.'))) {
        const QString t = name.trimmed();
        // Only a name with a blank inside needs brackets: "my field" becomes "[my field]". Text
        // with "(" is taken as an expression, and a name that starts with "[" is already
        // bracketed, so a second pass changes nothing.
        if (m_autoBracket && !t.startsWith(QLatin1Char('[')) && !t.contains(QLatin1Char('(')) &&
            t.contains(blank))
            return QLatin1Char('[') + t + QLatin1Char(']');
        return t;
    }
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString &p : parts) {
        // Each part is bracketed by itself, so "my table.nr" becomes "[my table].nr". The split
        // can tear an expression apart: "Sum(a b.c d)" gives "Sum(a b" and "c d)", so a
        // parenthesis of either kind keeps a part free of brackets.
        if (m_autoBracket && p.contains(blank) && !p.contains(QLatin1Char('(')) &&
            !p.contains(QLatin1Char(')')) && !p.contains(QLatin1Char('[')))
            p = QLatin1Char('[') + p + QLatin1Char(']');
        else
            p = p.trimmed();
    }
    return parts.join(QLatin1Char('.'));
}

QString clsSmartSQL::QualifiedName(const QString &field, const QString &table) const
{
    if (table.isEmpty())
        return BracketName(field);
    return BracketName(table) + QLatin1Char('.') + BracketName(field);
}

QString clsSmartSQL::LikeWildcard() const
{
    return m_sqlType == 0 ? QStringLiteral("*") : QStringLiteral("%");
}

QString clsSmartSQL::OperatorText(qint32 comparison)
{
    switch (comparison) {
    case Contains:
    case BeginsWith:
    case EndsWith:
        return QStringLiteral("LIKE");
    case Greater:
        return QStringLiteral(">");
    case Less:
        return QStringLiteral("<");
    case GreaterOrEqual:
        return QStringLiteral(">=");
    case LessOrEqual:
        return QStringLiteral("<=");
    case NotEqual:
        return QStringLiteral("<>");
    default:
        return QStringLiteral("=");
    }
}

bool clsSmartSQL::TableExists(const QString &table) const
{
    // Expects the name as BracketName returns it, which is the form the list holds.
    return m_tables.contains(table, Qt::CaseInsensitive);
}

// Objects are refused; a list is refused when it holds an object or a list.
bool clsSmartSQL::IsValidArgument(const FieldValue &value)
{
    if (value.isObject())
        return false;
    // A flat list passes, yet plainText raises a type mismatch for it, so methods that take a
    // single value still refuse it there.
    if (value.isList()) {
        for (const FieldValue &e : value.toList()) {
            if (e.isObject() || e.isList())
                return false;
        }
    }
    return true;
}

qint32 clsSmartSQL::CountFromTables() const
{
    QStringList names;
    if (!m_complexFrom.isEmpty()) {
        names << firstWord(m_complexFrom);
        const QString join = QStringLiteral("JOIN");
        // Each search resumes behind the JOIN just found, which ends the loop at the last one. "A
        // INNER JOIN B ON ... LEFT JOIN a ON ..." yields A, B and a, and counts as 2 because
        // letter case is ignored.
        for (qsizetype at = m_complexFrom.indexOf(join, 0, Qt::CaseInsensitive); at >= 0;
             at = m_complexFrom.indexOf(join, at + join.size(), Qt::CaseInsensitive))
            names << firstWord(m_complexFrom.mid(at + join.size()).trimmed());
    } else if (!m_joinTable1.isEmpty() || !m_joinTable2.isEmpty()) {
        names << m_joinTable1 << m_joinTable2;
    }
    return qint32(uniqueItems(names).size());
}

QString clsSmartSQL::JoinText() const
{
    QString word;
    switch (m_joinType) {
    case 1:
        // Dialect 1 gets the bare word JOIN, which SQL reads as an inner join.
        word = m_sqlType == 0 ? QStringLiteral("INNER ") : QString();
        break;
    case 2:
        word = QStringLiteral(" LEFT ");
        break;
    case 3:
        word = QStringLiteral(" RIGHT ");
        break;
    case 4:
        // setJoinType accepts 4 in either dialect, so dialect 0 falls back to an inner join here.
        word = m_sqlType == 1 ? QStringLiteral(" FULL ") : QStringLiteral(" INNER ");
        break;
    }
    const auto side = [](const QString &table, const QString &field) {
        // A field that already names its table is used as it is; a second prefix would break the
        // ON condition.
        return field.contains(QLatin1Char('.')) ? field : table + QLatin1Char('.') + field;
    };
    return m_joinTable1 + QLatin1Char(' ') + word + QStringLiteral("JOIN ") + m_joinTable2 +
           QStringLiteral(" ON ") + side(m_joinTable1, m_joinField1) + QLatin1Char(' ') +
           OperatorText(m_joinComparison) + QLatin1Char(' ') + side(m_joinTable2, m_joinField2);
}

QString clsSmartSQL::BuildSQL() const
{
    const bool joinSet = !m_joinTable1.isEmpty() || !m_joinTable2.isEmpty();
    // Statements on one table read the first entry of the table list.
    const auto firstTable = [this]() -> QString {
        // A join or a free FROM text empties the table list, so INSERT, UPDATE and DELETE raise
        // this error after them, too. Without the check, front() would read from an empty list.
        if (m_tables.isEmpty())
            throw SedimoError::outOfRange(source());
        return m_tables.front();
    };
    QString sql;
    switch (m_statementType) {
    case 0: {
        // With no source at all the result is an empty text rather than an error, which callers
        // have to expect.
        if (m_tables.isEmpty() && !joinSet && m_complexFrom.isEmpty())
            return QString();
        sql = QStringLiteral("SELECT ");
        if (m_fields.isEmpty())
            sql += QStringLiteral("* ");
        else
            sql += m_fields.join(QStringLiteral(", ")) + QLatin1Char(' ');
        sql += QStringLiteral("FROM ");
        if (!m_complexFrom.isEmpty())
            sql += m_complexFrom;
        else if (!m_tables.isEmpty())
            sql += m_tables.join(QStringLiteral(", "));
        else
            sql += JoinText();
        break;
    }
    case 1: {
        const QString table = firstTable().trimmed();
        if (table.isEmpty())
            fail(25000, "Table Name property must be set");
        sql = QStringLiteral("INSERT INTO ") + table;
        // Without fields the column list is left out, and the values then have to follow the
        // column order of the table.
        if (!m_fields.isEmpty())
            sql += QStringLiteral(" (") + m_fields.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (!m_values.isEmpty())
            sql += QStringLiteral(" VALUES (") + m_values.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        break;
    }
    case 2: {
        const QString table = firstTable();
        if (m_fields.isEmpty() || m_values.isEmpty() || table.isEmpty())
            return QString();
        QStringList pairs;
        // Fields and values are paired by position, so both must be added in the same order. With
        // three fields and two values, only the first two pairs are written.
        const qsizetype n = std::min(m_fields.size(), m_values.size());
        for (qsizetype i = 0; i < n; ++i)
            pairs << m_fields[i] + QStringLiteral(" = ") + m_values[i];
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
              pairs.join(QStringLiteral(", "));
        break;
    }
    case 3: {
        const QString table = firstTable();
        if (table.isEmpty())
            return QString();
        sql = QStringLiteral("DELETE FROM ") + table;
        break;
    }
    default:
        return QString();
    }

    // The first condition's logic is not used, as nothing stands before it. The rest are strung
    // together without grouping: a, b with logic 0 and c with logic 1 give "(a) AND (b) OR (c)",
    // where AND binds first. An UPDATE or DELETE without conditions gets no WHERE and so applies
    // to the whole table.
    if (m_statementType != 1 && !m_conditions.isEmpty()) {
        QString where = QStringLiteral("WHERE (") + m_conditions.front().text + QLatin1Char(')');
        for (qsizetype i = 1; i < m_conditions.size(); ++i)
            where +=
                (m_conditions[i].logic == 0 ? QStringLiteral(" AND (") : QStringLiteral(" OR (")) +
                m_conditions[i].text + QLatin1Char(')');
        sql += QLatin1Char(' ') + where;
    }
    // Sort entries may be present for other statement types, but only a SELECT writes them.
    if (m_statementType == 0 && !m_order.isEmpty()) {
        QStringList cols;
        for (const OrderEntry &o : m_order)
            cols << (o.descending ? o.column + QStringLiteral(" DESC") : o.column);
        sql += QStringLiteral(" ORDER BY ") + cols.join(QStringLiteral(", "));
    }
    return sql;
}

void clsSmartSQL::clearJoin()
{
    // JoinText and the counting treat a join as set as soon as one table name is filled, so both
    // names must be emptied. The join type is left to the caller.
    m_joinTable1.clear();
    m_joinField1.clear();
    m_joinTable2.clear();
    m_joinField2.clear();
    m_joinComparison = 0;
}
