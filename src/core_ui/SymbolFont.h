#pragma once

#include <QString>

// The program's map symbol font: symbol number N of the symbol table is the
// character U+00NN of the family "Signat". The font file is delivered beside
// the program (fonts/Signat.ttf in the data folder) and made by
// tools/make-signat-font.py.
namespace SymbolFont {

// The family name the symbol prints and the find-spot map ask for.
QString family();
// The family of the map window's point symbols ("Sedimo_Sym", the same
// glyphs; fonts/Sedimo_Sym.ttf), registered with the first.
QString mapFamily();
// The font file in the program's data folder.
QString filePath();
// Makes both families known to the application (once; later calls only
// answer for the first).
// False when the file is missing or unreadable: text in the family then
// falls back to another font, which is why callers that must draw symbols
// check the answer.
bool registerFont();
// Tests: registerFont answers as for a missing font file while set.
void setMissingForTests(bool missing);
// The character that stands for a symbol number; a null character when the
// number is no character code of the font (outside 32..255).
QChar symbolChar(int number);

} // namespace SymbolFont
