// The catalogue writers of the document window: thin members over the
// writer classes, each reporting its errors under its own name.
#include "frmRtf.h"

#include "core/ErrPtnr.h"
#include "core_ui/RichTextSink.h"
#include "reports/BfnCatalogue.h"
#include "reports/BfnSections.h"
#include "reports/BurialSection.h"
#include "reports/CatalogueParts.h"
#include "reports/EFundCatalogue.h"
#include "reports/FindBlocks.h"
#include "reports/FndCatalogue.h"
#include "core/db/Recordset.h"
#include "reports/ReportContext.h"
#include "reports/ReportGuard.h"
#include "reports/ThumbWriter.h"

#include <QStringList>


using ReportGuard::guarded;

// Hands the document window's calls to writer classes, each built for a single call and dropped
// after it. What has to last from one call to the next sits in the one ReportContext that
// reportContext() builds on first use and then returns again. The writing members run inside
// guarded under their own name; SplitIlvanaKommentar and the header members do not. The catalogue
// members that take a recordset also settle, once the writer has returned, whether that recordset
// is closed.
ReportContext &frmRtf::reportContext()
{
    // The context is built once, so what one writer leaves in it is there for the next. The title
    // callback captures this window, which therefore has to outlive the context; holding it in
    // m_report ties the two together.
    if (!m_report)
        m_report = std::make_unique<ReportContext>(
            sink(), [this](const QString &caption) { setWindowTitle(caption); });
    return *m_report;
}

void frmRtf::drawThumbsToRTF(qint32 UID, qint32 BezugID, const QStringList &sFilterA,
                             bool nurQuelle, bool rows)
{
    // reportContext() is called inside the lambda, so building the context on first use is guarded
    // under this name as well.
    guarded("drawThumbsToRTF", [&] {
        ThumbWriter(reportContext()).drawThumbsToRTF(UID, BezugID, sFilterA, nurQuelle, rows);
    });
}

bool frmRtf::insertPicture(const QString &path)
{
    return guarded("insertPicture",
                   [&] { return ThumbWriter(reportContext()).insertPicture(path); });
}

// Uses one name for both the error report and the FindBlocks method, so the two cannot drift
// apart. SEDIMO_BLOCK(schreibeMasseRTF, FndID, KeinFettdruck) becomes guarded("schreibeMasseRTF",
// ...) around FindBlocks(reportContext()).schreibeMasseRTF(FndID, KeinFettdruck).
#define SEDIMO_BLOCK(name, ...)                                                            \
    guarded(#name, [&] { FindBlocks(reportContext()).name(__VA_ARGS__); })

void frmRtf::schreibeMasseRTF(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeMasseRTF, FndID, KeinFettdruck);
}

void frmRtf::schreibeMengenRTF(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeMengenRTF, FndID, KeinFettdruck);
}

void frmRtf::schreibeVerkFndTF(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeVerkFndTF, FndID, KeinFettdruck);
}

void frmRtf::schreibeAnspracheEFRTF(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeAnspracheEFRTF, FndID, KeinFettdruck);
}

void frmRtf::schreibeFndGrpEFRTF(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeFndGrpEFRTF, FndID, KeinFettdruck);
}

void frmRtf::schreibeFndGrpKoord(qint32 FndID, bool KeinFettdruck)
{
    SEDIMO_BLOCK(schreibeFndGrpKoord, FndID, KeinFettdruck);
}

void frmRtf::schreibeKomplexBefundeRTF(qint32 KomplexID)
{
    // RTFAusgabeGenerell comes here for its id columns when its title contains "komplex", and to
    // schreibeBauphaseBefundeRTF otherwise.
    SEDIMO_BLOCK(schreibeKomplexBefundeRTF, KomplexID);
}

void frmRtf::schreibeBauphaseBefundeRTF(qint32 BauphaseID)
{
    SEDIMO_BLOCK(schreibeBauphaseBefundeRTF, BauphaseID);
}

#undef SEDIMO_BLOCK

void frmRtf::schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions)
{
    guarded("schreibeArchivRTF",
            [&] { CatalogueParts(reportContext()).schreibeArchivRTF(id, kind, boldCaptions); });
}

void frmRtf::schreibeQuellenListeRTF(qint32 id, qint32 kind, const QString &categoryCondition,
                                     bool rows)
{
    guarded("schreibeQuellenListeRTF", [&] {
        CatalogueParts(reportContext()).schreibeQuellenListeRTF(id, kind, categoryCondition, rows);
    });
}

// Chosen for a const, temporary or literal value. A modifiable QString variable picks the overload
// with QString &value instead, which can change the caller's string.
void frmRtf::schreibeZelleRTF(const QString &caption, const QString &value)
{
    guarded("schreibeZelleRTF",
            [&] { CatalogueParts(reportContext()).schreibeZelleRTF(caption, value); });
}

bool frmRtf::FundDetailAusgabeRTF(qint32 FndID, bool regularCaptions, bool funktion,
                                  bool Eigenschaften, bool Form)
{
    return guarded("FundDetailAusgabeRTF", [&] {
        return CatalogueParts(reportContext())
            .FundDetailAusgabeRTF(FndID, regularCaptions, funktion, Eigenschaften, Form);
    });
}

bool frmRtf::FundDetailAusgabeRTFRow(qint32 FndID, bool regularCaptions, bool funktion,
                                     bool Eigenschaften, bool Form)
{
    return guarded("FundDetailAusgabeRTFRow", [&] {
        return CatalogueParts(reportContext())
            .FundDetailAusgabeRTFRow(FndID, regularCaptions, funktion, Eigenschaften, Form);
    });
}

bool frmRtf::fndAusgabeRTF(Recordset &rs, const FndAusgabeOptions &options)
{
    guarded("fndAusgabeRTF", [&] { FndCatalogue(reportContext(), this).fndAusgabeRTF(rs, options); });
    // Stands behind guarded, not in the lambda, so the recordset is also closed when the writer
    // stopped at an error. The test covers a writer that has already closed it. No option controls
    // this: the caller cannot go on reading rs.
    if (rs.isOpen())
        rs.close();
    return false;
}

bool frmRtf::EFundAusgabeRTF(Recordset &rs, const EFundAusgabeOptions &options)
{
    guarded("EFundAusgabeRTF",
            [&] { EFundCatalogue(reportContext(), this).EFundAusgabeRTF(rs, options); });
    if (rs.isOpen())
        rs.close();
    return false;
}

bool frmRtf::EFundAusgabeRTFRows(Recordset &rs, const EFundAusgabeOptions &options)
{
    guarded("EFundAusgabeRTFRows",
            [&] { EFundCatalogue(reportContext(), this).EFundAusgabeRTFRows(rs, options); });
    if (rs.isOpen())
        rs.close();
    return false;
}

// Unlike the find catalogues above, this member closes the recordset only when options.unloadRS is
// set; otherwise closing it is left to the caller.
bool frmRtf::bfnAusgabeRTF(Recordset &rs, const BfnAusgabeOptions &options)
{
    guarded("bfnAusgabeRTF", [&] { BfnCatalogue(reportContext(), this).bfnAusgabeRTF(rs, options); });
    // Also when the user left the writer at an error.
    if (options.unloadRS && rs.isOpen())
        rs.close();
    return true;
}

void frmRtf::schreibeBfnSubQueryRTF(qint32 bfNr, const QString &subName, bool KeinFettdruck,
                                    bool asRows, bool BfnBackets)
{
    guarded("schreibeBfnSubQueryRTF", [&] {
        BfnSections(reportContext())
            .schreibeBfnSubQueryRTF(bfNr, subName, KeinFettdruck, asRows, BfnBackets);
    });
}

bool frmRtf::SchreibeBestattung(qint32 bfnId)
{
    return guarded("SchreibeBestattung",
                   [&] { return BurialSection(reportContext()).SchreibeBestattung(bfnId); });
}

QString frmRtf::getAbbildungenText(qint32 burialId)
{
    return guarded("getAbbildungenText", [&] { return BurialSection::getAbbildungenText(burialId); });
}

QString frmRtf::SplitIlvanaKommentar(const QString &text)
{
    // Runs outside guarded, so an exception thrown here reaches the caller. It works on the text
    // alone and does not cause the context to be built.
    return BurialSection::SplitIlvanaKommentar(text);
}

// This member and the two below depend on getting the same context each time: insertHeaderLine
// takes no arguments, so the columns passed to addHeaderColumn must still be there when it runs.
void frmRtf::startHeaderLine()
{
    reportContext().startHeaderLine();
}

void frmRtf::addHeaderColumn(const QString &find)
{
    reportContext().addHeaderColumn(find);
}

void frmRtf::insertHeaderLine()
{
    reportContext().insertHeaderLine();
}
