// The list and the page of the single finds of an excavation.
#include "reports/mExportDB_efund.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ListReportRun.h"
#include "reports/mExportDB_details.h"
#include "reports/mExportDB_celltexts.h"

#include <QHash>

#include <functional>
#include <optional>

namespace mExportDB {

namespace {

// The single finds with their context. The find group and its excavation
// choose the finds; every other table only names a value, so a find whose
// feature, dating or material entry is missing is listed with that cell
// empty. The first nine columns are read by position, the rest by name.
const char *const kSelect =
    "SELECT tbEFund.FndID, tbAusgrab.AsgTxt AS #[Massnahme]#, tbFundGrp.FndNr AS #[Fundnummer]#, "
    "tbBefund.BfnNr AS #[Befund]#, tbFundGrp.FndSchnitt AS #[Abschnitt]#, "
    "tbFundGrp.FndFlaeche AS #[Flaeche]#, tbFundGrp.FndKomplex AS #[Befundkomplex]#, "
    "tbFundGrp.FndPhase AS #[Phase]#, tbEFund.FndNr AS Fund, "
    "DatierungA.AuswahlKategorie AS #[Datierung]#, tbEFund.FndJahrVon AS #[JahrVon]#, "
    "tbEFund.FndJahrBis AS #[JahrBis]#, tbEFund.FndMenge AS #[Menge]#, "
    "tbEFund.FundEingang AS #[Datum]#, tbEFund.FndVerbleib AS #[Verbleib]#, "
    "tbAuswahlTyp.AuswahlTypText AS #[Hauptmaterial]#, MatA.AuswahlKategorie AS #[Material]#, "
    "MatB.AuswahlKategorie AS #[Untermaterial]#, tbEFund.FndKoordRechts, tbEFund.FndKoordHoch, "
    "tbEFund.FndKoordHueNN, tbEFund.FndKoordX, tbEFund.FndKoordY, tbEFund.FndKoordZ, "
    "tbEFund.FndMemo AS #[Beschreibung]#, tbEFund.FndProvenienz AS #[Herstellungsort]#, "
    "tbEFund.FndLiteratur AS #[Literatur]#, tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
    "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3 "
    "FROM ((((((tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
    "INNER JOIN tbAusgrab ON tbAusgrab.AsgID = tbFundGrp.FndAsgNr) "
    "LEFT JOIN tbBefund ON tbBefund.BfnID = tbFundGrp.FndBfnNr) "
    "LEFT JOIN tbAuswahl DatierungA ON DatierungA.AuswahlID = tbEFund.FndDatierung) "
    "LEFT JOIN tbAuswahlTyp ON tbAuswahlTyp.AuswahlTypID = tbEFund.FndMaterial) "
    "LEFT JOIN tbAuswahl MatA ON MatA.AuswahlID = tbEFund.FndMaterialHaupt) "
    "LEFT JOIN tbAuswahl MatB ON MatB.AuswahlID = tbEFund.FndMaterialUnter";
const char *const kOrder =
    " ORDER BY tbAusgrab.AsgTxt, tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
    "tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr";

// The link kind of a single find's sources.
constexpr qint32 kSingleFindSources = 395;

ListReport efundReport(bool page)
{
    ListReport r;
    r.page = page;
    r.declaration = page ? QStringLiteral("Function EFundToHtml() b Boolean")
                         : QStringLiteral("Function EFundToList() b Boolean");
    r.note = listReportNote(page);
    // Empty is empty: nothing stands between the separators.
    r.nullText = QString();
    const auto S = QMetaType::QString;
    const auto D = QMetaType::Double;
    const auto N = QMetaType::LongLong;
    // Texts of any length: a long description or name is listed whole.
    for (const char *name :
         {"Massnahme", "Befund", "Schnitt", "Flaeche", "Befundkomplex", "Phase", "FundNr",
          "EinzelfundNr", "Hauptmaterial", "Material", "Untermaterial", "Form", "Funktion",
          "Eigenschaften", "Masse"})
        r.columns.append({QString::fromLatin1(name), S, 0});
    r.columns.append({QStringLiteral("Datum"), QMetaType::QDateTime, 0});
    r.columns.append({QStringLiteral("Verbleib"), S, 0});
    r.columns.append({QStringLiteral("Menge"), D, 0});
    r.columns.append({QStringLiteral("Datierung"), S, 0});
    r.columns.append({QStringLiteral("DatVon"), N, 0});
    r.columns.append({QStringLiteral("DatBis"), N, 0});
    for (const char *name : {"Beschreibung", "Literatur", "Herstellungsort", "Quellen"})
        r.columns.append({QString::fromLatin1(name), S, 0});
    for (const char *name : {"XKoord", "YKoord", "ZKoord"})
        r.columns.append({QString::fromLatin1(name), D, 0});
    return r;
}

// A record id of the find group; Null (and an empty value) is none.
qint32 groupRecordId(const FieldValue &v)
{
    return qint32(Module1::nzValue(v, FieldValue(0)).toLongLong());
}

QString efundText(const FieldValue &v)
{
    return Module1::nzValue(v).toString();
}

bool runEFundList(const QString &givenSql, bool page, qint32 asgId, QString &path)
{
    ListReport report = efundReport(page);
    QString sql = givenSql;
    if (sql.isEmpty()) {
        sql = QString::fromLatin1(kSelect);
        if (asgId != 0) {
            sql += QStringLiteral(" WHERE tbAusgrab.AsgID = ?");
            report.binds << asgId;
        }
        sql += QString::fromLatin1(kOrder);
    }
    // Sources, measures and details are read once for all finds, not per
    // row.
    std::optional<QuelleTexts> sources;
    std::optional<MasseTexts> measures;
    std::optional<FundDetailTexts> details;
    auto prepare = [&](Recordset &) {
        sources.emplace(kSingleFindSources);
        measures.emplace();
        details.emplace();
    };
    // The finds of one group share its trench, area, complex and phase:
    // each name is read once per list.
    QHash<qint32, QString> trenches, areas, complexes, phases;
    auto named = [](QHash<qint32, QString> &known, qint32 id,
                    const std::function<QString(qint32)> &read) {
        auto it = known.constFind(id);
        if (it == known.constEnd())
            it = known.insert(id, read(id));
        return *it;
    };
    runListReport(
        report, sql, path, prepare,
        [&](const Recordset &q, Recordset &t) {
            const qint32 fndId = qint32(q.field(0).toLongLong());
            int c = 0;
            auto set = [&](const FieldValue &v) { t.setValue(c++, v); };
            auto byName = [&](const char *name) { return q.field(QString::fromLatin1(name)); };
            set(efundText(q.field(1)));
            set(efundText(q.field(3)));
            // A group without a trench has none; the placeholder trench's
            // "-" is not its name.
            const qint32 trench = groupRecordId(q.field(4));
            set(trench == 0 ? QStringLiteral(" ")
                            : named(trenches, trench, [](qint32 id) {
                                  return Navigation::getSchnittName(id);
                              }));
            set(named(areas, groupRecordId(q.field(5)), [](qint32 id) {
                return Navigation::getSQLResult(QStringLiteral("FlaecheNr"),
                                                QStringLiteral("tbFlaeche"),
                                                QStringLiteral("FlaecheID = ") +
                                                    QString::number(id));
            }));
            set(named(complexes, groupRecordId(q.field(6)),
                      [](qint32 id) { return Navigation::getKomplexName(id); }));
            set(named(phases, groupRecordId(q.field(7)),
                      [](qint32 id) { return Navigation::getPhaseName(id); }));
            set(efundText(q.field(2)));
            set(efundText(q.field(8)));
            set(efundText(byName("Hauptmaterial")));
            set(efundText(byName("Material")));
            set(efundText(byName("Untermaterial")));
            const QStringList cells = details->cellsOf(fndId);
            set(cells.at(1));
            set(cells.at(0));
            set(cells.at(2));
            set(measures->of(fndId));
            set(listMoment(byName("Datum")));
            set(efundText(byName("Verbleib")));
            set(Module1::nzValue(byName("Menge"), FieldValue(1)).toDouble());
            set(efundText(byName("Datierung")));
            set(Module1::nzValue(byName("JahrVon"), FieldValue(0)).toLongLong());
            set(Module1::nzValue(byName("JahrBis"), FieldValue(0)).toLongLong());
            set(efundText(byName("Beschreibung")));
            set(efundText(byName("Literatur")));
            set(efundText(byName("Herstellungsort")));
            set(sources->of(fndId));
            for (const char *coord : {"FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"})
                set(Module1::nzValue(byName(coord), FieldValue(0)).toDouble());
        });
    return false;
}

} // namespace

bool EFundToList(const QString &sql, qint32 asgId, QString &path)
{
    return runEFundList(sql, false, asgId, path);
}

bool EFundToHtml(const QString &sql, qint32 asgId, QString &path)
{
    return runEFundList(sql, true, asgId, path);
}

} // namespace mExportDB
