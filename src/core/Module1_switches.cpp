/*
 * Maps the menu switches onto the settings: a toggle reads the stored state, inverts it and stores
 * the result, with no copy of the state kept here.
 */
#include "Module1_switches.h"

#include "Module1_settings.h"
#include "SedimoError.h"

namespace Module1 {

QString stammZeitName(StammZeitPeriod period)
{
    switch (period) {
    case StammZeitPeriod::UFG:
        return QStringLiteral("UFG");
    case StammZeitPeriod::MA:
        return QStringLiteral("MA");
    case StammZeitPeriod::NZ:
        // NZ shares the return after the switch, so every path returns a name.
        break;
    }
    return QStringLiteral("NZ");
}

bool isStammZeitChecked(StammZeitPeriod period)
{
    try {
        // Only exactly 1 counts as ticked: a stored 2 reads as unticked, and the next
        // toggleStammZeit replaces it with 1.
        return getStammZeit(stammZeitName(period)) == 1;
    } catch (const SedimoError &) {
        // A hand-edited value that is no number leaves the period unticked,
        // as every value other than 1 does.
        return false;
    }
}

bool setStammZeitChecked(StammZeitPeriod period, bool checked)
{
    return saveStammZeit(stammZeitName(period), checked ? 1 : 0);
}

bool toggleStammZeit(StammZeitPeriod period)
{
    return setStammZeitChecked(period, !isStammZeitChecked(period));
}

bool isDateAutoInsertChecked()
{
    return getDateAutoInsert();
}

bool setDateAutoInsertChecked(bool checked)
{
    return saveDateAutoInsert(checked ? 1 : 0);
}

bool toggleDateAutoInsert()
{
    return setDateAutoInsertChecked(!isDateAutoInsertChecked());
}

} // namespace Module1
