/*
 * Writes a catalogue of features from a recordset into the report's rich text, either as captioned
 * blocks or as one row per feature with cells divided by "|". bfnAusgabeRTF sets up the text and
 * walks through the records; writeFeature writes one record column by column and puts the
 * sub-sections in after fixed column positions, then pictures and finds. A list of names between
 * semicolons decides which columns and many of the sections appear. The helpers for lookups,
 * burials and sections live only as long as one run, so the methods using them must not be called
 * outside it.
 */
#include "reports/BfnCatalogue.h"

#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/BfnSections.h"
#include "reports/BurialSection.h"
#include "reports/CatalogueLookups.h"
#include "reports/FndCatalogue.h"
#include "reports/ReportContext.h"
#include "reports/ReportGuard.h"
#include "reports/DocumentRun.h"
#include "reports/ReportTexts.h"
#include "reports/ThumbWriter.h"

#include <QRegularExpression>
#include <QTextCursor>


namespace {

// Used for the hanging indent and for the tab stop alike, so that wrapped lines start under the
// value and not under the caption.
constexpr int kBfnIndentTw = 2500;
constexpr qint32 kFeatureLink = 391;

// Expects the name in lower case. These columns serve order and headings and are never written as
// values, even when the list names them.
bool isControlColumn(const QString &lower)
{
    return lower == QLatin1String("asgnr") || lower == QLatin1String("asgtxt")
           || lower == QLatin1String("sort1") || lower == QLatin1String("sort2")
           || lower == QLatin1String("sort3");
}

// One edit block per feature: the box lays out its text once for the
// feature, not once per insertion.
struct FeatureEditBlock
{
    QTextCursor &c;
    // Tied to the object's lifetime so that the block is also closed when writing a feature
    // throws.
    explicit FeatureEditBlock(QTextCursor &cursor) : c(cursor) { c.beginEditBlock(); }
    ~FeatureEditBlock() { c.endEditBlock(); }
};

} // namespace

// The list used when the caller gives none. It begins and ends with a semicolon, as listed() needs
// one on both sides of every entry. The columns are added from index 1, so the first one is left
// out.
QString BfnCatalogue::fullSectionList(const Recordset &rs)
{
    QString list = QLatin1Char(';') + Module1::ncNameKomplex() + QLatin1Char(';')
                   + Module1::ncBefundnotiz() + QStringLiteral(";Ansprache;Datierung;Funde;Einzelfunde;")
                   + Module1::ncNamePhase() + QStringLiteral(";Stratigraphie;") + Module1::ncSchnitt()
                   + QStringLiteral(";Beschreibung;Funde;Befunddatum;");
    for (int i = 1; i < rs.fieldCount(); ++i)
        list += rs.fieldInfo(i).name + QLatin1Char(';');
    return list;
}

// Searching with the semicolons finds whole entries only: "Datierung" does not match inside
// ";Datierung von;". Upper and lower case count.
bool BfnCatalogue::listed(const QString &entry) const
{
    return m_list.contains(QLatin1Char(';') + entry + QLatin1Char(';'));
}

// Returns true on each normal way out, also when there are no records, the run does not start or
// the user stops it. Errors leave as exceptions.
bool BfnCatalogue::bfnAusgabeRTF(Recordset &rs, const BfnAusgabeOptions &o)
{
    // The caller's recordset is closed on every way out when it is ours.
    struct Unload
    {
        Recordset &rs;
        bool unload;
        ~Unload()
        {
            if (unload && rs.isOpen())
                rs.close();
        }
    } unload{rs, o.unloadRS};
    // A category list that is no number list is an error before anything
    // is written.
    const QStringList cats = ThumbWriter::thumbnailFilter(o.QKatList);
    m_ctx.setCaption(QStringLiteral("Befundkatalog"));
    if (!catalogueHasRecords(rs, false))
        return true;
    m_list = o.mArgList.isEmpty() ? fullSectionList(rs) : o.mArgList;
    std::unique_ptr<DocumentRun> run;
    if (!DocumentRun::startFor(m_window, OutputRun::TopLevel, "bfnAusgabeRTF", run))
        return true;
    // Takes back a stop left over from an earlier run, which would otherwise end this one after
    // its first feature.
    Navigation::setStopAusgabe(false);
    rs.moveFirst();
    RichTextSink &s = m_ctx.sink();
    s.clear();
    s.setSelFontName(QStringLiteral("Arial"));
    s.setSelFontSize(11);
    m_asgZeit = 0;
    m_rows = o.rows;
    if (!o.rows) {
        s.setSelBold(true);
        s.setSelFontSize(14);
        if (!o.FirstLine.isEmpty())
            s.selText(o.FirstLine + QStringLiteral("\r\n\r\n\r\n"));
        s.setSelBold(true);
        s.setSelFontSize(13);
        // Remembers the excavation named in the title, so writeFeature adds a new heading only
        // when a record belongs to another one. Records should therefore come grouped by
        // excavation, or headings repeat.
        m_headingAsg = Module1::nzLong(ReportTexts::column(rs, QStringLiteral("ASGNR")));
        // Uses a lookup of its own because m_lookups is not set until further down.
        s.selText(o.NewTitle.isEmpty()
                      ? QStringLiteral("Befundkatalog ") + CatalogueLookups().text(CatalogueLookups::Asg, m_headingAsg)
                      : o.NewTitle);
        s.setSelHangingIndent(kBfnIndentTw);
        s.setSelBold(false);
        s.selText(QStringLiteral("\r\n\r\n\r\n"));
        s.setSelFontSize(11);
        s.setTabs({kBfnIndentTw});
    } else {
        m_ctx.startHeaderLine();
    }
    if (run)
        run->setCount(qint32(rs.recordCount()));
    CatalogueLookups lookups;
    BurialSection burials(m_ctx);
    BfnSections sections(m_ctx);
    m_lookups = &lookups;
    m_burials = &burials;
    m_sections = &sections;
    m_schemes.clear();
    // Has to come after the cache of schemes is cleared, since the search fills it, and before the
    // loop, since it moves the recordset. It is needed only for rows that have a location column.
    m_bothSchemes = o.rows && listed(Module1::ncSchnitt()) && holdsBothSchemes(rs);
    // Declared after the three helpers and so destroyed before them: the pointers are back to null
    // before their targets are gone, also after an exception.
    struct Forget
    {
        BfnCatalogue &c;
        ~Forget()
        {
            c.m_lookups = nullptr;
            c.m_burials = nullptr;
            c.m_sections = nullptr;
        }
    } forget{*this};
    // There is no step to the next record here because writeFeature does it at its end. Leaving
    // that out there would repeat the same feature forever.
    for (qint32 n = 1; !rs.isEOF(); ++n) {
        if (run && !run->next(n))
            break;
        {
            // The inner braces close the edit block before events are served, so the window sees
            // the feature finished.
            FeatureEditBlock block(s.cursor());
            writeFeature(rs, o, cats);
        }
        // Without a run object nothing else in this loop lets the window react, so events are
        // handled here and a stop can be noticed.
        if (!run)
            OutputRun::serveEvents();
        if (OutputRun::stopped())
            break;
    }
    // The captions are collected while the features are written, so the header line can only be
    // put in at the end. This also happens after a stop.
    if (o.rows)
        m_ctx.insertHeaderLine();
    return true;
}

void BfnCatalogue::writeFeature(Recordset &rs, const BfnAusgabeOptions &o, const QStringList &cats)
{
    RichTextSink &s = m_ctx.sink();
    const qint32 bfnId = Module1::nzLong(rs.field(QStringLiteral("BefundID")));
    const qint32 asgId = Module1::nzLong(ReportTexts::column(rs, QStringLiteral("ASGNR")));
    for (int i = 1; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        const QString lower = name.toLower();
        if (lower == QLatin1String("asgnr")) {
            const qint32 asg = Module1::nzLong(rs.field(i));
            // Rows get no headings in between; they carry the excavation's name in their first
            // cell.
            if (!o.rows && asg != m_headingAsg) {
                s.setSelFontSize(13);
                s.setSelBold(true);
                s.selText(QStringLiteral("Befundkatalog ") + asgName(asg));
                s.setSelBold(false);
                s.setSelFontSize(11);
                s.selText(QStringLiteral("\r\n\r\n"));
                m_headingAsg = asg;
            }
            continue;
        }
        if (isControlColumn(lower))
            continue;
        // Only Null and "" are empty here: a 0 is written.
        QString value = ReportTexts::valueText(rs.field(i));
        // In rows an empty value is still written, as an empty cell, because leaving it out would
        // shift the following cells under the wrong captions. Blocks simply drop it.
        const bool written = listed(name) && (!value.isEmpty() || o.rows);
        if (written && name == QLatin1String("Befundnummer")) {
            if (o.BfnBrackets && !value.isEmpty())
                value = QLatin1Char('(') + value + QLatin1Char(')');
            value = ReportTexts::upperFirst(value);
            if (!o.rows) {
                s.setSelBold(true);
                s.selText(QStringLiteral("Befundnummer: \t") + ReportTexts::tabbedLines(value));
                s.setSelBold(false);
                s.selText(QStringLiteral("\r\n"));
            } else {
                s.setSelBold(false);
                s.selText(asgName(asgId) + QLatin1Char('|')
                          + ReportTexts::rowValue(value, QStringLiteral("; ")) + QLatin1Char('|'));
            }
            // The date follows directly after the feature number, wherever the column of that
            // number stands.
            if (listed(QStringLiteral("Befunddatum")))
                section(bfnId, "Befunddatum");
        } else if (written) {
            // A value of one character keeps its case: "mauer" becomes "Mauer", but "a" stays "a".
            if (value.size() > 1)
                value = ReportTexts::upperFirst(value);
            const QString caption = ReportTexts::upperFirst(name);
            if (!o.rows) {
                s.selText(caption + QStringLiteral(": \t") + ReportTexts::tabbedLines(value)
                          + QStringLiteral("\r\n"));
            } else {
                // rowValue would capitalise a one-letter value.
                static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
                // A row must stay on one line, so "Grube\r\nzwei" becomes "Grube; zwei". The
                // pattern tries the pair first, which keeps it from counting as two breaks.
                s.selText(value.split(lineBreak).join(QStringLiteral("; ")));
                m_ctx.addHeaderColumn(caption);
                s.selText(QStringLiteral("|"));
            }
        }
        // The position counts, not the name: the groups come after columns 2 and 3 even if those
        // columns are not listed. A control column at one of these positions would skip its group,
        // as the loop has already gone on by then, so a query's column order matters.
        if (i == 3)
            secondGroup(bfnId, asgId, o);
        else if (i == 2)
            firstGroup(bfnId);
    }
    if (!cats.isEmpty())
        ReportGuard::guarded("drawThumbsToRTF", [&] {
            ThumbWriter(m_ctx).drawThumbsToRTF(bfnId, kFeatureLink, cats, false, o.rows);
        });
    // Finds are written only in blocks, since their nested catalogue would not fit into a row.
    if (!o.rows && o.mitFunden)
        finds(bfnId, ReportTexts::valueText(ReportTexts::column(rs, QStringLiteral("BEFUNDNUMMER"))),
              o);
    rs.moveNext();
    s.selText(o.rows ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
}

QString BfnCatalogue::asgName(qint32 asgId)
{
    return m_lookups->text(CatalogueLookups::Asg, asgId);
}

// Reads only as far as needed to meet both kinds, where scheme 1 stands for trenches and every
// other value for quadrants. It then goes back to the first record, where the main loop starts.
bool BfnCatalogue::holdsBothSchemes(Recordset &rs)
{
    bool trenches = false, quadrants = false;
    for (rs.moveFirst(); !rs.isEOF() && !(trenches && quadrants); rs.moveNext()) {
        const bool byTrenches =
            asgZeit(Module1::nzLong(ReportTexts::column(rs, QStringLiteral("ASGNR")))) == 1;
        trenches |= byTrenches;
        quadrants |= !byTrenches;
    }
    rs.moveFirst();
    return trenches && quadrants;
}

// Asks the database once per excavation and run; further features of the same excavation get the
// kept value.
qint32 BfnCatalogue::asgZeit(qint32 asgId)
{
    auto it = m_schemes.constFind(asgId);
    if (it != m_schemes.constEnd())
        return *it;
    const qint32 scheme = Navigation::getAsgZeit(asgId);
    m_schemes.insert(asgId, scheme);
    return scheme;
}

// Passes the output form of the current run on, so callers name only the section. The guard is put
// around each section separately.
void BfnCatalogue::section(qint32 bfnId, const char *name, bool brackets)
{
    ReportGuard::guarded("schreibeBfnSubQueryRTF", [&] {
        m_sections->schreibeBfnSubQueryRTF(bfnId, QString::fromLatin1(name), true, m_rows,
                                           brackets);
    });
}

void BfnCatalogue::firstGroup(qint32 bfnId)
{
    // The name in the list and the name of the section differ here, so a change to one must not be
    // carried over to the other blindly.
    if (listed(QStringLiteral("Ansprache")))
        section(bfnId, "Kurzansprache");
    if (listed(QStringLiteral("Datierung")))
        section(bfnId, "Datierung");
    // The default list does not name this entry itself, so burials appear if the caller lists them
    // or a column has that name.
    if (listed(QStringLiteral("Bestattung")))
        ReportGuard::guarded("SchreibeBestattung",
                             [&] { m_burials->SchreibeBestattung(bfnId); });
}

void BfnCatalogue::secondGroup(qint32 bfnId, qint32 asgId, const BfnAusgabeOptions &o)
{
    if (listed(Module1::ncSchnitt())) {
        // Kept in a member because finds() puts it into its query later for the same feature.
        m_asgZeit = asgZeit(asgId);
        // When rows mix both schemes, each has two location cells, trench first. A quadrant
        // feature gets the empty cell before its value and a trench feature after it, so both
        // kinds stay under their captions.
        if (m_bothSchemes && m_asgZeit != 1)
            m_sections->emptyLocationCell(false);
        section(bfnId, m_asgZeit == 1 ? "Schnitt" : "Quadrant");
        if (m_bothSchemes && m_asgZeit == 1)
            m_sections->emptyLocationCell(true);
    }
    if (listed(QStringLiteral("Stratigraphie")))
        section(bfnId, "Stratigraphie", o.BfnBrackets);
    if (listed(Module1::ncNameKomplex()))
        section(bfnId, "BfnKomplex");
    if (listed(Module1::ncNamePhase()))
        section(bfnId, "Bauphase");
    if (o.mAngaben)
        section(bfnId, "Angabe");
    if (listed(QStringLiteral("Beschreibung")))
        section(bfnId, "Beschreibung");
    // Depends on a program setting and the row form, not on the list.
    if (Module1::hasCAD() && o.rows)
        section(bfnId, "CAD");
    if (listed(QStringLiteral("Funde")))
        section(bfnId, "Funde");
    if (listed(QStringLiteral("Einzelfunde")))
        section(bfnId, "Einzelfunde");
}

void BfnCatalogue::finds(qint32 bfnId, const QString &bfnNr, const BfnAusgabeOptions &o)
{
    ReportGuard::guarded("fndAusgabeRTF", [&] {
        // The scheme is written into the statement as a number from the program's own state, while
        // the feature id is bound. The aliases become the captions, so the user's own terms go
        // through termAlias.
        Recordset groups = Navigation::executeSQL(
            QStringLiteral("SELECT FndGrpID, FndAsgNr AS #[asgnr]#, ")
                + QString::number(m_asgZeit)
                + QStringLiteral(" AS #[AsgZeit]#, FndNr AS #[Fundnummer]#, FndSchnitt AS ")
                + ReportTexts::termAlias(Module1::ncSchnitt()) + QStringLiteral(", FndFlaeche AS ")
                + ReportTexts::termAlias(Module1::ncFlaeche()) + QStringLiteral(", FndKomplex AS ")
                + ReportTexts::termAlias(Module1::ncNameKomplex()) + QStringLiteral(", FndPhase AS ")
                + ReportTexts::termAlias(Module1::ncNamePhase()) + QStringLiteral(", FndLage AS ")
                + ReportTexts::termAlias(Module1::ncFundlage())
                + QStringLiteral(", FndDatierungVon AS #[Datierung von]#, FndDatierungBis AS "
                                 "#[Datierung bis]#, FndDatum AS #[Funddatum]#, FndSonstiges AS ")
                + ReportTexts::termAlias(Module1::ncFundnotiz())
                + QStringLiteral(", FndKoordRechts, FndKoordHoch, FndKoordHueNN, FndKoordX, "
                                 "FndKoordY, FndKoordZ FROM tbFundGrp WHERE FndBfnNr = ? ORDER BY "
                                 "Sort1, Sort2, Sort3, FndNr"),
            {bfnId});
        if (!groups.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
        FndAusgabeOptions f;
        f.vonBefund = true;
        f.BfnNr = bfnNr;
        f.mitEFunden = o.Einzelfunde;
        f.BfnBrackets = o.BfnBrackets;
        // Writes into the same report context, so the finds follow directly after their feature.
        FndCatalogue(m_ctx, m_window).fndAusgabeRTF(groups, f);
    });
}
