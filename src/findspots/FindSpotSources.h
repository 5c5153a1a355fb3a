#pragma once

#include <QString>

class ListView;
class QPoint;

// The list of a find spot's own sources (IsFndSt = 1) in both find-spot
// registers: filling it, the preview of a pressed row and opening the
// source window on the selected one.
namespace FindSpotSources {

// The sources of the find spot (its id the statement's one bound value),
// ordered by Sort1, Sort2, Sort3 and name. withoutCategory: a source whose
// category has no lookup entry is listed too, with an empty category.
QString sql(bool withoutCategory);
// Rebuilds the list (columns "ID", "Quelle", "Kategorie") from the sources
// of fndStID; no row is left selected.
void fill(ListView *list, qint32 fndStID, bool withoutCategory);
// A press at pos: the row there becomes the selected one (none off the
// rows) and its picture is previewed in the hover pop-up.
void mouseDown(ListView *list, const QPoint &pos);
// Opens the source window on the find spot's sources, at the selected row's
// source when one is selected.
void openSelected(ListView *list);

} // namespace FindSpotSources
