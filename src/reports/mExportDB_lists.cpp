// The lists and pages of features, trenches, feature complexes and building
// phases of an excavation.
#include "reports/mExportDB_lists.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Recordset.h"
#include "reports/ListReportRun.h"
#include "reports/mExportDB_bfnsub.h"
#include "reports/mExportDB_celltexts.h"

#include <optional>

namespace mExportDB {

namespace {

// What a trench, complex or phase list has of its own; the rows share one
// shape: excavation, designation, a third value, description, features,
// sources, the trench's corners, last change.
struct RecordList
{
    // The stem is joined with "ToList" or "ToHtml" in writerReport, so "Schnitt" names
    // SchnittToList or SchnittToHtml.
    const char *writer;      // "Schnitt": SchnittToList, SchnittToHtml
    const char *designation; // column 2
    const char *third;       // column 3
    // Decides two things that must agree: the type of column 3 and how runRecordList converts
    // field 3. QDateTime goes through listMoment, anything else is written as text.
    QMetaType::Type thirdType;
    int thirdSize;
    // A function pointer rather than a text, so the term is asked for in each run and not when
    // these constants are set up.
    QString (*term)();
    const char *linkTable, *linkColumn; // the feature assignments
    qint32 sourceKind;                  // the source links
    // runRecordList reads by position: 0 id, 1 excavation, 2 designation, 3 third value, 4
    // description and, with corners, 5 to 12 the coordinates. Only LastChange is read by name. The
    // closing blank matters because WHERE or ORDER BY is appended directly.
    const char *from;                   // the select list and the tables, ending in a blank
    const char *order;
    // True adds eight columns in recordReport and reads fields 5 to 12 in runRecordList, so the
    // query must supply the coordinates there as X, Y pairs from corner 1 to corner 4.
    bool corners;
};

// clang-format off
const RecordList kTrenches = {
    "Schnitt", "Schnitt", "Angelegt", QMetaType::QDateTime, 0, Module1::ncSchnitt,
    "tbSchnittZuordnung", "SchnittID", 394,
    "SELECT tbSchnitt.SchnittID, tbAusgrab.AsgTxt, tbSchnitt.SchnittNr, SchnittAnlage, "
    "tbSchnitt.SchnittBemerkung, SchnittKoord1X, SchnittKoord1Y, SchnittKoord2X, SchnittKoord2Y, "
    "SchnittKoord3X, SchnittKoord3Y, SchnittKoord4X, SchnittKoord4Y, tbSchnitt.LastChange "
    "FROM tbSchnitt INNER JOIN tbAusgrab ON tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID ",
    "ORDER BY tbAusgrab.AsgTxt, tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, "
    "tbSchnitt.SchnittNr;",
    true};

// Without corners LastChange sits at field 5 here, against field 13 for the trenches, which is why
// it is fetched by name. The INNER JOIN leaves out a complex whose excavation does not exist.
const RecordList kComplexes = {
    "Komplex", "Komplex", "Lage", QMetaType::QString, 0, Module1::ncNameKomplex,
    "tbBfnKomplexZuordnung", "BfnKomplexID", 393,
    "SELECT tbBfnKomplex.BfnKomplexID, tbAusgrab.AsgTxt, tbBfnKomplex.BfnKomplexNr, "
    "BfnKomplexLage, tbBfnKomplex.BfnKomplexMemo, tbBfnKomplex.LastChange "
    "FROM tbBfnKomplex INNER JOIN tbAusgrab ON tbBfnKomplex.BfnKomplexAsg = tbAusgrab.AsgID ",
    "ORDER BY tbAusgrab.AsgTxt, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
    "tbBfnKomplex.BfnKomplexNr;",
    false};

// A phase whose dating is Null or names a removed lookup entry is listed
// with an empty dating rather than left out.
const RecordList kPhases = {
    "Phase", "Phase", "Datierung", QMetaType::QString, 255, Module1::ncNamePhase,
    "tbBfnBauBezug", "BauPhaseID", 397,
    "SELECT tbBauphase.BauPhaseID, tbAusgrab.AsgTxt, tbBauphase.Bezeichnung, "
    "tbAuswahl.AuswahlKategorie, tbBauphase.BauphaseMemo, tbBauphase.LastChange "
    "FROM (tbAusgrab INNER JOIN tbBauphase ON tbBauphase.BauPhaseAsg = tbAusgrab.AsgID) "
    "LEFT JOIN tbAuswahl ON tbBauphase.BauPhaseDatierung = tbAuswahl.AuswahlID ",
    "ORDER BY tbAusgrab.AsgTxt, tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
    "tbBauphase.Bezeichnung;",
    false};
// clang-format on

// The frame of the writer "<writer>ToList" or "<writer>ToHtml".
ListReport writerReport(const char *writer, bool page)
{
    ListReport r;
    r.page = page;
    r.declaration = QStringLiteral("Function ") + QString::fromLatin1(writer) +
                    QString::fromLatin1(page ? "ToHtml" : "ToList") +
                    QStringLiteral("() b Boolean");
    return r;
}

// The list's rows: fill gets the record's id (the query's first column),
// its row and a setter that fills the table's columns one after another;
// prepare runs once the query has rows, before the first fill.
using ColumnSetter = std::function<void(const FieldValue &)>;
// fill must call the setter exactly once per column, in the order of report.columns. The setter
// knows no column names, so one call left out shifts all later values of that row to the left.
void runRecordRows(const ListReport &report, const QString &sql, QString &path,
                   const std::function<void(qint32, const Recordset &, const ColumnSetter &)> &fill,
                   const std::function<void(Recordset &)> &prepare = [](Recordset &) {})
{
    runListReport(report, sql, path, prepare, [&](const Recordset &q, Recordset &t) {
        // The counter lives inside the row callback, so every row starts again at column 0.
        int c = 0;
        fill(qint32(q.field(0).toLongLong()), q, [&](const FieldValue &v) { t.setValue(c++, v); });
    });
}

// The columns here and the set calls in runRecordList form a pair and must change together.
// Trenches get 6 + 8 + 1 = 15 columns, complexes and phases 6 + 1 = 7.
ListReport recordReport(const RecordList &kind, bool page)
{
    ListReport r = writerReport(kind.writer, page);
    r.note = page ? QStringLiteral("Die Datei wurde erstellt.")
                  : QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist der "
                                   "senkrechte Strich '|' und Text wird mit "
                                   "Anführungszeichen markiert.");
    const auto S = QMetaType::QString;
    r.columns = {{QStringLiteral("Massnahme"), S, 255},
                 {QString::fromLatin1(kind.designation), S, 255},
                 {QString::fromLatin1(kind.third), kind.thirdType, kind.thirdSize},
                 {QStringLiteral("Beschreibung"), S, 0},
                 {QStringLiteral("Befunde"), S, 0},
                 {QStringLiteral("Quellen"), S, 0}};
    if (kind.corners) {
        // Gives XKoord1, YKoord1, XKoord2 and so on to YKoord4, the same order in which the query
        // lists the coordinates.
        for (int corner = 1; corner <= 4; ++corner) {
            r.columns.append({QStringLiteral("XKoord%1").arg(corner), QMetaType::Double, 0});
            r.columns.append({QStringLiteral("YKoord%1").arg(corner), QMetaType::Double, 0});
        }
    }
    // Appended after the optional corners so that the last change stays the final column in both
    // shapes.
    r.columns.append({QStringLiteral("Letzte_Bearbeitung"), QMetaType::QDateTime, 0});
    return r;
}

// The page flag goes only into the report's frame; query, columns and cell texts are the same for
// list and page.
bool runRecordList(const RecordList &kind, bool page, qint32 asgId, QString &path)
{
    ListReport report = recordReport(kind, page);
    QString sql = QString::fromLatin1(kind.from);
    // 0 leaves the WHERE out and lists all excavations. With 7 the query ends in "WHERE
    // tbAusgrab.AsgID = ? ORDER BY ..." and 7 is the one bound value, so placeholder and bind have
    // to be added together.
    if (asgId != 0) {
        sql += QStringLiteral("WHERE tbAusgrab.AsgID = ? ");
        report.binds << asgId;
    }
    sql += QString::fromLatin1(kind.order);
    const QString term = kind.term() + QLatin1Char(' ');
    const QString linkTable = QString::fromLatin1(kind.linkTable);
    const QString linkColumn = QString::fromLatin1(kind.linkColumn);
    // >>> batched texts
    // Features and sources are read once for all rows, not per row.
    std::optional<BfnInXTexts> features;
    // Both optionals stay empty until prepare fills them, and the row callback dereferences them
    // unchecked. It therefore depends on prepare having run before the first row.
    std::optional<QuelleTexts> sources;
    auto prepare = [&](Recordset &) {
        features.emplace(linkTable, linkColumn);
        sources.emplace(kind.sourceKind);
    };
    // <<< batched texts
    runRecordRows(
        report, sql, path,
        [&](qint32 id, const Recordset &q, const ColumnSetter &set) {
            set(q.field(1).toString());
            set(QString(term + q.field(2).toString()));
            if (kind.thirdType == QMetaType::QDateTime)
                set(listMoment(q.field(3)));
            else
                set(Module1::nzValue(q.field(3)).toString());
            set(Module1::nzValue(q.field(4)).toString());
            set(features->of(id));
            set(sources->of(id));
            // Eight set calls for the eight corner columns. A Null coordinate falls back to 0, so
            // in the output it looks the same as a measured 0.
            if (kind.corners) {
                for (int i = 5; i <= 12; ++i)
                    set(Module1::nzValue(q.field(i), FieldValue(0)).toDouble());
            }
            set(listMoment(q.field(QStringLiteral("LastChange"))));
        },
        prepare);
    return false;
}

} // namespace

// >>> bfnlist
namespace {

// The feature list's columns after the excavation, the number and the
// date, each the text of one feature column key (the note stands between).
const char *const kBfnFront[] = {"Kurzansprache", "Datierung", "Beschreibung"};
// The order is the column order, though keys and titles differ: "Schnitt" fills Lage, "BfnKomplex"
// Komplex, "Bauphase" Phase and "Angabe" Befundangaben.
const char *const kBfnBack[] = {"Schnitt", "BfnKomplex", "Bauphase", "Stratigraphie",
                                "Angabe", "Funde", "Einzelfunde"};

// page matters twice here: for the report's frame and for the line break used in the description.
bool runBfnList(bool page, qint32 asgId, QString &sql, QString &path)
{
    ListReport report = writerReport("Bfn", page);
    report.note = page ? QStringLiteral("Die Datei wurde erstellt.")
                       : QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist der "
                                        "senkrechte Strich | ");
    const auto S = QMetaType::QString;
    const auto D = QMetaType::QDateTime;
    // Sixteen columns, matched by position with the set calls below: 3 + 3 from kBfnFront + 1 + 7
    // from kBfnBack + 2. A new key in either array needs its column at the same place here.
    report.columns = {{QStringLiteral("Massnahme"), S, 255},
                      {QStringLiteral("Befund"), S, 255},
                      {QStringLiteral("Angelegt"), D, 0},
                      {QStringLiteral("Kurzansprache"), S, 255},
                      {QStringLiteral("Datierung"), S, 255},
                      {QStringLiteral("Beschreibung"), S, 0},
                      {QStringLiteral("Notiz"), S, 0},
                      {QStringLiteral("Lage"), S, 0},
                      {QStringLiteral("Komplex"), S, 0},
                      {QStringLiteral("Phase"), S, 0},
                      {QStringLiteral("Stratigraphie"), S, 0},
                      {QStringLiteral("Befundangaben"), S, 0},
                      {QStringLiteral("Funde"), S, 0},
                      {QStringLiteral("Einzelfunde"), S, 0},
                      {QStringLiteral("Quellen"), S, 0},
                      {QStringLiteral("Letzte_Bearbeitung"), D, 0}};
    // A query passed in is used unchanged and asgId is then ignored. It must deliver fields 0 to 4
    // in the built-in order and a column named LastChange.
    if (sql.isEmpty()) {
        sql = QStringLiteral("SELECT tbBefund.BfnID, tbAusgrab.AsgTxt, tbBefund.BfnNr, "
                             "tbBefund.BfnLage, BfnErstellDatum, tbBefund.LastChange FROM tbBefund "
                             "INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = tbAusgrab.AsgID ");
        // The number is written into the text instead of being bound, so the query handed back
        // through sql is complete by itself.
        if (asgId != 0)
            sql += QStringLiteral("WHERE tbAusgrab.AsgID = ") + QString::number(asgId) +
                   QLatin1Char(' ');
        sql += QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, "
                              "tbBefund.Sort3, tbBefund.BfnNr");
    }
    // Stands for a line break inside a cell: the lines "a" and "b" become "a [CRLF] b". On the
    // page too, every column except Beschreibung uses it.
    const QString marker = QStringLiteral(" [CRLF] ");
    // The page keeps the description's lines; the list marks every break.
    const QString descriptionBreak = page ? QStringLiteral("\r\n") : marker;
    // The column texts and the sources are read once for all features, not
    // per row.
    std::optional<BfnSubQueryTexts> texts;
    std::optional<QuelleTexts> sources;
    auto prepare = [&](Recordset &) {
        // Collected from the same two arrays the rows loop over, so every key asked for below has
        // been announced to texts before.
        QStringList keys;
        for (const char *key : kBfnFront)
            keys << QString::fromLatin1(key);
        for (const char *key : kBfnBack)
            keys << QString::fromLatin1(key);
        texts.emplace(keys);
        sources.emplace(391);
    };
    runRecordRows(
        report, sql, path,
        [&](qint32 id, const Recordset &q, const ColumnSetter &set) {
            // Writes the text of one key into the next free column; only Beschreibung gets the
            // break chosen by page.
            auto sub = [&](const char *key) {
                const QString name = QString::fromLatin1(key);
                set(texts->text(id, name,
                                name == QLatin1String("Beschreibung") ? descriptionBreak : marker));
            };
            set(Module1::nzValue(q.field(1)).toString());
            set(Module1::nzValue(q.field(2)).toString());
            set(listMoment(q.field(4)));
            for (const char *key : kBfnFront)
                sub(key);
            set(Module1::nzValue(q.field(3)).toString());
            for (const char *key : kBfnBack)
                sub(key);
            set(sources->of(id));
            set(listMoment(q.field(QStringLiteral("LastChange"))));
        },
        prepare);
    return false;
}

} // namespace

// After a call with an empty sql the caller's string holds the built-in query. Passing that string
// again repeats the same selection, even with another asgId, so clear it before changing the
// excavation.
bool BfnToList(qint32 asgId, QString &sql, QString &path)
{
    return runBfnList(false, asgId, sql, path);
}

bool BfnToHtml(qint32 asgId, QString &sql, QString &path)
{
    return runBfnList(true, asgId, sql, path);
}
// <<< bfnlist

bool SchnittToList(qint32 asgId, QString &path)
{
    return runRecordList(kTrenches, false, asgId, path);
}

bool SchnittToHtml(qint32 asgId, QString &path)
{
    return runRecordList(kTrenches, true, asgId, path);
}

bool KomplexToList(qint32 asgId, QString &path)
{
    return runRecordList(kComplexes, false, asgId, path);
}

bool KomplexToHtml(qint32 asgId, QString &path)
{
    return runRecordList(kComplexes, true, asgId, path);
}

// A phase without a matching dating has Null in field 3 through the LEFT JOIN, which ends up as an
// empty Datierung cell.
bool PhaseToList(qint32 asgId, QString &path)
{
    return runRecordList(kPhases, false, asgId, path);
}

bool PhaseToHtml(qint32 asgId, QString &path)
{
    return runRecordList(kPhases, true, asgId, path);
}

} // namespace mExportDB
