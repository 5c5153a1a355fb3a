// Going to a typed coordinate, binding a geometry to the current
// excavation's find spot, and the window's record reader.
#include "frmKartierungLayer.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/modInputForm.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// A coordinate typed as "easting,northing" with decimal points, blanks
// around each number allowed; none for anything else (a semicolon, one or
// three numbers, two points in a number, nan, inf).
std::optional<QPointF> parseCoordinate(const QString &typed)
{
    const QStringList parts = typed.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const QLocale c = QLocale::c();
    double v[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        v[i] = c.toDouble(parts[i].trimmed(), &ok);
        if (!ok || !std::isfinite(v[i]))
            return std::nullopt;
    }
    return QPointF(v[0], v[1]);
}

} // namespace

std::optional<QPointF> frmKartierungLayer::parseGoToCoordinate(const QString &typed)
{
    return parseCoordinate(typed);
}

void frmKartierungLayer::geheZuKoordinate()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub geheZuKoordinate()"));
    scope.step([&] {
        const QString answer = modInputForm::InputBoxEx(
            QStringLiteral("Geben Sie bitte den Rechts- und Hochwert mit Komma getrennt ein"),
            QStringLiteral("Gehe zu Koordinate"), QStringLiteral("0.00,0.00"));
        if (answer.isEmpty())
            return;
        const std::optional<QPointF> at = parseCoordinate(answer);
        if (!at) {
            DialogService::msgBox(QStringLiteral("Falsche Eingabe"), MsgStyle::OKOnly);
            return;
        }
        WMSMoveTo(at->x(), at->y(), true);
    });
}

qint32 frmKartierungLayer::NewFndStIDForShape(qint32 ShapeID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function NewFndStIDForShape(ShapeID As "
                                              "Long) As Long"));
    qint32 result = 0;
    scope.step([&] {
        // Without a current excavation, or one without a find spot, the
        // geometry keeps its binding.
        if (!asgRs.isOpen() || asgRs.isEOF() || asgRs.isBOF())
            return;
        const FieldValue fndSt = asgRs.field(QStringLiteral("FndStID"));
        if (fndSt.isNull() || fndSt.toString().trimmed().isEmpty())
            return;
        result = Navigation::UpdateSQL(
            QStringLiteral("UPDATE tbShapes SET ShapeFndStID = ? WHERE ShapeID = ?"),
            QVariantList{fndSt.toLongLong(), ShapeID});
    });
    return result;
}

bool frmKartierungLayer::leseDaten()
{
    return false;
}
