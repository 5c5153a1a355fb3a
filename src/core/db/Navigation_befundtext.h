#pragma once

#include <QString>

class QObject;
class Recordset;

namespace Navigation {

// Shows a recordset as text in a read-only text box (a QObject with a
// "plainText" or "text" property) and closes the recordset.
// - Rows of two or more fields (a relation text, a feature number): one line
//   per row, " Befund " + number + two blanks + tab + relation + " Befund "
//   + BfnNrZusatz + CR LF; a Null field adds nothing. The box shows exactly
//   these lines.
// - One row of one field (a description): the box shows it ("" for Null).
// - Anything else leaves the box as it was.
// kind has no effect; callers pass "normal".
void RsTxtAusgabe(Recordset Rs, QObject *TxtBox, const QString &BfnNrZusatz = QString(),
                  const QString &kind = QStringLiteral("normal"));

} // namespace Navigation
