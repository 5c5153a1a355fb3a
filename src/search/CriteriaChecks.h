#pragma once

#include <QString>

// The checks a criteria box of the search window makes when it is about to
// lose the focus. Texts in; what to tell the user and whether the focus
// stays out.
namespace CriteriaChecks {

struct Outcome
{
    QString message;        // empty: nothing to tell
    bool keepFocus = false; // the box keeps the focus
    bool clear = false;     // the box is emptied
};

// A year bound: own is the box being left, partner the other bound of the
// pair, leavingTo whether own is the "to" year. An empty text is accepted;
// a text with "." or ",", one that is no whole number or does not fit 32
// bits is refused; a "to" year below the "from" year is refused from
// either side. Equal years are fine; the partner is only compared, never
// judged.
Outcome year(const QString &own, const QString &partner, bool leavingTo);

// A coordinate or height bound: a number other than zero stays as typed
// (a decimal comma too), an empty text or a zero is cleared, anything else
// is refused with the numeric-format message.
Outcome number(const QString &text);

} // namespace CriteriaChecks
