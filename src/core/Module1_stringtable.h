#pragma once

#include <QtGlobal>

class QString;

// The program's string table: the German captions that menus carry by
// number in the window designs (1000 to 1327, not every number used).
namespace Module1 {

// The text of that number. Throws SedimoError 326 when the table holds no
// text of that number.
QString loadResString(qint32 number);

} // namespace Module1
