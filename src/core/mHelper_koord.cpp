/*
 * Keeps the reference points, coefficients and height offset in one static array and uses them to
 * carry local points into the Gauss grid. loadKoordTransform replaces the whole array from the
 * current excavation's row. calcKoordTransCoefficients works on the points in memory but only
 * returns its result, so a caller has to store it through setTrans1 and setTrans2 before
 * lokalToGauss can use it. Database and dialog work runs as steps of an ErrPtnr scope.
 */
#include "mHelper_koord.h"

#include "ErrPtnr.h"
#include "FieldValue.h"
#include "Navigation_values.h"
#include "db/Navigation_sql.h"
#include "db/Recordset.h"
#include "mStringFunctions.h"
#include "modInputForm.h"

#include <array>
#include <cmath>

namespace mHelper {
namespace {

// These are indexes into both the value array and columnNames, so the two orders must stay alike.
// valueCount has to remain last, because it sizes them.
enum Value {
    vHochLokal1,
    vHochLokal2,
    vRechtsLokal1,
    vRechtsLokal2,
    vHochGauss1,
    vHochGauss2,
    vRechtsGauss1,
    vRechtsGauss2,
    vTrans1,
    vTrans2,
    vLokaleHoehe,
    valueCount
};

// Column names in the order of the enum; the points dialog spells the height
// column "LokaleHoehe", field names match without regard to case.
const char *const columnNames[valueCount] = {
    "HochLokal1",   "HochLokal2",   "RechtsLokal1", "RechtsLokal2", "HochGauss1", "HochGauss2",
    "RechtsGauss1", "RechtsGauss2", "Trans1",       "Trans2",       "lokaleHoehe"};

std::array<double, valueCount> &values()
{
    static std::array<double, valueCount> v{};
    return v;
}

} // namespace

// Each setter changes one number and nothing else: new reference points leave Trans1 and Trans2 as
// they were until these are set too.
double HochLokal1() { return values()[vHochLokal1]; }
void setHochLokal1(double v) { values()[vHochLokal1] = v; }
double RechtsLokal1() { return values()[vRechtsLokal1]; }
void setRechtsLokal1(double v) { values()[vRechtsLokal1] = v; }
double HochLokal2() { return values()[vHochLokal2]; }
void setHochLokal2(double v) { values()[vHochLokal2] = v; }
double RechtsLokal2() { return values()[vRechtsLokal2]; }
void setRechtsLokal2(double v) { values()[vRechtsLokal2] = v; }
double HochGauss1() { return values()[vHochGauss1]; }
void setHochGauss1(double v) { values()[vHochGauss1] = v; }
double RechtsGauss1() { return values()[vRechtsGauss1]; }
void setRechtsGauss1(double v) { values()[vRechtsGauss1] = v; }
double HochGauss2() { return values()[vHochGauss2]; }
void setHochGauss2(double v) { values()[vHochGauss2] = v; }
double RechtsGauss2() { return values()[vRechtsGauss2]; }
void setRechtsGauss2(double v) { values()[vRechtsGauss2] = v; }
double Trans1() { return values()[vTrans1]; }
void setTrans1(double v) { values()[vTrans1] = v; }
double Trans2() { return values()[vTrans2]; }
void setTrans2(double v) { values()[vTrans2] = v; }
double lokaleHoehe() { return values()[vLokaleHoehe]; }
void setLokaleHoehe(double v) { values()[vLokaleHoehe] = v; }

void loadKoordTransform()
{
    ErrPtnr::Scope scope(QStringLiteral("mHelper"), QStringLiteral("Public Sub loadKoordTransform()"));
    // Declared outside the steps, because the second step reads what the first one fetched.
    Recordset rs;
    bool opened = scope.step([&] {
        QStringList cols;
        for (const char *name : columnNames)
            cols << QLatin1String(name);
        rs = Navigation::executeSQL(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM tbAusgrab WHERE AsgID = ?"),
                                    QVariantList{Navigation::aktAsgID()});
    });
    if (!opened || scope.left())
        return;
    scope.step([&] {
        // A query the SQL layer gave up on has no row either: the values stay.
        if (!rs.isOpen() || rs.isEOF())
            return;
        // Read all columns first, so that a failing column leaves every value
        // as it was rather than half of them from the new excavation.
        std::array<double, valueCount> loaded{};
        for (int i = 0; i < valueCount; ++i) {
            const FieldValue f = rs.field(QLatin1String(columnNames[i]));
            loaded[i] = (f.isNull() || f.isEmpty()) ? 0.0 : f.toDouble();
        }
        values() = loaded;
    });
}

bool inputKoordinate(double &rechts, double &hoch, bool *cancelled)
{
    // Set before anything else happens, so that the flag has a defined value on every way out.
    if (cancelled)
        *cancelled = false;
    ErrPtnr::Scope scope(QStringLiteral("mHelper"),
                         QStringLiteral("Public Function inputKoordinate(rechts As Double, hoch As "
                                        "Double) As Boolean"));
    // An early return in the step leaves this false; it turns true only after both values are
    // stored.
    bool result = false;
    scope.step([&] {
        const QString answer = modInputForm::InputBoxEx(
            QStringLiteral("Geben Sie bitte den Rechts- und Hochwert mit Komma getrennt ein"),
            QStringLiteral("Koordinateneingabe"), QStringLiteral("0.00,0.00"));
        if (answer.isEmpty()) {
            if (cancelled)
                *cancelled = true;
            return;
        }
        const QStringList parts = mStringFunctions::splitToArray(answer, QStringLiteral(","));
        if (parts.size() != 2)
            return;
        const FieldValue first(parts.at(0));
        const FieldValue second(parts.at(1));
        // Both parts are tested before either is stored, so a wrong answer leaves rechts and hoch
        // untouched.
        if (!first.isNumeric() || !second.isNumeric())
            return;
        // With "," between the two values, a part holds no comma, so it is
        // read with "." as its decimal point.
        rechts = first.toDouble();
        hoch = second.toDouble();
        result = true;
    });
    return result;
}

KoordTransCoefficients calcKoordTransCoefficients()
{
    // The differences run from point 1 to point 2, lower-case d in the local grid and capital D in
    // the Gauss grid; n is the squared local distance.
    const double dR = RechtsLokal2() - RechtsLokal1();
    const double dH = HochLokal2() - HochLokal1();
    const double DR = RechtsGauss2() - RechtsGauss1();
    const double DH = HochGauss2() - HochGauss1();
    const double n = dR * dR + dH * dH;
    KoordTransCoefficients c;
    if (n == 0)
        return c;
    // Solved so that lokalToGauss carries the second local point exactly onto the second Gauss
    // point. With dR 10, dH 0, DR 0 and DH 10, n is 100, t1 is -1 and t2 is 0: a quarter turn
    // without a change of scale.
    const double t1 = (dH * DR - DH * dR) / n;
    const double t2 = (dR * DR + dH * DH) / n;
    // Overflowing differences or squares give no usable rotation either.
    if (!std::isfinite(t1) || !std::isfinite(t2))
        return c;
    c.trans1 = t1;
    c.trans2 = t2;
    return c;
}

GaussKoordinate lokalToGauss(double x, double y, double z)
{
    GaussKoordinate g;
    // The offset from reference point 1 is turned, scaled and added to that point's Gauss
    // position. With Trans1 0, Trans2 1, local point 1 at (100, 200) and its Gauss position at
    // (5000, 8000), the point (103, 204) gives (5003, 8004). The signs of Trans1 here and in the
    // next line must match the formulas in calcKoordTransCoefficients.
    g.rechts = RechtsGauss1() + Trans1() * (y - HochLokal1()) + Trans2() * (x - RechtsLokal1());
    g.hoch = HochGauss1() + Trans2() * (y - HochLokal1()) - Trans1() * (x - RechtsLokal1());
    // The height is only shifted; the scale of the plane does not touch it.
    g.hoehe = z + lokaleHoehe();
    return g;
}

} // namespace mHelper
