#include "reports/CatalogueParts.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"

#include <QList>

namespace {

constexpr qint32 kFunctionCategory = 250;
constexpr qint32 kFormCategory = 300;

} // namespace

void CatalogueParts::schreibeZelleRTF(const QString &caption, const QString &value)
{
    RichTextSink &s = m_ctx.sink();
    s.setSelFontSize(11);
    QString cell = caption + QStringLiteral(": ");
    if (!value.isEmpty())
        cell += ReportTexts::rowValue(value);
    s.selText(cell + QLatin1Char('|'));
}

void CatalogueParts::schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions)
{
    const QString mode = Module1::uiModeText();
    if (mode == QStringLiteral("1") || mode == QStringLiteral("7"))
        return;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbArchiv.RegalPlatzArchiv AS #[Regalplatz]#, "
                       "tbArchiv.KartonNr AS #[Inv-Nr]#, tbArchiv.Leihnehmer, "
                       "tbArchiv.StOBemerkungen, tbArchiv.Ausstellungen, "
                       "tbArchiv.SonderAusstellungen, a1.AuswahlKategorie AS #[Standort]#, "
                       "a2.AuswahlKategorie AS #[Standort Rest]#, "
                       "a3.AuswahlKategorie AS #[sonst Standort]# "
                       "FROM ((tbArchiv INNER JOIN tbAuswahl a1 ON tbArchiv.ZEB2004 = "
                       "a1.AuswahlID) INNER JOIN tbAuswahl a2 ON tbArchiv.StORestaurierung = "
                       "a2.AuswahlID) INNER JOIN tbAuswahl a3 ON tbArchiv.StOSonst = "
                       "a3.AuswahlID WHERE tbArchiv.FndID = ? AND tbArchiv.FndArt = ?"),
        {id, kind});
    if (!rs.isOpen() || rs.isEOF())
        return;
    RichTextSink &s = m_ctx.sink();
    // Names as the columns were written: the server's lower-case aliases
    // never reach the document.
    static const char *const names[] = {"Regalplatz",     "Inv-Nr",        "Leihnehmer",
                                        "StOBemerkungen", "Ausstellungen", "SonderAusstellungen",
                                        "Standort",       "Standort Rest", "sonst Standort"};
    for (int i = 0; i < 9; ++i) {
        if (ReportTexts::isEmpty(rs.field(i)))
            continue;
        if (boldCaptions)
            s.setSelBold(true);
        s.selText(QString::fromUtf8(names[i]) + QStringLiteral(": \t"));
        s.setSelBold(false);
        s.selText(ReportTexts::blockValue(ReportTexts::valueText(rs.field(i))) + QStringLiteral("\r\n"));
    }
}

void CatalogueParts::schreibeQuellenListeRTF(qint32 id, qint32 kind,
                                             const QString &categoryCondition, bool rows)
{
    // categoryCondition is built by the thumbnail writer from ids it parsed
    // as integers; nothing from outside reaches this text.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie, tbQuelle.Name, tbQuelle.Laufwerk, "
                       "tbQuelle.Pfad FROM (tbQuelle INNER JOIN tbQuellenBezug ON "
                       "tbQuellenBezug.QuellenID = tbQuelle.QuelleID) LEFT JOIN tbAuswahl ON "
                       "tbQuelle.QuellenKatID = tbAuswahl.AuswahlID WHERE "
                       "tbQuellenBezug.BezugID = ? AND tbQuellenBezug.QuellenBezugKategorie = ? AND "
                       "tbQuelle.PrintIt <> 0")
            + categoryCondition
            + QStringLiteral(" ORDER BY tbAuswahl.AuswahlKategorie, tbQuelle.Sort1, "
                             "tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName"),
        {id, kind});
    if (!rs.isOpen() || rs.isEOF())
        return;
    if (rows)
        m_ctx.addHeaderColumn(QStringLiteral("Quellen"));
    RichTextSink &s = m_ctx.sink();
    s.setSelBold(false);
    QString text;
    bool first = true;
    QString category;
    QStringList entries;
    auto flush = [&] {
        const QString name = category.isEmpty() ? QStringLiteral("Quelle") : category;
        text += rows ? name + QStringLiteral(": ") : name + QStringLiteral(":\t");
        text += ReportTexts::upperFirst(entries.join(QStringLiteral(", ")));
        text += rows ? QStringLiteral("; ") : QStringLiteral("\r\n");
        entries.clear();
    };
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString cat = ReportTexts::valueText(rs.field(0));
        if (!first && cat != category)
            flush();
        category = cat;
        first = false;
        entries << ReportTexts::valueText(rs.field(2)) + ReportTexts::valueText(rs.field(3)) + ReportTexts::valueText(rs.field(1));
    }
    flush();
    if (!rows)
        text += QStringLiteral("\r\n");
    s.selText(text);
}

QList<CatalogueParts::DetailGroup> CatalogueParts::details(qint32 fndId, bool funktion,
                                                           bool eigenschaften, bool form)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT h.AuswahlKategorie, e.AuswahlKategorie, e.AuswahlTypNr, "
                       "tbFundDetails.FndDetailAuswahlHauptID FROM (tbFundDetails INNER JOIN "
                       "tbAuswahl e ON tbFundDetails.FndDetailAuswahlID = e.AuswahlID) LEFT "
                       "JOIN tbAuswahl h ON tbFundDetails.FndDetailAuswahlHauptID = "
                       "h.AuswahlID WHERE tbFundDetails.FndDetailFndID = ? ORDER BY "
                       "e.AuswahlTypNr, h.Sortierung, tbFundDetails.FndDetailAuswahlHauptID, "
                       "e.Sortierung, e.AuswahlKategorie"),
        {fndId});
    QList<DetailGroup> out;
    qint32 lastMain = -1;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const qint32 category = Module1::nzLong(rs.field(2));
        const bool keep = category == kFunctionCategory   ? funktion
                          : category == kFormCategory     ? form
                                                          : eigenschaften;
        const QString entry = ReportTexts::valueText(rs.field(1));
        if (!keep || entry.isEmpty())
            continue;
        const qint32 main = category == kFunctionCategory || category == kFormCategory
                                ? -category
                                : Module1::nzLong(rs.field(3));
        if (out.isEmpty() || main != lastMain) {
            const QString caption = category == kFunctionCategory ? QStringLiteral("Funktion")
                                    : category == kFormCategory   ? QStringLiteral("Form")
                                                                  : ReportTexts::valueText(rs.field(0));
            out.append({caption, entry});
            lastMain = main;
        } else {
            out.last().entries += QStringLiteral(", ") + entry;
        }
    }
    return out;
}

void CatalogueParts::writeDetails(qint32 fndId, bool regularCaptions, bool funktion,
                                  bool eigenschaften, bool form, bool rows)
{
    RichTextSink &s = m_ctx.sink();
    for (const DetailGroup &g : details(fndId, funktion, eigenschaften, form)) {
        s.setSelFontSize(11);
        if (!regularCaptions)
            s.setSelBold(true);
        s.selText(g.caption + (rows ? QStringLiteral(": ") : QStringLiteral(":\t")));
        s.setSelBold(false);
        s.selText(g.entries + (rows ? QStringLiteral("|") : QStringLiteral("\r\n")));
    }
}

bool CatalogueParts::FundDetailAusgabeRTF(qint32 fndId, bool regularCaptions, bool funktion,
                                          bool eigenschaften, bool form)
{
    writeDetails(fndId, regularCaptions, funktion, eigenschaften, form, false);
    return true;
}

bool CatalogueParts::FundDetailAusgabeRTFRow(qint32 fndId, bool regularCaptions, bool funktion,
                                             bool eigenschaften, bool form)
{
    writeDetails(fndId, regularCaptions, funktion, eigenschaften, form, true);
    return true;
}
