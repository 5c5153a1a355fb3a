#pragma once

class QString;

// Values that reach a statement text. Whatever a user typed or a file brought
// never changes what a statement does: it becomes a quoted text literal, and
// where a comparison is built from it, its wildcard characters lose their
// meaning. The forms are written in the file database's dialect and run on
// both backends through the statement translation.
//
// Recordset filters and finds (Recordset::setFilter, find) have a grammar of
// their own without ESCAPE; there compare with "Name = " + sqlQuote(value).
namespace Navigation {

// A text literal: the value between apostrophes, apostrophes doubled (the
// dialect layer's ::sqlQuote). Call it qualified where SqlDialect.h is also
// included: the global one is found beside it for a QString argument.
// Backslashes and every other character stand for themselves.
QString sqlQuote(const QString &value);

// A stored GUID value as a literal of the file database's dialect:
// {Guid {...}} when it has the stored GUID form (braced, upper case),
// otherwise a quoted text, so that no value ends the literal early and every
// value loads back as it was stored.
QString sqlGuidLiteral(const QString &value);

// "column equals value" without regard to letter case (umlauts included) and
// without any wildcard meaning of % _ or the escape character. A Null column
// never matches. `column` is a column name or expression of the program's
// own, never outside input.
QString sqlEqualsText(const QString &column, const QString &value);

// "column contains value" (a LIKE search) without regard to letter case; the
// value's % _ and escape character are matched as themselves.
QString sqlContains(const QString &column, const QString &value);

// The same search with the value bound: the pattern for "column LIKE ?"
// followed by sqlLikeEscapeClause(), the value with % _ and the escape
// character escaped between the two wildcards.
QString sqlContainsPattern(const QString &value);

// The parts of the LIKE forms, for a search built around a value of its own
// (begins with, ends with): the value with % _ and the escape character
// escaped, not yet quoted; and the clause " ESCAPE '!'" that must follow the
// quoted pattern.
QString sqlLikeLiteral(const QString &value);
QString sqlLikeEscapeClause();

} // namespace Navigation
