#pragma once

#include <QString>

// Numbers as machines read and write them, in files, statements and
// requests (never as a user sees them: that is GermanFormat).
//
// Reading: numbers read from text that no user typed into a control (files,
// settings, stored text, search boxes that take coordinates) are finite:
// Qt's readers take "nan", "inf" and "-inf" as numbers and read a value
// beyond a double's range as infinity. Every such reader goes through this.
//
// Writing: "." as decimal point, no digit grouping, never the locale; the
// exponent form ("1e+20", "1e-07") only for very large or very small
// magnitudes.
namespace NumberText {

// Reads a number: blanks around it allowed, "." or "," as decimal point (a
// text with both reads the German way: "1.234,5"), an exponent allowed.
// False, and out 0, for anything else or for a value that is not finite.
bool parse(const QString &text, double &out);

// The shortest text that reads back as the same double ("0.1", "2.5",
// "0.30000000000000004"): statements, rowset files, workbook cells.
QString shortest(double value);
// At most 15 significant digits, the precision a double keeps through any
// text ("0.3" for 0.1 + 0.2): map requests and their SQL extents, coordinates in GML and scan projects, world
// and grid files, where the other programs' own numbers have 15 digits.
QString fifteenDigits(double value);

} // namespace NumberText
