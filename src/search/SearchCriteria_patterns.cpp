/*
 * Provides the building blocks for the criteria: it judges whether a control's text counts,
 * converts it into numbers, dates or quoted patterns, and assembles SQL conditions from them.
 * Nothing is remembered between calls that would change a result; the database kind is asked for
 * where the SQL differs. Unusable input goes one of two ways: checks and optional values tell the
 * caller to leave a criterion out, while wholeNumber and roundedWhole throw a type mismatch. A
 * text search can also get an index-based pre-selection, with the full condition kept behind it.
 */
#include "search/SearchCriteria.h"

#include "core/NumberText.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_split.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/SqlQuote.h"
#include "core/db/Schema.h"
#include "core/db/TextIndex.h"
#include "core/db/mExportDB_sql.h"
#include "core_ui/Navigation_forms.h"
#include "search/SearchFormState.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>

namespace SearchPattern {

namespace {

// The source name given to the type mismatch errors thrown below.
const QString &patternSource()
{
    static const QString s = QStringLiteral("frmSucheGlobal");
    return s;
}

// The first nine digits of a run of digits as a number (0 for none).
qint64 leadingNine(const QString &digits)
{
    // Nine digits stay below 1,000,000,000 and so fit in 32 bits: "12345678901" gives 123456789.
    // Longer numbers that share their first nine digits become equal.
    return digits.left(9).toLongLong();
}

} // namespace

CaseFolding caseFolding()
{
    // Kind 1 is Oracle. Other code recognises folding by a non-empty open, so the remaining kinds
    // must return empty parts.
    if (Module1::dbKind() == 1)
        return {QStringLiteral("UPPER("), QStringLiteral(")")};
    return {};
}

QString TypedText::lineValue() const
{
    return (negated ? QStringLiteral("nicht enthalten: '") : QStringLiteral("'")) + text +
           QLatin1Char('\'');
}

// "!=" counts only at the very start, so " != x" is plain text. "!=  abc " gives a negated "abc"
// with trimEnd and "abc " without it. Plain text keeps its blanks, whatever trimEnd says.
TypedText typedText(const QString &typed, bool trimEnd)
{
    TypedText t;
    if (!typed.startsWith(QLatin1String("!="))) {
        t.text = typed;
        return t;
    }
    t.negated = true;
    QString rest = typed.mid(2);
    qsizetype start = 0;
    while (start < rest.size() && rest.at(start) == QLatin1Char(' '))
        ++start;
    rest = rest.mid(start);
    if (trimEnd) {
        while (rest.endsWith(QLatin1Char(' ')))
            rest.chop(1);
    }
    t.text = rest;
    return t;
}

QString containsPattern(const QString &text)
{
    // The percent signs are added before quoting so that they end up inside the literal: Depot
    // becomes '%Depot%'.
    return Navigation::sqlQuote(QLatin1Char('%') + text + QLatin1Char('%'));
}

QString exactPattern(const QString &text)
{
    // Also used after LIKE, but without added percent signs, so the whole value must match unless
    // the text brings its own wildcards.
    return Navigation::sqlQuote(text);
}

QString contains(const CaseFolding &u, const QString &column, const QString &text)
{
    // There is no blank before LIKE, so an unfolded column must bring its own trailing one. After
    // UPPER(...) the closing bracket separates the words.
    return u.wrap(column) + QStringLiteral("LIKE ") + u.wrap(containsPattern(text));
}

bool comboSet(const SearchFormState &state, const QString &name)
{
    const SearchFormState::Lookup l = state.lookup(name);
    // Both parts are needed: a remembered value does not count without a matching entry, nor does
    // an entry whose remembered value is empty.
    return l.matchesEntry && !Navigation::isEmptyValue(FieldValue(l.remembered));
}

bool textSet(const QString &text)
{
    return !Navigation::isEmptyValue(FieldValue(text));
}

// Surrounding blanks are accepted. An empty text, "12.5" or a number beyond 32 bits such as
// 3000000000 throws.
qint32 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(patternSource());
    return v;
}

QString idText(const QString &remembered)
{
    // Converting to a number and back leaves a bare whole number for the SQL: " 007 " becomes "7",
    // and any other text throws first.
    return QString::number(wholeNumber(remembered));
}

std::optional<double> decimalValue(const QString &text)
{
    if (!textSet(text))
        return std::nullopt;
    QString plain;
    if (!GermanFormat::parseDecimal(text, &plain))
        return std::nullopt;
    return plain.toDouble();
}

QString sqlNumber(double value)
{
    return NumberText::shortest(value);
}

QString shownNumber(double value)
{
    return GermanFormat::number(value);
}

std::optional<NumberRange> recordNumberRange(const QString &vonText, const QString &bisText)
{
    if (!textSet(vonText) || !textSet(bisText))
        return std::nullopt;
    const QStringList von = Module1::splitWithoutDelimeter(vonText, 2);
    const QStringList bis = Module1::splitWithoutDelimeter(bisText, 2);
    // The leading digits, else the trailing ones; which of the two the von
    // number has decides the key for both.
    const auto value = [](const QStringList &parts, int *key) -> qint64 {
        // value() gives an empty string for an index the split did not fill, so a short list needs
        // no check of its own.
        const QString leading = parts.value(0);
        const QString trailing = parts.value(2);
        if (!leading.isEmpty()) {
            *key = 1;
            return leadingNine(leading);
        }
        if (!trailing.isEmpty()) {
            *key = 3;
            return leadingNine(trailing);
        }
        return 0;
    };
    NumberRange r;
    int bisKey = 1;
    r.von = value(von, &r.key);
    r.bis = value(bis, &bisKey);
    // 0 stands for a number without usable digits, so one made up of zeros is turned down as well.
    if (r.von == 0 || r.bis == 0)
        return std::nullopt;
    return r;
}

QString rangeCondition(const QString &table, const NumberRange &range)
{
    // The key picks the column: key 3 with 10 and 20 gives Sort3 BETWEEN 10 AND 20.
    return table + QStringLiteral(".Sort") + QString::number(range.key) +
           QStringLiteral(" BETWEEN ") + QString::number(range.von) + QStringLiteral(" AND ") +
           QString::number(range.bis);
}

bool lastChangeSet(bool ticked, const QDate &von, const QDate &bis)
{
    // A single day, with von equal to bis, is a valid range.
    return ticked && von.isValid() && bis.isValid() && von <= bis;
}

// The bis day ends where the next day begins: a moment of that midnight
// belongs to the next day, and a date literal plus a number is no date on
// either kind.
QString lastChangeCondition(const QString &column, const QDate &von, const QDate &bis)
{
    // One statement form for the file database and PostgreSQL (the
    // translation makes the date literal a timestamp there); Oracle's own.
    const bool jet = Module1::dbKind() != 1;
    const auto literal = [jet](const QDate &d) {
        return mExportDB::getSQLDate(FieldValue(d), false, jet, true);
    };
    // From the 3rd to the 5th gives >= the 3rd and < the 6th, so a change late on the 5th is still
    // found.
    return column + QStringLiteral(" >= ") + literal(von) + QStringLiteral(" AND ") + column +
           QStringLiteral(" < ") + literal(bis.addDays(1));
}

QString lineDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString mainSubCondition(const QString &column, const QString &mainRemembered,
                         const QString &subRemembered)
{
    // A sub entry replaces the main one entirely; the main value is not even converted then.
    if (!subRemembered.isEmpty())
        return column + QStringLiteral(" = ") + idText(subRemembered);
    // Main entry 5 gives the rows holding 5 itself or the id of any entry whose AuswahlNr is 5.
    // The OR is not bracketed here, which matters to a caller that joins the text to other
    // conditions.
    const QString main = idText(mainRemembered);
    return column + QStringLiteral(" = ") + main + QStringLiteral(" OR ") + column +
           QStringLiteral(" IN (SELECT tbAuswahl.AuswahlID FROM TbAuswahl WHERE "
                          "tbAuswahl.AuswahlNr = ") +
           main + QLatin1Char(')');
}

std::optional<double> boundBox(const QString &text)
{
    if (Navigation::checkNumericTextBox(text) != 1)
        return std::nullopt;
    return decimalValue(text);
}

qint32 roundedWhole(double value)
{
    const double r = std::nearbyint(value); // the default mode rounds a half to even
    // Written as a negated range test so that NaN, which fails both comparisons, throws too.
    // Casting a double outside the range to qint32 would be undefined. Within it, 2.5 becomes 2
    // and 3.5 becomes 4.
    if (!(r >= double(std::numeric_limits<qint32>::min()) &&
          r <= double(std::numeric_limits<qint32>::max())))
        throw SedimoError::typeMismatch(patternSource());
    return qint32(r);
}

// The first two conditions ask that the record's years overlap the typed ones, in whichever order
// those were typed: for 200 and 100, jahrBis must be at least 100 and jahrVon at most 200. The
// third leaves out records with 0 in either year. The first two carry an unbracketed OR, so they
// are returned as separate entries.
QStringList yearConditions(const QString &jahrVon, const QString &jahrBis, qint32 von, qint32 bis)
{
    const QString v = QString::number(von);
    const QString b = QString::number(bis);
    return {jahrBis + QStringLiteral(" >= ") + b + QStringLiteral(" OR ") + jahrBis +
                QStringLiteral(" >= ") + v,
            jahrVon + QStringLiteral(" <= ") + v + QStringLiteral(" OR ") + jahrVon +
                QStringLiteral(" <= ") + b,
            jahrVon + QStringLiteral(" <> 0 AND ") + jahrBis + QStringLiteral(" <> 0")};
}

// The pre-selection must cover every row the condition could find, so the condition is returned
// unchanged as soon as one table cannot contribute. The first column's table is the one being
// searched; linked names, for each other table, the column that is compared with that table's
// keys.
QString narrowedByTextIndex(const QString &condition, const QStringList &columns,
                            const QString &text, const QHash<QString, QString> &linked)
{
    // The columns by table, in the order the tables first appear.
    QStringList tables;
    QHash<QString, QStringList> byTable;
    for (const QString &column : columns) {
        const QString qualified = column.trimmed();
        const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
        if (dot <= 0)
            return condition;
        const QString table = qualified.left(dot);
        if (!byTable.contains(table))
            tables.append(table);
        byTable[table].append(qualified.mid(dot + 1));
    }
    if (tables.isEmpty())
        return condition;
    const Schema::Table *first = Schema::table(tables.first());
    if (!first)
        return condition;
    QString key;
    // The counter column is the row key. It is required before either form is chosen, so a table
    // without one is not narrowed at all, even though the first form does not use the key.
    for (const Schema::Column &c : first->columns) {
        if (c.type == Schema::ColType::Counter)
            key = tables.first() + QLatin1Char('.') + c.name;
    }
    if (key.isEmpty())
        return condition;
    if (TextIndex::likeReadsIndex()) {
        // The server reads the first table's LIKE through its index; the
        // linked tables' rows become a list of keys the first table's link
        // is compared with (an index condition as well), so the planner can
        // take the rows from the indexes or from the other conditions,
        // whichever reads fewer.
        if (tables.size() == 1 ||
            TextIndex::candidates(tables.first(), byTable.value(tables.first()), text).isEmpty())
            return condition;
        QStringList parts;
        for (const QString &column : byTable.value(tables.first()))
            parts.append(tables.first() + QLatin1Char('.') + column + QStringLiteral(" LIKE ") +
                         containsPattern(text));
        for (const QString &table : tables.mid(1)) {
            const QString rows = TextIndex::candidates(table, byTable.value(table), text);
            const QString link = linked.value(table);
            // Skipping just this table would lose the rows that match through it alone.
            if (rows.isEmpty() || link.isEmpty())
                return condition;
            parts.append(link + QStringLiteral(" = ANY (ARRAY(") + rows + QStringLiteral("))"));
        }
        return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(") AND (") +
               condition + QLatin1Char(')');
    }
    // This form collects keys of the first table. Its own candidates are taken as they are; those
    // of a linked table are turned into first-table keys through the link. With table A, key A.ID,
    // and B linked by A.BID, the result is A.ID IN (rows of A UNION SELECT A.ID FROM A WHERE A.BID
    // IN (rows of B)) AND (condition).
    QStringList parts;
    for (const QString &table : std::as_const(tables)) {
        const QString rows = TextIndex::candidates(table, byTable.value(table), text);
        if (rows.isEmpty())
            return condition;
        if (table == tables.first()) {
            parts.append(rows);
            continue;
        }
        const QString link = linked.value(table);
        if (link.isEmpty())
            return condition;
        parts.append(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + tables.first() +
                     QStringLiteral(" WHERE ") + link + QStringLiteral(" IN (") + rows +
                     QLatin1Char(')'));
    }
    // The condition must be bracketed because anyColumnCondition passes an open OR chain.
    return key + QStringLiteral(" IN (") + parts.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") AND (") + condition + QLatin1Char(')');
}

// In a plain search one matching column is enough, so the parts are joined by OR. Negated, no
// column may contain the text, so they are joined by AND, and NULL is accepted as not containing
// it.
QString anyColumnCondition(const CaseFolding &u, const QStringList &columns, const TypedText &t,
                           const QHash<QString, QString> &linked)
{
    QStringList parts;
    for (const QString &column : columns) {
        if (t.negated)
            parts << QLatin1Char('(') + u.wrap(column) + QStringLiteral(" NOT LIKE ") +
                         u.wrap(containsPattern(t.text)) + QStringLiteral(" OR ") + column +
                         QStringLiteral(" IS NULL)");
        else
            parts << u.wrap(column) + QStringLiteral(" LIKE ") + u.wrap(containsPattern(t.text));
    }
    // The negated form is not narrowed: the index finds rows that contain the text, and those are
    // the ones to exclude.
    if (t.negated)
        return parts.join(QStringLiteral(" AND "));
    // Oracle's UPPER() comparison has no trigram index.
    if (!u.open.isEmpty())
        return parts.join(QStringLiteral(" OR "));
    return narrowedByTextIndex(parts.join(QStringLiteral(" OR ")), columns, t.text, linked);
}

} // namespace SearchPattern
