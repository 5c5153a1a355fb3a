/*
 * Writes a catalogue of single finds from a recordset, either as blocks of captioned lines
 * (EFundAusgabeRTF) or as rows of cells ended by | (EFundAusgabeRTFRows). Both check for records,
 * start a run for the window, point m_lookups at the outer or a local lookup, announce the ids and
 * loop over the rows. Per row, the columns go out in recordset order with the detail sections
 * right after the find number, then the description and the pictures. The column writers use
 * m_lookups unchecked, so they may run only while it is set.
 */
#include "reports/EFundCatalogue.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"
#include "core_ui/RichTextSink.h"
#include "reports/CatalogueLookups.h"
#include "reports/CatalogueParts.h"
#include "reports/FindBlocks.h"
#include "reports/ReportContext.h"
#include "reports/DocumentRun.h"
#include "reports/ReportTexts.h"
#include "reports/ThumbWriter.h"



namespace {

// Serves as hanging indent and as tab stop, so the wrapped lines of a value stand under its start.
constexpr int kEntryIndentTw = 2500;
constexpr qint32 kSingleFindLink = 395;

// The columns that are never written by themselves.
bool neverWritten(const QString &up)
{
    // Expects the upper-cased name. FUND is compared as a whole so that FUNDNUMMER still gets
    // written; the coordinate and sort columns match anywhere in the name. FUND, JAHRVON and
    // JAHRBIS do reach the page, but as parts of the find number and dating lines.
    return up == QLatin1String("FNDID") || up == QLatin1String("FUND")
           || up == QLatin1String("ASGZEIT") || up == QLatin1String("JAHRBIS")
           || up == QLatin1String("JAHRVON") || up.contains(QLatin1String("FNDKOORD"))
           || up.contains(QLatin1String("SORT1")) || up.contains(QLatin1String("SORT2"))
           || up.contains(QLatin1String("SORT3"));
}

QString captionForm(const QString &name)
{
    // The first character stays as it is and the rest is lowered: "FUNDNUMMER" gives "Fundnummer".
    return name.left(1) + name.mid(1).toLower();
}

} // namespace

// With vonFndGrp set the catalogue is a part of another output: it leaves the window caption, the
// text so far, the layout and the stop flag alone and writes only a short heading. Every return
// gives false, also after a full run, so the result does not tell whether anything was written.
bool EFundCatalogue::EFundAusgabeRTF(Recordset &rs, const EFundAusgabeOptions &o)
{
    // Declared first and therefore destroyed last, after the run and the lookups, on the early
    // returns too.
    ClosesRecordset closer{rs};
    // A list element that is no number is an error before anything is written.
    const QStringList cats = ThumbWriter::thumbnailFilter(o.QKatList);
    if (!o.vonFndGrp)
        m_ctx.setCaption(QStringLiteral("Fundkatalog"));
    if (!catalogueHasRecords(rs, o.vonFndGrp))
        return false;
    // Stays null when there is no window, because startFor then reports success without a run.
    // Each later use of run has to allow for that.
    std::unique_ptr<DocumentRun> run;
    if (!DocumentRun::startFor(m_window, o.vonFndGrp ? OutputRun::Embedded : OutputRun::TopLevel,
                               "EFundAusgabeRTF", run))
        return false;
    // Must follow the check for records and precede the reading of firstAsg, which needs a current
    // row.
    rs.moveFirst();
    RichTextSink &s = m_ctx.sink();
    const QString asgTerm = ReportTexts::upperName(Module1::ncAusgrabungsbezeichnung());
    const int asgColumn = ReportTexts::columnIndex(rs, asgTerm);
    // Without an excavation column the name is empty and the title is just "Fundkatalog ".
    const QString firstAsg =
        asgColumn < 0 ? QString() : ReportTexts::valueText(rs.field(asgColumn));
    if (!o.vonFndGrp) {
        s.clear();
        s.setSelFontName(QStringLiteral("Arial"));
        s.setSelFontSize(11);
        s.setSelBold(true);
        s.setSelFontSize(13);
        // Clears a stop left from an earlier output. An embedded catalogue skips this, so it does
        // not cancel a stop meant for the output around it.
        Navigation::setStopAusgabe(false);
    }
    // A given NewTitel replaces the whole heading: neither FirstLine nor the excavation's name is
    // written then.
    if (!o.NewTitel.isEmpty()) {
        s.selText(o.NewTitel);
    } else if (o.vonFndGrp) {
        s.setSelBold(true);
        s.selText(QStringLiteral("\r\nFunde aus ")
                  + ReportTexts::valueText(rs.field(QStringLiteral("Fundnummer")))
                  + QStringLiteral("\r\n"));
        s.setSelBold(false);
    } else {
        if (!o.FirstLine.isEmpty()) {
            s.selText(o.FirstLine + QStringLiteral("\r\n\r\n\r\n"));
            // Bold and size are set again so that the title below FirstLine looks the same
            // whatever the sink does after a line break.
            s.setSelBold(true);
            s.setSelFontSize(13);
        }
        s.selText(QStringLiteral("Fundkatalog ") + firstAsg);
    }
    if (!o.vonFndGrp) {
        // The body layout is set after the title and before the line breaks that lead to the first
        // entry.
        s.setSelHangingIndent(kEntryIndentTw);
        s.setSelBold(false);
        s.selText(QStringLiteral("\r\n\r\n\r\n"));
        s.setSelFontSize(11);
        s.setTabs({kEntryIndentTw});
        if (run)
            run->setCount(qint32(rs.recordCount()));
    }
    CatalogueLookups own;
    // An outer catalogue's lookups are used when there are any, otherwise a set that lives only
    // for this call.
    m_lookups = m_outer ? m_outer : &own;
    CatalogueReads reads;
    // The ids are announced before the scope opens and the first entry is written. reads is
    // declared before readsScope, so it outlives the scope that refers to it.
    announce(rs, reads);
    CatalogueReads::Scope readsScope(m_ctx, reads);
    writeEntries(rs, o, cats, run.get());
    // m_lookups may point at the local own, so it must not keep its value past this call.
    m_lookups = nullptr;
    return false;
}

void EFundCatalogue::writeEntries(Recordset &rs, const EFundAusgabeOptions &o,
                                  const QStringList &cats, OutputRun *run)
{
    RichTextSink &s = m_ctx.sink();
    const int asgColumn = ReportTexts::columnIndex(
        rs, ReportTexts::upperName(Module1::ncAusgrabungsbezeichnung()));
    // Starts with the first row's excavation, which the title normally names already, so heading
    // writes nothing until the excavation changes.
    QString currentAsg = asgColumn < 0 ? QString() : ReportTexts::valueText(rs.field(asgColumn));
    qint32 count = 0; // 32 bits: a run may write more than 32,767 entries
    while (!rs.isEOF()) {
        ++count;
        // Asked before the entry is written, so a refusal leaves no half entry. An embedded
        // catalogue does not count its entries in the run.
        if (!o.vonFndGrp && run && !run->next(count))
            break;
        writeColumns(rs, o, currentAsg);
        const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndID")));
        if (o.bBeschreibung) {
            const QString memo = m_lookups->text(CatalogueLookups::EFundMemo, id);
            if (!memo.isEmpty()) {
                s.setSelFontSize(11);
                s.selText(QStringLiteral("Beschreibung: \t"));
                s.setSelBold(false);
                s.selText(ReportTexts::blockValue(memo) + QStringLiteral("\r\n"));
            }
        }
        // No categories means no pictures, not all pictures.
        if (!cats.isEmpty())
            ThumbWriter(m_ctx).drawThumbsToRTF(id, kSingleFindLink, cats);
        s.selText(o.vonFndGrp ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
        rs.moveNext();
        // The exact opposite of the condition for run->next above: where the run is not asked,
        // events are served here, so the window still reacts during a long output.
        if (o.vonFndGrp || !run)
            OutputRun::serveEvents();
        // Checked after the entry is complete, so a stop never cuts one in half.
        if (OutputRun::stopped())
            break;
    }
}

void EFundCatalogue::labelled(const QString &caption, const QString &text)
{
    RichTextSink &s = m_ctx.sink();
    // The size is set even when the text is empty, so each column that reaches this call leaves
    // the sink at 11 pt.
    s.setSelFontSize(11);
    if (text.isEmpty())
        return;
    s.selText(caption + QStringLiteral(": \t"));
    s.setSelBold(false);
    s.selText(ReportTexts::blockValue(text) + QStringLiteral("\r\n"));
}

// Each filled column either puts its text into t, which labelled writes under the column's own
// name, or writes its line itself and leaves t empty, so that labelled adds nothing. The second
// way serves columns with a different caption or more than one part. INVENTARNR has a branch of
// its own that does neither, which keeps it out of the general last branch.
void EFundCatalogue::writeColumns(Recordset &rs, const EFundAusgabeOptions &o,
                                  QString &currentAsg)
{
    using ReportTexts::upperName;
    RichTextSink &s = m_ctx.sink();
    const QString asgTerm = Module1::ncAusgrabungsbezeichnung();
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndID")));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        const QString up = upperName(name);
        const FieldValue v = rs.field(i);
        if (ReportTexts::isColumn(name, upperName(asgTerm))) {
            // The heading appears where the excavation column stands in the recordset; columns
            // before it are written above the heading.
            heading(ReportTexts::valueText(v), currentAsg);
            continue;
        }
        if (neverWritten(up))
            continue;
        const bool fundnummer = up == QLatin1String("FUNDNUMMER");
        QString t;
        if (!ReportTexts::isEmpty(v)) {
            if (up == QLatin1String("DATIERUNG")) {
                // The two years are fetched from their own columns, which neverWritten keeps from
                // appearing as lines.
                t = ReportTexts::datingText(ReportTexts::valueText(v), ReportTexts::column(rs, QStringLiteral("JAHRVON")),
                                            ReportTexts::column(rs, QStringLiteral("JAHRBIS")));
            } else if (fundnummer) {
                s.setSelBold(true);
                // Inside a group the heading already names the find number, so only the FUND part
                // is written. On its own, number 12 with FUND 3 gives "Fundnummer: \t12 - 3".
                if (o.vonFndGrp) {
                    s.selText(QStringLiteral("Fund: \t")
                              + ReportTexts::valueText(ReportTexts::column(rs, QStringLiteral("FUND"))) + QStringLiteral("\r\n"));
                    s.setSelBold(false);
                } else {
                    s.selText(captionForm(name) + QStringLiteral(": \t") + ReportTexts::valueText(v)
                              + QStringLiteral(" - ") + ReportTexts::valueText(ReportTexts::column(rs, QStringLiteral("FUND")))
                              + QStringLiteral("\r\n"));
                    s.setSelBold(false);
                    if (o.Koordinaten) {
                        // The coordinates get a line without caption; the leading tab puts them
                        // under the values.
                        const QString line = ReportTexts::coordinateLine(rs);
                        if (!line.isEmpty())
                            s.selText(QLatin1Char('\t') + line + QStringLiteral("\r\n"));
                    }
                }
            } else if (up == QLatin1String("MATERIAL")) {
                // Written here rather than through t because the caption is captionForm(name), not
                // the raw column name.
                const QString m = ReportTexts::material(ReportTexts::valueText(v));
                if (!m.isEmpty()) {
                    s.selText(captionForm(name) + QStringLiteral(": \t"));
                    s.setSelBold(false);
                    s.selText(m + QStringLiteral("\r\n"));
                }
            } else if (up == QLatin1String("BEFUND")) {
                const QString nr = m_lookups->text(CatalogueLookups::Bfn, Module1::nzLong(v));
                // A looked-up number 17 prints as "(17)" with BfnBrackets and as "17" without.
                t = o.BfnBrackets ? QLatin1Char('(') + nr + QLatin1Char(')') : nr;
            } else if (up == QLatin1String("INVENTARNR")) {
            } else if (name == Module1::ncSchnitt()) {
                // The scheme decides which position columns count: 1 takes the ncSchnitt and
                // ncFlaeche columns, 0 takes QUADRANT and Q-FLÄCHE/PROFIL. The columns of the
                // other scheme are skipped even when filled. The nc names are compared with name,
                // so case matters there, unlike in the comparisons with up.
                if (ReportTexts::scheme(rs) == 1)
                    t = m_lookups->text(CatalogueLookups::Schnitt, Module1::nzLong(v));
            } else if (name == Module1::ncFlaeche()) {
                if (ReportTexts::scheme(rs) == 1) {
                    const QPair<QString, qint32> area = m_lookups->area(Module1::nzLong(v));
                    s.setSelFontSize(11);
                    // The caption follows the area's record and not the column: 1 gives the
                    // ncFlaeche term, any other number the ncProfil term.
                    s.selText((area.second == 1 ? Module1::ncFlaeche() : Module1::ncProfil())
                              + QStringLiteral(": \t"));
                    s.setSelBold(false);
                    s.selText(area.first + QStringLiteral("\r\n"));
                }
            } else if (name == Module1::ncNameKomplex()) {
                t = m_lookups->text(CatalogueLookups::Komplex, Module1::nzLong(v));
            } else if (name == Module1::ncNamePhase()) {
                t = m_lookups->text(CatalogueLookups::Phase, Module1::nzLong(v));
            } else if (up == QLatin1String("QUADRANT")) {
                if (ReportTexts::scheme(rs) == 0)
                    t = m_lookups->text(CatalogueLookups::Quadrant, Module1::nzLong(v));
            } else if (up == QStringLiteral("Q-FLÄCHE/PROFIL")) {
                if (ReportTexts::scheme(rs) == 0)
                    t = m_lookups->text(CatalogueLookups::BfnFlaeche, Module1::nzLong(v));
            } else {
                t = ReportTexts::valueText(v);
            }
            labelled(name, t);
        }
        // Stands outside the test for an empty value, so the sections are written even when the
        // find number is empty. They come in the middle of the columns, before those that follow
        // the number.
        if (fundnummer)
            writeSections(id, o, false);
    }
}

// Writes only on a change and stores the new name in the caller's variable, so it lasts across
// rows. Starting from A, the rows A, B, B, A give headings for B and again for A; the recordset
// should therefore be sorted by excavation.
void EFundCatalogue::heading(const QString &asg, QString &currentAsg)
{
    if (asg == currentAsg)
        return;
    RichTextSink &s = m_ctx.sink();
    currentAsg = asg;
    s.setSelFontSize(13);
    s.setSelBold(true);
    s.selText(QStringLiteral("Fundkatalog ") + asg);
    s.setSelBold(false);
    s.selText(QStringLiteral("\r\n\r\n"));
    s.setSelFontSize(11);
}

// Collects the ids of the whole recordset up front, whatever the options say. The 2 for the
// archive must match the 2 that writeSections passes to schreibeArchivRTF.
void EFundCatalogue::announce(const Recordset &rs, CatalogueReads &reads)
{
    const QList<qint32> ids = CatalogueReads::idsOf(rs, QStringLiteral("FNDID"));
    reads.expectDetails(ids);
    reads.expectArchive(2, ids);
    reads.expectMeasures(ids);
}

// The order of the calls is the order on the page: details, measures, archive, linked finds. rows
// changes only the form of the details; the other blocks are called alike for both layouts. The
// archive needs the schema flag, the module and the option together, and is left out inside a
// group.
void EFundCatalogue::writeSections(qint32 id, const EFundAusgabeOptions &o, bool rows)
{
    CatalogueParts parts(m_ctx);
    if (rows)
        parts.FundDetailAusgabeRTFRow(id, true, o.funktion, o.Eigenschaften, o.Form);
    else
        parts.FundDetailAusgabeRTF(id, true, o.funktion, o.Eigenschaften, o.Form);
    FindBlocks blocks(m_ctx);
    if (o.Masse)
        blocks.schreibeMasseRTF(id, true);
    if (Module1::hasArchiv() && mHelper::modArchiv() && o.Archiv && !o.vonFndGrp)
        parts.schreibeArchivRTF(id, 2, false);
    if (o.VerkFnd)
        blocks.schreibeVerkFndTF(id, true);
}

// Follows the steps of EFundAusgabeRTF, but always as a top-level run and without title, hanging
// indent or tab stops. Here too every return gives false.
bool EFundCatalogue::EFundAusgabeRTFRows(Recordset &rs, const EFundAusgabeOptions &o)
{
    ClosesRecordset closer{rs};
    const QStringList cats = ThumbWriter::thumbnailFilter(o.QKatList);
    m_ctx.setCaption(QStringLiteral("Einzelfunde"));
    if (!catalogueHasRecords(rs, o.vonFndGrp))
        return false;
    std::unique_ptr<DocumentRun> run;
    if (!DocumentRun::startFor(m_window, OutputRun::TopLevel, "EFundAusgabeRTFRows", run))
        return false;
    rs.moveFirst();
    RichTextSink &s = m_ctx.sink();
    s.clear();
    s.setSelFontName(QStringLiteral("Arial"));
    s.setSelFontSize(11);
    Navigation::setStopAusgabe(false);
    const int asgColumn = ReportTexts::columnIndex(
        rs, ReportTexts::upperName(Module1::ncAusgrabungsbezeichnung()));
    QString currentAsg = asgColumn < 0 ? QString() : ReportTexts::valueText(rs.field(asgColumn));
    s.setSelBold(false);
    if (run)
        run->setCount(qint32(rs.recordCount()));
    CatalogueLookups own;
    m_lookups = m_outer ? m_outer : &own;
    CatalogueReads reads;
    announce(rs, reads);
    CatalogueReads::Scope readsScope(m_ctx, reads);
    qint32 count = 0;
    while (!rs.isEOF()) {
        ++count;
        // The run is asked whenever there is one, so only the case without a window serves events
        // itself further down.
        if (run && !run->next(count))
            break;
        writeRowColumns(rs, o, currentAsg);
        const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndID")));
        if (o.bBeschreibung) {
            const QString memo = m_lookups->text(CatalogueLookups::EFundMemo, id);
            if (!memo.isEmpty()) {
                s.setSelFontSize(11);
                s.selText(QStringLiteral("Beschreibung: "));
                s.setSelBold(false);
                // The description closes with | like the other cells, and rowValue takes the place
                // of the blockValue used in the block layout.
                s.selText(ReportTexts::rowValue(memo) + QLatin1Char('|'));
            }
        }
        if (!cats.isEmpty())
            ThumbWriter(m_ctx).drawThumbsToRTF(id, kSingleFindLink, cats);
        // One line end closes the find's row; the parts before it end with |.
        s.selText(QStringLiteral("\r\n"));
        rs.moveNext();
        if (!run)
            OutputRun::serveEvents();
        if (OutputRun::stopped())
            break;
    }
    // As in the block layout, the pointer may refer to the local own and must not outlive it.
    m_lookups = nullptr;
    return false;
}

// The counterpart of writeColumns for rows. Each branch writes its cell directly, so there is no
// common call at the end.
void EFundCatalogue::writeRowColumns(Recordset &rs, const EFundAusgabeOptions &o,
                                     QString &currentAsg)
{
    using ReportTexts::upperName;
    RichTextSink &s = m_ctx.sink();
    CatalogueParts cells(m_ctx);
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("FndID")));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        const QString up = upperName(name);
        const FieldValue v = rs.field(i);
        if (ReportTexts::isColumn(name, upperName(Module1::ncAusgrabungsbezeichnung()))) {
            heading(ReportTexts::valueText(v), currentAsg);
            continue;
        }
        if (neverWritten(up))
            continue;
        const bool fundnummer = up == QLatin1String("FUNDNUMMER");
        // Tested before the branches by name, so an empty value of any column that gets this far
        // is passed on as a cell with empty text, the find number included.
        if (ReportTexts::isEmpty(v)) {
            cells.schreibeZelleRTF(name, QString());
        } else if (up == QLatin1String("DATIERUNG")) {
            cells.schreibeZelleRTF(name, ReportTexts::datingText(ReportTexts::valueText(v),
                                                                 ReportTexts::column(rs, QStringLiteral("JAHRVON")),
                                                                 ReportTexts::column(rs, QStringLiteral("JAHRBIS"))));
        } else if (fundnummer) {
            s.setSelBold(true);
            // Number 12 with FUND 3 gives "Fundnummer: 12 - 3|"; the name and the number share one
            // cell.
            s.selText(captionForm(name) + QStringLiteral(": ") + ReportTexts::valueText(v)
                      + QStringLiteral(" - ") + ReportTexts::valueText(ReportTexts::column(rs, QStringLiteral("FUND")))
                      + QLatin1Char('|'));
            s.setSelBold(false);
            // The closing | is written even when there are no coordinates, so this cell keeps its
            // place in the row.
            if (o.Koordinaten)
                s.selText(ReportTexts::coordinateLine(rs) + QLatin1Char('|'));
        } else if (up == QLatin1String("MATERIAL")) {
            cells.schreibeZelleRTF(captionForm(name),
                                   ReportTexts::material(ReportTexts::valueText(v)));
        } else if (up == QLatin1String("BEFUND")) {
            const QString nr = m_lookups->text(CatalogueLookups::Bfn, Module1::nzLong(v));
            cells.schreibeZelleRTF(name, o.BfnBrackets ? QLatin1Char('(') + nr + QLatin1Char(')')
                                                       : nr);
        } else if (up == QLatin1String("INVENTARNR")) {
        } else if (name == Module1::ncSchnitt()) {
            // Under another scheme the cell is still written with an empty text, whereas the area
            // and quadrant columns below write no cell when their scheme does not apply.
            cells.schreibeZelleRTF(name, ReportTexts::scheme(rs) == 1 ? m_lookups->text(CatalogueLookups::Schnitt,
                                                                          Module1::nzLong(v))
                                                        : QString());
        } else if (name == Module1::ncFlaeche()) {
            if (ReportTexts::scheme(rs) == 1) {
                const QPair<QString, qint32> area = m_lookups->area(Module1::nzLong(v));
                cells.schreibeZelleRTF(area.second == 1 ? Module1::ncFlaeche()
                                                        : Module1::ncProfil(),
                                       area.first);
            }
        } else if (name == Module1::ncNameKomplex()) {
            cells.schreibeZelleRTF(name, m_lookups->text(CatalogueLookups::Komplex,
                                                         Module1::nzLong(v)));
        } else if (name == Module1::ncNamePhase()) {
            cells.schreibeZelleRTF(name, m_lookups->text(CatalogueLookups::Phase,
                                                         Module1::nzLong(v)));
        } else if (up == QLatin1String("QUADRANT")) {
            if (ReportTexts::scheme(rs) == 0)
                cells.schreibeZelleRTF(name, m_lookups->text(CatalogueLookups::Quadrant,
                                                             Module1::nzLong(v)));
        } else if (up == QStringLiteral("Q-FLÄCHE/PROFIL")) {
            if (ReportTexts::scheme(rs) == 0)
                cells.schreibeZelleRTF(name, m_lookups->text(CatalogueLookups::BfnFlaeche,
                                                             Module1::nzLong(v)));
        } else {
            cells.schreibeZelleRTF(name, ReportTexts::valueText(v));
        }
        // As in writeColumns, the sections follow the find number even when it is empty; true
        // selects the row form of the details.
        if (fundnummer)
            writeSections(id, o, true);
    }
}
