#pragma once

#include <QString>
#include <functional>

// Lookup texts of the selection lists (tbAuswahl), for the runtime services
// that show an entry's text without knowing the database layer.
namespace Navigation {

// The text of a lookup entry (AuswahlKategorie) by its id, optionally only
// within a category (0 = any): "-" when there is no such entry, "nicht
// benannt" when its text is empty. Read on the program's connection (the
// database layer implements it); throws SedimoError 91 while there is no
// connection.
QString getAuswahlText(qint32 id, qint32 category = 0);

// A replacement of the lookup, for tests of code that shows entry texts
// without a database. An empty function removes it; returns the previous one.
using AuswahlTextLookup = std::function<QString(qint32 id, qint32 category)>;
AuswahlTextLookup setAuswahlTextLookup(AuswahlTextLookup lookup);
// The replacement in force (empty when the database is asked).
const AuswahlTextLookup &installedAuswahlTextLookup();

} // namespace Navigation
