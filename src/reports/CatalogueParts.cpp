#include "reports/CatalogueParts.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/SedimoError.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/clsSmartSQL.h"
#include "core_ui/RichTextSink.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr qint32 kFunctionCategory = 250;
constexpr qint32 kFormCategory = 300;

// A failed statement has shown its error already; the writer's caller
// reports the failure of its call.
void requireOpen(const Recordset &rs)
{
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
}

} // namespace

void CatalogueParts::schreibeZelleRTF(const QString &caption, QString &value)
{
    RichTextSink &s = m_ctx.sink();
    s.setSelFontSize(11);
    value = ReportTexts::upperFirst(value);
    s.selText(caption + QStringLiteral(": ") + ReportTexts::rowValue(value) + QLatin1Char('|'));
}

void CatalogueParts::schreibeZelleRTF(const QString &caption, const QString &value)
{
    QString copy = value;
    schreibeZelleRTF(caption, copy);
}

void CatalogueParts::schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions)
{
    if (Module1::isExtendedMode())
        return;
    // Left joins: a location id that names no entry leaves out its own line,
    // not the whole row. Location 0 meets the empty placeholder entry.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbArchiv.RegalPlatzArchiv, tbArchiv.KartonNr, tbArchiv.Leihnehmer, "
                       "tbArchiv.StOBemerkungen, tbArchiv.Ausstellungen, "
                       "tbArchiv.SonderAusstellungen, A1.AuswahlKategorie, A3.AuswahlKategorie, "
                       "A4.AuswahlKategorie FROM ((tbArchiv LEFT JOIN tbAuswahl A1 ON "
                       "A1.AuswahlID = tbArchiv.ZEB2004) LEFT JOIN tbAuswahl A3 ON A3.AuswahlID = "
                       "tbArchiv.StORestaurierung) LEFT JOIN tbAuswahl A4 ON A4.AuswahlID = "
                       "tbArchiv.StOSonst WHERE tbArchiv.FndID = ? AND tbArchiv.FndArt = ? "
                       "ORDER BY tbArchiv.FndID, tbArchiv.FndArt"),
        {id, kind});
    requireOpen(rs);
    if (rs.isEOF()) {
        rs.close();
        return;
    }
    static const char *const captions[] = {"Regalplatz",     "Inv-Nr",        "Leihnehmer",
                                           "StOBemerkungen", "Ausstellungen", "Sonderausstellungen",
                                           "Standort",       "Standort Rest", "sonst Standort"};
    QList<QPair<QString, QString>> lines;
    for (int i = 0; i < 9; ++i) {
        const FieldValue v = rs.field(i);
        if (ReportTexts::isEmpty(v))
            continue;
        lines.append({QString::fromUtf8(captions[i]) + QStringLiteral(": \t"),
                      ReportTexts::blockValue(ReportTexts::valueText(v)) + QStringLiteral("\r\n")});
    }
    rs.close();
    if (lines.isEmpty())
        return;
    RichTextSink &s = m_ctx.sink();
    QTextCursor &c = s.cursor();
    c.beginEditBlock();
    if (!boldCaptions) {
        QString text;
        for (const auto &line : lines)
            text += line.first + line.second;
        s.setSelBold(false);
        s.selText(text);
    } else {
        for (const auto &line : lines) {
            s.setSelBold(true);
            s.selText(line.first);
            s.setSelBold(false);
            s.selText(line.second);
        }
    }
    c.endEditBlock();
}

void CatalogueParts::schreibeQuellenListeRTF(qint32 id, qint32 kind,
                                             const QString &categoryCondition, bool rows)
{
    // categoryCondition is built by the thumbnail writer from ids it parsed
    // as integers; nothing from outside reaches this text.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.Name, "
                       "tbQuelle.Laufwerk, tbQuelle.Pfad FROM tbQuelle, tbQuellenBezug, tbAuswahl "
                       "WHERE tbQuellenBezug.BezugID = ? AND tbQuelle.QuelleID = "
                       "tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID "
                       "AND tbQuellenBezug.QuellenBezugKategorie = ?")
            + categoryCondition
            + QStringLiteral(" ORDER BY tbAuswahl.AuswahlKategorie, tbQuelle.Sort1, "
                             "tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName"),
        {id, kind});
    requireOpen(rs);
    if (rows)
        m_ctx.addHeaderColumn(QStringLiteral("Quellen"));
    if (rs.isEOF()) {
        rs.close();
        return;
    }
    auto groupKey = [&] {
        const QString cat = ReportTexts::valueText(rs.field(0));
        return cat.isEmpty() ? QStringLiteral("Quelle:") : cat;
    };
    // The caption is set by the group's first row: a group whose first
    // source has no name is listed without one.
    QString text;
    while (!rs.isEOF()) {
        const QString key = groupKey();
        if (!rs.field(1).isNull()) {
            const QString cat = ReportTexts::valueText(rs.field(0));
            const QString name = cat.isEmpty() ? QStringLiteral("Quelle") : cat;
            text += name + (rows ? QStringLiteral(": ") : QStringLiteral(":\t"));
        }
        QString list;
        for (; !rs.isEOF() && groupKey() == key; rs.moveNext()) {
            if (rs.field(1).isNull())
                continue;
            list += ReportTexts::valueText(rs.field(2)) + ReportTexts::valueText(rs.field(3))
                    + ReportTexts::valueText(rs.field(1)) + QStringLiteral(", ");
        }
        if (list.size() > 1) {
            list.chop(2);
            text += ReportTexts::upperFirst(list)
                    + (rows ? QStringLiteral("; ") : QStringLiteral("\r\n"));
        }
    }
    rs.close();
    // A list of nameless sources only writes nothing, not even the closing
    // empty line.
    if (text.isEmpty())
        return;
    if (!rows)
        text += QStringLiteral("\r\n");
    RichTextSink &s = m_ctx.sink();
    s.setSelBold(false);
    s.selText(text);
}

QString CatalogueParts::detailFilter(bool funktion, bool eigenschaften, bool form)
{
    if (funktion && eigenschaften && form)
        return QString();
    if (funktion && eigenschaften)
        return QStringLiteral("AuswahlTypNr <> 300");
    if (funktion && form)
        return QStringLiteral("AuswahlTypNr = 250 OR AuswahlTypNr = 300");
    if (eigenschaften && form)
        return QStringLiteral("AuswahlTypNr <> 250");
    if (funktion)
        return QStringLiteral("AuswahlTypNr = 250");
    if (form)
        return QStringLiteral("AuswahlTypNr = 300");
    if (eigenschaften)
        return QStringLiteral("AuswahlTypNr <> 250 AND AuswahlTypNr <> 300");
    return QString();
}

QList<CatalogueParts::DetailGroup> CatalogueParts::details(qint32 fndId, bool funktion,
                                                           bool eigenschaften, bool form)
{
    // With every kind off nothing is written.
    if (!funktion && !eigenschaften && !form)
        return {};
    Recordset rs = Module1::getEinzelFndDetailsRs(fndId, 0, QString());
    requireOpen(rs);
    const QString filter = detailFilter(funktion, eigenschaften, form);
    if (!filter.isEmpty())
        rs.setFilter(filter);
    if (rs.isBOF() && rs.isEOF()) {
        rs.close();
        return {};
    }
    // Stable: within one category number the rows keep the order they were
    // read in (main category, then entry, each by sort order and text).
    rs.setSort(QStringLiteral("AuswahlTypNr DESC"));
    rs.moveFirst();
    QList<DetailGroup> groups;
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString main = ReportTexts::valueText(rs.field(0));
        const qint32 id = Module1::nzLong(rs.field(1));
        // Main texts compare exactly, letter case included.
        if (groups.isEmpty() || groups.last().caption != main)
            groups.append({Module1::nzLong(rs.field(2)), main, {}, {}});
        groups.last().ids << id;
    }
    rs.close();
    // The texts of all groups' entries in one statement, by text; the first
    // group lists its entries in their lookup order (sort order, then text),
    // every later one by text alone.
    clsSmartSQL sql;
    sql.Reset();
    sql.AddTable(QStringLiteral("TbAuswahl"));
    sql.AddField(QStringLiteral("AuswahlID"), QStringLiteral("tbAuswahl"));
    sql.AddField(QStringLiteral("AuswahlKategorie"), QStringLiteral("tbAuswahl"));
    sql.AddField(QStringLiteral("Sortierung"), QStringLiteral("tbAuswahl"));
    QList<QVariant> binds;
    QStringList marks;
    for (const DetailGroup &g : groups)
        for (qint32 id : g.ids) {
            binds << id;
            marks << QStringLiteral("?");
        }
    sql.AddComplexWhereClause(QStringLiteral("tbAuswahl.AuswahlID IN (") + marks.join(QStringLiteral(", "))
                                  + QLatin1Char(')'),
                              0);
    sql.AddOrderClause(QStringLiteral("AuswahlKategorie"), false);
    Recordset entries = Navigation::executeSQL(sql.SQL(), binds);
    requireOpen(entries);
    struct Entry
    {
        qint32 id;
        FieldValue sort;
        QString text;
    };
    QList<Entry> byText;
    for (; !entries.isEOF(); entries.moveNext())
        byText.append({Module1::nzLong(entries.field(0)), entries.field(2),
                       ReportTexts::valueText(entries.field(1))});
    entries.close();
    bool first = true;
    for (DetailGroup &g : groups) {
        QList<Entry> mine;
        for (const Entry &e : byText)
            if (g.ids.contains(e.id))
                mine.append(e);
        if (first) {
            // Null sort orders first, as the lookup lists show them.
            std::stable_sort(mine.begin(), mine.end(), [](const Entry &a, const Entry &b) {
                if (a.sort.isNull() || b.sort.isNull())
                    return a.sort.isNull() && !b.sort.isNull();
                return Module1::nzLong(a.sort) < Module1::nzLong(b.sort);
            });
            first = false;
        }
        QStringList texts;
        for (const Entry &e : mine)
            if (!e.text.isEmpty())
                texts << e.text;
        g.entries = texts.join(QStringLiteral(", "));
    }
    return groups;
}

void CatalogueParts::writeDetails(qint32 fndId, bool regularCaptions, bool funktion,
                                  bool eigenschaften, bool form, bool rows)
{
    const QList<DetailGroup> groups = details(fndId, funktion, eigenschaften, form);
    if (groups.isEmpty())
        return;
    RichTextSink &s = m_ctx.sink();
    bool functionWritten = false;
    bool formWritten = false;
    auto kindCaption = [&](bool &written, const char *name) -> QString {
        if (written)
            return rows ? QString() : QStringLiteral("\t");
        written = true;
        return QString::fromLatin1(name) + (rows ? QStringLiteral(": ") : QStringLiteral(":\t"));
    };
    QTextCursor &c = s.cursor();
    c.beginEditBlock();
    for (const DetailGroup &g : groups) {
        const bool isFunction = g.kind == kFunctionCategory;
        const bool isForm = g.kind == kFormCategory;
        if (!(isFunction ? funktion : isForm ? form : eigenschaften))
            continue;
        const QString caption =
            isFunction ? kindCaption(functionWritten, "Funktion")
            : isForm   ? kindCaption(formWritten, "Form")
                       : g.caption + (rows ? QStringLiteral(": ") : QStringLiteral(":\t"));
        s.setSelFontSize(11);
        if (!regularCaptions)
            s.setSelBold(true);
        s.selText(caption);
        s.setSelBold(false);
        s.selText(g.entries + (rows ? QStringLiteral("|") : QStringLiteral("\r\n")));
    }
    c.endEditBlock();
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
