#include "core/db/SqlQuote.h"

#include "core/db/SqlDialect.h"
#include "core/db/SqlTokenizer.h"

#include <QString>

namespace {

// The escape character of the LIKE forms. Not the backslash: the server
// treats it as its default escape, the file database as an ordinary
// character, and a value full of path names would read differently.
constexpr char16_t kEscape = u'!';

} // namespace

namespace Navigation {

QString sqlLikeLiteral(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QChar(kEscape))
            out += QChar(kEscape);
        out += c;
    }
    return out;
}

QString sqlLikeEscapeClause()
{
    return QStringLiteral(" ESCAPE '") + QChar(kEscape) + QLatin1Char('\'');
}

// The dialect layer's literal, so there is one rule for quoting.
QString sqlQuote(const QString &value)
{
    return ::sqlQuote(value);
}

QString sqlGuidLiteral(const QString &value)
{
    // The literal stands for the stored form (braced, upper case); any other
    // text is written as it is, so that it loads back unchanged.
    const bool stored = value.startsWith(QLatin1Char('{')) && value == value.toUpper();
    if (!stored || !SqlTokenizer::isGuidForm(value))
        return Navigation::sqlQuote(value);
    return QStringLiteral("{Guid ") + value + QLatin1Char('}');
}

// Equality as a LIKE without wildcards: LIKE is the comparison both backends
// make without regard to case beyond ASCII (the registered like() on the file
// database, ILIKE on the server), while "=" depends on the column's collation
// on the one and is case-sensitive on the other.
QString sqlEqualsText(const QString &column, const QString &value)
{
    return column + QStringLiteral(" LIKE ") + Navigation::sqlQuote(sqlLikeLiteral(value)) +
           sqlLikeEscapeClause();
}

QString sqlContainsPattern(const QString &value)
{
    return QLatin1Char('%') + sqlLikeLiteral(value) + QLatin1Char('%');
}

QString sqlContains(const QString &column, const QString &value)
{
    return column + QStringLiteral(" LIKE ") + Navigation::sqlQuote(sqlContainsPattern(value)) +
           sqlLikeEscapeClause();
}

} // namespace Navigation
