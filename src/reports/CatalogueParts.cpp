/*
 * Reads detail, measure and archive rows for many records per bound statement and turns details,
 * archive data and source paths into formatted text at the sink's cursor. A catalogue announces
 * its record ids and installs its reads in the context through a Scope; the detail and archive
 * writers ask the context for them and read a single record themselves when none are installed.
 * Both routes end in the same static read functions, so they share one SQL text and one row order.
 * Each writer finishes its query before it inserts text. A failed statement throws, except for
 * measures, where the result stays empty.
 */
#include "reports/CatalogueParts.h"

#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Category numbers of the main entries that are captioned by kind; every other number counts as a
// property. detailFilter repeats both as literals in its filter text, so a change here has to be
// made there too.
constexpr qint32 kFunctionCategory = 250;
constexpr qint32 kFormCategory = 300;

// A failed statement has shown its error already; the writer's caller
// reports the failure of its call.
void requireOpen(const Recordset &rs)
{
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("frmRtf"));
}

// Finds and records per statement: the ids go to bound values, well below
// every server's limit.
constexpr int kReadBatch = 200;

} // namespace

// Each lookup gets the function that fills it for a list of ids. Groups and single finds have
// separate archive lookups because an archive row is identified by id and kind together: group 12
// and find 12 are different records and would collide under one key.
CatalogueReads::CatalogueReads()
    : m_details(kReadBatch, &CatalogueReads::readDetails),
      m_groupArchive(kReadBatch, [](const QList<qint32> &ids) { return readArchive(1, ids); }),
      m_findArchive(kReadBatch, [](const QList<qint32> &ids) { return readArchive(2, ids); }),
      m_measures(kReadBatch, &CatalogueReads::readMeasures)
{
}

// Kinds other than 1 and 2 are ignored here without an error, as archive() reads those directly.
void CatalogueReads::expectArchive(qint32 kind, const QList<qint32> &ids)
{
    if (kind == 1)
        m_groupArchive.expect(ids);
    else if (kind == 2)
        m_findArchive.expect(ids);
}

CatalogueReads::ArchiveRow CatalogueReads::archive(qint32 id, qint32 kind)
{
    if (kind == 1)
        return m_groupArchive.value(id);
    if (kind == 2)
        return m_findArchive.value(id);
    // No lookup exists for another kind, so every such call runs its own statement. QHash::value
    // gives an empty row when the id was not found.
    return readArchive(kind, {id}).value(id);
}

// Collects the ids a catalogue can announce before it starts writing. Every row adds one id, so a
// record that occurs in several rows is listed several times.
QList<qint32> CatalogueReads::idsOf(const Recordset &rs, const QString &upperColumn)
{
    QList<qint32> ids;
    // A recordset without rows is at its beginning and its end at once; only both together mean
    // empty.
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return ids;
    const int col = ReportTexts::columnIndex(rs, upperColumn);
    if (col < 0)
        return ids;
    // The walk moves a clone, because rs is the caller's and its current row must stay where it
    // is.
    Recordset c = rs.clone();
    c.moveFirst();
    try {
        for (; !c.isEOF(); c.moveNext())
            ids << Module1::nzLong(c.field(col));
    } catch (const std::exception &) {
        // A value that is no number: the writer reports it at its row; the
        // rows before it are announced.
    }
    return ids;
}

// Runs two statements over the same ids: the first fills rows, which decides the grouping, the
// second fills byText, which supplies the printed texts. A find without details gets no key in the
// result, so callers read it with value() and receive empty lists.
QHash<qint32, CatalogueReads::FindDetails> CatalogueReads::readDetails(const QList<qint32> &fndIds)
{
    QHash<qint32, FindDetails> out;
    if (fndIds.isEmpty())
        return out;
    QVariantList binds;
    // The list text is placed straight after "IN ", so it brings its own parentheses. binds
    // receives the matching ids and serves both statements, since each contains the list exactly
    // once and no other placeholder.
    const QString in = boundIdList(fndIds, &binds);
    // Per find its rows in their stored order: main entries by category
    // number, sort order and text, then their entries by sort order and text.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT FndDetailFndID, tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID, "
                       "tbAuswahl1.AuswahlTypNr FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 "
                       "WHERE FndDetailFndID IN ")
            + in
            + QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND tbAuswahl1.AuswahlID "
                             "= FndDetailAuswahlHauptID ORDER BY FndDetailFndID, "
                             "tbAuswahl1.AuswahlTypNr ASC, tbAuswahl1.Sortierung, "
                             "tbAuswahl1.Auswahlkategorie, tbAuswahl.Sortierung, "
                             "tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID"),
        binds);
    requireOpen(rs);
    // Field numbers follow the SELECT list: find, main text, entry id, category number. The
    // category number is kept as a raw value so that a missing one can still be told apart later.
    for (; !rs.isEOF(); rs.moveNext())
        out[Module1::nzLong(rs.field(0))].rows.append(
            {ReportTexts::valueText(rs.field(1)), Module1::nzLong(rs.field(2)), rs.field(3)});
    rs.close();
    // Per find its entries by their text, each once.
    Recordset entries = Navigation::executeSQL(
        QStringLiteral("SELECT FndDetailFndID, tbAuswahl.AuswahlID, tbAuswahl.AuswahlKategorie, "
                       "tbAuswahl.Sortierung FROM tbFundDetails, tbAuswahl WHERE FndDetailFndID IN ")
            + in
            + QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID ORDER BY "
                             "tbAuswahl.AuswahlKategorie"),
        binds);
    requireOpen(entries);
    // An entry can be attached to a find under more than one main entry and then comes back once
    // per detail row. If entry 40 occurs twice for find 7, only its first row reaches byText; the
    // set is kept per find, so find 8 still gets its own entry 40.
    QHash<qint32, QSet<qint32>> seen;
    for (; !entries.isEOF(); entries.moveNext()) {
        const qint32 fnd = Module1::nzLong(entries.field(0));
        const qint32 id = Module1::nzLong(entries.field(1));
        QSet<qint32> &mine = seen[fnd];
        if (!mine.contains(id)) {
            mine.insert(id);
            // The statement selects text before sort order, while Entry holds sort before text,
            // hence field 3 ahead of field 2.
            out[fnd].byText.append({id, entries.field(3), ReportTexts::valueText(entries.field(2))});
        }
    }
    entries.close();
    return out;
}

QHash<qint32, CatalogueReads::Measures> CatalogueReads::readMeasures(const QList<qint32> &fndIds)
{
    QHash<qint32, Measures> out;
    if (fndIds.isEmpty())
        return out;
    QVariantList binds;
    const QString in = boundIdList(fndIds, &binds);
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbFndMasse.FndMasseFndID, tbAuswahl.Auswahlkategorie, "
                       "tbFndMasse.FndMasseWert, tbFndMasseDef.Einheit "
                       "FROM tbFndMasse, tbFndMasseDef, tbAuswahl "
                       "WHERE tbAuswahl.AuswahlID = tbFndMasse.MasseBezeichnungID "
                       "AND tbFndMasse.FndMasseFndID IN ") +
            in +
            QStringLiteral(" AND tbFndMasseDef.DefBezeichnung = tbFndMasse.MasseBezeichnungID "
                           "AND tbFndMasseDef.DefBezeichnung = tbAuswahl.AuswahlID "
                           "ORDER BY tbFndMasse.FndMasseFndID, tbAuswahl.Sortierung"),
        binds);
    // The open test in the loop condition takes the place of requireOpen: after a failed statement
    // the loop does not run and the empty result is returned.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        out[Module1::nzLong(rs.field(0))].append({rs.field(1), rs.field(2), rs.field(3)});
    return out;
}

QHash<qint32, CatalogueReads::ArchiveRow> CatalogueReads::readArchive(qint32 kind,
                                                                      const QList<qint32> &ids)
{
    QHash<qint32, ArchiveRow> out;
    if (ids.isEmpty())
        return out;
    QVariantList binds;
    const QString in = boundIdList(ids, &binds);
    // The kind goes last because its placeholder follows the id list in the statement. Values are
    // bound by position, so moving the FndArt condition ahead of the list would need the append
    // moved as well.
    binds.append(kind);
    // Left joins: a location id that names no entry leaves out its own line,
    // not the whole row. Location 0 meets the empty placeholder entry.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbArchiv.FndID, tbArchiv.RegalPlatzArchiv, tbArchiv.KartonNr, "
                       "tbArchiv.Leihnehmer, tbArchiv.StOBemerkungen, tbArchiv.Ausstellungen, "
                       "tbArchiv.SonderAusstellungen, A1.AuswahlKategorie, A3.AuswahlKategorie, "
                       "A4.AuswahlKategorie FROM ((tbArchiv LEFT JOIN tbAuswahl A1 ON "
                       "A1.AuswahlID = tbArchiv.ZEB2004) LEFT JOIN tbAuswahl A3 ON A3.AuswahlID = "
                       "tbArchiv.StORestaurierung) LEFT JOIN tbAuswahl A4 ON A4.AuswahlID = "
                       "tbArchiv.StOSonst WHERE tbArchiv.FndID IN ")
            + in
            + QStringLiteral(" AND tbArchiv.FndArt = ? ORDER BY tbArchiv.FndID, tbArchiv.FndArt"),
        binds);
    requireOpen(rs);
    // Of several rows of a record the one read first counts.
    for (; !rs.isEOF(); rs.moveNext()) {
        const qint32 id = Module1::nzLong(rs.field(0));
        if (out.contains(id))
            continue;
        ArchiveRow row;
        // Fields 1 to 9 become positions 0 to 8, nulls included, so that each position keeps its
        // meaning. schreibeArchivRTF pairs them with its captions by index: field 1, the shelf, is
        // position 0 "Regalplatz", and field 7, the first joined location, is position 6
        // "Standort".
        for (int i = 1; i <= 9; ++i)
            row.append(rs.field(i));
        out.insert(id, row);
    }
    rs.close();
    return out;
}

// The previous reads are remembered before the new ones are installed, which lets scopes nest.
// Only a pointer is handed to the context, so reads must outlive the scope.
CatalogueReads::Scope::Scope(ReportContext &context, CatalogueReads &reads)
    : m_ctx(context), m_previous(context.reads())
{
    context.setReads(&reads);
}

CatalogueReads::Scope::~Scope()
{
    // Runs on an exception too, so the context is not left pointing at reads that are about to be
    // destroyed. Nested scopes have to end in reverse order of their creation for the right
    // pointer to come back.
    m_ctx.setReads(m_previous);
}

void CatalogueParts::schreibeZelleRTF(const QString &caption, QString &value)
{
    RichTextSink &s = m_ctx.sink();
    s.setSelFontSize(11);
    // Assigned back to the caller's variable first, then used for the cell; only the cell text
    // goes through rowValue, so the caller keeps its line breaks.
    value = ReportTexts::upperFirst(value);
    s.selText(caption + QStringLiteral(": ") + ReportTexts::rowValue(value) + QLatin1Char('|'));
}

void CatalogueParts::schreibeZelleRTF(const QString &caption, const QString &value)
{
    // The copy is a non-const lvalue, which selects the overload above. Passing value itself would
    // call this function again without end.
    QString copy = value;
    schreibeZelleRTF(caption, copy);
}

void CatalogueParts::schreibeArchivRTF(qint32 id, qint32 kind, bool boldCaptions)
{
    // Tested before the read, so the extended variant costs no statement.
    if (Module1::isExtendedMode())
        return;
    const CatalogueReads::ArchiveRow row =
        m_ctx.reads() ? m_ctx.reads()->archive(id, kind)
                      : CatalogueReads::readArchive(kind, {id}).value(id);
    // An empty row means that there is no archive record. A record whose nine columns are all
    // unfilled passes this test and ends at the check for lines below.
    if (row.isEmpty())
        return;
    // The order must match the columns selected in readArchive; a column added there needs a
    // caption at the same index here, and the loop bounds of both functions raised.
    static const char *const captions[] = {"Regalplatz",     "Inv-Nr",        "Leihnehmer",
                                           "StOBemerkungen", "Ausstellungen", "Sonderausstellungen",
                                           "Standort",       "Standort Rest", "sonst Standort"};
    QList<QPair<QString, QString>> lines;
    for (int i = 0; i < 9; ++i) {
        const FieldValue &v = row.at(i);
        if (ReportTexts::isEmpty(v))
            continue;
        lines.append({QString::fromUtf8(captions[i]) + QStringLiteral(": \t"),
                      ReportTexts::blockValue(ReportTexts::valueText(v)) + QStringLiteral("\r\n")});
    }
    if (lines.isEmpty())
        return;
    RichTextSink &s = m_ctx.sink();
    QTextCursor &c = s.cursor();
    c.beginEditBlock();
    // Without bold captions all lines share one format and go in as a single insertion. With them
    // the format alternates, so caption and value are inserted separately, and switching bold off
    // before each value also leaves it off at the end.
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

// The fragment stands between the two fixed conditions and the sort clause, so it must begin with
// its own AND, or be blank, and may hold no placeholder: only id and kind are bound. Sorting by
// category first is what keeps the rows of a group adjacent for the loop below.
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
    // Comes before the empty test, so the column is announced even for a record without sources.
    if (rows)
        m_ctx.addHeaderColumn(QStringLiteral("Quellen"));
    if (rs.isEOF()) {
        rs.close();
        return;
    }
    // Names the group of the current row and gives rows without a category text a common key. It
    // reads the recordset, so it may be called only while there is a current row.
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
        // The inner loop does all the advancing. Its first test always holds, since key was taken
        // from the same row, so each pass of the outer loop consumes at least one row. The end is
        // tested before groupKey(), which needs a row.
        for (; !rs.isEOF() && groupKey() == key; rs.moveNext()) {
            if (rs.field(1).isNull())
                continue;
            // Drive, path and name are joined without a separator, so the stored parts have to
            // contain their own.
            list += ReportTexts::valueText(rs.field(2)) + ReportTexts::valueText(rs.field(3))
                    + ReportTexts::valueText(rs.field(1)) + QStringLiteral(", ");
        }
        // Each path adds a trailing ", ", so a non-empty list has at least two characters and
        // chop(2) removes just the last separator. Category "Foto" with d:\a.jpg and d:\b.jpg
        // gives "Foto: D:\a.jpg, d:\b.jpg; " in the compact form; only the first letter of the
        // list is raised.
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

// Tests run from three options down to one, because a single-option test placed earlier would also
// catch the pairs. The result is "" both when all options are on and when all are off, so a caller
// must handle the all-off case itself, as details() does. The conditions mirror the choice made by
// wanted() there.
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
    const CatalogueReads::FindDetails read = m_ctx.reads()
                                                 ? m_ctx.reads()->details(fndId)
                                                 : CatalogueReads::readDetails({fndId}).value(fndId);
    // The kinds asked for; a row without a category number is only written
    // when all are (no comparison holds for it).
    const bool all = funktion && eigenschaften && form;
    // With only funktion on, a row of category 250 is kept, 300 is dropped by form, and any other
    // number is dropped by eigenschaften.
    auto wanted = [&](const CatalogueReads::DetailRow &r) {
        if (all)
            return true;
        if (r.kind.isNull() || r.kind.isEmpty())
            return false;
        const qint32 k = Module1::nzLong(r.kind);
        return k == kFunctionCategory ? funktion : k == kFormCategory ? form : eigenschaften;
    };
    QList<CatalogueReads::DetailRow> rows;
    for (const CatalogueReads::DetailRow &r : read.rows)
        if (wanted(r))
            rows.append(r);
    if (rows.isEmpty())
        return {};
    // Stable, descending by category number, rows without one last: within
    // one category number the rows keep the order they were read in (main
    // category, then entry, each by sort order and text).
    auto rank = [](const CatalogueReads::DetailRow &r) {
        // The smallest qint64 lies below every qint32 category number, so rows without a number
        // sort last even behind negative ones.
        return r.kind.isNull() || r.kind.isEmpty() ? std::numeric_limits<qint64>::min()
                                                   : qint64(Module1::nzLong(r.kind));
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CatalogueReads::DetailRow &a, const CatalogueReads::DetailRow &b) {
                         return rank(a) > rank(b);
                     });
    // A new group starts only where the main text differs from the row before, so main texts A, A,
    // B give two groups. The group takes its category number from its first row; equal texts that
    // are not adjacent stay separate groups.
    QList<DetailGroup> groups;
    for (const CatalogueReads::DetailRow &r : rows) {
        // Main texts compare exactly, letter case included.
        if (groups.isEmpty() || groups.last().caption != r.main)
            groups.append({Module1::nzLong(r.kind), r.main, {}, {}});
        groups.last().ids << r.id;
    }
    // The first group lists its entries in their lookup order (sort order,
    // then text), every later one by text alone.
    using Entry = CatalogueReads::Entry;
    bool first = true;
    for (DetailGroup &g : groups) {
        // The group's ids only select; order and text come from byText. An id listed twice in the
        // group is therefore still printed once, while an entry that belongs to two groups appears
        // in both.
        QList<Entry> mine;
        for (const Entry &e : read.byText)
            if (g.ids.contains(e.id))
                mine.append(e);
        if (first) {
            // Null sort orders first, as the lookup lists show them.
            std::stable_sort(mine.begin(), mine.end(), [](const Entry &a, const Entry &b) {
                // Two nulls compare as equal, which the sort needs for a consistent order, and
                // stability then leaves them in text order. Sort values 20, null, 10 come out as
                // null, 10, 20.
                if (a.sort.isNull() || b.sort.isNull())
                    return a.sort.isNull() && !b.sort.isNull();
                return Module1::nzLong(a.sort) < Module1::nzLong(b.sort);
            });
            first = false;
        }
        QStringList texts;
        // Entries without text are skipped so that the joined list has no empty places between
        // commas.
        for (const Entry &e : mine)
            if (!e.text.isEmpty())
                texts << e.text;
        g.entries = texts.join(QStringLiteral(", "));
    }
    return groups;
}

// Shared by the block and the row layout; rows only changes the separators. The groups are
// complete before the first format change, so a failed read leaves the document as it was.
void CatalogueParts::writeDetails(qint32 fndId, bool regularCaptions, bool funktion,
                                  bool eigenschaften, bool form, bool rows)
{
    const QList<DetailGroup> groups = details(fndId, funktion, eigenschaften, form);
    if (groups.isEmpty())
        return;
    RichTextSink &s = m_ctx.sink();
    bool functionWritten = false;
    bool formWritten = false;
    // Returns the kind's name the first time and then a filler: a bare tab in block form, which
    // keeps later entries in the value column, or nothing in row form. Two function groups x and y
    // become "Funktion:", tab, x, line break, tab, y. The flag is passed by reference so that each
    // kind counts for itself.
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
        // Regular captions only skip switching bold on, so the first caption takes whatever weight
        // the caller left; later ones follow the reset below.
        if (!regularCaptions)
            s.setSelBold(true);
        s.selText(caption);
        s.setSelBold(false);
        s.selText(g.entries + (rows ? QStringLiteral("|") : QStringLiteral("\r\n")));
    }
    c.endEditBlock();
}

// The result is constant; a failure leaves as an exception from the read and not as false.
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
