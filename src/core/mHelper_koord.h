#pragma once

// The two reference points of the current excavation, known both in the
// excavation's local grid and in the Gauss-Krüger grid, the two coefficients
// of the plane similarity transformation derived from them and the height
// offset. Held for the whole run until the next load; every value starts at 0.
namespace mHelper {

double HochLokal1();
void setHochLokal1(double v);
double RechtsLokal1();
void setRechtsLokal1(double v);
double HochLokal2();
void setHochLokal2(double v);
double RechtsLokal2();
void setRechtsLokal2(double v);
double HochGauss1();
void setHochGauss1(double v);
double RechtsGauss1();
void setRechtsGauss1(double v);
double HochGauss2();
void setHochGauss2(double v);
double RechtsGauss2();
void setRechtsGauss2(double v);
double Trans1();
void setTrans1(double v);
double Trans2();
void setTrans2(double v);
double lokaleHoehe();
void setLokaleHoehe(double v);

// Reads the eleven values of the current excavation's tbAusgrab row (a Null
// column counts as 0). Without such a row every value stays as it was.
void loadKoordTransform();

// Asks for "easting,northing" ("." as the decimal point). False for an empty
// answer (also Cancel), for anything but exactly two parts, and for a part
// that is not a number; otherwise the values are in rechts and hoch.
// cancelled, when given, tells an empty answer (Cancel, a closed box) from a
// wrong one.
bool inputKoordinate(double &rechts, double &hoch, bool *cancelled = nullptr);

// The coefficients of the transformation from the reference points in
// memory; both 0 when the two local points coincide, since no rotation and
// scale follow from a single point, and when the arithmetic overflows or
// gives no number. Either coefficient alone may be 0: parallel grids have
// Trans1 0, grids at right angles Trans2 0.
struct KoordTransCoefficients
{
    double trans1 = 0;
    double trans2 = 0;
};
KoordTransCoefficients calcKoordTransCoefficients();

// A local point (easting x, northing y, height z) in the Gauss-Krüger grid,
// through the reference point 1, Trans1, Trans2 and the height offset in
// memory.
struct GaussKoordinate
{
    double rechts = 0;
    double hoch = 0;
    double hoehe = 0;
};
GaussKoordinate lokalToGauss(double x, double y, double z);

} // namespace mHelper
