#include "MapShapefileExport.h"

#include "geodata/ShapeFileWriter.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core_ui/OutputRun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QVarLengthArray>
#include <QVector>
#include <QWidget>

#include <memory>

namespace {

constexpr qint64 kServeEveryMs = 25;

// --- The layers' statements -----------------------------------------------------

// The find spots of a kind with their symbol's monument type; the point
// layer reads one row per vertex.
QString findSpotSql(int kind, bool cityVariant)
{
    const bool points = kind == 6;
    return QStringLiteral("SELECT DISTINCT tbShapes.ShapeID, tbFundstellen.FndStNr AS Name, "
                          "tbFundstellen.Beschreibung AS Bezeichnung, tbSignaturen.DenkmalTyp AS "
                          "Art, ") +
           (points ? QStringLiteral("tbShapeKoordinaten.*, ") : QString()) +
           QStringLiteral("tbFundstellen.SignatID AS dTypInt") +
           (cityVariant ? QStringLiteral(", tbFundstellen.FndStKBeschreibung AS Beschreibung")
                        : QString()) +
           QStringLiteral(" FROM tbShapes, tbFundstellen LEFT JOIN tbSignaturen ON "
                          "tbSignaturen.SigID = tbFundstellen.SignatID") +
           (points ? QStringLiteral(", tbShapeKoordinaten WHERE tbShapeKoordinaten.ShapeID = "
                                    "tbShapes.ShapeID AND ShapeArt = 6")
                   : QStringLiteral(" WHERE ShapeArt = 1")) +
           QStringLiteral(" AND (tbFundstellen.FndStID = tbShapes.ShapeFndStID) ORDER BY "
                          "tbFundstellen.FndStNr");
}

// The lookups of the excavation (its kind A1 and dating A2) and of the
// feature (its short description A3 and dating A4), joined as outer joins: a
// record whose lookup row is missing (master data of another installation)
// is written with that text empty, never left out.
const QString kExcavationWithLookups = QStringLiteral(
    "tbAusgrab LEFT JOIN tbAuswahl A1 ON A1.AuswahlID = tbAusgrab.AsgGrabungsart LEFT JOIN "
    "tbAuswahl A2 ON A2.AuswahlID = tbAusgrab.AsgDatierung");
const QString kFeatureWithLookups = QStringLiteral(
    "tbBefund LEFT JOIN tbAuswahl A3 ON A3.AuswahlID = tbBefund.BfnKurzansprache LEFT JOIN "
    "tbAuswahl A4 ON A4.AuswahlID = tbBefund.BfnDatierung");

// The excavations' outlines (kind 2) or points (kind 7) with the texts of
// their kind and dating.
QString excavationSql(int kind)
{
    const bool points = kind == 7;
    return QStringLiteral("SELECT DISTINCT tbShapes.ShapeID, tbAusgrab.AsgTxt AS Name, "
                          "AsgBemerkung AS Beschreibung, A1.Auswahlkategorie AS Art, "
                          "A2.Auswahlkategorie AS Datierung, EPSG") +
           (points ? QStringLiteral(", tbShapeKoordinaten.*") : QString()) +
           QStringLiteral(" FROM tbShapes, ") + kExcavationWithLookups +
           (points ? QStringLiteral(", tbShapeKoordinaten") : QString()) +
           QStringLiteral(" WHERE ShapeArt = ") + QString::number(kind) +
           QStringLiteral(" AND tbAusgrab.AsgID = tbShapes.ShapeBezID") +
           (points ? QStringLiteral(" AND tbShapeKoordinaten.ShapeID = tbShapes.ShapeID")
                   : QString()) +
           QStringLiteral(" ORDER BY tbAusgrab.AsgTxt");
}

const QString kTrenchSql =
    QStringLiteral(
        "SELECT DISTINCT tbShapes.ShapeID, tbAusgrab.AsgTxt AS Name, AsgBemerkung AS Beschreibung, "
        "A1.Auswahlkategorie AS Art, A2.Auswahlkategorie AS Datierung, SchnittNr AS Schnitt, "
        "tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, EPSG FROM tbShapes, ") +
    kExcavationWithLookups +
    QStringLiteral(", tbSchnitt WHERE ShapeArt = 3 AND tbAusgrab.AsgID = tbShapes.ShapeFndStID AND "
                   "tbSchnitt.SchnittID = tbShapes.ShapeBezID AND SchnittAsgNr = AsgID ORDER BY "
                   "tbAusgrab.AsgTxt, tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3");

const QString kAreaSql =
    QStringLiteral(
        "SELECT DISTINCT tbShapes.ShapeID, tbAusgrab.AsgTxt AS Name, AsgBemerkung AS Beschreibung, "
        "A1.Auswahlkategorie AS Art, SchnittNr & '-' & FlaecheNr AS Planum, tbSchnitt.Sort1, "
        "tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, "
        "EPSG, FlaecheBemerkung as PlanumBeschreibung, FlaecheAnlage AS Datum FROM tbShapes, ") +
    kExcavationWithLookups +
    QStringLiteral(
        ", tbSchnitt, tbFlaeche WHERE ShapeArt = 4 AND tbAusgrab.AsgID = tbShapes.ShapeFndStID "
        "AND tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr AND tbFlaeche.FlaecheID = "
        "tbShapes.ShapeBezID AND SchnittAsgNr = AsgID ORDER BY tbAusgrab.AsgTxt, tbSchnitt.Sort1, "
        "tbSchnitt.Sort2, tbSchnitt.Sort3,tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3");

// The feature's own excavation is compared as "BfnAsgNr + 0 = AsgID": the
// same rows as the plain comparison, but no key of a join. As a join key
// the server takes it for selective and, in a database with many
// excavations and one large one, matches every feature of that excavation
// with every one of its shapes before the feature's own key applies (10,000
// outlines: seconds instead of milliseconds).
const QString kFeatureOutlineSql =
    QStringLiteral(
        "SELECT DISTINCT tbShapes.ShapeID, tbAusgrab.AsgTxt AS Name, AsgBemerkung AS Beschreibung, "
        "A1.Auswahlkategorie AS Art, BfnNr AS Befund, tbBefund.Sort1, tbBefund.Sort2, "
        "tbBefund.Sort3, EPSG, A3.AuswahlKategorie AS BfnKAnsprache, A4.AuswahlKategorie AS "
        "BfnDatierung, BfnMemo as BfnBeschreibung, BfnErstelldatum AS BfnDatum FROM tbShapes, ") +
    kExcavationWithLookups + QStringLiteral(", ") + kFeatureWithLookups +
    QStringLiteral(
        " WHERE ShapeArt = 5 AND tbAusgrab.AsgID = tbShapes.ShapeFndStID AND "
        "tbBefund.BfnID = tbShapes.ShapeBezID AND BfnAsgNr + 0 = AsgID ORDER BY tbAusgrab.AsgTxt, "
        "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3");

const QString kFeaturePointSql =
    QStringLiteral(
        "SELECT DISTINCT tbShapes.ShapeID, tbAusgrab.AsgTxt AS Name, AsgBemerkung AS Beschreibung, "
        "A1.Auswahlkategorie AS Art, BfnNr AS Befund, tbBefund.Sort1, tbBefund.Sort2, "
        "tbBefund.Sort3, EPSG, tbShapeKoordinaten.*, A3.AuswahlKategorie AS BfnKAnsprache, "
        "A4.AuswahlKategorie AS BfnDatierung, BfnMemo as BfnBeschreibung, BfnErstelldatum AS "
        "BfnDatum FROM tbShapes, ") +
    kExcavationWithLookups + QStringLiteral(", ") + kFeatureWithLookups +
    QStringLiteral(
        ", tbShapeKoordinaten WHERE ShapeArt = 8 AND tbShapeKoordinaten.ShapeID = "
        "tbShapes.ShapeID AND tbAusgrab.AsgID = tbShapes.ShapeFndStID AND tbBefund.BfnID = "
        "tbShapes.ShapeBezID AND BfnAsgNr + 0 = AsgID ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, "
        "tbBefund.Sort2, tbBefund.Sort3");

// The find group with its excavation, trench, area, phase, complex and
// feature, each of them optional.
const QString kFindGroupContext = QStringLiteral(
    "((((((tbFundGrp LEFT JOIN tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID) LEFT JOIN "
    "tbSchnitt ON tbFundGrp.FndSchnitt = tbSchnitt.SchnittID) LEFT JOIN tbFlaeche ON "
    "tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT JOIN tbBauphase ON tbFundGrp.FndPhase = "
    "tbBauphase.BauPhaseID) LEFT JOIN tbBfnKomplex ON tbFundGrp.FndKomplex = "
    "tbBfnKomplex.BfnKomplexID) LEFT JOIN tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID)");

const QString kContextColumns = QStringLiteral(
    "tbAusgrab.AsgTxt, tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, tbBefund.BfnNr, "
    "tbFundGrp.FndNr, tbBauphase.Bezeichnung AS Phase, tbBfnKomplex.BfnKomplexNr AS Komplex, ");

QString findGroupPointSql()
{
    // The six quantity categories, one instance each, joined as outer joins
    // with the category in the join's condition: a group that lacks a
    // quantity row is drawn with that quantity empty, never left out. The
    // planner still reaches each row by the quantities' key.
    QString block = kFindGroupContext;
    for (int k = 0; k <= 5; ++k) {
        const QString inst =
            k == 0 ? QStringLiteral("tbFndZettelMengen")
                   : QStringLiteral("tbFndZettelMengen_") + QString::number(k);
        const QString table = k == 0 ? inst : QStringLiteral("tbFndZettelMengen AS ") + inst;
        block = QLatin1Char('(') + block + QStringLiteral(" LEFT JOIN ") + table +
                QStringLiteral(" ON ") + inst + QStringLiteral(".FundGrpID = tbFundGrp.FndGrpID AND ") +
                inst + QStringLiteral(".FundZettelKatNr = ") + QString::number(k) +
                QLatin1Char(')');
    }
    return QStringLiteral("SELECT ") + kContextColumns +
           QStringLiteral(
               "tbFndZettelMengen.FndzettelKatMenge AS Keramik, "
               "tbFndZettelMengen_1.FndzettelKatMenge AS Glas, "
               "tbFndZettelMengen_2.FndzettelKatMenge AS Metall, "
               "tbFndZettelMengen_3.FndzettelKatMenge AS Organisch, "
               "tbFndZettelMengen_4.FndzettelKatMenge AS Stein, "
               "tbFndZettelMengen_5.FndzettelKatMenge AS SonstMat, tbFundGrp.FndMemo AS "
               "Beschreibung, tbAusgrab.EPSG, tbShapeKoordinaten.ShapeKoordX, "
               "tbShapeKoordinaten.ShapeKoordY, tbShapeKoordinaten.ShapeKoordZ FROM (tbShapes "
               "INNER JOIN tbShapeKoordinaten ON tbShapes.ShapeID = tbShapeKoordinaten.ShapeID) "
               "INNER JOIN ") +
           block +
           QStringLiteral(" ON tbShapes.ShapeBezID = tbFundGrp.FndGrpID AND tbShapes.ShapeFndStID "
                          "= tbFundGrp.FndAsgNr WHERE tbShapes.ShapeArt = 9");
}

QString singleFindPointSql()
{
    return QStringLiteral("SELECT ") + kContextColumns +
           QStringLiteral(
               "tbEFund.FndNr AS EFndNr, tbAuswahl.AuswahlKategorie AS Datierung, "
               "tbAuswahlTyp.AuswahlTypText AS Material, tbAuswahl_1.AuswahlKategorie AS "
               "MatKatH, tbAuswahl_2.AuswahlKategorie AS MatKatU, tbEFund.FndMemo AS "
               "Beschreibung, tbEFund.FndProvenienz, tbEFund.FndLiteratur, tbAusgrab.EPSG, "
               "tbShapeKoordinaten.ShapeKoordX, tbShapeKoordinaten.ShapeKoordY, "
               "tbShapeKoordinaten.ShapeKoordZ FROM ((((tbEFund INNER JOIN ((tbShapes INNER JOIN "
               "tbShapeKoordinaten ON tbShapes.ShapeID = tbShapeKoordinaten.ShapeID) INNER JOIN ") +
           kFindGroupContext +
           QStringLiteral(
               " ON tbShapes.ShapeFndStID = tbFundGrp.FndAsgNr) ON tbShapes.ShapeBezID = "
               "tbEFund.FndID AND tbEFund.FndGrpNr = tbFundGrp.FndGrpID) LEFT JOIN tbAuswahl ON "
               "tbEFund.FndDatierung = tbAuswahl.AuswahlID) LEFT JOIN tbAuswahl AS tbAuswahl_1 ON "
               "tbEFund.FndMaterialHaupt = tbAuswahl_1.AuswahlID) LEFT JOIN tbAuswahl AS "
               "tbAuswahl_2 ON tbEFund.FndMaterialUnter = tbAuswahl_2.AuswahlID) LEFT JOIN "
               "tbAuswahlTyp ON tbEFund.FndMaterial = tbAuswahlTyp.AuswahlTypID WHERE "
               "tbShapes.ShapeArt = 10");
}

// --- Columns -------------------------------------------------------------------

ShpColumn shpTextColumn(const char *name, int width, const char *source)
{
    ShpColumn c;
    c.name = QString::fromLatin1(name);
    c.code = 10;
    c.width = width;
    c.sources = {QString::fromLatin1(source)};
    return c;
}

ShpColumn shpEpsgColumn(std::optional<qint32> fixed = std::nullopt)
{
    ShpColumn c;
    c.name = QStringLiteral("EPSG");
    c.code = 4;
    c.sources = {QStringLiteral("EPSG")};
    c.text = false;
    c.fixed = fixed;
    return c;
}

// The excavation's three columns the feature and area layers begin with.
QList<ShpColumn> excavationColumns()
{
    return {shpTextColumn("AsgName", 100, "Name"), shpTextColumn("AsgTyp", 100, "Art"),
            shpTextColumn("AsgBeschr", 254, "Beschreibung")};
}

QList<ShpColumn> featureColumns()
{
    QList<ShpColumn> c = excavationColumns();
    c << shpTextColumn("Befund", 100, "Befund") << shpTextColumn("Ansprache", 100, "BfnKAnsprache")
      << shpTextColumn("Datierung", 100, "BfnDatierung")
      << shpTextColumn("BfnBeschr", 254, "BfnBeschreibung") << shpEpsgColumn();
    return c;
}

// The find spot's columns of the monument outlines and find-spot points; the
// city variant adds the short description after the designation.
QList<ShpColumn> findSpotColumns(bool cityVariant)
{
    QList<ShpColumn> c = {shpTextColumn("Name", 100, "Name"),
                          shpTextColumn("DBez", 100, "Bezeichnung")};
    if (cityVariant)
        c << shpTextColumn("Beschreib", 254, "Beschreibung");
    c << shpTextColumn("Dtyp", 100, "Art");
    ShpColumn typ;
    typ.name = QStringLiteral("DtypInt");
    typ.code = 19;
    typ.width = 11;
    typ.sources = {QStringLiteral("dTypInt")};
    typ.text = false;
    c << typ << shpEpsgColumn(31467);
    return c;
}

// The find-group context's first five columns.
QList<ShpColumn> contextColumns(bool singleFind)
{
    QList<ShpColumn> c = {shpTextColumn("AsgName", 100, "AsgTxt"),
                          shpTextColumn("Schnitt", 100, "SchnittNr"),
                          shpTextColumn("Flaeche", 100, "FlaecheNr"),
                          shpTextColumn("Befund", 100, "BfnNr"), shpTextColumn("Fund", 100, "FndNr")};
    if (singleFind)
        c.last().sources = {QStringLiteral("FndNr"), QStringLiteral("EFndNr")};
    return c;
}

// --- Running a layer -----------------------------------------------------------

struct Vertex
{
    double x, y, z;
};

double shpCoordinate(const FieldValue &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.isNull() || v.isEmpty())
        throw SedimoError::typeMismatch(QStringLiteral("frmKartierungLayer"));
    return d;
}

// The vertices of every geometry of the kind, read once, by ShapeID in
// vertex order.
QHash<qint32, QVector<Vertex>> shpReadVertices(int kind)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT DISTINCT tbShapeKoordinaten.ShapeID, ShapeKoordNumber, ShapeKoordX, "
                       "ShapeKoordY, ShapeKoordZ FROM tbShapeKoordinaten, tbShapes WHERE "
                       "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND tbShapes.ShapeArt = ") +
            QString::number(kind) +
            QStringLiteral(" ORDER BY tbShapeKoordinaten.ShapeID, ShapeKoordNumber"),
        nullptr, CursorLocation::Server);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmKartierungLayer"));
    QHash<qint32, QVector<Vertex>> result;
    for (; !rs.isEOF(); rs.moveNext()) {
        double id = 0;
        Vertex v{0, 0, 0};
        rs.number(0, id);
        if (!rs.number(2, v.x) || !rs.number(3, v.y) || !rs.number(4, v.z))
            throw SedimoError::typeMismatch(QStringLiteral("frmKartierungLayer"));
        result[qint32(id)].append(v);
    }
    rs.close();
    return result;
}

// How a column takes its value from the current row, settled once per
// layer: most are a single text column, read as text without the detour
// through a field value.
struct ShpSource
{
    enum Kind { Fixed, Text, Joined, Number } kind = Text;
    QVector<int> index;
    FieldValue fixed;
};

// The prepared value of a column for the current row.
FieldValue shpColumnValue(const ShpColumn &c, const ShpSource &source, const Recordset &rs)
{
    switch (source.kind) {
    case ShpSource::Fixed:
        return source.fixed;
    case ShpSource::Text: {
        QString text;
        rs.text(source.index.first(), text);
        return FieldValue(shpText(text, c.width));
    }
    case ShpSource::Number:
        return shpNumberValue(rs.field(source.index.first()));
    case ShpSource::Joined:
        break;
    }
    QList<FieldValue> values;
    for (int i : source.index)
        values << rs.field(i);
    return FieldValue(shpText(shpJoinedValue(values), c.width));
}

// The progress window goes on every way out of a writer.
struct ProgressCloser
{
    ~ProgressCloser()
    {
        try {
            Navigation::hideProgress();
        } catch (...) {
            // Nothing shown: nothing to close.
        }
    }
};

} // namespace

std::optional<ShpLayerSpec> shpLayerSpec(int kind, bool cityVariant)
{
    ShpLayerSpec s;
    s.kind = kind;
    switch (kind) {
    case 1:
    case 6:
        s.suffix = kind == 1 ? QStringLiteral("_BDPolygon.shp") : QStringLiteral("_FndStPoint.shp");
        s.shapeType = kind == 1 ? 15 : 11;
        s.prjCode = 31467;
        s.sql = findSpotSql(kind, cityVariant);
        s.declaration = kind == 1 ? QStringLiteral("Sub SHP_saveBDPoly()  ")
                                  : QStringLiteral("Sub SHP_saveFndStPoint()  ");
        s.columns = findSpotColumns(cityVariant);
        return s;
    case 2:
    case 7:
        s.suffix = kind == 2 ? QStringLiteral("_ASGPolygon.shp") : QStringLiteral("_ASGPoint.shp");
        s.shapeType = kind == 2 ? 15 : 11;
        s.sql = excavationSql(kind);
        s.declaration = kind == 2 ? QStringLiteral("Sub SHP_saveAsgPoly()  ")
                                  : QStringLiteral("Sub SHP_saveAsgPoint()  ");
        s.columns << shpTextColumn("Name", 100, "Name")
                  << shpTextColumn("Beschreib", 254, "Beschreibung")
                  << shpTextColumn("AsgTyp", 100, "Art") << shpTextColumn("AsgDat", 100, "Datierung")
                  << shpEpsgColumn();
        return s;
    case 3:
        s.suffix = QStringLiteral("_SchnittPolygon.shp");
        s.shapeType = 15;
        s.sql = kTrenchSql;
        s.declaration = QStringLiteral("Sub SHP_saveSchnittPoly()  ");
        s.columns << shpTextColumn("Ausgrabung", 100, "Name")
                  << shpTextColumn("AsgBeschr", 254, "Beschreibung")
                  << shpTextColumn("AsgTyp", 100, "Art") << shpTextColumn("AsgDat", 100, "Datierung")
                  << shpTextColumn("Schnitt", 100, "Schnitt") << shpEpsgColumn();
        return s;
    case 4:
        s.suffix = QStringLiteral("_PlanumPolygon.shp");
        s.shapeType = 15;
        s.sql = kAreaSql;
        s.declaration = QStringLiteral("Sub SHP_SavePlanumPoly()  ");
        s.columns = excavationColumns();
        s.columns << shpTextColumn("Planum", 100, "Planum")
                  << shpTextColumn("Beschreibung", 254, "PlanumBeschreibung") << shpEpsgColumn();
        return s;
    case 5:
        s.suffix = QStringLiteral("_BfnPolygon.shp");
        s.shapeType = 15;
        s.sql = kFeatureOutlineSql;
        s.declaration = QStringLiteral("Sub SHP_SaveBfnPoly()  ");
        s.columns = featureColumns();
        return s;
    case 8:
        s.suffix = QStringLiteral("_BfnPoint.shp");
        s.shapeType = 11;
        s.sql = kFeaturePointSql;
        s.declaration = QStringLiteral("Sub SHP_saveBfnPoint()  ");
        s.columns = featureColumns();
        return s;
    case 9:
        s.suffix = QStringLiteral("_FndPoint.shp");
        s.shapeType = 11;
        s.sql = findGroupPointSql();
        s.declaration = QStringLiteral("Sub SHP_saveFndPoint()  ");
        s.columns = contextColumns(false);
        s.columns << shpTextColumn("Keramik", 254, "Keramik") << shpTextColumn("Glas", 254, "Glas")
                  << shpTextColumn("Metall", 254, "Metall")
                  << shpTextColumn("Organisch", 254, "Organisch")
                  << shpTextColumn("Stein", 254, "Stein") << shpTextColumn("Sonstiges", 254, "SonstMat")
                  << shpTextColumn("Beschreib", 254, "Beschreibung")
                  << shpTextColumn("Phase", 100, "Phase") << shpTextColumn("Komplex", 100, "Komplex")
                  << shpEpsgColumn();
        return s;
    case 10:
        s.suffix = QStringLiteral("_EFndPoint.shp");
        s.shapeType = 11;
        s.sql = singleFindPointSql();
        s.declaration = QStringLiteral("Sub SHP_saveEFndPoint()  ");
        s.columns = contextColumns(true);
        s.columns << shpTextColumn("Material", 100, "Material") << shpTextColumn("MatH", 100, "MatKatH")
                  << shpTextColumn("MatU", 100, "MatKatU")
                  << shpTextColumn("Datierung", 100, "Datierung")
                  << shpTextColumn("Literatur", 254, "FndLiteratur")
                  << shpTextColumn("Provenienz", 254, "FndProvenienz")
                  << shpTextColumn("Beschreib", 254, "Beschreibung")
                  << shpTextColumn("Phase", 100, "Phase") << shpTextColumn("Komplex", 100, "Komplex")
                  << shpEpsgColumn();
        return s;
    default:
        return std::nullopt;
    }
}

QString shpText(QString text, int width)
{
    if (text.isEmpty())
        text = QStringLiteral("-");
    return mHelper::cutText(mStringFunctions::replaceUmlauts(text), qint16(width));
}

QString shpTextValue(const FieldValue &value, int width)
{
    // Module1::nzValue's "-" for Null or an empty text: Null and Empty read
    // as an empty text, so the rule goes by the text alone.
    return shpText(value.toString(), width);
}

FieldValue shpNumberValue(const FieldValue &value)
{
    return Module1::nzValue(value, FieldValue(0));
}

QString shpJoinedValue(const QList<FieldValue> &values)
{
    QStringList parts;
    for (const FieldValue &v : values)
        parts << v.toString(); // Null and Empty give ""
    return parts.join(QLatin1Char('-'));
}

bool runShpLayer(const ShpLayerSpec &spec, const QString &chosenName)
{
    ErrPtnr::Scope scope(QStringLiteral("frmKartierungLayer"), spec.declaration);
    // The base name drops the last four characters; a shorter name has none
    // to drop and fails before anything is read.
    QString base;
    scope.step([&] {
        if (chosenName.size() < 4)
            throw SedimoError::invalidArgument(QStringLiteral("frmKartierungLayer"));
        base = chosenName.left(chosenName.size() - 4);
    });
    if (scope.left())
        return false;

    Recordset rs;
    scope.step([&] { rs = Navigation::executeSQL(spec.sql); });
    if (scope.left() || !rs.isOpen())
        return false;
    if (rs.isEOF()) {
        rs.close();
        return true; // nothing written, nothing removed
    }

    // Inside the save's run (or a run of its own); its row count clears an
    // earlier stop, so a stop ends only this layer.
    ProgressCloser closeProgress;
    const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::Embedded);
    if (!run || !scope.step([&] {
            Navigation::showProgress();
            run->setCount(qint32(rs.recordCount()));
        }))
        return false;

    const QString mainName = base + spec.suffix;
    ShapeFileWriter::removeCompanions(mainName);

    qint32 code = 0;
    scope.step([&] { code = spec.prjCode ? *spec.prjCode : Module1::nzLong(rs.field(QStringLiteral("EPSG"))); });
    if (scope.left())
        return false;

    auto writer = std::make_unique<ShapeFileWriter>();
    QList<ShapeField> fields;
    QList<ShpSource> sources;
    scope.step([&] {
        fields.clear();
        sources.clear();
        writer->Create(mainName, 1, spec.shapeType);
        for (const ShpColumn &c : spec.columns) {
            fields << writer->Fields().Add(c.name, c.code, c.width, c.decimals);
            ShpSource source;
            if (c.fixed) {
                source.kind = ShpSource::Fixed;
                source.fixed = FieldValue(*c.fixed);
            } else {
                for (const QString &s : c.sources) {
                    const int i = rs.fieldIndex(s);
                    if (i < 0)
                        rs.field(s); // 3265: the statement lacks the column
                    source.index << i;
                }
                source.kind = !c.text                     ? ShpSource::Number
                              : source.index.size() == 1 ? ShpSource::Text
                                                         : ShpSource::Joined;
            }
            sources << source;
        }
        writer->EndFieldDefinitions();
    });
    if (scope.left())
        return false; // the writer goes and completes what it has

    const bool polygon = spec.shapeType == 15;
    QHash<qint32, QVector<Vertex>> vertices;
    int xIndex = -1, yIndex = -1, zIndex = -1, idIndex = -1;
    scope.step([&] {
        if (polygon) {
            vertices = shpReadVertices(spec.kind);
            idIndex = rs.fieldIndex(QStringLiteral("ShapeID"));
        } else {
            xIndex = rs.fieldIndex(QStringLiteral("ShapeKoordX"));
            yIndex = rs.fieldIndex(QStringLiteral("ShapeKoordY"));
            zIndex = rs.fieldIndex(QStringLiteral("ShapeKoordZ"));
        }
    });
    if (scope.left())
        return false;

    // The count and the pending events are served every few milliseconds
    // rather than after each record: the window shows the same, a click on
    // stop still arrives at once, and a large layer is not slowed down by
    // repainting. The first and the last record always show.
    const qint32 rows = qint32(rs.recordCount());
    QElapsedTimer sinceShown;
    for (qint32 n = 1; !rs.isEOF() && !OutputRun::stopped(); ++n) {
        const bool serve = n == 1 || n == rows || sinceShown.hasExpired(kServeEveryMs);
        if (serve)
            run->showRecord(n);
        scope.step([&] {
            const QVector<Vertex> *ring = nullptr;
            Vertex point{0, 0, 0};
            if (polygon) {
                double id = 0;
                rs.number(idIndex, id);
                const auto found = vertices.constFind(qint32(id));
                if (found == vertices.cend() || found->isEmpty())
                    return; // no record, still counted
                ring = &*found;
            } else {
                point = {shpCoordinate(rs.field(xIndex)), shpCoordinate(rs.field(yIndex)),
                         shpCoordinate(rs.field(zIndex))};
            }
            // Every value is prepared before the record takes any of them.
            QVarLengthArray<FieldValue, 32> values;
            for (int i = 0; i < spec.columns.size(); ++i)
                values.append(shpColumnValue(spec.columns.at(i), sources.at(i), rs));
            for (int i = 0; i < fields.size(); ++i)
                fields[i].setValue(values.at(i));
            if (ring) {
                for (const Vertex &v : *ring)
                    writer->Vertices().Add(v.x, v.y, v.z);
                // The ring is closed again, as drawn.
                writer->Vertices().Add(ring->first().x, ring->first().y, ring->first().z);
            } else {
                writer->Vertices().Add(point.x, point.y, point.z);
            }
            writer->WriteRecord();
        });
        if (scope.left())
            return false;
        rs.moveNext();
        if (serve) {
            run->letEventsThrough();
            sinceShown.start();
        }
    }

    Navigation::hideProgress();
    rs.close();
    writer->close(); // completes the set

    scope.step([&] { writer->writeProjection(code); });
    return !scope.left();
}
