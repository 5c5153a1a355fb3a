// The list and the page of excavations, and the lookups of an excavation
// that other lists share.
#include "reports/mExportDB_asg.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ListReportRun.h"

#include <QHash>

#include <algorithm>
#include <QVariantList>

#include <array>
#include <functional>

namespace mExportDB {

namespace {

using Koord = std::array<double, 3>;

// Limits the placeholders of one statement however many excavations the query has.
constexpr int kChunk = 500; // bound values per grouped statement

// Null and other values that are not numeric become 0, so a row without a reference simply looks
// up the id 0.
qint64 idOf(const FieldValue &v)
{
    return v.isNumeric() ? v.toLongLong() : 0;
}

// Runs the statement for the ids in chunks; %1 stands for the list of
// placeholders. Each row goes to the callback.
void forIds(const QList<qint64> &ids, const QString &sql,
            const std::function<void(const Recordset &)> &row)
{
    // 1201 ids make three statements with 500, 500 and 201 values; an empty list makes none, so
    // the callback is not called.
    for (int from = 0; from < ids.size(); from += kChunk) {
        const int n = qMin(kChunk, int(ids.size()) - from);
        QStringList marks;
        QVariantList binds;
        for (int i = 0; i < n; ++i) {
            marks << QStringLiteral("?");
            binds << ids.at(from + i);
        }
        // arg() fills in the list of marks, which has as many entries as binds. The statement must
        // keep its "%1", and a literal percent sign followed by a digit would be taken for a
        // marker too.
        Recordset rs = Navigation::executeSQL(sql.arg(marks.join(QStringLiteral(", "))), binds);
        // Without an open recordset the run ends here, so that a failed lookup does not look like
        // one without rows.
        if (!rs.isOpen())
            throw SedimoError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
        for (; !rs.isEOF(); rs.moveNext())
            row(rs);
    }
}

// Expects the id in the first column and the text in the second. If an id comes more than once,
// the last row read wins.
QHash<qint64, QString> textsFor(const QList<qint64> &ids, const QString &sql)
{
    QHash<qint64, QString> out;
    forIds(ids, sql, [&](const Recordset &rs) { out.insert(idOf(rs.field(0)), rs.field(1).toString()); });
    return out;
}

// The count replaces an earlier one and is not added to it: an id that falls into two chunks is
// counted in full by each statement, and a sum would double it.
QHash<qint64, qint64> countsFor(const QList<qint64> &ids, const QString &sql)
{
    QHash<qint64, qint64> out;
    forIds(ids, sql, [&](const Recordset &rs) { out.insert(idOf(rs.field(0)), idOf(rs.field(1))); });
    return out;
}

// Grouping yields no row for an excavation without trenches, areas or finds; its count then comes
// out as 0 when the hash is asked for it. The order is that of kCountNames and of
// AsgLookups::counts.
const char *const kCountSql[] = {
    "SELECT SchnittAsgNr, COUNT(SchnittID) FROM tbSchnitt WHERE SchnittAsgNr IN (%1) "
    "GROUP BY SchnittAsgNr",
    "SELECT SchnittAsgNr, COUNT(FlaecheID) FROM tbSchnitt, tbFlaeche WHERE FlaecheSchnittNr = "
    "SchnittID AND SchnittAsgNr IN (%1) GROUP BY SchnittAsgNr",
    "SELECT BfnAsgNr, COUNT(BfnID) FROM tbBefund WHERE BfnAsgNr IN (%1) GROUP BY BfnAsgNr",
    "SELECT FndAsgNr, COUNT(FndGrpID) FROM tbFundGrp WHERE FndAsgNr IN (%1) GROUP BY FndAsgNr",
    "SELECT FndAsgNr, COUNT(FndID) FROM tbFundGrp, tbEFund WHERE tbEFund.FndGrpNr = "
    "tbFundGrp.FndGrpID AND FndAsgNr IN (%1) GROUP BY FndAsgNr",
};
// The column titles for kCountSql, entry by entry. A new count needs an entry in both arrays, a
// larger counts array and a higher loop limit in AsgLookups::read.
const char *const kCountNames[] = {"Anzahl_Schnitt", "Anzahl_Flaechen", "Anzahl_Befunde",
                                   "Anzahl_Funde", "Anzahl_Einzelfunde"};

// The order matters: the first row of an excavation is the first vertex of its shape with the
// lowest ShapeID, and read() keeps just that row.
const QString kKoordSql = QStringLiteral(
    "SELECT tbShapes.ShapeBezID, ShapeKoordX, ShapeKoordY, ShapeKoordZ FROM tbShapeKoordinaten, "
    "tbShapes WHERE tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND ShapeArt = 7 AND "
    "tbShapes.ShapeBezID IN (%1) ORDER BY tbShapes.ShapeBezID, tbShapes.ShapeID, "
    "ShapeKoordNumber");
const QString kZusatzSql = QStringLiteral(
    "SELECT AsgID, AsgZusatzTxt FROM tbAusgrabZusatz WHERE AsgID IN (%1) ORDER BY AsgID, "
    "AsgZusatzTxt");

// What every row of one run looks up, read for all the query's excavations
// at once.
struct AsgLookups
{
    // The keys differ: art and objektart go by the id of the type entry, bemerkung and zusatz by
    // the excavation's id.
    QHash<qint64, QString> art, objektart, bemerkung, zusatz;
    QHash<qint64, qint64> counts[5];
    // Keyed by the value of the query's first column, not by the field AsgID; runAsgReport asks
    // with the same key.
    QHash<qint64, Koord> koord;
    // Set by runAsgReport and not by read(), since the column layout depends on it before the
    // query is read.
    bool epsg = false;

    // Collects the ids of the whole query first and then runs the grouped statements, so the
    // number of statements grows with the chunks of 500 and not with the rows. It has to be done
    // before the first report row is made.
    void read(Recordset &query)
    {
        QList<qint64> ids, firstIds, arts, objektarten;
        // Goes through a clone because the report still needs the query's own rows afterwards.
        Recordset rows = query.clone();
        if (rows.recordCount() > 0)
            rows.moveFirst();
        // The four lists may hold an id repeatedly, for example when many excavations share a
        // type; in an IN list that does not change the rows found. These fields are read without
        // the index check of textOf, so the query is expected to have them.
        for (; !rows.isEOF(); rows.moveNext()) {
            ids << idOf(rows.field(QStringLiteral("AsgID")));
            firstIds << idOf(rows.field(0));
            arts << idOf(rows.field(QStringLiteral("AsgArt")));
            objektarten << idOf(rows.field(QStringLiteral("AsgGrabungsart")));
        }
        art = textsFor(arts, QStringLiteral(
                                 "SELECT IDNr, Typ FROM tbMassnahmeTyp WHERE IDNr IN (%1)"));
        objektart = textsFor(objektarten,
                             QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl "
                                            "WHERE AuswahlID IN (%1)"));
        bemerkung = textsFor(
            ids, QStringLiteral("SELECT AsgID, AsgBemerkung FROM tbAusgrab WHERE AsgID IN (%1)"));
        for (int i = 0; i < 5; ++i)
            counts[i] = countsFor(ids, QString::fromLatin1(kCountSql[i]));
        QHash<qint64, QStringList> numbers;
        // The rows come sorted by text within an excavation, so the texts are collected in that
        // order and joined below.
        forIds(ids, kZusatzSql, [&](const Recordset &rs) {
            numbers[idOf(rs.field(0))] << rs.field(1).toString();
        });
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            zusatz.insert(it.key(), it.value().join(QStringLiteral(", ")));
        // Without the shape table the hash stays empty, and the rows fall back to 0 for the
        // coordinates.
        if (Module1::existsShapes()) {
            forIds(firstIds, kKoordSql, [&](const Recordset &rs) {
                const qint64 id = idOf(rs.field(0));
                // Keeps the first vertex; the later points of the outline find the id already
                // there and are passed over.
                if (!koord.contains(id))
                    koord.insert(id, Koord{rs.field(1).toDouble(), rs.field(2).toDouble(),
                                           rs.field(3).toDouble()});
            });
        }
    }
};

// The query comes from the caller and may lack a field. A negative index means that it does, and
// the cell is left empty instead of ending the report.
QString textOf(const Recordset &q, const char *name)
{
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 ? QString() : q.field(i).toString();
}

// The same tolerance as in textOf, with Null for a date field the query does not have.
FieldValue momentOf(const Recordset &q, const char *name)
{
    const int i = q.fieldIndex(QString::fromLatin1(name));
    if (i < 0)
        return FieldValue::null();
    return listMoment(q.field(i));
}

// 0 stands both for a field the query lacks and for a value that is not numeric.
qint64 numberOf(const Recordset &q, const char *name)
{
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 ? 0 : idOf(q.field(i));
}

// Gives 24 columns, or 28 with the coordinates and the EPSG number. The order must be that of the
// set calls in runAsgReport, which fill the columns by position.
ListReport asgReport(bool page, bool epsg)
{
    ListReport r;
    r.page = page;
    r.declaration = page ? QStringLiteral("Public Sub AsgToHtml(strSQL As String, strFile As String)")
                         : QStringLiteral("Public Sub AsgToList(strSQL As String, strFile As String)");
    r.note = listReportNote(page);
    const auto S = QMetaType::QString;
    const auto L = QMetaType::LongLong;
    const auto D = QMetaType::QDateTime;
    r.columns = {{QStringLiteral("Massnahme"), S, 255},   {QStringLiteral("Grabungsart"), S, 255},
                 {QStringLiteral("Kennzeichen"), S, 255}, {QStringLiteral("LfdNr"), S, 255},
                 {QStringLiteral("Nummern"), S, 0},       {QStringLiteral("Objektart"), S, 255},
                 {QStringLiteral("Beginn"), D, 0},        {QStringLiteral("Ende"), D, 0},
                 {QStringLiteral("Addr1"), S, 255},       {QStringLiteral("Addr2"), S, 255},
                 {QStringLiteral("Addr3"), S, 255},       {QStringLiteral("Addr4"), S, 255},
                 {QStringLiteral("Addr5"), S, 255},       {QStringLiteral("Leitung"), S, 255},
                 {QStringLiteral("Datierung"), S, 255},   {QStringLiteral("DatVon"), L, 0},
                 {QStringLiteral("DatBis"), L, 0},        {QStringLiteral("Beschreibung"), S, 0}};
    for (const char *name : kCountNames)
        r.columns.append({QString::fromLatin1(name), L, 0});
    // The same flag decides in runAsgReport whether these four values are written. If the two
    // differed, the date of the last change would land in the wrong column.
    if (epsg) {
        r.columns.append({QStringLiteral("XKoord"), QMetaType::Double, 0});
        r.columns.append({QStringLiteral("YKoord"), QMetaType::Double, 0});
        r.columns.append({QStringLiteral("ZKoord"), QMetaType::Double, 0});
        r.columns.append({QStringLiteral("EPSG"), QMetaType::Int, 0});
    }
    r.columns.append({QStringLiteral("Letzte_Bearbeitung"), D, 0});
    return r;
}

// Settles the layout, then passes two callbacks to runListReport: one fills the lookups from the
// opened query, the other builds a row from the query's fields and these lookups. Both hold
// lookups by reference, so it must outlive the call.
void runAsgReport(bool page, const QString &sql, QString &path, const QVariantList &binds)
{
    AsgLookups lookups;
    lookups.epsg = Module1::existsEPSG(); // once per run
    ListReport report = asgReport(page, lookups.epsg);
    report.binds = binds;
    runListReport(
        report, sql, path, [&](Recordset &query) { lookups.read(query); },
        [&](const Recordset &q, Recordset &t) {
            const qint64 id = numberOf(q, "AsgID");
            int c = 0;
            // Writes to the next column; c starts again at 0 for each row.
            auto set = [&](const FieldValue &v) { t.setValue(c++, v); };
            set(textOf(q, "AsgTxt"));
            set(lookups.art.value(numberOf(q, "AsgArt")));
            set(textOf(q, "AsgMKZ"));
            set(textOf(q, "AsgFoNr"));
            set(lookups.zusatz.value(id));
            set(lookups.objektart.value(numberOf(q, "AsgGrabungsart")));
            set(momentOf(q, "AsgVon"));
            set(momentOf(q, "AsgBis"));
            // The first five fields fill Addr1 to Addr5, the last two Leitung and Datierung.
            for (const char *name : {"AsgOrt", "AsgStadt", "AsgKreis", "AsgRegBez", "asgStr",
                                     "AsgAusgraeber", "Datierung"})
                set(textOf(q, name));
            set(numberOf(q, "AsgJahrVon"));
            set(numberOf(q, "AsgJahrBis"));
            set(lookups.bemerkung.value(id));
            // Follows the order of kCountSql and so that of the column titles.
            for (const auto &count : lookups.counts)
                set(count.value(id));
            if (lookups.epsg) {
                // Looked up by the first column, as read() stored it. An excavation without an
                // outline gets 0, 0, 0.
                const Koord k = lookups.koord.value(idOf(q.field(0)), Koord{0, 0, 0});
                set(k[0]);
                set(k[1]);
                set(k[2]);
                set(qint32(numberOf(q, "EPSG")));
            }
            set(momentOf(q, "LastChange"));
        });
}

} // namespace

// The alias Datierung is the name under which runAsgReport reads the dating's text; without it the
// column would stay empty.
QString asgListSQL()
{
    return QStringLiteral("SELECT tbAusgrab.*, tbAuswahl.AuswahlKategorie AS Datierung FROM "
                          "tbAusgrab LEFT JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
                          "tbAusgrab.AsgDatierung ORDER BY AsgTxt");
}

// The caller has to pass the id in the binds of AsgToList or AsgToHtml, as the statement has a
// placeholder for it.
QString asgOneSQL()
{
    return QStringLiteral("SELECT tbAusgrab.*, tbAuswahl.AuswahlKategorie AS Datierung FROM "
                          "tbAusgrab LEFT JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
                          "tbAusgrab.AsgDatierung WHERE tbAusgrab.AsgID = ? ORDER BY AsgTxt");
}

void AsgToList(const QString &sql, QString &path, const QVariantList &binds)
{
    runAsgReport(false, sql, path, binds);
}

void AsgToHtml(const QString &sql, QString &path, const QVariantList &binds)
{
    runAsgReport(true, sql, path, binds);
}

bool GetAsgKoord(qint32 asgId, double (&koord)[3])
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function GetAsgKoord() b Boolean"));
    // Set before the first return, so the caller gets zeros with every false result.
    koord[0] = koord[1] = koord[2] = 0;
    if (!Module1::existsShapes())
        return false;
    bool found = false;
    // The values are read into a buffer of their own. An error after X, for example, then leaves
    // the caller's array at zero.
    double read[3] = {0, 0, 0};
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbShapeKoordinaten.* FROM tbShapeKoordinaten, tbShapes WHERE "
                           "tbShapeKoordinaten.ShapeID = tbShapes.ShapeID AND "
                           "tbShapes.ShapeBezID = ? AND ShapeArt = 7 ORDER BY tbShapes.ShapeID, "
                           "ShapeKoordNumber"),
            {asgId});
        // Without a shape of this kind, found stays false and the function reports that there are
        // no coordinates. Otherwise the first row in shape and vertex order is the one used.
        if (!rs.isOpen() || rs.isEOF())
            return;
        read[0] = rs.field(QStringLiteral("ShapeKoordX")).toDouble();
        read[1] = rs.field(QStringLiteral("ShapeKoordY")).toDouble();
        read[2] = rs.field(QStringLiteral("ShapeKoordZ")).toDouble();
        found = true;
    });
    // Left after an error: no coordinates rather than a part of them.
    if (!found || scope.left())
        return false;
    std::copy(read, read + 3, koord);
    return true;
}

QString GetAsgZusatzNr(qint32 asgId)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function GetAsgZusatzNr() s String"));
    QStringList texts;
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT AsgZusatzID, AsgZusatzTxt FROM tbAusgrabZusatz WHERE "
                           "AsgID = ? ORDER BY AsgZusatzTxt"),
            {asgId});
        // A recordset that is not open ends the loop at once and counts as no additional numbers.
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            texts << rs.field(QStringLiteral("AsgZusatzTxt")).toString();
    });
    // After an error the result is empty, not the part of the list read so far.
    if (scope.left())
        return QString();
    return texts.join(QStringLiteral(", "));
}

} // namespace mExportDB
