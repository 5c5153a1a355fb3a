/*
 * Writes a catalogue of find groups into the rich-text sink of the report context. fndAusgabeRTF
 * starts the run, writes the heading and prepares the lookups and bulk reads, then hands the
 * positioned recordset to writeEntries. That loop takes one row at a time: writeColumns prints the
 * row's fields by column name, and description, archive data, thumbnails and single finds follow
 * as the options ask. m_lookups is shared by these methods and points at an object that lives just
 * for the run, so they depend on fndAusgabeRTF having set it. A run embedded in another report
 * leaves the document's earlier text and the stop flag as they are.
 */
#include "reports/FndCatalogue.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_lookup.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core_ui/RichTextSink.h"
#include "reports/CatalogueLookups.h"
#include "reports/CatalogueParts.h"
#include "reports/EFundCatalogue.h"
#include "reports/FindBlocks.h"
#include "reports/ReportContext.h"
#include "reports/DocumentRun.h"
#include "reports/ReportTexts.h"
#include "reports/ThumbWriter.h"

#include <QHash>
#include <QPair>
#include <QStringList>


namespace {

// Serves both as hanging indent and as tab stop, so a value after "caption: tab" and its wrapped
// lines start at the same place. Change both uses together.
constexpr int kIndentTw = 2500;
constexpr qint32 kFindGroupLink = 392;

qint32 idOf(const FieldValue &v)
{
    return Module1::nzLong(v);
}

} // namespace

bool FndCatalogue::fndAusgabeRTF(Recordset &rs, const FndAusgabeOptions &o)
{
    // Declared before the first return so that the early exits below also close rs. As the first
    // local it is destroyed last, after the run and the read scope.
    ClosesRecordset closer{rs};
    // A list element that is no number is an error before anything is written.
    const QStringList cats = ThumbWriter::thumbnailFilter(o.QKatList);
    if (!o.vonBefund)
        m_ctx.setCaption(QStringLiteral("Fundkatalog "));
    // An empty recordset ends here, before the sink is touched and before a progress window can
    // open.
    if (!catalogueHasRecords(rs, o.vonBefund))
        return false;
    std::unique_ptr<DocumentRun> run;
    // A successful start can still leave run null, when there is no document window. The code
    // below therefore tests the pointer before using it.
    if (!DocumentRun::startFor(m_window, o.vonBefund ? OutputRun::Embedded : OutputRun::TopLevel,
                               "fndAusgabeRTF", run))
        return false;
    rs.moveFirst();
    RichTextSink &s = m_ctx.sink();
    // Only a run of its own may clear the sink and the stop flag. Embedded, clearing would wipe
    // the host report's text, and resetting the flag would lose a stop meant for the whole output.
    if (!o.vonBefund) {
        s.clear();
        s.setSelFontName(QStringLiteral("Arial"));
        s.setSelFontSize(11);
        Navigation::setStopAusgabe(false);
        s.setSelBold(true);
        s.setSelFontSize(13);
    }
    // The first matching case wins: a given title replaces every other heading, even the "Funde
    // aus" line of an embedded run.
    if (!o.NewTitel.isEmpty()) {
        s.selText(o.NewTitel);
    } else if (o.vonBefund) {
        s.setSelBold(true);
        // The + binds tighter than the ?:, so each branch is a complete line. BfnNr 12 gives
        // "Funde aus (12)" with BfnBrackets and "Funde aus 12" without.
        s.selText(o.BfnBrackets ? QStringLiteral("\r\nFunde aus (") + o.BfnNr + QStringLiteral(")\r\n")
                                : QStringLiteral("\r\nFunde aus ") + o.BfnNr + QStringLiteral("\r\n"));
        s.setSelBold(false);
    } else if (o.fullsort) {
        s.selText(QStringLiteral("Fundkatalog "));
        if (!o.FirstLine.isEmpty()) {
            s.selText(o.FirstLine + QStringLiteral("\r\n\r\n\r\n"));
            s.setSelBold(true);
            s.setSelFontSize(13);
        }
    } else {
        if (!o.FirstLine.isEmpty()) {
            s.selText(o.FirstLine + QStringLiteral("\r\n\r\n\r\n"));
            s.setSelBold(true);
            s.setSelFontSize(13);
        }
        // The title names the excavation of the first row, so rs must stand there. It uses a
        // temporary lookup object because m_lookups is not set yet at this point.
        s.selText(QStringLiteral("Fundkatalog ")
                  + CatalogueLookups().text(CatalogueLookups::Asg, idOf(rs.field(QStringLiteral("AsgNr")))));
    }
    if (!o.vonBefund) {
        // Ends the title block: indent, tab stop, regular weight and size 11 hold for the entries
        // that follow. An embedded run skips this and keeps the host's paragraph format.
        s.setSelHangingIndent(kIndentTw);
        s.setSelBold(false);
        s.selText(QStringLiteral("\r\n\r\n\r\n"));
        s.setSelFontSize(11);
        s.setTabs({kIndentTw});
        if (run)
            run->setCount(qint32(rs.recordCount()));
    }
    CatalogueLookups lookups;
    // Borrows a local of this call. writeColumns and writeSingleFinds use the pointer without a
    // null test, so they may run only between here and the reset after writeEntries.
    m_lookups = &lookups;
    CatalogueReads reads;
    // Gathers the ids of all entries up front. writeEntries does not call moveFirst itself, so rs
    // has to be on its first row again once the ids are collected.
    reads.expectArchive(1, CatalogueReads::idsOf(rs, QStringLiteral("FNDGRPID")));
    if (o.fullsort)
        reads.expectMeasures(CatalogueReads::idsOf(rs, QStringLiteral("FNDID")));
    // The block writers receive m_ctx and not reads, so this scope ties the two together. It has
    // to exist before writeEntries and last until that returns.
    CatalogueReads::Scope readsScope(m_ctx, reads);
    writeEntries(rs, o, cats, run.get());
    m_lookups = nullptr;
    return false;
}

// cats: the thumbnail categories as given; empty for no thumbnails.
void FndCatalogue::writeEntries(Recordset &rs, const FndAusgabeOptions &o,
                                const QStringList &cats, OutputRun *run)
{
    RichTextSink &s = m_ctx.sink();
    // Archive data needs the installation to have an archive and the option to be on, and it is
    // left out of embedded runs.
    const bool archive = Module1::hasArchiv() && mHelper::modArchiv() && !o.vonBefund;
    // Starts with the first row's excavation, which the title has already named, so writeColumns
    // prints a further heading only from the first change on.
    qint32 currentAsg = idOf(rs.field(QStringLiteral("AsgNr")));
    qint32 count = 0; // 32 bits: a run may write more than 32,767 entries
    while (!rs.isEOF()) {
        ++count;
        // The progress position, and the events of the stop button: a stop
        // pressed while the last find was written ends the run before this one.
        if (!o.vonBefund && run && !run->next(count))
            break;
        if (o.fullsort) {
            s.setSelBold(true);
            s.selText(QStringLiteral("Katalognummer: \t"));
            // The first entry gets KatNr itself: with KatNr 5 the entries are numbered 5, 6, 7.
            // Widening count first keeps the sum from overflowing 32 bits.
            s.selText(QString::number(qint64(count) + o.KatNr - 1));
            s.setSelBold(false);
            s.selText(QStringLiteral("\r\n"));
        }
        // May change currentAsg but does not move rs, so the id read next belongs to the same row.
        writeColumns(rs, o, currentAsg);
        const qint32 id = idOf(rs.field(QStringLiteral("FndGrpID")));
        if (o.bBeschreibung) {
            // bBeschreibung governs the quantities as well as the description. The quantities are
            // written even when the memo is empty; only the "Beschreibung" line depends on it.
            const QString memo = m_lookups->text(CatalogueLookups::Memo, id);
            FindBlocks(m_ctx).schreibeMengenRTF(id, true);
            if (!memo.isEmpty()) {
                s.setSelFontSize(11);
                s.selText(QStringLiteral("Beschreibung: \t"));
                s.setSelBold(false);
                s.selText(ReportTexts::blockValue(memo) + QStringLiteral("\r\n"));
            }
        }
        if (archive)
            CatalogueParts(m_ctx).schreibeArchivRTF(id, 1, false);
        if (!cats.isEmpty())
            ThumbWriter(m_ctx).drawThumbsToRTF(id, kFindGroupLink, cats);
        if (o.mitEFunden)
            writeSingleFinds(id, o);
        s.selText(o.vonBefund ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
        rs.moveNext();
        // With a progress window the events are served by run->next at the head of the loop.
        // Without one, or embedded, they are served here, or a press of the stop button would go
        // unnoticed by the test below.
        if (o.vonBefund || !run)
            OutputRun::serveEvents();
        // Tested after the entry is complete, so a stop never cuts an entry in half.
        if (OutputRun::stopped())
            break;
    }
}

// Runs one query per find group and hands the result to the single-find catalogue, which shares
// m_lookups with this run. The excavation column takes its alias from a configured name, hence the
// quoting through the SQL dialect; the group id is bound as a parameter. Finds are ordered by
// their sort keys before their number.
void FndCatalogue::writeSingleFinds(qint32 fndGrpId, const FndAusgabeOptions &o)
{
    // Left joins: a single find without dating or with an unset material
    // part is listed all the same (the material text loses the empty parts).
    Recordset finds = Navigation::executeSQL(
        QStringLiteral("SELECT tbEFund.FndID, tbAusgrab.AsgTxt AS ")
            + SqlDialect::forTarget(SqlDialect::Target::Jet)
                  .quoteIdentifier(Module1::ncAusgrabungsbezeichnung())
            + QStringLiteral(
                ", tbAusgrab.AsgZeit AS #[AsgZeit]#, tbFundGrp.FndNr AS #[Fundnummer]#, "
                "tbEFund.FndNr AS #[Fund]#, d.AuswahlKategorie AS #[Datierung]#, "
                "tbEFund.FndJahrVon AS #[JahrVon]#, tbEFund.FndJahrBis AS #[JahrBis]#, "
                "tbEFund.FndMenge AS #[Menge]#, t.AuswahlTypText & ', ' & h.AuswahlKategorie & "
                "', ' & u.AuswahlKategorie AS #[Material]# FROM (((((tbEFund INNER JOIN tbFundGrp "
                "ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) INNER JOIN tbAusgrab ON "
                "tbAusgrab.AsgID = tbFundGrp.FndAsgNr) LEFT JOIN tbAuswahl d ON d.AuswahlID = "
                "tbEFund.FndDatierung) LEFT JOIN tbAuswahlTyp t ON t.AuswahlTypID = "
                "tbEFund.FndMaterial) LEFT JOIN tbAuswahl h ON h.AuswahlID = "
                "tbEFund.FndMaterialHaupt) LEFT JOIN tbAuswahl u ON u.AuswahlID = "
                "tbEFund.FndMaterialUnter WHERE tbEFund.FndGrpNr = ? ORDER BY tbAusgrab.AsgTxt, "
                "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr, "
                "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr"),
        {fndGrpId});
    EFundAusgabeOptions e;
    e.vonFndGrp = true;
    e.BfnBrackets = o.BfnBrackets;
    EFundCatalogue(m_ctx, m_window, m_lookups).EFundAusgabeRTF(finds, e);
}

// Bold is switched off after the caption, so the caption takes the weight in force at the call
// while the value, and whatever follows, is regular. Callers may pass a lookup result unchecked,
// since an empty text writes neither caption nor line.
void FndCatalogue::labelled(const QString &caption, const QString &text)
{
    if (text.isEmpty())
        return;
    RichTextSink &s = m_ctx.sink();
    s.setSelFontSize(11);
    s.selText(caption + QStringLiteral(": \t"));
    s.setSelBold(false);
    s.selText(ReportTexts::blockValue(text) + QStringLiteral("\r\n"));
}

// Prints the current row field by field, in the query's column order, choosing the treatment by
// column name. Names are compared in upper case, except for the configured names of Schnitt,
// Komplex and Phase, which must match exactly. INVENTARNR has an empty branch of its own, which
// keeps it out of the general case at the end. currentAsg carries the last excavation heading from
// row to row.
void FndCatalogue::writeColumns(Recordset &rs, const FndAusgabeOptions &o, qint32 &currentAsg)
{
    using ReportTexts::upperName;
    RichTextSink &s = m_ctx.sink();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        const QString up = upperName(name);
        const FieldValue v = rs.field(i);
        // Ids and sort keys serve the program, not the reader. Coordinate columns are skipped
        // because the find number's branch writes them together as one line.
        if (up == QLatin1String("FNDID") || up == QLatin1String("FNDGRPID")
            || up == QLatin1String("ASGZEIT") || up == QLatin1String("ASGTXT")
            || up == QLatin1String("SORT1") || up == QLatin1String("SORT2")
            || up == QLatin1String("SORT3") || up.contains(QLatin1String("FNDKOORD")))
            continue;
        // Comes before the empty test, so an entry without an excavation number still gets its
        // measures in a fullsort run.
        if (up == QLatin1String("ASGNR")) {
            if (o.fullsort) {
                // The measures appear where AsgNr stands among the columns, and the query must
                // also supply FndID. In fullsort each entry names its excavation, as neighbouring
                // entries may come from different ones.
                FindBlocks(m_ctx).schreibeMasseRTF(
                    idOf(rs.field(QStringLiteral("FndID"))), false);
                s.setSelBold(true);
                s.selText(Module1::ncAusgrabungsbezeichnung() + QStringLiteral(": \t"));
                s.setSelBold(false);
                s.selText(m_lookups->text(CatalogueLookups::Asg, idOf(v)) + QStringLiteral("\r\n"));
            } else if (idOf(v) != currentAsg) {
                // Rows with excavations 3, 3, 7 get one new heading, in the third entry. It is
                // written at the column's position, so AsgNr should precede the printed columns in
                // the query.
                currentAsg = idOf(v);
                s.setSelFontSize(13);
                s.setSelBold(true);
                s.selText(QStringLiteral("Fundkatalog ") + m_lookups->text(CatalogueLookups::Asg, currentAsg));
                s.setSelBold(false);
                s.setSelFontSize(11);
                s.selText(QStringLiteral("\r\n\r\n"));
            }
            continue;
        }
        if (ReportTexts::isEmpty(v))
            continue;
        if (up == QLatin1String("DATIERUNG VON") || up == QLatin1String("DATIERUNG BIS")) {
            if (!o.fullsort)
                labelled(name, m_lookups->text(CatalogueLookups::Auswahl, idOf(v)));
        } else if (up == QLatin1String("FUNDNUMMER")) {
            s.setSelBold(true);
            s.selText(QStringLiteral("Fundnummer: \t") + ReportTexts::valueText(v)
                      + QStringLiteral("\r\n"));
            s.setSelBold(false);
            // The coordinates go under the find number, led by a tab to line up with the values. A
            // given title suppresses them even when HasKoordinates is set.
            if (o.NewTitel.isEmpty() && o.HasKoordinates) {
                const QString line = ReportTexts::coordinateLine(rs);
                if (!line.isEmpty())
                    s.selText(QLatin1Char('\t') + line + QStringLiteral("\r\n"));
            }
        } else if (up == QLatin1String("BEFUNDNUMMER")) {
            const QString nr = m_lookups->text(CatalogueLookups::Bfn, idOf(v));
            // Brackets are added only around a number that was found: "12" becomes "(12)", while
            // an empty text stays empty so that labelled drops the line. Bracketing it blindly
            // would print "()".
            labelled(name, nr.isEmpty() || !o.BfnBrackets ? nr
                                                         : QLatin1Char('(') + nr + QLatin1Char(')'));
        } else if (up == QLatin1String("INVENTARNR")) {
        } else if (name == Module1::ncSchnitt()) {
            // Schnitt and area columns count under scheme 1, the quadrant columns under scheme 2.
            // A query may carry both sets; those of the other scheme are passed over.
            if (ReportTexts::scheme(rs) == 1)
                labelled(name, m_lookups->text(CatalogueLookups::Schnitt, idOf(v)));
        } else if (up == upperName(Module1::ncFlaeche())) {
            if (ReportTexts::scheme(rs) == 1) {
                const QPair<QString, qint32> area = m_lookups->area(idOf(v));
                s.setSelFontSize(11);
                // The caption comes from the area's kind, not from the column name: 1 gives the
                // configured area name, anything else the profile name. The line is written even
                // when the area's text is empty, unlike with labelled.
                s.selText((area.second == 1 ? Module1::ncFlaeche() : Module1::ncProfil())
                          + QStringLiteral(": \t"));
                s.setSelBold(false);
                s.selText(area.first + QStringLiteral("\r\n"));
            }
        } else if (up == QLatin1String("QUADRANT")) {
            if (ReportTexts::scheme(rs) == 2)
                labelled(name, m_lookups->text(CatalogueLookups::Quadrant, idOf(v)));
        } else if (up == QStringLiteral("Q-FLÄCHE/PROFIL")) {
            if (ReportTexts::scheme(rs) == 2)
                labelled(name, m_lookups->text(CatalogueLookups::BfnFlaeche, idOf(v)));
        } else if (name == Module1::ncNameKomplex()) {
            labelled(name, m_lookups->text(CatalogueLookups::Komplex, idOf(v)));
        } else if (name == Module1::ncNamePhase()) {
            labelled(name, m_lookups->text(CatalogueLookups::Phase, idOf(v)));
        } else {
            // Any column not named above is printed under its own name, so a new column in the
            // caller's query appears in the catalogue without a change here.
            labelled(name, ReportTexts::valueText(v));
        }
    }
}
