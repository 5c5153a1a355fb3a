// The texts of a feature's list columns (complexes, phases, stratigraphy,
// dating, finds, trenches, drawings and more), from the rows read for them.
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

// Callers can go straight to the rows: a statement that gives no open recordset ends in an error
// here instead of passing for a feature without entries.
Recordset subOpened(const QString &sql, const QVariantList &binds)
{
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    return rs;
}

// Copies the remaining rows into memory in the column order of the SELECT and closes the
// recordset. The text functions work on such rows, so they need no database and serve one feature
// and the batched reading alike.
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

// The one way from a value to text in this part. The grouping loops compare texts made by it too,
// so values that print alike fall into one group.
QString subText(const FieldValue &v)
{
    return ReportTexts::valueText(v);
}

// Kind 1 is a planum; any other kind gets the term for a profile.
QString subAreaTerm(const FieldValue &kind)
{
    return Module1::nzLong(kind) == 1 ? Module1::ncFlaeche() : Module1::ncProfil();
}

// The statement of one column key: of one feature (its id bound) or, for
// every feature, with the feature's id as the last column and first in the
// order. The rows of one feature come the same either way.
struct KeySql
{
    // The name callers ask for, compared exactly and with case. A "/" in it marks a statement for
    // use in here, which callers cannot request.
    const char *key;
    const char *select; // the columns the text is made from
    // Used in the condition and, for all features, also as the last column and the first sort key,
    // so it must be unambiguous among the joined tables.
    const char *owner;  // the column holding the feature's id
    const char *from;
    const char *where; // a further condition, or nullptr
    const char *order; // or nullptr
};

// clang-format off
const KeySql kKeySql[] = {
    {"BfnKomplex", "tbBfnKomplex.BfnKomplexNr AS #[Komplex]#", "tbBfnKomplexzuordnung.BfnID",
     "tbBfnKomplexzuordnung INNER JOIN tbBfnKomplex ON tbBfnKomplexzuordnung.BfnKomplexID = "
     "tbBfnKomplex.BfnKomplexID", nullptr,
     "tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr"},
    {"Bauphase", "tbBauphase.Bezeichnung AS #[Phase]#", "tbBfnBauBezug.BfnID",
     "tbBfnBauBezug INNER JOIN tbBauphase ON tbBfnBauBezug.BauPhaseID = tbBauphase.BauPhaseID",
     nullptr, "tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung"},
    {"Beschreibung", "BfnMemo AS #[Beschreibung]#", "BfnID", "tbBefund", nullptr, nullptr},
    {"Funde", "FndNr AS #[Funde]#, Sort1, Sort2, Sort3", "FndBfnNr", "tbFundGrp", nullptr,
     "Sort1, Sort2, Sort3, FndNr"},
    {"Einzelfunde", "tbFundGrp.FndNr & '-' & tbEFund.FndNr AS #[Einzelfunde]#",
     "tbFundGrp.FndBfnNr",
     "tbFundGrp INNER JOIN tbEFund ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID", nullptr,
     "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, "
     "tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr"},
    {"CAD", "tbCADName AS #[DWG-Zeichnung]#", "tbCADBfnID", "tbCad", nullptr, "tbCADName"},
    {"Stratigraphie", "tbAuswahl.AuswahlKategorie AS #[Bezug]#, b.BfnNr AS #[Befund]#",
     "tbStrat.StratBfnID",
     "(tbStrat INNER JOIN tbAuswahl ON tbStrat.StratAuswahlID = tbAuswahl.AuswahlID) INNER JOIN "
     "tbBefund b ON tbStrat.StratBezugBfnID = b.BfnID", nullptr,
     "tbAuswahl.AuswahlKategorie, b.Sort1, b.Sort2, b.Sort3, b.BfnNr"},
    {"Angabe",
     "tbAuswahl.AuswahlKategorie AS #[Angabe]#, tbBefAngabe.XKoord AS #[x]#, tbBefAngabe.YKoord "
     "AS #[y]#, tbBefAngabe.Hoehe AS #[z]#, tbBefAngabe.Wert AS #[m]#", "tbBefAngabe.BfnID",
     "tbBefAngabe INNER JOIN tbAuswahl ON tbBefAngabe.BefAngabe = tbAuswahl.AuswahlID", nullptr,
     "tbAuswahl.Sortierung, tbAuswahl.AuswahlKategorie, tbBefAngabe.XKoord, tbBefAngabe.YKoord, "
     "tbBefAngabe.Hoehe, tbBefAngabe.Wert"},
    {"Quadrant",
     "tbQuadrant.BfnQuadrantBezeichnung, tbBfnFlaeche.BfnFlaecheBezeichnung, "
     "tbBfnFlaeche.BfnFlaecheArt", "tbBfnFlaeche.BfnFlaecheBfnID",
     "tbBfnFlaeche INNER JOIN tbQuadrant ON tbBfnFlaeche.BfnFlaecheQuadID = "
     "tbQuadrant.BfnQuadrantID", "tbQuadrant.BfnQuadrantBfnID = tbBfnFlaeche.BfnFlaecheBfnID",
     "tbQuadrant.BfnQuadrantBezeichnung, tbBfnFlaeche.BfnFlaecheArt, "
     "tbBfnFlaeche.BfnFlaecheBezeichnung"},
    {"Beschreibung&Notiz", "BfnMemo AS #[Beschreibung]#, BfnLage AS #[Notiz]#", "BfnID",
     "tbBefund", nullptr, nullptr},
    // Only read for every feature at once: one feature reads these keys in
    // two steps (see shortDesignation, datingOf).
    {"Kurzansprache",
     "A2.AuswahlNr, A2.AuswahlKategorie, A1.AuswahlID, A1.AuswahlKategorie & ', ' & "
     "A2.AuswahlKategorie", "tbBefund.BfnID",
     "(tbBefund INNER JOIN tbAuswahl A2 ON A2.AuswahlID = tbBefund.BfnKurzansprache) LEFT JOIN "
     "tbAuswahl A1 ON A1.AuswahlID = A2.AuswahlNr", nullptr, nullptr},
    {"Datierung", "tbBefund.BfnJahrVon, tbBefund.BfnJahrBis, D.AuswahlKategorie",
     "tbBefund.BfnID",
     "tbBefund LEFT JOIN tbAuswahl D ON (D.AuswahlID = tbBefund.BfnDatierung AND D.AuswahlID "
     "<> 0)", nullptr, nullptr},
    // The trenches and their areas (kind, number) by trench; the trench's
    // id after its sort keys keeps trenches that sort alike in one order.
    // "Schnitt/Flaeche" is the second statement of "Schnitt", no key of its
    // own (the "/" tells it apart).
    {"Schnitt", "tbSchnitt.SchnittID, tbSchnitt.SchnittNr", "tbSchnittzuordnung.BfnID",
     "tbSchnitt INNER JOIN tbSchnittzuordnung ON tbSchnittzuordnung.SchnittID = "
     "tbSchnitt.SchnittID", nullptr,
     "tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr, tbSchnitt.SchnittID"},
    {"Schnitt/Flaeche", "tbFlaeche.FlaecheArt, tbFlaeche.FlaecheNr, tbFlaeche.FlaecheSchnittNr",
     "tbFlaechenZuordnung.BfnID",
     "tbFlaeche INNER JOIN tbFlaechenZuordnung ON tbFlaeche.FlaecheID = "
     "tbFlaechenZuordnung.FlaecheID", nullptr,
     "tbFlaeche.FlaecheSchnittNr, tbFlaeche.FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, "
     "tbFlaeche.Sort3, tbFlaeche.FlaecheNr"},
};
// clang-format on

const KeySql *keySqlOf(const QString &key)
{
    // The table is short, so it is searched from the start. The whole key must match:
    // "Beschreibung" does not find "Beschreibung&Notiz".
    for (const KeySql &k : kKeySql)
        if (key == QLatin1String(k.key))
            return &k;
    return nullptr;
}

// For "CAD" and one feature this gives "SELECT tbCADName AS #[DWG-Zeichnung]# FROM tbCad WHERE
// tbCADBfnID = ? ORDER BY tbCADName". For all features tbCADBfnID is added as the last column and
// as the first sort key, and the condition becomes "tbCADBfnID IS NOT NULL".
QString keySql(const KeySql &k, bool allFeatures)
{
    const QString owner = QString::fromLatin1(k.owner);
    QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(k.select) +
                  (allFeatures ? QString(QStringLiteral(", ") + owner) : QString()) +
                  QStringLiteral(" FROM ") + QString::fromLatin1(k.from) +
                  QStringLiteral(" WHERE ");
    // Comes before the owner's condition, which is always there; so the AND has something on both
    // sides.
    if (k.where)
        sql += QString::fromLatin1(k.where) + QStringLiteral(" AND ");
    sql += owner + (allFeatures ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" = ?"));
    QStringList order;
    // With the owner in front, the key's own order still holds within a feature, and the texts
    // come out the same as for a single one.
    if (allFeatures)
        order << owner;
    if (k.order)
        order << QString::fromLatin1(k.order);
    // A key without an order, such as "Beschreibung", gets no ORDER BY for one feature but is
    // sorted by owner for all.
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

// The key's statement for one feature; the keys of one step only.
Recordset keyOpened(const char *key, qint32 bfNr)
{
    // The result of keySqlOf is used without a check, so the key must stand in kKeySql. The
    // callers in here pass fixed names from that table.
    return subOpened(keySql(*keySqlOf(QString::fromLatin1(key)), false), {bfNr});
}

// The short designation's rows: its entry's text, or the parent's and its
// own text joined when the entry has a parent.
BfnSubTexts::Rows shortDesignation(qint32 bfNr)
{
    // First step: the entry's AuswahlNr, which names its parent. An empty text means that there is
    // no parent. The id is an integer and can be put into the condition directly.
    const QString parent = Navigation::getSQLResult(
        QStringLiteral("AuswahlNr"), QStringLiteral("tbAuswahl, tbBefund"),
        QStringLiteral("AuswahlID = BfnKurzansprache AND tbBefund.BfnID = ") +
            QString::number(bfNr));
    // With the parent "Grube" and the entry "Pfostengrube" the second statement gives "Grube,
    // Pfostengrube". If the parent number leads to no entry, its join finds nothing and the result
    // has no rows; shortDesignationRows has to follow the same rule.
    const QString sql =
        parent.isEmpty()
            ? QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Kurzansprache]# FROM "
                             "tbAuswahl, tbBefund WHERE tbAuswahl.AuswahlID = "
                             "tbBefund.BfnKurzansprache AND tbBefund.BfnID = ?")
            : QStringLiteral("SELECT A1.AuswahlKategorie & ', ' & A2.AuswahlKategorie AS "
                             "#[Kurzansprache]# FROM tbAuswahl A1, tbAuswahl A2, tbBefund WHERE "
                             "A2.AuswahlID = tbBefund.BfnKurzansprache AND A1.AuswahlID = "
                             "A2.AuswahlNr AND tbBefund.BfnID = ?");
    return subRows(sql, {bfNr});
}

// The dating's row: the years and the entry's text (Null without entry);
// none when the feature is missing.
BfnSubTexts::Rows datingOf(qint32 bfNr)
{
    // Read apart from the entry, so that the years are kept when the feature has no dating entry.
    const BfnSubTexts::Rows years = subRows(
        QStringLiteral("SELECT BfnJahrVon, BfnJahrBis FROM tbBefund WHERE BfnID = ?"), {bfNr});
    if (years.isEmpty())
        return {};
    // The entry 0 is excluded and counts as no dating.
    const BfnSubTexts::Rows entry =
        subRows(QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS #[Datierung]# FROM tbAuswahl, "
                               "tbBefund WHERE tbAuswahl.AuswahlID = tbBefund.BfnDatierung AND "
                               "tbAuswahl.AuswahlID <> 0 AND tbBefund.BfnID = ?"),
                {bfNr});
    // One row with from, to and text, the column order of the batched "Datierung" statement, so
    // keyText can treat both alike.
    return {{years[0].value(0), years[0].value(1),
             entry.isEmpty() ? FieldValue::null() : entry[0].value(0)}};
}

// The trenches (id, number) with their areas from the rows of the areas
// (kind, number, trench id), each trench's areas in the areas' order.
QList<BfnSubTexts::Trench> trenchesFrom(const BfnSubTexts::Rows &trenchRows,
                                        const BfnSubTexts::Rows &areaRows)
{
    // Goes through all areas for each trench, which keeps both orders as they came. A trench
    // without areas stays in the list with none; an area whose trench is not among the rows does
    // not appear.
    QList<BfnSubTexts::Trench> trenches;
    for (const BfnSubTexts::Row &row : trenchRows) {
        BfnSubTexts::Trench t;
        t.number = row.value(1);
        const qint32 trench = Module1::nzLong(row.value(0));
        for (const BfnSubTexts::Row &area : areaRows) {
            // The Null test comes first so that an area without a trench is not compared by the
            // number nzLong makes of Null.
            if (!area.value(2).isNull() && Module1::nzLong(area.value(2)) == trench)
                t.areas << BfnSubTexts::Row{area.value(0), area.value(1)};
        }
        trenches << t;
    }
    return trenches;
}

// Takes two statements: one for the trenches and one for the areas assigned to the feature, put
// together by the trench's id.
QString trenchesOf(qint32 bfNr)
{
    return BfnSubTexts::trenches(trenchesFrom(subRows(keyOpened("Schnitt", bfNr)),
                                              subRows(keyOpened("Schnitt/Flaeche", bfNr))));
}

// The text of a key from its rows (the trenches have their own).
QString keyText(const QString &key, const BfnSubTexts::Rows &rows, const QString &lineBreak)
{
    // Used for a single feature and for the batched rows, so both give the same text. Keys without
    // a branch of their own go to plainList, which uses the first column alone. The line break
    // matters for that list and for the relations.
    if (key == QLatin1String("Datierung"))
        return rows.isEmpty()
                   ? QString()
                   : BfnSubTexts::dating(rows[0].value(0), rows[0].value(1), rows[0].value(2));
    // rows[0] may be used only after the test for empty rows; a missing feature gives an empty
    // text here and above.
    if (key == QLatin1String("Beschreibung&Notiz"))
        return rows.isEmpty() ? QString()
                              : BfnSubTexts::descriptionAndNote(rows[0].value(0), rows[0].value(1));
    if (key == QLatin1String("Angabe"))
        return BfnSubTexts::specifications(rows);
    if (key == QLatin1String("Stratigraphie"))
        return BfnSubTexts::relations(rows, lineBreak);
    if (key == QLatin1String("Quadrant"))
        return BfnSubTexts::quadrants(rows);
    return BfnSubTexts::plainList(rows, lineBreak);
}

} // namespace

namespace BfnSubRows {

// Like the three functions below, hands out the open recordset of the statement that
// getBfnSubQuery uses, so other reports see the same rows in the same order. The columns are those
// in kKeySql: the kind of relation, then the number of the related feature.
Recordset relations(qint32 bfnId)
{
    return keyOpened("Stratigraphie", bfnId);
}

// The columns are the kind and then x, y, z and m, of which a row may leave some empty.
Recordset specifications(qint32 bfnId)
{
    return keyOpened("Angabe", bfnId);
}

// The columns are the quadrant, the number of the area and the kind of the area.
Recordset quadrants(qint32 bfnId)
{
    return keyOpened("Quadrant", bfnId);
}

Recordset drawings(qint32 bfnId)
{
    return keyOpened("CAD", bfnId);
}

} // namespace BfnSubRows

namespace BfnSubTexts {

// Joins the first column of all rows; further columns, such as the sort keys of "Funde", are there
// for the order and do not show.
QString plainList(const Rows &rows, const QString &lineBreak)
{
    // The first value decides for the whole list: if it is empty, the result is empty, whatever
    // later rows hold.
    if (rows.isEmpty() || rows[0].isEmpty() || subText(rows[0][0]).isEmpty())
        return QString();
    QStringList items;
    for (const Row &row : rows)
        items << subText(row.value(0));
    // "\r\n" stands first in the pattern so that the pair is replaced once and not as two breaks.
    // With "<br>" as the line break, "a\r\nb" becomes "A<br>b".
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return ReportTexts::upperFirst(items.join(QStringLiteral(", "))).replace(breaks, lineBreak);
}

// The years count only as a pair. If one is missing, the entry's text stands alone, with a capital
// first letter; with both, the text is followed by ", " and the years, or the years stand alone.
QString dating(const FieldValue &from, const FieldValue &to, const FieldValue &entry)
{
    const QString entryText = subText(entry);
    if (Navigation::isEmptyValue(from) || Navigation::isEmptyValue(to))
        return ReportTexts::upperFirst(entryText);
    const QString years = ReportTexts::yearsText(Module1::nzLong(from), Module1::nzLong(to));
    return entryText.isEmpty() ? years : entryText + QStringLiteral(", ") + years;
}

// A row with the kind "Punkt" and nothing but a height gives "Punkt: ", the formatted height and "
// z". Rows are separated by "; ", without one at the end.
QString specifications(const Rows &rows)
{
    static const char *const names[] = {"x", "y", "z", "m"};
    QStringList out;
    for (const Row &row : rows) {
        QStringList values;
        for (int i = 0; i < 4; ++i) {
            // Column 0 is the kind, so the names x, y, z and m belong to columns 1 to 4.
            const FieldValue v = row.value(i + 1);
            if (Navigation::isEmptyValue(v))
                continue;
            values << ReportTexts::coordinate(v) + QLatin1Char(' ') + QLatin1String(names[i]);
        }
        const QString kind = subText(row.value(0));
        // A row without values is still listed, with "keine Angabe" after its kind.
        out << (values.isEmpty()
                    ? QString(kind + QStringLiteral(": keine Angabe"))
                    : QString(kind + QStringLiteral(": ") +
                              ReportTexts::upperFirst(values.join(QStringLiteral(", ")))));
    }
    return out.join(QStringLiteral("; "));
}

// Needs the rows sorted by kind, as the statement delivers them: just neighbouring rows are put
// together, and a kind that came back later would start a second group.
QString relations(const Rows &rows, const QString &lineBreak)
{
    // Groups go on lines of their own only for exactly "\r\n"; another line break, such as one for
    // a page, gives "; ".
    const QString separator =
        lineBreak == QLatin1String("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("; ");
    QString out;
    for (int i = 0; i < rows.size();) {
        const QString kind = subText(rows[i].value(0));
        QString group = kind + QStringLiteral(": ");
        // The inner loop moves the outer loop's index. Its first row equals its own kind, so it
        // advances by at least one row and the outer loop comes to an end.
        for (; i < rows.size() && subText(rows[i].value(0)) == kind; ++i) {
            if (!Navigation::isEmptyValue(rows[i].value(1)))
                group += subText(rows[i].value(1)) + QStringLiteral(", ");
        }
        // Takes off the last ", ", so "schneidet: 12, 15, " becomes "schneidet: 12, 15". If no row
        // of the group had a number, the two characters are the ": " and the kind remains alone.
        group.chop(2);
        // The separator follows the last group too, so a text that is not empty ends with it.
        out += ReportTexts::upperFirst(group) + separator;
    }
    return out;
}

// With both texts there is an empty line between them, written as "\r\n" whatever line break the
// caller asked for. With one, that text stands alone; with none, the result is empty.
QString descriptionAndNote(const FieldValue &memo, const FieldValue &note)
{
    const QString m = subText(memo), n = subText(note);
    if (!m.isEmpty() && !n.isEmpty())
        return m + QStringLiteral("\r\n\r\n") + n;
    return m.isEmpty() ? n : m;
}

// Two trenches, the first with two areas, give the pattern "term 3 - term 1, term 2; term 4",
// where the terms for trench, planum and profile come from Module1. The dash appears only when
// there are areas.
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

// Like relations, relies on rows sorted by their first column, so that the areas of a quadrant
// follow each other.
QString quadrants(const Rows &rows)
{
    QString out;
    for (int i = 0; i < rows.size();) {
        const QString quadrant = subText(rows[i].value(0));
        QStringList entries;
        // Moves the outer index past all rows of this quadrant, also past those whose area has no
        // number and is left out.
        for (; i < rows.size() && subText(rows[i].value(0)) == quadrant; ++i) {
            const QString area = subText(rows[i].value(1));
            if (!area.isEmpty())
                entries << subAreaTerm(rows[i].value(2)) + QLatin1Char(' ') + area;
        }
        // A quadrant without a named area does not appear. The "; " after each quadrant also stays
        // behind the last one.
        if (!entries.isEmpty())
            out += QStringLiteral("Quadrant ") + quadrant + QStringLiteral(": ") +
                   entries.join(QStringLiteral("; ")) + QStringLiteral("; ");
    }
    return out;
}

} // namespace BfnSubTexts

namespace mExportDB {

// Reads and formats the text of one key for one feature, with up to two statements per call.
// BfnSubQueryTexts gives the same texts for many features from one reading.
QString getBfnSubQuery(qint32 bfNr, const QString &subName, const QString &lineBreak)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function getBfnSubQuery() s String"));
    scope.param(QStringLiteral("bfNr"), bfNr);
    scope.param(QStringLiteral("subName"), subName);
    QString out;
    scope.step([&] {
        out.clear();
        // These three keys are in kKeySql too but must be caught before the general branch. The
        // trenches need two statements, and the table's columns for the other two suit the batched
        // reading: keyText would, for example, show the parent number of "Kurzansprache" as its
        // text.
        if (subName == QLatin1String("Schnitt"))
            out = trenchesOf(bfNr);
        else if (subName == QLatin1String("Kurzansprache"))
            out = keyText(subName, shortDesignation(bfNr), lineBreak);
        else if (subName == QLatin1String("Datierung"))
            out = keyText(subName, datingOf(bfNr), lineBreak);
        else if (const KeySql *k = keySqlOf(subName); k && !subName.contains(QLatin1Char('/')))
            out = keyText(subName, subRows(keySql(*k, false), {bfNr}), lineBreak);
        else
            // No statement for this key: nothing to read the text from.
            throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    });
    // After an error that ended the step the caller gets an empty text, the same as for a feature
    // without entries.
    return scope.left() ? QString() : out;
}

} // namespace mExportDB

// >>> batched feature texts
namespace {

// The rows of every feature by the feature's id (the statement's last
// column, left out of the rows).
QHash<qint32, BfnSubTexts::Rows> rowsByFeature(const KeySql &k)
{
    QHash<qint32, BfnSubTexts::Rows> out;
    // No values are bound, because the statement for all features asks for IS NOT NULL where the
    // single one has its placeholder.
    BfnSubTexts::Rows rows = subRows(keySql(k, true), {});
    for (BfnSubTexts::Row &row : rows) {
        // Taking the id off leaves the columns of the single statement, so the same text functions
        // can index them.
        const qint32 id = qint32(row.takeLast().toLongLong());
        // Adds the row in the order of the statement, which is the key's own order within a
        // feature.
        out[id] << row;
    }
    return out;
}

// The rows of one feature's short designation as its two steps give them:
// the entry's own text when the entry names no parent, else the joined
// texts when the parent is there, else none.
BfnSubTexts::Rows shortDesignationRows(const BfnSubTexts::Row &row)
{
    // Column 0 is the entry's AuswahlNr. Null and an empty text mean no parent; a 0 is not empty
    // and counts as a parent number.
    const bool parent = !Module1::nzValue(row.value(0), FieldValue(QString())).toString().isEmpty();
    if (!parent)
        return {{row.value(1)}};
    // The LEFT JOIN leaves the parent's id Null when the number leads to no entry. The single
    // reading finds no row in that case either.
    if (row.value(2).isNull())
        return {};
    return {{row.value(3)}};
}

} // namespace

namespace mExportDB {

// Reads everything the keys need once, for all features; text() then works from memory. An unknown
// key throws here, before the first text is asked for.
BfnSubQueryTexts::BfnSubQueryTexts(const QStringList &keys)
{
    for (const QString &key : keys) {
        const KeySql *k = keySqlOf(key);
        if (!k || key.contains(QLatin1Char('/')))
            throw SedimoError::invalidArgument(QStringLiteral("mExportDB"));
        // The trenches are kept apart from m_rows because they are put together from two
        // statements and have a structure of their own.
        if (key == QLatin1String("Schnitt")) {
            const QHash<qint32, BfnSubTexts::Rows> trenches = rowsByFeature(*k);
            const QHash<qint32, BfnSubTexts::Rows> areas =
                rowsByFeature(*keySqlOf(QStringLiteral("Schnitt/Flaeche")));
            // Goes by the features that have trenches; where there are no areas, value() gives an
            // empty list and the trenches are listed alone.
            for (auto it = trenches.cbegin(); it != trenches.cend(); ++it)
                m_trenches.insert(it.key(), trenchesFrom(it.value(), areas.value(it.key())));
            // Lets text() tell a feature without trenches, whose text is empty, from a key that
            // was not requested, which is an error.
            m_trenchesRead = true;
            continue;
        }
        QHash<qint32, BfnSubTexts::Rows> rows = rowsByFeature(*k);
        // Turns the four columns into the one text column that plainList expects, or into no row.
        // A feature has one such row, so the first is enough.
        if (key == QLatin1String("Kurzansprache")) {
            for (BfnSubTexts::Rows &r : rows)
                r = shortDesignationRows(r.value(0));
        }
        m_rows.insert(key, rows);
    }
}

// The key must have been given to the constructor, otherwise this throws. A feature without rows
// is no error: it gets the text of an empty list. As the text is made here from the stored rows,
// the line break can differ from call to call.
QString BfnSubQueryTexts::text(qint32 bfNr, const QString &key, const QString &lineBreak) const
{
    if (key == QLatin1String("Schnitt")) {
        if (!m_trenchesRead)
            throw SedimoError::invalidArgument(QStringLiteral("mExportDB"));
        return BfnSubTexts::trenches(m_trenches.value(bfNr));
    }
    const auto rows = m_rows.constFind(key);
    if (rows == m_rows.constEnd())
        throw SedimoError::invalidArgument(QStringLiteral("mExportDB"));
    return keyText(key, rows->value(bfNr), lineBreak);
}

} // namespace mExportDB
// <<< batched feature texts
