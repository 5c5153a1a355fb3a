#pragma once

#include "core/FieldValue.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class PrintSurface;

// The printouts of the find-spot register: the catalogue of map symbols and
// the record sheets of a find spot and of a city-register record.
namespace mPrint {

// Asks for the printer (the plain print dialog; nothing is printed when it is
// cancelled), then prints every row of the symbol table: the type's name in
// Arial 12 pt, below it its symbol in "Signat" 18 pt, a line under each row,
// ten rows a page. The printer chosen before becomes current again. A row
// whose name is Null or whose number is no character of the symbol font goes
// to the error reporter as "mPrint" / "PrintSymbols", as does a symbol font
// that is not installed.
void PrintSymbols();

// The columns and margins of a sheet on a printable width P (mm): W = P - 8,
// C = (W - 20) / 3 (whole mm, halves to even), the right margin M = P - 15,
// the label and value columns of the data rows.
struct FndStLayout
{
    double P = 0;
    int W = 0, C = 0;
    double M = 0;
    int labelX[3] = {};
    int valueX[3] = {};
    // The width argument of a text box ending at the right edge e:
    // -15 for M, -round(P - e) otherwise.
    int widthTo(double e) const;
};
FndStLayout fndStLayout(double printableWidth);
// The bottom R of a block of rows after a value element left the cursor at
// cursorY: the first element of a block sets it (0 when not above 0), a
// later one lowers it only.
int fndStBlockBottom(int R, double cursorY, bool first);

// What the record sheet of a find spot shows. Texts are printed as they
// stand; the reader puts "-" for empty place and sheet values.
struct FndStSheet
{
    QString fndStNr;
    QString gemarkung, gemeinde, landkreis, ortsteil, regBez;
    QString flur, flurstNr, identNr;
    QString tk25, dgk5;
    QString bezeichnung;
    // Easting and northing of every coordinate row (any kind), as read; a
    // find spot without coordinates has none.
    struct Point
    {
        FieldValue x, y;
    };
    QList<Point> points;
    QString description; // the joined description lines
    QString parcel;      // printed after "Flurstück:"
};

// The extent row(s) of the coordinates as they print: one row "R."/"H." for
// a single point with an easting that is not 0, "MIN"/"MAX" rows over all
// points from the first one with both values on; none otherwise.
struct FndStExtent
{
    struct Row
    {
        QString eastCaption, east, northCaption, north;
    };
    QList<Row> rows;
};
// A coordinate in German general form: up to 15 significant digits,
// decimal comma, no grouping.
QString fndStNumber(double value);
FndStExtent fndStExtent(const QList<FndStSheet::Point> &points);

// The sheet of the find spot with this id: its row of tbFundstellen with the
// names of its units, map sheets and type, and its coordinates. Throws
// SedimoError 3021 when there is no such find spot.
FndStSheet readFndStSheet(qint32 fndStID, const QString &description, const QString &parcel);
// Draws both pages of the sheet on a surface in millimetres; map is the
// find-spot window's map (a null picture leaves page 2 without one).
void drawFndStSheet(PrintSurface &s, const FndStSheet &sheet, const QImage &map);
// The find-spot window's print button: asks for the printer (nothing is
// printed when the dialog is cancelled) and prints the sheet of the find
// spot, job "Fundstellenblatt"; parcel "" prints "-". map gives the
// overview map once the printer is chosen. Errors go to the error reporter
// as "mPrint" / "printFndStBlatt".
void printFndStBlatt(qint32 fndStID, const QString &description, const QString &parcel,
                     const std::function<QImage()> &map = {});

// The map of the city register's current record, which the register hands
// over for its sheet. The register registers itself while it is open.
class FindSpotMapSource
{
public:
    virtual ~FindSpotMapSource() = default;
    // The map view's current image; widthMm its width in millimetres.
    virtual QImage getUebersichtMap(int &widthMm) = 0;
};
void setFindSpotMapSource(FindSpotMapSource *source);
FindSpotMapSource *findSpotMapSource();

// What the city register's sheet shows besides its own query.
struct FndStZrSheet
{
    QString fndStNr, bezeichnung, erfassung;
    QString description;
    QString column[5]; // the five field texts, columns 1 to 5
    int status = 2;    // 1 monument, 2 find spot
};
// The record of the city register (bound id); throws 3021 when none.
FndStZrSheet readFndStZrSheet(qint32 fndStID);
// Draws both pages of the city sheet on a surface in millimetres.
void drawFndStZrSheet(PrintSurface &s, const FndStZrSheet &sheet, const QImage &map);
// The city register's print button: with no register map registered it
// says so and prints nothing; otherwise as printFndStBlatt.
void printFndStBlattZr(qint32 fndStID, const QString &description, const QString &c1,
                       const QString &c3, const QString &c4, const QString &c5, int status,
                       const QString &c2);

} // namespace mPrint
