#pragma once

class QString;

namespace Navigation {

// The main window's pop-up "in Karte anzeigen" for one point: the entry
// mnuPopUpGeheZuKoord_0 carries the point (easting ";" northing in the
// user's number form) in its Tag while the menu is open, shown as the
// default with the excavation's entry hidden; the Tag is emptied when the
// menu has closed, chosen or not. False when the main window has no such
// menu.
bool popupMapPointMenu(const QString &tag);
// A right click on a map's point: the clipboard gets easting "," northing
// with points as decimal marks (the form other programs read), then the
// pop-up above with the two texts (the user's number form) joined by ";".
bool copyMapPointAndPopup(const QString &easting, const QString &northing);

} // namespace Navigation
