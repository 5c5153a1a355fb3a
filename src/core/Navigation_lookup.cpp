#include "Navigation_lookup.h"

// getAuswahlText itself lives with the database layer (db/Navigation_auswahl.cpp).

namespace Navigation {
namespace {

AuswahlTextLookup &lookupValue()
{
    static AuswahlTextLookup f;
    return f;
}

} // namespace

AuswahlTextLookup setAuswahlTextLookup(AuswahlTextLookup lookup)
{
    AuswahlTextLookup old = std::move(lookupValue());
    lookupValue() = std::move(lookup);
    return old;
}

const AuswahlTextLookup &installedAuswahlTextLookup()
{
    return lookupValue();
}

} // namespace Navigation
