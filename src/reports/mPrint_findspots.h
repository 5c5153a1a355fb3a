#pragma once

#include "core/FieldValue.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QPrinter;

// The printouts of the find-spot register: the catalogue of map symbols and
// the record sheet of one find spot.
namespace mPrint {

// Asks for the printer (the plain print dialog; nothing is printed when it is
// cancelled), then prints every row of the symbol table: the type's name in
// Arial 12 pt, below it its symbol in "Signat" 18 pt, a line under each row,
// ten rows a page. The printer chosen before becomes current again. A row
// whose name is Null or whose number is no character of the symbol font goes
// to the error reporter as "mPrint" / "PrintSymbols", as does a symbol font
// that is not installed.
void PrintSymbols();

// What the record sheet of a find spot shows. Texts are printed as they
// stand; the reader puts "-" for empty place and sheet values.
struct FndStSheet
{
    QString fndStNr;
    QString gemarkung, gemeinde, landkreis, ortsteil, regBez;
    QString flur, flurstNr, identNr;
    QString tk25, dgk5;
    QString bezeichnung;
    // Easting and northing of every coordinate row (any kind), as read.
    struct Point
    {
        FieldValue x, y;
    };
    QList<Point> points;
    QString description; // the joined description lines
    QString parcel;      // printed after "Flurstück:"
    // The find-spot window's map with the find spot marked; a page of its
    // own under the heading "<number> - Karte" when there is one.
    QImage map;
};

// The sheet of the find spot with this id: its row of tbFundstellen with the
// names of its units, map sheets and type, and its coordinates. Throws
// SedimoError 3021 when there is no such find spot.
FndStSheet readFndStSheet(qint32 fndStID, const QString &description, const QString &parcel);
// Draws the sheet's data page on a printer whose job the caller ends.
void drawFndStSheet(QPrinter &printer, const FndStSheet &sheet);
// The find-spot window's print button: asks for the printer (nothing is
// printed when the dialog is cancelled) and prints the sheet of the find
// spot; parcel "" prints "-". map gives the overview map once the printer
// is chosen (none: no map page). Errors go to the error reporter as
// "mPrint" / "printFndStBlatt".
void printFndStBlatt(qint32 fndStID, const QString &description, const QString &parcel,
                     const std::function<QImage()> &map = {});

} // namespace mPrint
