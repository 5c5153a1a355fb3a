#pragma once

#include <QString>

class QLabel;
class Recordset;

namespace Navigation {

// The DOT text of one feature's relation graph: the own feature red, every
// related feature above, below or beside it by its relation kind, the
// features of the same unit (402) as further fields of the own feature's
// record box. rs holds the relations, field 0 the kind, field 1 the related
// feature's number; it is read from its first row to its end. "" when rs has
// fewer than two fields or no row. Numbers are escaped so that no number can
// end a name, break a record label or add attributes.
QString stratDotText(Recordset &rs, const QString &ownNumber);

// Draws the graph of stratDotText into the picture (Graphviz in this
// process). With nothing to draw, or when Graphviz fails, the picture keeps
// what it showed. rs is closed in every case.
void writeStratDot(Recordset &rs, QLabel *picGraphiz, const QString &ownNumber);

} // namespace Navigation
