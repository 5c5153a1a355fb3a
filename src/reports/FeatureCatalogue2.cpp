/*
 * Writes a catalogue of features into the report's text sink, one entry per row of a recordset.
 * bfnAusgabeRTFIlvana checks the rows, sets up the run and the title, then calls writeFeature
 * until the recordset ends; writeFeature itself moves on to the next row. One ";"-delimited word
 * list, m_list, switches both the columns and many of the sections. Sections, burials, sources and
 * finds go through m_parts, each under its own guard. The members besides the context, the window
 * and the parts hold the state of one run.
 */
#include "reports/FeatureCatalogue2.h"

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


// Named apart from the other catalogues' helpers: they share unity batches.
namespace {

// Serves as hanging indent and as tab stop alike, so the text after a label's tab and its wrapped
// lines start at the same place.
constexpr int kSecondOrderIndentTw = 2500;
constexpr qint32 kSecondOrderFeatureLink = 391;

QString linesJoined(const QString &text, const QString &joint)
{
    // The pair \r\n stands first in the pattern so that it counts as one break: "a\r\nb" joined
    // with "; " gives "a; b", not "a; ; b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak).join(joint);
}

} // namespace

void FeatureCatalogue2Parts::section(qint32 bfnId, const QString &key, bool keinFettdruck,
                                     bool rows, bool brackets)
{
    BfnSections(m_ctx).schreibeBfnSubQueryRTF(bfnId, key, keinFettdruck, rows, brackets);
}

void FeatureCatalogue2Parts::burials(qint32 bfnId)
{
    BurialSection(m_ctx).SchreibeBestattung(bfnId);
}

void FeatureCatalogue2Parts::sources(qint32 bfnId, qint32 kind, const QStringList &categories,
                                     bool rows)
{
    ThumbWriter(m_ctx).drawThumbsToRTF(bfnId, kind, categories, false, rows);
}

void FeatureCatalogue2Parts::finds(Recordset &groups, const FndAusgabeOptions &options)
{
    FndCatalogue(m_ctx, m_window).fndAusgabeRTF(groups, options);
}

FeatureCatalogue2::FeatureCatalogue2(ReportContext &context, frmRtf *window,
                                     FeatureCatalogue2Parts *parts)
    : m_ctx(context), m_window(window), m_parts(parts)
{
}

// The fixed part begins and ends with ";" and each column name adds its own, so listed() finds
// every word between two separators. With the columns BefundID, AsgNr and Befundnummer the list
// ends in ";Funde;AsgNr;Befundnummer;".
QString FeatureCatalogue2::defaultSectionList(const Recordset &rs)
{
    QString list = QStringLiteral(";Befundkomplex;Ansprache;Datierung;Funde;Einzelfunde;Bauphase;"
                                  "Stratigraphie;")
                   + Module1::ncSchnitt() + QStringLiteral(";Beschreibung;Funde;");
    for (int i = 1; i < rs.fieldCount(); ++i)
        list += rs.fieldInfo(i).name + QLatin1Char(';');
    return list;
}

// Reads "3; x;7" as {3, 7}: items are trimmed, and toInt rejects an item that is not a number
// throughout. A list without a readable item, such as "x", also gives {0}, so the result is never
// empty.
QList<qint32> FeatureCatalogue2::categoryIds(const QString &list)
{
    QList<qint32> ids;
    for (const QString &item : list.split(QLatin1Char(';'))) {
        bool ok = false;
        const qint32 id = item.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    if (ids.isEmpty())
        ids << 0;
    return ids;
}

// The separators make this a whole-word test: "Fund" is not found in ";Funde;". It is
// case-sensitive, and a caller's list needs a ";" before its first and after its last word, or
// those two are missed.
bool FeatureCatalogue2::listed(const QString &word) const
{
    return m_list.contains(QLatin1Char(';') + word + QLatin1Char(';'));
}

// Looks each excavation up once per run; bfnAusgabeRTFIlvana clears the cache at the start, so the
// next run reads the names anew.
QString FeatureCatalogue2::asgName(qint32 asgId)
{
    auto it = m_asgNames.constFind(asgId);
    if (it != m_asgNames.constEnd())
        return *it;
    const QString name = Navigation::getAsgName(asgId);
    m_asgNames.insert(asgId, name);
    return name;
}

bool FeatureCatalogue2::bfnAusgabeRTFIlvana(Recordset &rs, QString &mArgList,
                                            const FeatureCatalogue2Options &o)
{
    // Declared before the other locals, so it is destroyed last and closes the recordset on each
    // way out, the early returns included.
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
    m_rows = o.rows;
    QStringList cats;
    for (qint32 id : categoryIds(o.QKatList))
        cats << QString::number(id);
    m_ctx.setCaption(QStringLiteral("Befundkatalog "));
    if (!catalogueHasRecords(rs, false))
        return false;
    // The default is filled in only once the recordset is known to have rows; an empty one leaves
    // the caller's string as it was.
    if (mArgList.isEmpty())
        mArgList = defaultSectionList(rs);
    m_list = mArgList;

    FeatureCatalogue2Parts ownParts(m_ctx, m_window);
    if (!m_parts)
        m_parts = &ownParts;
    // ownParts lives only as long as this call, so the member must not keep its address. Forget is
    // declared after ownParts and therefore runs before it is destroyed; parts handed to the
    // constructor are a different object and stay set.
    struct Forget
    {
        FeatureCatalogue2 &c;
        FeatureCatalogue2Parts *own;
        ~Forget()
        {
            if (c.m_parts == own)
                c.m_parts = nullptr;
        }
    } forget{*this, &ownParts};

    // startFor can succeed without filling run, hence the null tests below. The sink is cleared
    // only after this point, so this method does not empty the document for a refused run.
    std::unique_ptr<DocumentRun> run;
    if (!DocumentRun::startFor(m_window, OutputRun::TopLevel, "bfnAusgabeRTFIlvana", run))
        return false;
    Navigation::setStopAusgabe(false);
    rs.moveFirst();
    RichTextSink &s = m_ctx.sink();
    s.clear();
    s.setSelFontName(QStringLiteral("Arial"));
    s.setSelFontSize(11);
    if (!o.FirstLine.isEmpty()) {
        s.setSelBold(true);
        s.setSelFontSize(14);
        s.selText(o.FirstLine + QStringLiteral("\r\n\r\n\r\n"));
    }
    // The title stands for the first row's excavation, so taking it as current here keeps
    // writeFeature from adding a heading at the first feature.
    m_currentAsg = Module1::nzLong(ReportTexts::column(rs, QStringLiteral("ASGNR")));
    m_asgZeit = 0;
    m_asgNames.clear();
    s.setSelBold(true);
    s.setSelFontSize(13);
    s.selText(o.NewTitle.isEmpty() ? QStringLiteral("Befundkatalog ") + asgName(m_currentAsg)
                                   : o.NewTitle);
    s.setSelHangingIndent(kSecondOrderIndentTw);
    s.setSelBold(false);
    s.selText(QStringLiteral("\r\n\r\n\r\n"));
    s.setSelFontSize(11);
    s.setTabs({kSecondOrderIndentTw});
    if (run)
        run->setCount(qint32(rs.recordCount()));

    for (qint32 n = 1; !rs.isEOF(); ++n) {
        if (run && !run->next(n))
            break;
        bool goOn = true;
        {
            // The box lays out its text once per feature.
            QTextCursor &c = s.cursor();
            c.beginEditBlock();
            goOn = ReportGuard::guarded("bfnAusgabeRTFIlvana",
                                        [&] { return writeFeature(rs, o, cats); });
            c.endEditBlock();
        }
        // writeFeature returns only true, so a false comes from the guard. The row may then not
        // have been passed, and going on could repeat it without end. The edit block is already
        // closed here.
        if (!goOn)
            return false;
        if (!run)
            OutputRun::serveEvents();
        if (OutputRun::stopped())
            break;
    }
    return true;
}

// The recordset's column order decides the order of the entry. The sections hang on the indexes 2
// and 3, whatever those columns are called and whether or not they are listed or empty.
bool FeatureCatalogue2::writeFeature(Recordset &rs, const FeatureCatalogue2Options &o,
                                     const QStringList &cats)
{
    RichTextSink &s = m_ctx.sink();
    const QString sep = o.rows ? QStringLiteral(" ") : QStringLiteral("\t");
    const qint32 bfnId = Module1::nzLong(rs.field(QStringLiteral("BefundID")));
    for (int i = 1; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        if (name.toLower() == QLatin1String("asgnr")) {
            const FieldValue v = rs.field(i);
            const qint32 asg = Module1::nzLong(v);
            // The row layout keeps one paragraph per feature: no heading
            // inside it.
            if (!v.isNull() && asg != m_currentAsg) {
                m_currentAsg = asg;
                if (!o.rows) {
                    s.setSelFontSize(13);
                    s.setSelBold(true);
                    s.selText(QStringLiteral("Befundkatalog ") + asgName(asg));
                    s.setSelBold(false);
                    s.setSelFontSize(11);
                    s.selText(QStringLiteral("\r\n\r\n"));
                }
            }
            // Skips the index tests at the end of the loop body too: with the AsgNr column at
            // index 2 or 3, the sections tied to that index are not written.
            continue;
        }
        QString value = ReportTexts::valueText(rs.field(i));
        // The row layout writes an empty value too, so each listed column still yields its label
        // and "|" and the cells of different features stay in step.
        if (listed(name) && (!value.isEmpty() || o.rows)) {
            if (name == QLatin1String("Befundnummer")) {
                value = QLatin1Char('(') + value + QLatin1Char(')');
                s.setSelBold(true);
                s.selText(name + QStringLiteral(": ") + sep);
                if (o.rows) {
                    s.selText(linesJoined(value, QStringLiteral("; ")));
                    s.setSelBold(false);
                    s.selText(QStringLiteral("|"));
                } else {
                    // A value of two lines, 12 and 13, becomes "(12" and, after a tab on the next
                    // line, "13)". The row layout joins them as "(12; 13)", since a break would
                    // split the feature's paragraph.
                    s.selText(linesJoined(value, QStringLiteral("\r\n\t")));
                    s.setSelBold(false);
                    s.selText(QStringLiteral("\r\n"));
                }
                if (o.mAngaben)
                    section(bfnId, "Angabe");
            } else {
                s.setSelBold(false);
                if (value.size() > 1)
                    value = ReportTexts::upperFirst(value);
                s.selText(ReportTexts::upperFirst(name) + QStringLiteral(": ") + sep
                          + (o.rows ? QString(linesJoined(value, QStringLiteral("; ")) + QLatin1Char('|'))
                                    : QString(linesJoined(value, QStringLiteral("\r\n\t"))
                                              + QStringLiteral("\r\n"))));
            }
        }
        if (i == 3)
            afterColumn3(bfnId, Module1::nzLong(ReportTexts::column(rs, QStringLiteral("ASGNR"))),
                         o);
        else if (i == 2)
            afterColumn2(bfnId);
    }
    ReportGuard::guarded("drawThumbsToRTF",
                         [&] { m_parts->sources(bfnId, kSecondOrderFeatureLink, cats, o.rows); });
    // Comes after the column loop, in which afterColumn3 can set m_asgZeit, and before moveNext,
    // as the feature number is still read from the current row.
    if (o.mitFunden && !o.rows)
        finds(bfnId,
              ReportTexts::valueText(ReportTexts::column(rs, QStringLiteral("BEFUNDNUMMER"))), o);
    rs.moveNext();
    s.selText(o.rows ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
    return true;
}

// The guard's result is dropped here, so a false from it does not end the entry. m_rows stands in
// for the options, which this method does not receive.
void FeatureCatalogue2::section(qint32 bfnId, const char *key)
{
    ReportGuard::guarded("schreibeBfnSubQueryRTF", [&] {
        m_parts->section(bfnId, QString::fromLatin1(key), true, m_rows, true);
    });
}

void FeatureCatalogue2::afterColumn3(qint32 bfnId, qint32 asgId, const FeatureCatalogue2Options &o)
{
    if (listed(QStringLiteral("Bauphase")))
        section(bfnId, "Bauphase");
    if (listed(QStringLiteral("Beschreibung")))
        section(bfnId, "Beschreibung");
    if (Module1::hasCAD() && o.rows)
        section(bfnId, "CAD");
    if (listed(Module1::ncSchnitt())) {
        // Kept in the member because finds() puts it into its query as AsgZeit; it stays 0 when
        // the trench term is not listed. The value 1 selects "Schnitt", every other value
        // "Quadrant".
        m_asgZeit = Navigation::getAsgZeit(asgId);
        section(bfnId, m_asgZeit == 1 ? "Schnitt" : "Quadrant");
    }
    if (listed(QStringLiteral("Befundkomplex")))
        section(bfnId, "BfnKomplex");
    if (listed(QStringLiteral("Stratigraphie")))
        section(bfnId, "Stratigraphie");
    if (listed(QStringLiteral("Funde")))
        section(bfnId, "Funde");
}

void FeatureCatalogue2::afterColumn2(qint32 bfnId)
{
    if (listed(QStringLiteral("Ansprache")))
        section(bfnId, "Kurzansprache");
    if (listed(QStringLiteral("Bestattung")))
        ReportGuard::guarded("SchreibeBestattung", [&] { m_parts->burials(bfnId); });
    if (listed(QStringLiteral("Datierung")))
        section(bfnId, "Datierung");
    if (listed(QStringLiteral("Einzelfunde")))
        section(bfnId, "Einzelfunde");
}

// FndBfnNr is matched with the feature id, so the query's column called Befundnummer holds that
// id; the feature number as text travels separately in BfnNr.
void FeatureCatalogue2::finds(qint32 bfnId, const QString &bfnNr, const FeatureCatalogue2Options &o)
{
    ReportGuard::guarded("fndAusgabeRTF", [&] {
        // The configured terms are quoted as identifiers: a term holding a
        // bracket or a quote stays one alias.
        Recordset groups = Navigation::executeSQL(
            QStringLiteral("SELECT tbFundGrp.FndGrpID, tbFundGrp.FndAsgnr AS #[asgnr]#, ")
                + QString::number(m_asgZeit)
                + QStringLiteral(" AS AsgZeit, tbFundGrp.FndNr AS #[Fundnummer]#, "
                                 "tbFundGrp.FndBfnNr AS #[Befundnummer]#, tbFundGrp.FndSchnitt AS ")
                + ReportTexts::termAlias(Module1::ncSchnitt()) + QStringLiteral(", tbFundGrp.FndFlaeche AS ")
                + ReportTexts::termAlias(Module1::ncFlaeche()) + QStringLiteral(", tbFundGrp.FndLage AS ")
                + ReportTexts::termAlias(Module1::ncFundlage())
                + QStringLiteral(", tbFundGrp.FndDatierungVon AS #[Datierung von]#, "
                                 "tbFundGrp.FndDatierungBis AS #[Datierung bis]#, "
                                 "tbFundGrp.FndSonstiges AS ")
                + ReportTexts::termAlias(Module1::ncFundnotiz())
                + QStringLiteral(", FndKoordRechts, FndKoordHoch, FndKoordHueNN, FndKoordX, "
                                 "FndKoordY, FndKoordZ FROM tbFundGrp WHERE FndBfnNr = ? ORDER BY "
                                 "tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                                 "tbFundGrp.FndNr"),
            {bfnId});
        if (!groups.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
        FndAusgabeOptions f;
        f.fullsort = false;
        f.KatNr = 0;
        f.vonBefund = true;
        f.BfnNr = bfnNr;
        f.NewTitel = QString();
        f.mitEFunden = o.Einzelfunde;
        f.QKatList = QString();
        f.HasKoordinates = true;
        f.bBeschreibung = true;
        f.FirstLine = QString();
        f.BfnBrackets = true;
        m_parts->finds(groups, f);
        // Closed here only if the find catalogue has left it open.
        if (groups.isOpen())
            groups.close();
    });
}
