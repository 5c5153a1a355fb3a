// The find ticket's database side, callable without the window.
#include "frmFndGruppen_zettel_queries.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core/mHelper_koord.h"
#include "map/Module1_shapes.h"

#include <QDateTime>
#include <QVariant>

#include <cmath>

namespace FndTicket {

namespace {

// Category numbers run from 0 to 5, and totals() uses the same count for the material classes 100
// to 150. classIndex() and classLines() repeat this limit as plain numbers, so a change here has
// to be made there too.
constexpr int kCategories = 6;

// Kind 0 is the file database and any other kind counts as a server. The answer decides how an
// empty text is stored and whether a new quantity row gets an mGUID.
bool onServer()
{
    return Module1::dbKind() != 0;
}

// An empty box is the empty text on the file database and Null on the
// servers; a null QString would bind as Null on both.
QVariant quantityValue(const QString &text)
{
    // isEmpty() also holds for a null QString, so the QString() from readQuantities() and a
    // missing list entry in writeQuantities() both end up here and are not bound as they are.
    if (text.isEmpty())
        return onServer() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral(""));
    return text;
}

QVariant now()
{
    return QDateTime::currentDateTime();
}

} // namespace

// Returns six texts, indexed by category number, whatever the table holds. Reading can also write:
// when a group has some of its rows but not all, the missing ones are inserted, because
// writeQuantities() decides between INSERT and UPDATE for the whole group at once.
QStringList readQuantities(qint32 grpId)
{
    QStringList texts(kCategories);
    bool present[kCategories] = {};
    Recordset r =
        Navigation::executeSQL(QStringLiteral("SELECT FundzettelKatNr, FndzettelKatMenge "
                                              "FROM tbFndZettelMengen WHERE FundGrpID = ? "
                                              "ORDER BY FundzettelKatNr"),
                               QVariantList{grpId});
    if (!r.isOpen())
        return texts;
    bool any = false;
    for (; !r.isEOF(); r.moveNext()) {
        // Set before the Null check, so a row without a category number still counts as a row.
        // writeQuantities() judges the same way, by the mere presence of a row for the group.
        any = true;
        const FieldValue nr = r.field(0);
        if (nr.isNull())
            continue;
        const qint32 i = Module1::nzLong(nr);
        // Numbers outside 0 to 5 would index past the arrays. Of two rows with the same category
        // the first one read wins; the query does not order rows within a category.
        if (i < 0 || i >= kCategories || present[i])
            continue;
        present[i] = true;
        const FieldValue v = r.field(1);
        texts[i] = v.isNull() ? QString() : v.toString();
    }
    // A group without any row stays without rows: showing it writes nothing, and writeQuantities()
    // inserts all six later.
    if (!any)
        return texts;
    for (int i = 0; i < kCategories; ++i) {
        if (present[i])
            continue;
        // With rows 0, 2 and 5 present, this adds 1, 3 and 4. Without them the later UPDATE for
        // those categories would match no row and the typed text would be lost without an error.
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbFndZettelMengen(FundGrpID,"
                                             "FundzettelKatNr,FndzettelKatMenge) VALUES(?, ?, ?)"),
                              QVariantList{grpId, i, quantityValue(QString())});
    }
    return texts;
}

// Writes all six categories, empty ones included, and opens no transaction itself. The connection
// is dereferenced without a check, so it must exist before the call.
void writeQuantities(qint32 grpId, const QStringList &texts)
{
    // Run on the connection itself: a failure ends the transaction the rows
    // are written in, rather than being answered row by row.
    Connection &c = *Module1::dbConnection();
    Recordset r = c.query(
        QStringLiteral("SELECT FundGrpID FROM tbFndZettelMengen WHERE FundGrpID = ?"), {grpId});
    // Asked once, before the loop. Asked again inside it, the row just inserted for category 0
    // would turn category 1 into an UPDATE that finds nothing to change.
    const bool hasRows = r.isOpen() && !r.isEOF();
    for (int i = 0; i < kCategories; ++i) {
        // value(i) gives a null QString beyond the end of the list, so a list shorter than six
        // stores the remaining categories as empty.
        const QVariant value = quantityValue(texts.value(i));
        if (!hasRows && onServer())
            c.execute(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundzettelKatNr, "
                                     "FndzettelKatMenge, LastChange, mGUID) VALUES(?, ?, ?, ?, ?)"),
                      {grpId, i, value, now(), mCreateGUID::newGUIDString()});
        else if (!hasRows)
            c.execute(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundzettelKatNr, "
                                     "FndzettelKatMenge, LastChange) VALUES(?, ?, ?, ?)"),
                      {grpId, i, value, now()});
        else
            c.execute(QStringLiteral("UPDATE tbFndZettelMengen SET FndzettelKatMenge = ?, "
                                     "LastChange = ? WHERE FundGrpID = ? AND FundzettelKatNr = ?"),
                      {value, now(), grpId, i});
    }
}

// For each class, element 0 is the summed quantity and element 1 the id of one find of that class.
// Both stay 0 for a class without quantity or when its query gives no row. Each call runs six to
// twelve statements, so callers fetch the result once and pass it on.
Totals totals(qint32 grpId)
{
    Totals out{};
    for (int i = 0; i < kCategories; ++i) {
        const qint32 cls = 100 + 10 * i;
        Recordset sum = Navigation::executeSQL(
            QStringLiteral("SELECT SUM(FndMenge) AS SummeMenge FROM tbEFund WHERE "
                           "tbEFund.FndGrpNr = ? AND FndMaterial = ?"),
            QVariantList{grpId, cls});
        if (!sum.isOpen() || sum.isEOF())
            continue;
        // SUM over no rows still returns one row, holding Null; that counts as quantity 0.
        const FieldValue v = sum.field(0);
        // nearbyint rounds halves to the even neighbour.
        out[i][0] = v.isNull() ? 0 : static_cast<qint32>(std::nearbyint(v.toDouble()));
        // Finds that are recorded with quantity 0 therefore leave the find id at 0, and the class
        // line in the tree gets no key.
        if (out[i][0] == 0)
            continue;
        Recordset one = Navigation::executeSQL(
            QStringLiteral("SELECT tbEFund.FndID FROM tbEFund WHERE tbEFund.FndGrpNr = ? AND "
                           "tbEFund.FndMaterial = ?"),
            QVariantList{grpId, cls});
        // The query has no ORDER BY, so which find of the class stands for it is not fixed. The id
        // serves as a sample in the "HK" and "HB" keys and must not be read as the first find.
        if (one.isOpen() && !one.isEOF())
            out[i][1] = Module1::nzLong(one.field(0));
    }
    return out;
}

// Null, empty, unreadable and zero values all show as a plain "0"; 12.5 shows as "12,500000".
// computeGlobal() relies on that plain "0" to recognise a coordinate that was not entered.
QString coordinateText(const FieldValue &stored)
{
    if (Navigation::isEmptyValue(stored))
        return QStringLiteral("0");
    bool ok = false;
    const double v = stored.toDouble(&ok);
    if (!ok || v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'f', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

// An empty or blank box is valid and means 0, which lets the user leave a coordinate box empty.
// Text that is no number gives 0.0 with ok false, so a caller has to look at ok to tell the two
// apart. ok is written at once and must not be null.
double coordinateNumber(const QString &text, bool *ok)
{
    *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    const QString sql = mHelper::toSQLNumber(t);
    const double v = sql.toDouble(ok);
    return *ok ? v : 0.0;
}

// Unlike coordinateText(), zero keeps its decimals here: 0 gives "0,000000". A value such as
// -0.0000001 rounds to "-0.000000" and loses its sign before the point becomes a comma.
QString sixDecimals(double value)
{
    QString text = QString::number(value, 'f', 6);
    // "-0.000000" is shown as zero.
    if (text == QLatin1String("-0.000000"))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// x and y are required, z is optional. The result counts only when ok is true: if z is no number,
// the local texts of x and y are already filled although nothing was computed.
GlobalComputation computeGlobal(const QString &x, const QString &y, const QString &z)
{
    GlobalComputation out;
    const QString typed[3] = {x.trimmed(), y.trimmed(), z.trimmed()};
    for (int i = 0; i < 2; ++i)
        if (typed[i].isEmpty() || typed[i] == QLatin1String("0"))
            return out;
    double v[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Only z can be empty at this point. Its value stays 0 for the transformation and its
        // local text stays empty, which tells cmdBerechnen_Click() to leave both height boxes
        // alone.
        if (typed[i].isEmpty())
            continue;
        QString t = typed[i];
        // A point is taken as the decimal sign, not as a thousands separator: "12.5" becomes
        // "12,5" and "1.234" is a little over one.
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        bool ok = false;
        v[i] = GermanFormat::toDouble(t, &ok);
        if (!ok)
            return out;
        // The boxes show six decimals; the computation uses what they show.
        out.local[i] = sixDecimals(v[i]);
        // Reads the rounded text back: 1,23456789 is shown as "1,234568" and computed as 1.234568.
        // Pressing the button again with the same boxes therefore gives the same global values.
        v[i] = GermanFormat::toDouble(out.local[i]);
    }
    const mHelper::GaussKoordinate g = mHelper::lokalToGauss(v[0], v[1], v[2]);
    out.global[0] = sixDecimals(g.rechts);
    out.global[1] = sixDecimals(g.hoch);
    // The transformation returns a height in any case, but one that rests on an assumed z of 0 is
    // not passed on.
    if (!typed[2].isEmpty())
        out.global[2] = sixDecimals(g.hoehe);
    out.ok = true;
    return out;
}

// Copies the group's six coordinates to its finds, but just to those where all six are 0. One
// value other than 0, or a Null, keeps a find as it is. Once a find has taken over coordinates
// other than 0, later changes to the group no longer reach it.
void pushCoordinates(qint32 grpId)
{
    Module1::dbConnection()->execute(
        QStringLiteral("UPDATE tbEFund, tbFundGrp SET tbEFund.FndKoordX = tbFundGrp.FndKoordX, "
                       "tbEFund.FndKoordY = tbFundGrp.FndKoordY, tbEFund.FndKoordZ = "
                       "tbFundGrp.FndKoordZ, tbEFund.FndKoordRechts = tbFundGrp.FndKoordRechts, "
                       "tbEFund.FndKoordHoch = tbFundGrp.FndKoordHoch, tbEFund.FndKoordHueNN = "
                       "tbFundGrp.FndKoordHueNN WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND "
                       "tbFundGrp.FndGrpID = ? AND tbEFund.FndKoordX = 0 AND tbEFund.FndKoordY = "
                       "0 AND tbEFund.FndKoordZ = 0 AND tbEFund.FndKoordRechts = 0 AND "
                       "tbEFund.FndKoordHoch = 0 AND tbEFund.FndKoordHueNN = 0"),
        {grpId});
}

// The colour is packed with red in the lowest byte: 200 + 25600 + 3276800 = 3302600. The point is
// stored under the current excavation, not one looked up from bezId.
void setMapPoint(qint32 bezId, qint32 kind, const QString &label, double east, double north,
                 double height)
{
    // The colour of a find's map point: red 200, green 100, blue 50.
    Module1::setObjectPoint(Navigation::aktAsgID(), bezId, kind, 200 + 100 * 256 + 50 * 65536,
                            label, east, north, height,
                            QStringLiteral("Der Kartenpunkt des Fundes wurde nicht gesetzt."),
                            QStringLiteral("frmFndGruppen"));
}

void placeMapPoint(qint32 grpId, const QString &label, double east, double north, double height)
{
    // Group id 0 stands for no stored group, so there is no record a point could belong to.
    if (!Module1::existsShapes() || grpId == 0)
        return;
    // Setting and deleting must use the same kind, or a point placed earlier would not be found
    // again.
    constexpr qint32 kind = 9;
    // A single zero among east and north is enough to remove the point, so clearing one of the
    // boxes takes the find group off the map. The height plays no part in this.
    if (east != 0.0 && north != 0.0)
        setMapPoint(grpId, kind, label, east, north, height);
    else
        Module1::deleteObjectShape(grpId, kind);
}

// Works in hundredths of a percent: 1 of 3 gives 3333.33, rounded to 3333, and so 33,33. For 1 of
// 800 the value is exactly 12.5, the halfway case. A total of 0 is answered before the division.
QString shareText(qint32 quantity, qint64 total)
{
    if (total <= 0)
        return QStringLiteral("0");
    // nearbyint rounds halves to the even neighbour: 0,125 gives 0,12.
    const double hundredths = std::nearbyint(double(quantity) * 10000.0 / double(total));
    return GermanFormat::number(hundredths / 100.0);
}

namespace {

constexpr quint32 kClassColor = 0x000080;
constexpr quint32 kMainColor = 0x1E0A64;
constexpr quint32 kFindColor = 0xC80A0A;
constexpr quint32 kSubColor = 0xC8141E;

qint64 groupTotal(const Totals &t)
{
    // 64 bits wide, since six 32-bit sums can exceed the 32-bit range. Lines on all levels of the
    // tree use this total, so each percentage is a share of the whole group and not of the parent
    // line.
    qint64 total = 0;
    for (const auto &row : t)
        total += row[0];
    return total;
}

QString quantityLine(const QString &name, qint32 quantity, qint64 total)
{
    return name + QStringLiteral(": ") + QString::number(quantity) + QStringLiteral(" (") +
           shareText(quantity, total) + QStringLiteral("%)");
}

// Turns a class number into its row in Totals: 130 gives 3, while 135, 160 and 90 give -1. Callers
// must check for -1 before indexing.
int classIndex(qint32 cls)
{
    const int index = (cls - 100) / 10;
    return cls >= 100 && (cls - 100) % 10 == 0 && index < 6 ? index : -1;
}

// Builds the level below a class: first the main materials with their sums, then the single finds
// of the class. Both queries join tbAuswahl on the main material, so a find whose main material
// has no entry there appears in neither.
QList<TreeLine> mainMaterialLines(qint32 grpId, qint32 cls)
{
    QList<TreeLine> lines;
    const int index = classIndex(cls);
    if (index < 0)
        return lines;
    const Totals t = totals(grpId);
    const qint64 total = groupTotal(t);
    Recordset r = Navigation::executeSQL(
        QStringLiteral(
            "SELECT SUM(FndMenge) AS SummeMenge, FndMaterialHaupt, "
            "tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbEFund WHERE "
            "tbEFund.FndGrpNr = ? AND tbEFund.FndMaterial = ? AND AuswahlID = "
            "FndMaterialHaupt GROUP BY FndMaterial, FndMaterialHaupt, Sortierung, "
            "tbAuswahl.AuswahlKategorie ORDER BY Sortierung, tbAuswahl.AuswahlKategorie"),
        QVariantList{grpId, cls});
    for (; r.isOpen() && !r.isEOF(); r.moveNext()) {
        const qint32 sum = Module1::nzLong(r.field(0));
        // Main materials without quantity get no line here, but their finds are still listed by
        // the second query, which does not look at the quantity.
        if (sum <= 0)
            continue;
        const qint32 main = Module1::nzLong(r.field(1));
        TreeLine line;
        line.text = quantityLine(Module1::nzValue(r.field(2)).toString(), sum, total);
        // The id is the sample find of the whole class from totals(), not necessarily a find of
        // this main material; the main material follows it in the key.
        if (t[index][1] != 0)
            line.key = QStringLiteral("HB %1 %2").arg(t[index][1]).arg(main);
        // The tag has to carry the class as well, because childLines() knows nothing about the
        // parent line and the sub materials are filtered by both.
        line.tag = QStringLiteral("MM %1 %2").arg(main).arg(cls);
        line.rgb = kMainColor;
        lines << line;
    }
    Recordset f = Navigation::executeSQL(
        QStringLiteral("SELECT tbEFund.FndID, tbEFund.FndNr, a.AuswahlKategorie, FndMaterial FROM "
                       "tbEFund, tbAuswahl a WHERE tbEFund.FndGrpNr = ? AND tbEFund.FndMaterial "
                       "= ? AND a.AuswahlID = FndMaterialHaupt ORDER BY FndMaterial, "
                       "a.AuswahlKategorie, Sort1, Sort2, Sort3, FndNr"),
        QVariantList{grpId, cls});
    for (; f.isOpen() && !f.isEOF(); f.moveNext()) {
        TreeLine line;
        line.text = QStringLiteral("Fund-Nr: ") + Module1::nzValue(f.field(1)).toString() +
                    QStringLiteral("  ") + Module1::nzValue(f.field(2)).toString();
        // singleFindOfKey() takes the id from this form, "EFN 57" for find 57, to show the find's
        // description in the hover pop-up.
        line.key = QStringLiteral("EFN %1").arg(Module1::nzLong(f.field(0)));
        line.tag = QStringLiteral("FN");
        line.rgb = kFindColor;
        lines << line;
    }
    return lines;
}

QList<TreeLine> subMaterialLines(qint32 grpId, qint32 main, qint32 cls)
{
    QList<TreeLine> lines;
    const qint64 total = groupTotal(totals(grpId));
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT SUM(FndMenge) AS SummeMenge, FndMaterialUnter, "
                       "tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbEFund WHERE "
                       "tbEFund.FndGrpNr = ? AND tbEFund.FndMaterialHaupt = ? AND "
                       "tbEFund.FndMaterial = ? AND AuswahlID = FndMaterialUnter GROUP BY "
                       "FndMaterial, FndMaterialUnter, Sortierung, tbAuswahl.AuswahlKategorie "
                       "ORDER BY Sortierung, tbAuswahl.AuswahlKategorie"),
        QVariantList{grpId, main, cls});
    for (; r.isOpen() && !r.isEOF(); r.moveNext()) {
        const qint32 sum = Module1::nzLong(r.field(0));
        if (sum <= 0)
            continue;
        TreeLine line;
        line.text = quantityLine(Module1::nzValue(r.field(2)).toString(), sum, total);
        // childLines() recognises no such tag, so the tree ends at this level. The line has no key
        // either.
        line.tag = QStringLiteral("NOWAY");
        line.rgb = kSubColor;
        lines << line;
    }
    return lines;
}

} // namespace

QList<TreeLine> classLines(qint32 grpId)
{
    QList<TreeLine> lines;
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 34 "
                       "AND AuswahlNr IS NULL ORDER BY Sortierung, AuswahlKategorie"));
    // Checked before totals(), which would otherwise run its statements for a tree without lines.
    if (!r.isOpen() || r.isEOF())
        return lines;
    const Totals t = totals(grpId);
    const qint64 total = groupTotal(t);
    for (; !r.isEOF(); r.moveNext()) {
        // Classes are known by their entry, not by where the entry sorts.
        const int index = Module1::nzLong(r.field(0)) - 1050;
        // Entry ids 1050 to 1055 stand for the classes 100 to 150: entry 1052 gives index 2, class
        // 120 and picture 3. Other entries of this lookup type get no line.
        if (index < 0 || index > 5)
            continue;
        TreeLine line;
        // A class with quantity 0 keeps its line, unlike the levels below. It has no key then, but
        // its tag still lets childLines() list finds recorded without quantity.
        line.text = quantityLine(Module1::nzValue(r.field(1)).toString(), t[index][0], total);
        if (t[index][1] != 0)
            line.key = QStringLiteral("HK %1").arg(t[index][1]);
        line.tag = QStringLiteral("HN %1").arg(100 + 10 * index);
        // The picture of the class itself, wherever its entry sorts.
        line.picture = index + 1;
        line.rgb = kClassColor;
        line.bold = true;
        lines << line;
    }
    return lines;
}

// The tag alone decides what lies below a line: "HN 120" lists main materials and finds of class
// 120, "MM 7 120" the sub materials of main material 7 in that class. Any other tag, such as "FN",
// has no children. A class that is no number becomes 0 and gives no lines.
QList<TreeLine> childLines(qint32 grpId, const QString &tag)
{
    const QStringList parts = tag.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 2 && parts[0] == QLatin1String("HN"))
        return mainMaterialLines(grpId, parts[1].toInt());
    if (parts.size() == 3 && parts[0] == QLatin1String("MM"))
        return subMaterialLines(grpId, parts[1].toInt(), parts[2].toInt());
    return {};
}

// Returns 0 for the keys of classes and main materials, for an empty key and for an id that is no
// number. TVFunde_MouseDown() takes 0 as the sign to close the pop-up.
qint32 singleFindOfKey(const QString &key)
{
    if (!key.startsWith(QLatin1String("EFN ")))
        return 0;
    return key.mid(key.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
}

namespace {

// The records linked to the feature when one is chosen, else those of the
// excavation; none without either.
Recordset ofFeatureOrScope(const QString &ofFeature, const QString &ofScope, qint32 feature,
                           qint32 scope)
{
    // A chosen feature wins, and the excavation is then not part of the query. A feature without
    // links gives an empty list, not the excavation's records.
    if (feature != 0)
        return Navigation::executeSQL(ofFeature, QVariantList{feature});
    // The Recordset returned here was never opened. loadContextList() answers that by clearing the
    // combo, and entriesOf() with no entries.
    if (scope == 0)
        return Recordset();
    return Navigation::executeSQL(ofScope, QVariantList{scope});
}

} // namespace

// As in the other entry lists, column 0 is the id and column 1 the text, the order entriesOf()
// reads. The period condition is appended inside the outer bracket, so it must be empty or start
// with its own operator. The entry with id 0 is joined by OR outside that bracket and so stays in
// the list for every period.
Recordset datingEntries()
{
    // The period condition is one of a few fixed texts, never a typed value.
    return Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE ((AuswahlTypNr = "
                       "1 AND AuswahlNr IS NULL) ") +
        Module1::getZeitFilterSQL() +
        QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlNr, AuswahlKategorie"));
}

Recordset featureEntries(qint32 scope)
{
    // Without an excavation every feature of every excavation, but not the
    // placeholder "-" with key 0 that the schema keeps for links.
    if (scope == 0)
        return Navigation::executeSQL(
            QStringLiteral("SELECT BfnID, BfnNr FROM TbBefund WHERE BfnID <> 0 ORDER BY "
                           "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr"));
    return Navigation::executeSQL(
        QStringLiteral("SELECT BfnID, BfnNr FROM TbBefund WHERE BfnAsgnr = ? ORDER BY "
                       "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr"),
        QVariantList{scope});
}

// Scheme 1 lists trenches; any other scheme lists the feature's quadrants under the same two
// columns. The ids come from different tables, so an id is meaningful only together with the
// scheme it was read under.
Recordset trenchEntries(quint8 scheme, qint32 feature, qint32 scope)
{
    if (scheme != 1) {
        // Quadrants are found through their feature alone, so there is no fallback to the
        // excavation as there is for trenches.
        if (feature == 0)
            return Recordset();
        return Navigation::executeSQL(
            QStringLiteral("SELECT tbQuadrant.BfnQuadrantID, tbQuadrant.BfnQuadrantBezeichnung "
                           "FROM tbQuadrant WHERE tbQuadrant.BfnQuadrantBfnID = ? ORDER BY "
                           "BfnQuadrantBezeichnung"),
            QVariantList{feature});
    }
    return ofFeatureOrScope(
        QStringLiteral("SELECT tbSchnitt.SchnittID, tbSchnitt.SchnittNr FROM tbSchnittZuordnung, "
                       "tbSchnitt WHERE tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID AND "
                       "tbSchnittZuordnung.BfnID = ? ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, "
                       "tbSchnitt.Sort3, tbSchnitt.SchnittNr"),
        QStringLiteral("SELECT SchnittID, SchnittNr FROM TbSchnitt WHERE SchnittAsgNr = ? ORDER "
                       "BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr"),
        feature, scope);
}

// Needs a trench or quadrant; without one the list stays empty even if a feature is chosen. Under
// scheme 1 a feature narrows the trench's areas to those linked to it. Quadrants already belong to
// one feature, so the other schemes ignore that argument.
Recordset areaEntries(quint8 scheme, qint32 trenchOrQuadrant, qint32 feature)
{
    if (trenchOrQuadrant == 0)
        return Recordset();
    if (scheme != 1)
        return Navigation::executeSQL(
            QStringLiteral("SELECT tbBfnFlaeche.BfnFlaecheID, tbBfnFlaeche.BfnFlaecheBezeichnung "
                           "FROM tbBfnFlaeche WHERE tbBfnFlaeche.BfnFlaecheQuadID = ? ORDER BY "
                           "BfnFlaecheBezeichnung"),
            QVariantList{trenchOrQuadrant});
    // The kind's text: lookup types 200 (area) and 201 (profile).
    if (feature != 0)
        return Navigation::executeSQL(
            QStringLiteral("SELECT tbFlaeche.FlaecheID, AuswahlTypText & ' - ' & "
                           "tbFlaeche.FlaecheNr AS FlaecheName FROM tbFlaeche, "
                           "tbFlaechenZuordnung, tbAuswahlTyp WHERE (FlaecheArt + 199) = "
                           "AuswahlTypID AND tbFlaeche.FlaecheSchnittNr = ? AND "
                           "tbFlaechenZuordnung.BfnID = ? AND tbFlaechenZuordnung.FlaecheID = "
                           "tbFlaeche.FlaecheID ORDER BY tbFlaeche.Sort1, tbFlaeche.Sort2, "
                           "tbFlaeche.Sort3, tbFlaeche.FlaecheNr"),
            QVariantList{trenchOrQuadrant, feature});
    // Without a feature all areas of the trench are listed. FlaecheArt 1 leads to lookup type 200
    // and 2 to 201; an area whose kind has no lookup entry drops out through the join.
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbFlaeche.FlaecheID, AuswahlTypText & ' - ' & tbFlaeche.FlaecheNr "
                       "AS FlaecheName FROM tbFlaeche, tbAuswahlTyp WHERE (FlaecheArt + 199) = "
                       "AuswahlTypID AND tbFlaeche.FlaecheSchnittNr = ? ORDER BY "
                       "tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheNr"),
        QVariantList{trenchOrQuadrant});
}

// Phases and complexes keep their sort keys, then the order they were made.
Recordset phaseEntries(qint32 feature, qint32 scope)
{
    // The result depends on the feature, so the list has to be filled again after each change of
    // it, before a stored phase is selected; CBBfnNr_Click() and readContextColumns() keep that
    // order.
    return ofFeatureOrScope(
        QStringLiteral("SELECT tbBauPhase.BauPhaseID, tbBauPhase.Bezeichnung FROM tbBfnBauBezug, "
                       "tbBauPhase WHERE tbBauPhase.BauPhaseID = tbBfnBauBezug.BauPhaseID AND "
                       "tbBfnBauBezug.BfnID = ? ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, "
                       "tbBauphase.Sort3, tbBauPhase.BauPhaseID"),
        QStringLiteral("SELECT BauPhaseID, Bezeichnung FROM tbBauPhase WHERE BauphaseAsg = ? "
                       "ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
                       "tbBauPhase.BauPhaseID"),
        feature, scope);
}

// Follows the same rule as phaseEntries(): the complexes linked to the feature, or those of the
// excavation when no feature is chosen.
Recordset complexEntries(qint32 feature, qint32 scope)
{
    return ofFeatureOrScope(
        QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM "
                       "tbBfnKomplexZuordnung, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = "
                       "tbBfnKomplexZuordnung.BfnKomplexID AND tbBfnKomplexZuordnung.BfnID = ? "
                       "ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
                       "tbBfnKomplex.BfnKomplexID"),
        QStringLiteral("SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex WHERE BfnKomplexAsg "
                       "= ? ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
                       "tbBfnKomplex.BfnKomplexID"),
        feature, scope);
}

} // namespace FndTicket
