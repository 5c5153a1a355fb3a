/*
 * Writes short labelled blocks at the sink's caret, mostly by one pattern: query by id, gather the
 * texts with a trailing separator, return without output if there is nothing to show, cut the last
 * separator off, write. featureList serves the two feature blocks and materialLine the three
 * material blocks; labelled writes the label and tab for all but the feature blocks. No state is
 * kept here between calls, and only the measures can come from the context's shared reads.
 */
#include "reports/FindBlocks.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/CatalogueParts.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"

// Table and column names cannot be bound as parameters, so they go into the SQL text through arg()
// and must be constants of this code, as both callers pass them; the id is bound.
void FindBlocks::featureList(const QString &table, const QString &groupColumn, qint32 id)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbBefund.BfnNr AS #[Befunde]# FROM tbBefund INNER JOIN %1 ON "
                       "tbBefund.BfnID = %1.BfnID WHERE %1.%2 = ? ORDER BY tbBefund.Sort1, "
                       "tbBefund.Sort2, tbBefund.Sort3")
            .arg(table, groupColumn),
        {id});
    if (!rs.isOpen() || rs.isEOF())
        return;
    // Looks only at the first row in sort order. The loop below starts from that same row, so it
    // runs at least once and the chop removes a real separator: "(12), (13), " becomes "(12),
    // (13)".
    if (Module1::nzValue(rs.field(0)).toString().isEmpty())
        return;
    const QString caption = rs.fieldInfo(0).name;
    QString list;
    for (; !rs.isEOF(); rs.moveNext())
        list += QStringLiteral("(") + ReportTexts::valueText(rs.field(0)) + QStringLiteral("), ");
    list.chop(2);
    RichTextSink &s = m_ctx.sink();
    s.selText(caption + QStringLiteral(": \t"));
    s.selText(ReportTexts::upperFirst(list) + QStringLiteral("\r\n"));
}

void FindBlocks::schreibeKomplexBefundeRTF(qint32 komplexId)
{
    featureList(QStringLiteral("tbBfnKomplexzuordnung"), QStringLiteral("BfnKomplexID"), komplexId);
}

void FindBlocks::schreibeBauphaseBefundeRTF(qint32 bauphaseId)
{
    featureList(QStringLiteral("tbBfnBauBezug"), QStringLiteral("BauPhaseID"), bauphaseId);
}

// The three result columns share one name, so they are read by index. "Metall", an empty text and
// "Bronze" give "Metall, Bronze"; the length cut off at the end is the separator's own, 2 for ", "
// and 1 for " ".
void FindBlocks::materialLine(qint32 fndId, bool keinFettdruck, const QString &caption,
                              const QString &separator)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT a1.AuswahlKategorie, a2.AuswahlKategorie, a3.AuswahlKategorie "
                       "FROM ((tbEFund INNER JOIN tbAuswahl a1 ON tbEFund.FndMaterial = "
                       "a1.AuswahlID) INNER JOIN tbAuswahl a2 ON tbEFund.FndMaterialHaupt = "
                       "a2.AuswahlID) INNER JOIN tbAuswahl a3 ON tbEFund.FndMaterialUnter = "
                       "a3.AuswahlID WHERE tbEFund.FndID = ?"),
        {fndId});
    QString text;
    if (rs.isOpen() && !rs.isEOF())
        for (int i = 0; i < 3; ++i)
            if (!ReportTexts::isEmpty(rs.field(i)))
                text += ReportTexts::valueText(rs.field(i)) + separator;
    if (text.isEmpty())
        return;
    text.chop(separator.size());
    // In the caller's size.
    labelled(caption, keinFettdruck, text + QStringLiteral("\r\n"), false);
}

void FindBlocks::schreibeAnspracheEFRTF(qint32 fndId, bool keinFettdruck)
{
    materialLine(fndId, keinFettdruck, QStringLiteral("Material: "), QStringLiteral(", "));
}

void FindBlocks::schreibeFndGrpEFRTF(qint32 fndId, bool keinFettdruck)
{
    materialLine(fndId, keinFettdruck, QStringLiteral("Ansprache: "), QStringLiteral(", "));
}

void FindBlocks::schreibeFndGrpKoord(qint32 fndId, bool keinFettdruck)
{
    materialLine(fndId, keinFettdruck, QStringLiteral("Ansprache: "), QStringLiteral(" "));
}

// Bold is switched off after the label even with keinFettdruck, so it stays off for whatever the
// caller writes next; size 11 also stays when it was set.
void FindBlocks::labelled(const QString &label, bool keinFettdruck, const QString &text,
                          bool size11)
{
    RichTextSink &s = m_ctx.sink();
    if (size11)
        s.setSelFontSize(11);
    if (!keinFettdruck)
        s.setSelBold(true);
    s.selText(label + QLatin1Char('\t'));
    s.setSelBold(false);
    s.selText(text);
}

void FindBlocks::schreibeMasseRTF(qint32 fndId, bool keinFettdruck)
{
    // A catalogue that announced its finds reads their measures a batch at a time.
    const CatalogueReads::Measures measures =
        m_ctx.reads() ? m_ctx.reads()->measures(fndId)
                      : CatalogueReads::readMeasures({fndId}).value(fndId);
    QString text;
    // A measure without a value is left out together with its name and unit. The others line up as
    // "Länge: 12 cm, Breite: 3 cm, ", from which chop(2) takes the last ", ".
    for (const CatalogueReads::Measure &m : measures) {
        if (ReportTexts::isEmpty(m.value))
            continue;
        text += ReportTexts::valueText(m.name) + QStringLiteral(": ") +
                ReportTexts::valueText(m.value) + QLatin1Char(' ') +
                ReportTexts::valueText(m.unit) + QStringLiteral(", ");
    }
    if (text.isEmpty())
        return;
    text.chop(2);
    labelled(QStringLiteral("Maße: "), keinFettdruck, text + QStringLiteral("\r\n"));
}

void FindBlocks::schreibeMengenRTF(qint32 fndGrpId, bool keinFettdruck)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbFndZettelKat.FndZettelBezeichnung AS #[Bezeichnung]#, "
                       "tbFndZettelMengen.FndZettelKatMenge AS #[Anzahl]# "
                       "FROM tbFndZettelKat INNER JOIN tbFndZettelMengen ON "
                       "tbFndZettelKat.FundZettelKatNr = tbFndZettelMengen.FundZettelKatNr "
                       "WHERE tbFndZettelMengen.FundGrpID = ? "
                       "ORDER BY tbFndZettelMengen.FundZettelKatNr"),
        {fndGrpId});
    QString text;
    // A recordset that is not open ends the loop at once and leaves text empty, so not even the
    // label is written.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        if (ReportTexts::isEmpty(rs.field(1)))
            continue;
        text += ReportTexts::valueText(rs.field(0)) + QStringLiteral(": ")
                + ReportTexts::tabbedLines(ReportTexts::valueText(rs.field(1))) + QStringLiteral("\r\n\t");
    }
    if (text.isEmpty())
        return;
    // Takes off only the tab: "A: 3\r\n\tB: 2\r\n\t" keeps its last \r\n, which ends the block, so
    // no break is added as in the blocks above and below.
    text.chop(1);
    labelled(QStringLiteral("Materialien: "), keinFettdruck, text);
}

// Follows the links in one direction: this find is FndZuFndID1, the finds listed are FndZuFndID2.
// Both number columns are called FndNr and are therefore read by index, the find group's first:
// find 3 of group 12 appears as "12-3".
void FindBlocks::schreibeVerkFndTF(qint32 fndId, bool keinFettdruck)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbFundGrp.FndNr, tbEFund.FndNr FROM tbFundGrp, tbEFund, "
                       "tbFndZuordnung WHERE tbFndZuordnung.FndZuFndID1 = ? "
                       "AND tbFndZuordnung.FndZuFndID2 = tbEFund.FndID "
                       "AND tbFundGrp.FndGrpID = tbEFund.FndGrpNr "
                       "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                       "tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
                       "tbEFund.FndNr"),
        {fndId});
    QString text;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        text += ReportTexts::valueText(rs.field(0)) + QLatin1Char('-') + ReportTexts::valueText(rs.field(1))
                + QStringLiteral(", ");
    if (text.isEmpty())
        return;
    text.chop(2);
    labelled(QStringLiteral("Zugehörige Funde: "), keinFettdruck, text + QStringLiteral("\r\n"));
}
