/*
 * Writes one named section of a feature per call, either as a captioned line of a text block or as
 * one cell of a row. The entry method stores the layout and the caption type in members, picks the
 * statement or row source for the name and passes the rows on; the helpers read those members, so
 * they rely on being set first. In the row layout a known section adds one header name and ends
 * with one "|", with or without data, which keeps cells and header in step. The feature's own row
 * is kept between calls, so several sections share one query.
 */
#include "reports/BfnSections.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/CatalogueLookups.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"
#include "reports/mExportDB_bfnsub.h"

#include <QStringList>

namespace {

// Null or an empty text: the value is sectionValueMissing.
bool sectionValueMissing(const FieldValue &v)
{
    return v.isNull() || ReportTexts::valueText(v).isEmpty();
}

// A related feature number, area number or feature-area name that is
// neither sectionValueMissing nor reads as the number 0.
bool sectionNumberPresent(const FieldValue &v)
{
    if (sectionValueMissing(v))
        return false;
    bool ok = false;
    const double d = v.isNumber() ? v.toDouble(&ok)
                                  : ReportTexts::valueText(v).trimmed().replace(
                                        QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return !(ok && d == 0);
}


// Drops a final separator when the text is longer than one character.
void chopFinal(QString &text, const QString &separator)
{
    // The callers pass a text that is empty or ends with the separator; only the last one goes,
    // those between the entries stay.
    if (text.size() > 1 && text.endsWith(separator))
        text.chop(separator.size());
}

} // namespace

QString BfnSections::closing() const
{
    return m_rows ? QStringLiteral("|") : QStringLiteral("\r\n");
}

// In the row layout the callers pass an empty text, as the name goes into the header line instead.
// The call still matters there, because it switches bold off for the value that follows.
void BfnSections::caption(const QString &text)
{
    RichTextSink &s = m_ctx.sink();
    if (!m_regular)
        s.setSelBold(true);
    if (!text.isEmpty())
        s.selText(text);
    // Done for regular captions too, so the value is not bold even if the type at the caret was.
    s.setSelBold(false);
}

void BfnSections::emptyCell(const QString &name)
{
    if (!m_rows)
        return;
    // The closing mark and the header name belong together: a cell without its name, or a name
    // without its cell, would shift the columns after it.
    m_ctx.sink().selText(QStringLiteral("|"));
    m_ctx.addHeaderColumn(name);
}

namespace {

// A section of single values: the value's expression, its caption (the
// alias: a configured term or a fixed name) and the rest of its statement,
// whose one parameter is the feature id.
struct ListSectionDef
{
    const char *subName;
    const char *value;
    // A function and not a text, so that a configured term is asked for when the section is
    // written and not when this static table is built.
    QString (*caption)();
    const char *rest;
};

// Fixed names wrapped as functions, to fit the caption pointer of the table.
QString captionFunde() { return QStringLiteral("Funde"); }
QString captionEinzelfunde() { return QStringLiteral("Einzelfunde"); }

// Each statement has exactly one "?", since the caller binds the feature id once; a section that
// needs more parameters needs a branch of its own, as "Schnitt" has. The inner joins drop rows
// without a partner: a single find whose form has no entry in tbAuswahl is not listed. Find group
// 12, single find 3 and the entry "Fibel" read "12-3 Fibel".
const ListSectionDef kListSections[] = {
    {"BfnKomplex", "tbBfnKomplex.BfnKomplexNr", &Module1::ncNameKomplex,
     "FROM tbBfnKomplexzuordnung INNER JOIN tbBfnKomplex ON tbBfnKomplexzuordnung.BfnKomplexID = "
     "tbBfnKomplex.BfnKomplexID WHERE tbBfnKomplexzuordnung.BfnID = ? ORDER BY "
     "tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3"},
    {"Bauphase", "tbBauphase.Bezeichnung", &Module1::ncNamePhase,
     "FROM tbBfnBauBezug INNER JOIN tbBauphase ON tbBfnBauBezug.BauPhaseID = "
     "tbBauphase.BauPhaseID WHERE tbBfnBauBezug.BfnID = ? ORDER BY tbBauphase.Sort1, "
     "tbBauphase.Sort2, tbBauphase.Sort3"},
    // One line per find number, ordered by the smallest sort keys it has.
    {"Funde", "FndNr", &captionFunde,
     "FROM tbFundGrp WHERE FndBfnNr = ? GROUP BY FndNr ORDER BY MIN(Sort1), MIN(Sort2), "
     "MIN(Sort3), FndNr"},
    {"Einzelfunde", "tbFundGrp.FndNr & '-' & tbEFund.FndNr & ' ' & tbAuswahl.AuswahlKategorie",
     &captionEinzelfunde,
     "FROM (tbFundGrp INNER JOIN tbEFund ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) INNER JOIN "
     "tbAuswahl ON tbEFund.FndForm = tbAuswahl.AuswahlID WHERE tbFundGrp.FndBfnNr = ? ORDER BY "
     "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, "
     "tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr"},
};

// The result points into the static table and stays valid; nullptr tells the caller to try the
// sections that have their own branches.
const ListSectionDef *listSectionDef(const QString &subName)
{
    for (const ListSectionDef &d : kListSections)
        if (subName == QLatin1String(d.subName))
            return &d;
    return nullptr;
}

} // namespace

void BfnSections::schreibeBfnSubQueryRTF(qint32 bfNr, const QString &subName, bool KeinFettdruck,
                                         bool asRows, bool BfnBackets)
{
    // Both flags are set before any branch runs, because caption, emptyCell and closing take the
    // layout from them and not from parameters.
    m_rows = asRows;
    m_regular = KeinFettdruck;
    const QVariantList id{bfNr};
    if (const ListSectionDef *d = listSectionDef(subName)) {
        const QString caption = d->caption();
        // The statement is put together from the table's value, the caption as alias and the rest;
        // only the feature id is bound as a parameter.
        Recordset rs = catalogueRows(QStringLiteral("SELECT ") + QLatin1String(d->value)
                                         + QStringLiteral(" AS ") + ReportTexts::termAlias(caption)
                                         + QLatin1Char(' ') + QLatin1String(d->rest),
                                     id);
        listSection(rs, caption);
    } else if (subName == QLatin1String("CAD")) {
        Recordset rs = BfnSubRows::drawings(bfNr);
        listSection(rs, QStringLiteral("DWG-Zeichnung"));
    } else if (subName == QLatin1String("Stratigraphie")) {
        Recordset rs = BfnSubRows::relations(bfNr);
        stratigraphy(rs, BfnBackets);
    } else if (subName == QLatin1String("Angabe")) {
        Recordset rs = BfnSubRows::specifications(bfNr);
        details(rs);
    } else if (subName == QLatin1String("Datierung")) {
        dating(bfNr);
    } else if (subName == QLatin1String("Kurzansprache")) {
        // The parent entry's text in front when the entry has one (a parent
        // that does not exist gives no text).
        const FeatureRow &f = featureRow(bfNr);
        // An entry that exists but has no text ends in an empty cell as well, because listValues
        // makes the same choice for a missing first value.
        if (!f.found || f.shortEntry.isNull())
            emptyCell(QStringLiteral("Kurzansprache"));
        else
            listValues({f.shortText}, QStringLiteral("Kurzansprache"));
    } else if (subName == QLatin1String("Beschreibung")) {
        const FeatureRow &f = featureRow(bfNr);
        // An empty list stands for a feature that was not found; listValues then writes the empty
        // cell, so the row keeps its column.
        listValues(f.found ? QList<FieldValue>{f.memo} : QList<FieldValue>(),
                   QStringLiteral("Beschreibung"));
    } else if (subName == QLatin1String("Befunddatum")) {
        const FeatureRow &f = featureRow(bfNr);
        // The caption and header name is "Datum", unlike the section name "Befunddatum".
        listValues(f.found ? QList<FieldValue>{f.recorded} : QList<FieldValue>(),
                   QStringLiteral("Datum"));
    } else if (subName == QLatin1String("Schnitt")) {
        // The feature id is bound twice: an area is listed only when the feature is assigned both
        // to the area and to the trench that holds it. The trench's keys come first in the order
        // because location builds its groups from neighbouring rows; within a trench the kind of
        // area comes before the area's own sort keys.
        Recordset rs = catalogueRows(
            QStringLiteral("SELECT tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, tbFlaeche.FlaecheArt "
                           "FROM ((tbFlaechenZuordnung INNER JOIN tbFlaeche ON "
                           "tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID) INNER JOIN "
                           "tbSchnitt ON tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID) INNER "
                           "JOIN tbSchnittZuordnung ON tbSchnittZuordnung.SchnittID = "
                           "tbSchnitt.SchnittID WHERE tbFlaechenZuordnung.BfnID = ? AND "
                           "tbSchnittZuordnung.BfnID = ? ORDER BY tbSchnitt.Sort1, "
                           "tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr, "
                           "tbFlaeche.FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, "
                           "tbFlaeche.Sort3, tbFlaeche.FlaecheNr"),
            {bfNr, bfNr});
        location(rs, false);
    } else if (subName == QLatin1String("Quadrant")) {
        Recordset rs = BfnSubRows::quadrants(bfNr);
        location(rs, true);
    }
}

// Takes the first column of each row and leaves the recordset at its end.
void BfnSections::listSection(Recordset &rs, const QString &name)
{
    QList<FieldValue> values;
    for (; !rs.isEOF(); rs.moveNext())
        values << rs.field(0);
    listValues(values, name);
}

void BfnSections::listValues(const QList<FieldValue> &values, const QString &name)
{
    // The first value alone decides whether the section counts as empty.
    if (values.isEmpty() || sectionValueMissing(values.first())) {
        emptyCell(name);
        return;
    }
    if (m_rows) {
        caption(QString());
        m_ctx.addHeaderColumn(name);
    } else {
        caption(name + QStringLiteral(": \t"));
    }
    QStringList texts;
    for (const FieldValue &v : values)
        texts << ReportTexts::valueText(v);
    const QString text = texts.join(QStringLiteral(", "));
    // Values 3 and 5 are joined to "3, 5" first; the layout then decides how that text is prepared
    // and whether "|" or a line break closes it.
    m_ctx.sink().selText((m_rows ? ReportTexts::rowValue(text, QStringLiteral("; "))
                                 : ReportTexts::blockValue(text))
                         + closing());
}

// The reference points to the one row kept in m_row, so it holds only until a call for another
// feature overwrites it. Changes made to the feature in the database after the first read are not
// seen while the same id is asked for.
const BfnSections::FeatureRow &BfnSections::featureRow(qint32 bfNr)
{
    // The id alone is not enough: a fresh row has id 0 and would pass for a feature 0 that was
    // never read.
    if (m_row.id == bfNr && m_row.read)
        return m_row;
    // tbAuswahl is joined three times: d for the dating, a for the short description, p for the
    // parent of a. The left joins keep the feature's row when any of them is absent. The fields
    // are read by position below, so a change to the column list has to be carried through all the
    // indexes from 0 to 10.
    Recordset rs = catalogueRows(
        QStringLiteral("SELECT b.BfnMemo, b.BfnErstellDatum, b.BfnJahrVon, b.BfnJahrBis, "
                       "b.BfnDatierung, d.AuswahlKategorie, a.AuswahlID, a.AuswahlKategorie, "
                       "a.AuswahlNr, p.AuswahlID, p.AuswahlKategorie & ', ' & a.AuswahlKategorie "
                       "FROM ((tbBefund b LEFT JOIN tbAuswahl d ON b.BfnDatierung = d.AuswahlID) "
                       "LEFT JOIN tbAuswahl a ON b.BfnKurzansprache = a.AuswahlID) LEFT JOIN "
                       "tbAuswahl p ON a.AuswahlNr = p.AuswahlID WHERE b.BfnID = ?"),
        {bfNr});
    // The reset removes the former feature's values. Id and read are set before the end-of-data
    // test, so a feature that does not exist is remembered too and not queried again.
    m_row = FeatureRow();
    m_row.id = bfNr;
    m_row.read = true;
    if (rs.isEOF())
        return m_row;
    m_row.found = true;
    m_row.memo = rs.field(0);
    m_row.recorded = rs.field(1);
    m_row.from = rs.field(2);
    m_row.to = rs.field(3);
    // The entry 0 is no dating, whatever text it holds.
    if (Module1::nzLong(rs.field(4)) != 0)
        m_row.datingText = rs.field(5);
    // Field 6 is the id from the joined entry and not the feature's reference to it, so a
    // reference to an entry that does not exist leaves both short fields Null.
    if (!rs.field(6).isNull()) {
        m_row.shortEntry = rs.field(6);
        const bool withParent = !ReportTexts::isEmpty(rs.field(8));
        // Field 8 is the parent's number as the entry holds it, field 9 the id of the parent
        // really found. Without a number the entry's own text is used; with the parent "Grube" and
        // the entry "Pfosten" the text is "Grube, Pfosten".
        m_row.shortText = !withParent         ? rs.field(7)
                          : rs.field(9).isNull() ? FieldValue::null()
                                                 : rs.field(10);
    }
    return m_row;
}

// Three outcomes: both years, with the entry's text in front if there is one; the entry's text
// alone; or an empty cell.
void BfnSections::dating(qint32 bfNr)
{
    const QString name = QStringLiteral("Datierung");
    const FeatureRow &f = featureRow(bfNr);
    if (!f.found) {
        emptyCell(name);
        return;
    }
    const FieldValue from = f.from, to = f.to;
    const bool hasEntry = !sectionValueMissing(f.datingText);
    const QString entryText = hasEntry ? ReportTexts::valueText(f.datingText) : QString();
    RichTextSink &s = m_ctx.sink();
    // Both years are needed. If only one is filled in, it is not written and the feature is
    // treated as if it had an entry at most.
    if (!ReportTexts::isEmpty(from) && !ReportTexts::isEmpty(to)) {
        QString text = ReportTexts::yearsText(Module1::nzLong(from), Module1::nzLong(to));
        caption(m_rows ? QString() : QStringLiteral("Datierung: \t"));
        if (hasEntry)
            text = entryText + QStringLiteral(", ") + text;
        if (m_rows)
            m_ctx.addHeaderColumn(name);
        s.selText(text + closing());
        return;
    }
    if (!hasEntry) {
        emptyCell(name);
        return;
    }
    if (m_rows) {
        caption(QString());
        m_ctx.addHeaderColumn(name);
    } else {
        caption(QStringLiteral("Datierung: \t"));
    }
    // Only here does the entry's text go through upperFirst; in front of years it is written as
    // stored.
    s.selText(ReportTexts::upperFirst(entryText) + closing());
}

// Field 0 is the label of a specification, fields 1 to 4 its numbers in the order of the names
// below. Once there is a row, caption and closing are written even if no number is left to show.
void BfnSections::details(Recordset &rs)
{
    const QString name = QStringLiteral("Angabe");
    if (rs.isEOF()) {
        emptyCell(name);
        return;
    }
    if (m_rows) {
        caption(QString());
        m_ctx.addHeaderColumn(name);
    } else {
        caption(name + QStringLiteral(": \t"));
    }
    static const char *const names[] = {"x", "y", "z", "m"};
    QString text;
    for (; !rs.isEOF(); rs.moveNext()) {
        QString numbers;
        for (int i = 0; i < 4; ++i) {
            const FieldValue v = rs.field(i + 1);
            // A 0 is treated like a missing number, so a real coordinate of 0 does not appear
            // either.
            if (sectionValueMissing(v) || v.toDouble() == 0)
                continue;
            numbers += ReportTexts::coordinate(v) + QLatin1Char(' ') + QLatin1String(names[i])
                       + QStringLiteral(", ");
        }
        // Without any number the whole specification is dropped, label included. Otherwise numbers
        // ends in ", ", which the next step cuts off: 3 for x and 2 for z leave "3 x, 2 z".
        if (numbers.size() <= 1)
            continue;
        numbers.chop(2);
        text += ReportTexts::valueText(rs.field(0)) + QStringLiteral(": ")
                + ReportTexts::upperFirst(numbers) + QStringLiteral("; ");
    }
    if (text.endsWith(QStringLiteral("; ")))
        text.chop(2);
    m_ctx.sink().selText(text + closing());
}

// Rows of one kind must follow each other, since a group ends where the kind changes. For the kind
// "schneidet" with 12 and 15 in brackets the block gets "schneidet: ", a tab and "(12), (15)" on a
// line of its own; the row layout closes the group with "; " and the whole cell with one "|".
void BfnSections::stratigraphy(Recordset &rs, bool brackets)
{
    // Added before any row is looked at, so an empty recordset still gets its column; the "|" at
    // the end is its cell.
    if (m_rows)
        m_ctx.addHeaderColumn(QStringLiteral("Stratigraphie"));
    RichTextSink &s = m_ctx.sink();
    const QString gap = m_rows ? QStringLiteral(" ") : QStringLiteral("\t");
    while (!rs.isEOF()) {
        const QString kind = ReportTexts::valueText(rs.field(0));
        if (!m_regular)
            s.setSelBold(true);
        if (sectionNumberPresent(rs.field(1)))
            s.selText(kind + QStringLiteral(": ") + gap);
        s.setSelBold(false);
        QString text;
        // Starts on the row that gave kind, so it moves on at least once, and the outer loop comes
        // to an end even when no number of the group is present.
        for (; !rs.isEOF() && ReportTexts::valueText(rs.field(0)) == kind; rs.moveNext()) {
            if (!sectionNumberPresent(rs.field(1)))
                continue;
            const QString nr = ReportTexts::valueText(rs.field(1));
            text += brackets ? QString(QLatin1Char('(') + nr + QStringLiteral("), "))
                             : QString(nr + QStringLiteral(", "));
        }
        // In the block layout a group without numbers leaves no line.
        if (!m_rows && text.size() <= 1)
            continue;
        chopFinal(text, QStringLiteral(", "));
        s.selText(ReportTexts::upperFirst(text)
                  + (m_rows ? QStringLiteral("; ") : QStringLiteral("\r\n")));
    }
    if (m_rows)
        s.selText(QStringLiteral("|"));
}

QString BfnSections::locationCaption(bool quadrants)
{
    return quadrants ? QStringLiteral("Einteilung") : QStringLiteral("Lokalisierung");
}

void BfnSections::emptyLocationCell(bool quadrants)
{
    // Set here because this method can be called without schreibeBfnSubQueryRTF before it, and
    // emptyCell writes nothing in the block layout. The next section call sets the flag anew.
    m_rows = true;
    emptyCell(locationCaption(quadrants));
}

// Field 0 is the trench or quadrant, field 1 the number or name of the area, field 2 its kind.
// Rows of one group must be neighbours. With the terms "Schnitt", "Fläche" and "Profil", trench 3
// with area 1 and profile 2 reads "Schnitt 3: Fläche 1; Profil 2".
void BfnSections::location(Recordset &rs, bool quadrants)
{
    const QString cap = locationCaption(quadrants);
    const QString word = quadrants ? QStringLiteral("Quadrant") : Module1::ncSchnitt();
    const QString gap = m_rows ? QStringLiteral(" ") : QStringLiteral("\t");
    if (m_rows)
        m_ctx.addHeaderColumn(cap);
    RichTextSink &s = m_ctx.sink();
    if (!rs.isEOF()) {
        if (!m_regular)
            s.setSelBold(true);
        // Only the block layout shows the caption in the text; in a row it is the header name
        // alone.
        if (!m_rows && sectionNumberPresent(rs.field(1)))
            s.selText(cap + QStringLiteral(": "));
        s.setSelBold(false);
    }
    while (!rs.isEOF()) {
        const QString group = ReportTexts::valueText(rs.field(0));
        QString text;
        // The gap in front is the tab after the caption for the first group, and it sets later
        // groups, which have lines of their own, to the same tab stop.
        if (sectionNumberPresent(rs.field(1)))
            text = gap + word + QLatin1Char(' ') + group + QStringLiteral(": ");
        for (; !rs.isEOF() && ReportTexts::valueText(rs.field(0)) == group; rs.moveNext()) {
            if (!sectionNumberPresent(rs.field(1)))
                continue;
            // Kind 1 is an area; every other value is written as a profile.
            const QString area = Module1::nzLong(rs.field(2)) == 1 ? Module1::ncFlaeche()
                                                                   : Module1::ncProfil();
            text += area + QLatin1Char(' ') + ReportTexts::valueText(rs.field(1))
                    + QStringLiteral("; ");
        }
        if (!m_rows && text.size() <= 1)
            continue;
        chopFinal(text, QStringLiteral("; "));
        text = ReportTexts::upperFirst(text);
        if (m_rows)
            // Less the leading caption gap; a group whose first area is
            // absent has none, and its first letter stays.
            s.selText((text.startsWith(gap) ? text.mid(gap.size()) : text) + QStringLiteral("; "));
        else
            s.selText(text + QStringLiteral("\r\n"));
    }
    // One mark after all groups, as they share a single cell.
    if (m_rows)
        s.selText(QStringLiteral("|"));
}
