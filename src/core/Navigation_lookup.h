#pragma once

#include <QString>
#include <functional>

// Lookup texts of the selection lists (tbAuswahl). The database layer installs
// the lookup when a connection is open; until then every lookup fails.
namespace Navigation {

// The text of a lookup entry (AuswahlKategorie) by its id, optionally only
// within a category (0 = any): "-" when there is no such entry, "nicht
// benannt" when its text is empty. Throws SedimoError 91 while no lookup is
// installed.
QString getAuswahlText(qint32 id, qint32 category = 0);

using AuswahlTextLookup = std::function<QString(qint32 id, qint32 category)>;
// Installs the lookup (an empty function removes it); returns the previous one.
AuswahlTextLookup setAuswahlTextLookup(AuswahlTextLookup lookup);

} // namespace Navigation
