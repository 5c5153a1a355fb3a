#pragma once

class QString;

// Numbers read from text that no user typed into a control (files,
// settings, stored text, search boxes that take coordinates) are finite:
// Qt's readers take "nan", "inf" and "-inf" as numbers and read a value
// beyond a double's range as infinity. Every such reader goes through this.
namespace NumberText {

// Reads a number: blanks around it allowed, "." or "," as decimal point (a
// text with both reads the German way: "1.234,5"), an exponent allowed.
// False, and out 0, for anything else or for a value that is not finite.
bool parse(const QString &text, double &out);

} // namespace NumberText
