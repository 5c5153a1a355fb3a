#include "Navigation_lookup.h"

#include "SedimoError.h"

namespace Navigation {
namespace {

AuswahlTextLookup &lookupValue()
{
    static AuswahlTextLookup f;
    return f;
}

} // namespace

QString getAuswahlText(qint32 id, qint32 category)
{
    if (!lookupValue())
        // Without a database there is no lookup table: never guess a text.
        throw SedimoError(91,
                          QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt "
                                         "(keine Verbindung zu den Auswahllisten)"),
                          QStringLiteral("Navigation"));
    return lookupValue()(id, category);
}

AuswahlTextLookup setAuswahlTextLookup(AuswahlTextLookup lookup)
{
    AuswahlTextLookup old = std::move(lookupValue());
    lookupValue() = std::move(lookup);
    return old;
}

} // namespace Navigation
