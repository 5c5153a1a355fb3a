#pragma once

#include <QtGlobal>
#include <functional>

class ListView;
class QString;
class QTreeWidgetItem;

// Tooltips and picture previews of the record windows' lists: cells are
// often narrower than their text, and entries that stand for a picture show
// its thumbnail in the hover pop-up.
namespace Navigation {

// The hover pop-up as the previews use it. The pictures' folder installs it
// at start; while none is installed the previews show nothing.
struct ThumbPopup
{
    // The id whose thumbnail the pop-up showed last.
    std::function<qint32()> lastNr;
    // Show the thumbnail of a source, or of a find-property master-data
    // entry; a call without a picture (id 0) closes the pop-up. The position
    // is handed on; the pop-up places itself.
    std::function<void(qint32 id, float x, float y)> showPic;
    std::function<void(qint32 id, float x, float y)> showPicFE;
};
// Installs (or, with empty members, removes) the hover pop-up.
void installThumbPopup(const ThumbPopup &popup);

// Sets the list's tooltip for the mouse at (x, y) in twips, relative to the
// list's item area: the full text of the cell under the mouse, the hint
// "Doppelklick erstellt neuen Eintrag" over a row that creates a new entry,
// or altToolTip over empty space and empty cells. With noFirstColumnTip the
// first column shows no tooltip. Registers with the error reporter.
void LVAutoTool(ListView *LView, float x, float y, const QString &altToolTip,
                bool noFirstColumnTip = false);

// Shows the thumbnail of the list's selected entry (its text is the id of a
// source, or with feBild of a find-property master-data entry) in the hover
// pop-up, unless the pop-up shows that id already; without a selected entry
// the pop-up closes. x and y are handed on.
void LVThumb(ListView *LView, float x, float y, bool feBild = false);
// The same for an entry of an explorer-style list; a missing entry closes
// the pop-up.
void exLVThumb(QTreeWidgetItem *item, float x, float y, bool feBild = false);

} // namespace Navigation
