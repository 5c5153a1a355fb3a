#pragma once

#include <QString>
#include <QtGlobal>

// The legend of a map drawn by shape-tag groups, as an SVG document of its
// own beside the exported map.
namespace mHelpPic {

// The whole SVG 1.1 document for the comma-separated tag names: one row per
// distinct (Tag, ForeColor, BackColor) of tbShapeTags, in tag order, each
// with an outline swatch, a fill swatch and the name. Lines end with CR LF;
// no line break after the closing tag. The text declares ISO-8859-1 and
// holds nothing beyond it (other characters as character references), so
// the caller stores it in the ANSI code page. "" when no name has a row.
QString createTagLegendSVG(const QString &tags);

// A colour 0x00BBGGRR as "#RRGGBB" (upper case); bits above the lowest 24
// are dropped, so -1 gives "#FFFFFF".
QString svgColor(qint32 color);

} // namespace mHelpPic
