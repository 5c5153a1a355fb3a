#include "reports/mExportDB_bfnsub.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "reports/ReportTexts.h"

#include <QRegularExpression>

namespace {

Recordset subOpened(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    return rs;
}

BfnSubTexts::Rows subRows(Recordset rs)
{
    BfnSubTexts::Rows rows;
    for (; !rs.isEOF(); rs.moveNext()) {
        BfnSubTexts::Row row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.field(i);
        rows << row;
    }
    rs.close();
    return rows;
}

BfnSubTexts::Rows subRows(const QString &sql, const QVariantList &binds)
{
    return subRows(subOpened(sql, binds));
}

QString subText(const FieldValue &v)
{
    return ReportTexts::valueText(v);
}

QString subAreaTerm(const FieldValue &kind)
{
    return Module1::nzLong(kind) == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
}

// The lists of one value per row; each binds the feature id.
struct PlainKey
{
    const char *key;
    const char *sql;
};

const PlainKey kPlainKeys[] = {
    {"BfnKomplex",
     "SELECT tbBfnKomplex.BfnKomplexNr AS #[Komplex]# FROM tbBfnKomplexzuordnung INNER JOIN "
     "tbBfnKomplex ON tbBfnKomplexzuordnung.BfnKomplexID = tbBfnKomplex.BfnKomplexID WHERE "
     "tbBfnKomplexzuordnung.BfnID = ? ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
     "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr"},
    {"Bauphase",
     "SELECT tbBauphase.Bezeichnung AS #[Phase]# FROM tbBfnBauBezug INNER JOIN tbBauphase ON "
     "tbBfnBauBezug.BauPhaseID = tbBauphase.BauPhaseID WHERE tbBfnBauBezug.BfnID = ? ORDER BY "
     "tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung"},
    {"Beschreibung", "SELECT BfnMemo AS #[Beschreibung]# FROM tbBefund WHERE BfnID = ?"},
    {"Funde",
     "SELECT FndNr AS #[Funde]#, Sort1, Sort2, Sort3 FROM tbFundGrp WHERE FndBfnNr = ? ORDER BY "
     "Sort1, Sort2, Sort3, FndNr"},
    {"Einzelfunde",
     "SELECT tbFundGrp.FndNr & '-' & tbEFund.FndNr AS #[Einzelfunde]# FROM tbFundGrp INNER JOIN "
     "tbEFund ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID WHERE tbFundGrp.FndBfnNr = ? ORDER BY "
     "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, "
     "tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr"},
};

const char *plainSql(const QString &key)
{
    for (const PlainKey &k : kPlainKeys)
        if (key == QLatin1String(k.key))
            return k.sql;
    return nullptr;
}

QString shortDesignation(qint32 bfNr, const QString &lineBreak)
{
    const QString parent = Navigation::getSQLResult(
        QStringLiteral("AuswahlNr"), QStringLiteral("tbAuswahl, tbBefund"),
        QStringLiteral("AuswahlID = BfnKurzansprache AND tbBefund.BfnID = ") +
            QString::number(bfNr));
    const QString sql =
        parent.isEmpty()
            ? QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Kurzansprache]# FROM "
                             "tbAuswahl, tbBefund WHERE tbAuswahl.AuswahlID = "
                             "tbBefund.BfnKurzansprache AND tbBefund.BfnID = ?")
            : QStringLiteral("SELECT A1.AuswahlKategorie & ', ' & A2.AuswahlKategorie AS "
                             "#[Kurzansprache]# FROM tbAuswahl A1, tbAuswahl A2, tbBefund WHERE "
                             "A2.AuswahlID = tbBefund.BfnKurzansprache AND A1.AuswahlID = "
                             "A2.AuswahlNr AND tbBefund.BfnID = ?");
    return BfnSubTexts::plainList(subRows(sql, {bfNr}), lineBreak);
}

QString datingOf(qint32 bfNr)
{
    const BfnSubTexts::Rows years = subRows(
        QStringLiteral("SELECT BfnJahrVon, BfnJahrBis FROM tbBefund WHERE BfnID = ?"), {bfNr});
    if (years.isEmpty())
        return QString();
    const BfnSubTexts::Rows entry =
        subRows(QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Datierung]# FROM tbAuswahl, "
                               "tbBefund WHERE tbAuswahl.AuswahlID = tbBefund.BfnDatierung AND "
                               "tbAuswahl.AuswahlID <> 0 AND tbBefund.BfnID = ?"),
                {bfNr});
    return BfnSubTexts::dating(years[0].value(0), years[0].value(1),
                               entry.isEmpty() ? FieldValue::null() : entry[0].value(0));
}

QString trenchesOf(qint32 bfNr)
{
    const BfnSubTexts::Rows rows = subRows(
        QStringLiteral("SELECT tbSchnitt.SchnittID, tbSchnitt.SchnittNr FROM tbSchnitt INNER JOIN "
                       "tbSchnittzuordnung ON tbSchnittzuordnung.SchnittID = tbSchnitt.SchnittID "
                       "WHERE tbSchnittzuordnung.BfnID = ? ORDER BY tbSchnitt.Sort1, "
                       "tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr"),
        {bfNr});
    QList<BfnSubTexts::Trench> trenches;
    for (const BfnSubTexts::Row &row : rows) {
        BfnSubTexts::Trench t;
        t.number = row.value(1);
        t.areas =
            subRows(QStringLiteral(
                        "SELECT tbFlaeche.FlaecheArt, tbFlaeche.FlaecheNr FROM tbFlaeche INNER "
                        "JOIN tbFlaechenZuordnung ON tbFlaeche.FlaecheID = "
                        "tbFlaechenZuordnung.FlaecheID WHERE tbFlaechenZuordnung.BfnID = ? AND "
                        "tbFlaeche.FlaecheSchnittNr = ? ORDER BY tbFlaeche.FlaecheArt, "
                        "tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheNr"),
                    {bfNr, Module1::nzLong(row.value(0))});
        trenches << t;
    }
    return BfnSubTexts::trenches(trenches);
}

} // namespace

namespace BfnSubRows {

Recordset relations(qint32 bfnId)
{
    return subOpened(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Bezug]#, b.BfnNr AS #[Befund]# "
                       "FROM (tbStrat INNER JOIN tbAuswahl ON tbStrat.StratAuswahlID = "
                       "tbAuswahl.AuswahlID) INNER JOIN tbBefund b ON tbStrat.StratBezugBfnID "
                       "= b.BfnID WHERE tbStrat.StratBfnID = ? ORDER BY "
                       "tbAuswahl.AuswahlKategorie, b.Sort1, b.Sort2, b.Sort3, b.BfnNr"),
        {bfnId});
}

Recordset specifications(qint32 bfnId)
{
    return subOpened(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Angabe]#, tbBefAngabe.XKoord AS "
                       "#[x]#, tbBefAngabe.YKoord AS #[y]#, tbBefAngabe.Hoehe AS #[z]#, "
                       "tbBefAngabe.Wert AS #[m]# FROM tbBefAngabe INNER JOIN tbAuswahl ON "
                       "tbBefAngabe.BefAngabe = tbAuswahl.AuswahlID WHERE tbBefAngabe.BfnID = ? "
                       "ORDER BY tbAuswahl.Sortierung, tbAuswahl.AuswahlKategorie, "
                       "tbBefAngabe.XKoord, tbBefAngabe.YKoord, tbBefAngabe.Hoehe, "
                       "tbBefAngabe.Wert"),
        {bfnId});
}

Recordset quadrants(qint32 bfnId)
{
    return subOpened(
        QStringLiteral("SELECT tbQuadrant.BfnQuadrantBezeichnung, "
                       "tbBfnFlaeche.BfnFlaecheBezeichnung, tbBfnFlaeche.BfnFlaecheArt FROM "
                       "tbBfnFlaeche INNER JOIN tbQuadrant ON tbBfnFlaeche.BfnFlaecheQuadID = "
                       "tbQuadrant.BfnQuadrantID WHERE tbBfnFlaeche.BfnFlaecheBfnID = ? AND "
                       "tbQuadrant.BfnQuadrantBfnID = ? ORDER BY "
                       "tbQuadrant.BfnQuadrantBezeichnung, tbBfnFlaeche.BfnFlaecheArt, "
                       "tbBfnFlaeche.BfnFlaecheBezeichnung"),
        {bfnId, bfnId});
}

Recordset drawings(qint32 bfnId)
{
    return subOpened(QStringLiteral("SELECT tbCADName AS #[DWG-Zeichnung]# FROM tbCad WHERE "
                                    "tbCADBfnID = ? ORDER BY tbCADName"),
                     {bfnId});
}

} // namespace BfnSubRows

namespace BfnSubTexts {

QString plainList(const Rows &rows, const QString &lineBreak)
{
    if (rows.isEmpty() || rows[0].isEmpty() || subText(rows[0][0]).isEmpty())
        return QString();
    QStringList items;
    for (const Row &row : rows)
        items << subText(row.value(0));
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return ReportTexts::upperFirst(items.join(QStringLiteral(", "))).replace(breaks, lineBreak);
}

QString dating(const FieldValue &from, const FieldValue &to, const FieldValue &entry)
{
    const QString entryText = subText(entry);
    if (Navigation::isEmptyValue(from) || Navigation::isEmptyValue(to))
        return ReportTexts::upperFirst(entryText);
    const QString years = ReportTexts::yearsText(Module1::nzLong(from), Module1::nzLong(to));
    return entryText.isEmpty() ? years : entryText + QStringLiteral(", ") + years;
}

QString specifications(const Rows &rows)
{
    static const char *const names[] = {"x", "y", "z", "m"};
    QStringList out;
    for (const Row &row : rows) {
        QStringList values;
        for (int i = 0; i < 4; ++i) {
            const FieldValue v = row.value(i + 1);
            if (Navigation::isEmptyValue(v))
                continue;
            values << ReportTexts::coordinate(v) + QLatin1Char(' ') + QLatin1String(names[i]);
        }
        const QString kind = subText(row.value(0));
        out << (values.isEmpty()
                    ? QString(kind + QStringLiteral(": keine Angabe"))
                    : QString(kind + QStringLiteral(": ") +
                              ReportTexts::upperFirst(values.join(QStringLiteral(", ")))));
    }
    return out.join(QStringLiteral("; "));
}

QString relations(const Rows &rows, const QString &lineBreak)
{
    const QString separator =
        lineBreak == QLatin1String("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("; ");
    QString out;
    for (int i = 0; i < rows.size();) {
        const QString kind = subText(rows[i].value(0));
        QString group = kind + QStringLiteral(": ");
        for (; i < rows.size() && subText(rows[i].value(0)) == kind; ++i) {
            if (!Navigation::isEmptyValue(rows[i].value(1)))
                group += subText(rows[i].value(1)) + QStringLiteral(", ");
        }
        group.chop(2);
        out += ReportTexts::upperFirst(group) + separator;
    }
    return out;
}

QString descriptionAndNote(const FieldValue &memo, const FieldValue &note)
{
    const QString m = subText(memo), n = subText(note);
    if (!m.isEmpty() && !n.isEmpty())
        return m + QStringLiteral("\r\n\r\n") + n;
    return m.isEmpty() ? n : m;
}

QString trenches(const QList<Trench> &trenches)
{
    QStringList out;
    for (const Trench &t : trenches) {
        QString item = Module1::ncSchnitt() + QLatin1Char(' ') + subText(t.number);
        QStringList areas;
        for (const Row &a : t.areas)
            areas << subAreaTerm(a.value(0)) + QLatin1Char(' ') + subText(a.value(1));
        if (!areas.isEmpty())
            item += QStringLiteral(" - ") + areas.join(QStringLiteral(", "));
        out << item;
    }
    return out.join(QStringLiteral("; "));
}

QString quadrants(const Rows &rows)
{
    QString out;
    for (int i = 0; i < rows.size();) {
        const QString quadrant = subText(rows[i].value(0));
        QStringList entries;
        for (; i < rows.size() && subText(rows[i].value(0)) == quadrant; ++i) {
            const QString area = subText(rows[i].value(1));
            if (!area.isEmpty())
                entries << subAreaTerm(rows[i].value(2)) + QLatin1Char(' ') + area;
        }
        if (!entries.isEmpty())
            out += QStringLiteral("Quadrant ") + quadrant + QStringLiteral(": ") +
                   entries.join(QStringLiteral("; ")) + QStringLiteral("; ");
    }
    return out;
}

} // namespace BfnSubTexts

namespace mExportDB {

QString getBfnSubQuery(qint32 bfNr, const QString &subName, const QString &lineBreak)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function getBfnSubQuery() s String"));
    scope.param(QStringLiteral("bfNr"), bfNr);
    scope.param(QStringLiteral("subName"), subName);
    QString out;
    scope.step([&] {
        out.clear();
        if (const char *sql = plainSql(subName))
            out = BfnSubTexts::plainList(subRows(QString::fromLatin1(sql), {bfNr}), lineBreak);
        else if (subName == QLatin1String("CAD"))
            out = BfnSubTexts::plainList(subRows(BfnSubRows::drawings(bfNr)), lineBreak);
        else if (subName == QLatin1String("Kurzansprache"))
            out = shortDesignation(bfNr, lineBreak);
        else if (subName == QLatin1String("Datierung"))
            out = datingOf(bfNr);
        else if (subName == QLatin1String("Angabe"))
            out = BfnSubTexts::specifications(subRows(BfnSubRows::specifications(bfNr)));
        else if (subName == QLatin1String("Stratigraphie"))
            out = BfnSubTexts::relations(subRows(BfnSubRows::relations(bfNr)), lineBreak);
        else if (subName == QLatin1String("Beschreibung&Notiz")) {
            const BfnSubTexts::Rows rows = subRows(
                QStringLiteral("SELECT BfnMemo AS #[Beschreibung]#, BfnLage AS #[Notiz]# FROM "
                               "tbBefund WHERE BfnID = ?"),
                {bfNr});
            if (!rows.isEmpty())
                out = BfnSubTexts::descriptionAndNote(rows[0].value(0), rows[0].value(1));
        } else if (subName == QLatin1String("Schnitt"))
            out = trenchesOf(bfNr);
        else if (subName == QLatin1String("Quadrant"))
            out = BfnSubTexts::quadrants(subRows(BfnSubRows::quadrants(bfNr)));
        else
            // No statement for this key: nothing to read the text from.
            throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    });
    return scope.left() ? QString() : out;
}

} // namespace mExportDB
