// The list and the page of the find groups of an excavation, with what
// their find tickets say per material.
#include "reports/mExportDB_fundgrp.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ListReportRun.h"
#include "reports/mExportDB_lookups.h"
#include "reports/mExportDB_celltexts.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace mExportDB {

namespace {

// The link kind of a find group's sources.
constexpr qint32 kFindGroupSources = 392;

// The materials of the find ticket, by category number 0 to 5.
const char *const kMaterials[] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};

QString zettelAlias(const char *table, int n)
{
    return n == 0 ? QString::fromLatin1(table)
                  : QString::fromLatin1(table) + QLatin1Char('_') + QString::number(n);
}

ListReport fundGrpReport(bool page)
{
    ListReport r =
        listReportOf(page, QStringLiteral("FundGrpToList"), QStringLiteral("FundGrpToHtml"));
    r.nullText = QString();
    const auto S = QMetaType::QString;
    const auto D = QMetaType::Double;
    r.columns = {{QStringLiteral("Massnahme"), S, 255},
                 {QStringLiteral("FundNr"), S, 255},
                 {QStringLiteral("Fundlage"), S, 255},
                 {QStringLiteral("Datum"), QMetaType::QDateTime, 0}};
    for (const char *m : kMaterials)
        r.columns.append({QStringLiteral("Beschreibung_") + QString::fromLatin1(m), S, 0});
    r.columns.append({QStringLiteral("Beschreibung"), S, 0});
    r.columns.append({QStringLiteral("DatierungVon"), S, 255});
    r.columns.append({QStringLiteral("DatierungBis"), S, 255});
    for (const char *name : {"Notiz", "Quellen", "Einzelfunde"})
        r.columns.append({QString::fromLatin1(name), S, 0});
    for (const char *name : {"Schnitt", "Flaeche", "Befund", "Komplex", "Phase"})
        r.columns.append({QString::fromLatin1(name), S, 255});
    for (const char *name : {"Rechtswert", "Hochwert", "Hoehe", "XKoord", "YKoord", "ZKoord"})
        r.columns.append({QString::fromLatin1(name), D, 0});
    return r;
}

// The single finds of every find group at once, as getEFundNumbers gives
// them for one group (find number, "-", single-find number, in the single
// finds' order, joined by ", "): of one excavation, or of all for 0.
class EFundNumbers
{
public:
    explicit EFundNumbers(qint32 asgId)
    {
        QString sql = QStringLiteral(
            "SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr, tbEFund.FndNr FROM tbFundGrp, tbEFund "
            "WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID");
        QVariantList binds;
        if (asgId != 0) {
            sql += QStringLiteral(" AND tbFundGrp.FndAsgNr = ?");
            binds << asgId;
        }
        sql += QStringLiteral(" ORDER BY tbFundGrp.FndGrpID, tbEFund.Sort1, tbEFund.Sort2, "
                              "tbEFund.Sort3, tbEFund.FndNr");
        Recordset rs = Navigation::executeSQL(sql, binds);
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
        for (; !rs.isEOF(); rs.moveNext()) {
            QString &text = m_texts[qint32(rs.field(0).toLongLong())];
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += Module1::nzValue(rs.field(1)).toString() + QLatin1Char('-') +
                    Module1::nzValue(rs.field(2)).toString();
        }
    }
    QString of(qint32 fndGrpId) const { return m_texts.value(fndGrpId); }

private:
    QHash<qint32, QString> m_texts;
};

QString fundGrpCell(const FieldValue &v)
{
    return Module1::nzValue(v).toString();
}

// A find group without find date lists the zero date of the date scale,
// which the list writes as "00:00:00" and the page leaves empty.
FieldValue findDate(const FieldValue &v)
{
    const FieldValue moment = listMoment(v);
    return moment.isNull() ? FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) : moment;
}

void runFundGrpList(const QString &query, bool page, qint32 asgId, QString &fileName)
{
    const ListReport report = fundGrpReport(page);
    const QString sql = query.isEmpty() ? fundGrpSql(asgId) : query;
    // A given query chooses its own find groups: their single finds are read
    // from every excavation.
    const qint32 findsOf = query.isEmpty() ? asgId : 0;
    // Sources and single finds are read once for all find groups, not per row.
    std::optional<QuelleTexts> sources;
    std::optional<EFundNumbers> finds;
    auto prepare = [&](Recordset &) {
        sources.emplace(kFindGroupSources);
        finds.emplace(findsOf);
    };
    runListReport(report, sql, fileName, prepare, [&](const Recordset &q, Recordset &t) {
        const qint32 id = qint32(q.field(0).toLongLong());
        int c = 0;
        auto set = [&](const FieldValue &v) { t.setValue(c++, v); };
        set(fundGrpCell(q.field(QStringLiteral("AsgTxt"))));
        set(fundGrpCell(q.field(QStringLiteral("FndNr"))));
        set(fundGrpCell(q.field(QStringLiteral("FndLage"))));
        set(findDate(q.field(QStringLiteral("FndDatum"))));
        for (int i = 10; i <= 16; ++i)
            set(fundGrpCell(q.field(i)));
        set(fundGrpCell(q.field(7)));
        set(fundGrpCell(q.field(8)));
        set(fundGrpCell(q.field(17)));
        set(sources->of(id));
        set(finds->of(id));
        set(fundGrpCell(q.field(2)));
        set(getFlaecheProfilText(fundGrpCell(q.field(3)), fundGrpCell(q.field(4))));
        set(fundGrpCell(q.field(5)));
        set(fundGrpCell(q.field(26)));
        set(fundGrpCell(q.field(25)));
        for (int i = 19; i <= 24; ++i)
            set(Module1::nzValue(q.field(i), FieldValue(0)).toDouble());
    });
}

} // namespace

QString fundGrpSql(qint32 asgId)
{
    // Each join wraps the ones before it, as the find groups' statement has
    // always been nested. Every find group stays, with its complex where it
    // has one: a left join of the complex, which gives the rows of
    // "tbBfnKomplex RIGHT JOIN (...)" but which SQLite runs by index, where
    // the right join compares every complex with every find group of the
    // database. Id 0 is a group's "none": the placeholder rows under it
    // ("-") name no record.
    QString from = QStringLiteral(
        "((tbFundGrp INNER JOIN tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID) "
        "LEFT JOIN tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID AND tbBefund.BfnID <> 0)");
    from = QLatin1Char('(') + from +
           QStringLiteral(" LEFT JOIN tbBfnKomplex ON tbBfnKomplex.BfnKomplexID = "
                          "tbFundGrp.FndKomplex AND tbBfnKomplex.BfnKomplexID <> 0)");
    from = QLatin1Char('(') + from +
           QStringLiteral(" LEFT JOIN tbFlaeche ON tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID)");
    from = QLatin1Char('(') + from +
           QStringLiteral(" LEFT JOIN tbSchnitt ON tbFundGrp.FndSchnitt = tbSchnitt.SchnittID AND "
                          "tbSchnitt.SchnittID <> 0)");
    from = QLatin1Char('(') + from +
           QStringLiteral(" LEFT JOIN tbBauphase ON tbFundGrp.FndPhase = tbBauphase.BauPhaseID)");
    QString amounts, where;
    for (int n = 0; n < 6; ++n) {
        const QString m = zettelAlias("tbFndZettelMengen", n);
        from = QLatin1Char('(') + from + QStringLiteral(" INNER JOIN tbFndZettelMengen") +
               (n == 0 ? QString() : QStringLiteral(" AS ") + m) +
               QStringLiteral(" ON tbFundGrp.FndGrpID = ") + m + QStringLiteral(".FundGrpID)");
        amounts += QStringLiteral(", ") + m + QStringLiteral(".FndzettelKatMenge");
        where += (n == 0 ? QString() : QStringLiteral(" AND ")) + m +
                 QStringLiteral(".FundZettelKatNr=") + QString::number(n);
    }
    from = QLatin1Char('(') + from +
           QStringLiteral(" INNER JOIN tbAuswahl ON tbFundGrp.FndDatierungVon = "
                          "tbAuswahl.AuswahlID)");
    from += QStringLiteral(" INNER JOIN tbAuswahl AS tbAuswahl_1 ON tbFundGrp.FndDatierungBis = "
                           "tbAuswahl_1.AuswahlID");
    if (asgId != 0)
        where += QStringLiteral(" AND tbAusgrab.AsgID = ") + QString::number(asgId);
    return QStringLiteral(
               "SELECT tbFundGrp.FndGrpID, tbAusgrab.AsgTxt, tbSchnitt.SchnittNr, "
               "tbFlaeche.FlaecheNr, tbFlaeche.FlaecheArt, tbBefund.BfnNr, tbFundGrp.FndNr, "
               "tbAuswahl.AuswahlKategorie, tbAuswahl_1.AuswahlKategorie, tbFundGrp.FndDatum") +
           amounts +
           QStringLiteral(", tbFundGrp.FndMemo, tbFundGrp.FndSonstiges, tbFundGrp.FndLage, "
                          "tbFundGrp.FndKoordRechts, tbFundGrp.FndKoordHoch, "
                          "tbFundGrp.FndKoordHueNN, tbFundGrp.FndKoordX, tbFundGrp.FndKoordY, "
                          "tbFundGrp.FndKoordZ, tbBauphase.Bezeichnung, "
                          "tbBfnKomplex.BfnKomplexNr FROM ") +
           from + QStringLiteral(" WHERE ") + where +
           QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, tbFundGrp.Sort1, tbFundGrp.Sort2, "
                          "tbFundGrp.Sort3");
}

void FundGrpToList(const QString &query, qint32 asgId, QString &fileName)
{
    runFundGrpList(query, false, asgId, fileName);
}

void FundGrpToHtml(const QString &query, qint32 asgId, QString &fileName)
{
    runFundGrpList(query, true, asgId, fileName);
}

} // namespace mExportDB
