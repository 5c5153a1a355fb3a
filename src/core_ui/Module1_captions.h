#pragma once

class QWidget;

namespace Module1 {

// Replaces the caption of every menu and menu entry of the window (menu bar,
// its menus and pop-up menus the window owns) that is not empty by the text
// of the string table whose number the caption holds. Separators are left
// alone. Throws SedimoError 13 for a caption that is not a number, 6 for one
// outside 16 bits and 326 for a number without a text; captions before the
// failing one are already replaced then.
void loadMenuCaptions(QWidget *window);

} // namespace Module1
