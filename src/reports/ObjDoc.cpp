/*
 * Collects the data page of one single find, combining texts taken from the finds window with rows
 * read from the database. readPage is the entry and calls the read functions, whose rows
 * sourceGroups and detailGroups then fold into captions with joined values. Both rely on the ORDER
 * BY of their statement, as they merge neighbouring rows only. The statements issued here pass
 * through run, which shows them to an optional observer held for the whole process. The parsing
 * and joining helpers take plain texts and touch no database.
 */
#include "ObjDoc.h"

#include <QStringList>

// The insurance flag comes before the owner flag: "12, 15;1;0" gives categories 12 and 15, versW
// on and eigentuemer off.
ObjDocChoice ObjDocChoice::parse(const QString &text)
{
    ObjDocChoice c;
    const QStringList fields = text.split(QLatin1Char(';'));
    // The status is still None here, so a closed dialog and a text that is too short end the same
    // way.
    if (text.isEmpty() || fields.size() < 3)
        return c;
    // On refusal the flags stay false and categories is empty, so nothing of a half-read choice is
    // left to act on.
    if (!ObjDoc::parseCategoryIds(fields[0], c.categories, c.refusedItem)) {
        c.status = Status::Refused;
        return c;
    }
    c.versW = ObjDoc::choiceFlag(fields[1]);
    c.eigentuemer = ObjDoc::choiceFlag(fields[2]);
    c.status = Status::Ok;
    return c;
}

#include "FindsWindowPrintSource.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/db/Module1_measures.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"

namespace ObjDoc {
namespace {

// Hands out a reference to the one stored function, so that setStatementObserver can replace what
// run calls. Being a local static, it is created at first use, whatever the order in which other
// statics are set up.
std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> f;
    return f;
}

// The observer gets the statement with its "?" marks, not the bound values. Lookups made through
// other modules, such as the measures text, do not pass here.
Recordset run(const QString &sql, const QList<QVariant> &values)
{
    if (observer())
        observer()(sql);
    return Navigation::executeSQL(sql, values);
}

QString text(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

// All or nothing: "12, 15" gives 12 and 15, while "12, 1x" returns false with "1x" as refused item
// and no ids. An empty field is accepted and yields an empty list.
bool parseCategoryIds(const QString &field, QList<qint32> &ids, QString &refusedItem)
{
    ids.clear();
    // The ids go into statements as bound values, so each must be a number.
    for (const QString &item : field.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Empty pieces are skipped before trimming, so "12,,15" passes, but a piece of blanks
        // only, as in "12, ,15", is refused.
        const QString id = item.trimmed();
        bool whole = false;
        // toInt also fails for numbers outside the 32-bit range, so these are refused rather than
        // cut.
        const qint32 n = id.toInt(&whole);
        if (!whole) {
            refusedItem = id;
            ids.clear();
            return false;
        }
        ids.append(n);
    }
    return true;
}

bool choiceFlag(const QString &field)
{
    bool number = false;
    const double v = field.trimmed().toDouble(&number);
    return number && v != 0;
}

// Expects the trailing ", " and cuts two characters unseen, so a text without it would lose its
// last letters. "topf, rand, " becomes "Topf, rand".
QString finishJoined(QString joined)
{
    if (joined.size() <= 1)
        return {};
    joined.chop(2);
    // A lone ", " is empty after the cut, and indexing its first character would then be out of
    // range.
    if (!joined.isEmpty())
        joined[0] = joined[0].toUpper();
    return joined;
}

QList<Group> sourceGroups(const QList<SourceRow> &rows)
{
    // The replacement name is applied before comparing, so a row without category and a
    // neighbouring row named "Bild" fall into one group.
    const auto category = [](const SourceRow &r) {
        const QString c = text(r.category);
        return c.isEmpty() ? QStringLiteral("Bild") : c;
    };
    QList<Group> out;
    for (qsizetype i = 0; i < rows.size();) {
        const QString caption = category(rows[i]);
        qsizetype end = i;
        QString joined;
        // Rows without a name still extend the run but add no separator.
        for (; end < rows.size() && category(rows[end]) == caption; ++end)
            if (!text(rows[end].name).isEmpty())
                joined += text(rows[end].name) + QStringLiteral(", ");
        Group g;
        g.caption = caption;
        // Looks at the first row only: if that has no name but a later one is called "plan", the
        // group keeps the value "Plan" and loses its caption.
        g.captionShown = !text(rows[i].name).isEmpty();
        g.values = finishJoined(joined);
        if (g.captionShown || !g.values.isEmpty())
            out.append(g);
        i = end;
    }
    return out;
}

// Unlike sourceGroups, this drops no group, so a main entry without values still shows its
// caption. The parent text comes from the first row of the run.
QList<Group> detailGroups(const QList<DetailRow> &rows)
{
    QList<Group> out;
    for (qsizetype i = 0; i < rows.size();) {
        const QString main = text(rows[i].main);
        const QString parent = text(rows[i].parent);
        qsizetype end = i;
        QString joined;
        for (; end < rows.size() && text(rows[end].main) == main; ++end)
            if (!text(rows[end].value).isEmpty())
                joined += text(rows[end].value) + QStringLiteral(", ");
        Group g;
        g.caption = parent.isEmpty() ? main : parent + QStringLiteral(" - ") + main;
        g.values = finishJoined(joined);
        out.append(g);
        i = end;
    }
    return out;
}

// A missing row gives two empty texts, and readPage then still prints the separator between them.
Excavation readExcavation(qint32 asgId)
{
    Recordset rs = run(QStringLiteral("SELECT tbAusgrab.* FROM tbAusgrab WHERE AsgID = ?"),
                       {QVariant(asgId)});
    if (!rs.isOpen() || rs.isEOF())
        return {};
    return {text(rs.field(QStringLiteral("AsgTxt"))), text(rs.field(QStringLiteral("AsgMKZ")))};
}

// When it returns false both output texts are left as they were; the "-" for a missing owner or
// value is set only if the row exists.
bool readArchive(qint32 fndId, QString &eigentuemer, QString &versW)
{
    Recordset rs = run(QStringLiteral("SELECT FndVersW, Eigentuemer FROM tbArchiv WHERE "
                                      "tbArchiv.FndID = ? AND FndArt = 2"),
                       {QVariant(fndId)});
    if (!rs.isOpen() || rs.isEOF())
        return false;
    const QString owner = text(rs.field(1));
    eigentuemer = owner.isEmpty() ? QStringLiteral("-") : owner;
    const FieldValue value = rs.field(0);
    versW = text(value).isEmpty()
                ? QStringLiteral("-")
                : GermanFormat::generalNumber(value.toDouble()) + QStringLiteral(" €");
    return true;
}

// Sorting by category first is what keeps each category in one run for sourceGroups; the further
// sort keys only order the names inside it. The 395 restricts the links to those of single finds.
QList<SourceRow> readSources(qint32 fndId, bool allCategories)
{
    Recordset rs = run(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.BezName AS Name "
                       "FROM tbQuelle, tbQuellenBezug, tbAuswahl WHERE tbQuellenBezug.BezugID = ? "
                       "AND tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID "
                       "= tbQuelle.QuellenkatID AND tbQuellenBezug.QuellenBezugKategorie = 395") +
            (allCategories ? QString()
                           : QStringLiteral(" AND (tbQuelle.QuellenkatID = 349 OR "
                                            "tbQuelle.QuellenkatID = 965)")) +
            QStringLiteral(" ORDER BY tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName"),
        {QVariant(fndId)});
    QList<SourceRow> out;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        out.append({rs.field(0), rs.field(1)});
    return out;
}

// A main entry without a parent is kept by the LEFT JOIN and comes with a Null parent, which
// detailGroups prints as the main text alone.
QList<DetailRow> readDetails(qint32 fndId, const QList<qint32> &categories)
{
    // An empty list would produce "IN ()", which is no valid SQL.
    if (categories.isEmpty())
        return {};
    QStringList marks;
    QList<QVariant> values{QVariant(fndId)};
    for (qint32 id : categories) {
        marks << QStringLiteral("?");
        values << QVariant(id);
    }
    const QString list = marks.join(QStringLiteral(", "));
    // The placeholders appear in two IN lists, so the ids are appended once more without the
    // leading find id: 7, 12, 15 becomes 7, 12, 15, 12, 15.
    values += values.mid(1);
    Recordset rs = run(
        QStringLiteral(
            "SELECT tbAuswahl_1.AuswahlKategorie, tbAuswahl.AuswahlKategorie, "
            "tbAuswahl_2.AuswahlKategorie FROM (((tbEFund INNER JOIN tbFundRestDetails ON "
            "tbEFund.FndID = tbFundRestDetails.FndDetailFndID) INNER JOIN tbAuswahl ON "
            "tbAuswahl.AuswahlID = tbFundRestDetails.FndDetailAuswahlHauptID) INNER JOIN "
            "tbAuswahl AS tbAuswahl_2 ON tbAuswahl_2.AuswahlID = "
            "tbFundRestDetails.FndDetailAuswahlID) LEFT JOIN tbAuswahl AS tbAuswahl_1 ON "
            "tbAuswahl_1.AuswahlID = tbAuswahl.AuswahlNr WHERE tbFundRestDetails.FndDetailsKat "
            "= 1 AND tbEFund.FndID = ? AND (tbAuswahl.AuswahlID IN (") +
            list + QStringLiteral(") OR tbAuswahl.AuswahlNr IN (") + list +
            QStringLiteral(")) ORDER BY tbAuswahl_1.Sortierung, tbAuswahl.Sortierung, "
                           "tbAuswahl_2.AuswahlKategorie"),
        values);
    QList<DetailRow> out;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        out.append({rs.field(0), rs.field(1), rs.field(2)});
    return out;
}

// The lowest source id counts as the first picture. The category number in the statement equals
// kObjectPictureCategory, so the two must be changed together.
qint32 objectPictureId(qint32 fndId)
{
    Recordset rs = run(QStringLiteral("SELECT QuelleID FROM tbQuelle, tbQuellenBezug WHERE "
                                      "QuellenkatID = 1279610652 AND QuellenID = QuelleID AND "
                                      "BezugID = ? AND QuellenBezugKategorie = 395 ORDER BY "
                                      "QuelleID"),
                       {QVariant(fndId)});
    return rs.isOpen() && !rs.isEOF() ? qint32(rs.field(0).toLongLong()) : 0;
}

// Reads the find the window stands on at the time of the call, so its ids and texts must belong to
// the same record.
Page readPage(FindsWindowPrintSource &frm, const ObjDocChoice &choice, bool allSources,
              const QDate &today)
{
    Page p;
    p.firm = Module1::ncFirmenname();
    p.today = today;
    const Excavation e = readExcavation(frm.printFndAsgNr());
    p.fundstelle = e.txt + QStringLiteral(" - ") + e.mkz;
    const qint32 fndId = frm.printFndID();
    const FindsWindowPrintSource::TicketTexts ticket = frm.ticketTexts();
    const FindsWindowPrintSource::RestorationTexts t = frm.restorationTexts();
    p.fund = ticket.fndNr + QStringLiteral(" - ") + t.fndEinzelNr;
    // Adds the sub-entry only when there is one, so no comma is left at the end.
    const auto joined = [](const QString &main, const QString &sub) {
        return sub.isEmpty() ? main : main + QStringLiteral(", ") + sub;
    };
    p.objekt = joined(t.formHaupt, t.formUnter);
    p.material = joined(t.materialHaupt, t.materialUnter);
    p.masse = Module1::getFndMasseText(fndId);
    p.eigentuemerWanted = choice.eigentuemer;
    p.versWWanted = choice.versW;
    // If neither value is wanted, archive stays false, so false alone does not prove that the
    // archive row is missing.
    if (choice.eigentuemer || choice.versW)
        p.archive = readArchive(fndId, p.eigentuemer, p.versW);
    QList<SourceRow> sources = readSources(fndId, allSources);
    p.sources = sourceGroups(sources);
    p.herstellung = t.herstellung;
    // The older text steps in only when the current one is completely empty; the two are never
    // combined. The further measures below follow the same rule.
    p.beschreibung = t.memo.isEmpty() ? t.altBeschreibung : t.memo;
    p.zustand = t.zustand;
    p.detailsWanted = !choice.categories.isEmpty();
    // With no categories chosen this gives an empty list without a query; detailsWanted tells that
    // apart from a find without details.
    p.details = detailGroups(readDetails(fndId, choice.categories));
    p.weitereMassnahmen = t.weitereMassnahmen.isEmpty() ? t.altBemerkung : t.weitereMassnahmen;
    p.name = Navigation::getUserName(0);
    return p;
}

// Replaces the previous observer; an empty function switches the observation off, because run
// tests it before calling.
void setStatementObserver(std::function<void(const QString &)> f)
{
    observer() = std::move(f);
}

} // namespace ObjDoc
