// A single find's functions, forms and properties as the three cell texts
// of the lists.
#include "reports/mExportDB_details.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QSet>
#include <QVariantList>

#include <algorithm>
#include <functional>

namespace mExportDB {

namespace {

// The category numbers of the main entries that are no properties.
constexpr qint64 kFunction = 250;
constexpr qint64 kForm = 300;

// The entries under the first heading of a find keep their lookup order,
// those under later headings are alphabetical. The entry's id last makes
// entries that compare equal come in one order whatever reads them.
const QString kFirstOrder = QStringLiteral(
    " ORDER BY tbAuswahl.Sortierung, tbAuswahl.AuswahlKategorie, tbAuswahl.AuswahlID");
const QString kLaterOrder =
    QStringLiteral(" ORDER BY tbAuswahl.AuswahlKategorie, tbAuswahl.AuswahlID");

void appendGroup(QString &cell, const QString &text)
{
    if (!cell.isEmpty())
        cell += QStringLiteral("; ");
    cell += text;
}

// The entry texts of one heading, in the heading's order; `first` tells
// whether it is the find's first heading.
using EntryTexts = std::function<QStringList(const QVariantList &ids, bool first)>;

// The cells of the find from the rows (heading text, entry id, heading
// category) of the sorted details from the current row on while inFind
// holds; rows is left on the first row past them.
QStringList detailCells(Recordset &rows, const std::function<bool()> &inFind,
                        const EntryTexts &entryTexts)
{
    QStringList result{QString(), QString(), QString()};
    bool first = true;
    while (!rows.isEOF() && inFind()) {
        const QString heading = rows.field(0).toString();
        const qint64 kind = rows.field(2).toLongLong();
        QVariantList ids;
        for (; !rows.isEOF() && inFind() && rows.field(0).toString() == heading; rows.moveNext())
            ids << rows.field(1).toLongLong();
        const QStringList texts = entryTexts(ids, first);
        first = false;
        // A group whose entries have no text adds nothing, not even its
        // main text or a separator.
        if (texts.isEmpty())
            continue;
        const QString joined = texts.join(QStringLiteral(", "));
        if (kind == kFunction)
            appendGroup(result[0], joined);
        else if (kind == kForm)
            appendGroup(result[1], joined);
        else
            appendGroup(result[2], heading + QStringLiteral(": ") + joined);
    }
    return result;
}

// A text that is Null or empty is no entry of the cell.
void appendEntry(QStringList &texts, const FieldValue &v)
{
    const QString t = Module1::nzValue(v).toString();
    if (!t.isEmpty())
        texts << t;
}

Recordset readAll(const QString &sql)
{
    Recordset rs = Navigation::executeSQL(sql);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
    return rs;
}

} // namespace

bool FundDetailToArray(qint32 fndId, QStringList &cells)
{
    ErrPtnr::Scope scope(QStringLiteral("mExportDB"),
                         QStringLiteral("Function FundDetailToArray() b Boolean"));
    scope.param(QStringLiteral("FndID"), FieldValue(fndId));
    cells = QStringList{QString(), QString(), QString()};
    Recordset rows;
    if (!scope.step([&] { rows = Module1::getEinzelFndDetailsRs(fndId, 0, QString()); }) ||
        !rows.isOpen() || rows.isEOF())
        return false;
    QStringList result = cells;
    scope.step([&] {
        // Highest category first; the sort keeps the rows' order within one.
        rows.setSort(QStringLiteral("AuswahlTypNr DESC"));
        rows.moveFirst();
        result = detailCells(
            rows, [] { return true; },
            [](const QVariantList &ids, bool first) {
                QStringList conditions;
                for (qsizetype i = 0; i < ids.size(); ++i)
                    conditions << QStringLiteral("tbAuswahl.AuswahlID = ?");
                Recordset entries = Navigation::executeSQL(
                    QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl WHERE ") +
                        conditions.join(QStringLiteral(" OR ")) +
                        (first ? kFirstOrder : kLaterOrder),
                    ids);
                QStringList texts;
                for (; entries.isOpen() && !entries.isEOF(); entries.moveNext())
                    appendEntry(texts, entries.field(0));
                return texts;
            });
    });
    if (scope.left())
        return false;
    cells = result;
    return true;
}

// >>> batched details
FundDetailTexts::FundDetailTexts()
{
    // Every entry a detail names, in both orders of the headings' entries:
    // the database's own order (its collation, its place for Null) decides,
    // as it does for a single find.
    const QString named = QStringLiteral(
        "SELECT tbAuswahl.AuswahlID, tbAuswahl.AuswahlKategorie FROM tbAuswahl WHERE "
        "tbAuswahl.AuswahlID IN (SELECT FndDetailAuswahlID FROM tbFundDetails)");
    QHash<qint64, FieldValue> texts;
    QHash<qint64, int> firstRank, laterRank;
    for (const auto &[order, rank] :
         {std::pair{&kFirstOrder, &firstRank}, std::pair{&kLaterOrder, &laterRank}}) {
        Recordset rs = readAll(named + *order);
        for (int i = 0; !rs.isEOF(); rs.moveNext(), ++i) {
            const qint64 id = rs.field(0).toLongLong();
            rank->insert(id, i);
            texts.insert(id, rs.field(1));
        }
    }
    // The rows of every find as getEinzelFndDetailsRs gives those of one,
    // the find's id fourth and first in the order, then sorted as one
    // find's rows are: the stable sort keeps each find's rows together.
    Recordset rows = readAll(QStringLiteral(
        "SELECT tbAuswahl1.AuswahlKategorie, tbAuswahl.AuswahlID, tbAuswahl1.AuswahlTypNr, "
        "FndDetailFndID FROM tbFundDetails, tbAuswahl, tbAuswahl tbAuswahl1 WHERE "
        "FndDetailFndID IS NOT NULL AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND "
        "tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY FndDetailFndID, "
        "tbAuswahl1.AuswahlTypNr ASC, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, "
        "tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie, FndDetailAuswahlHauptID"));
    rows.setSort(QStringLiteral("FndDetailFndID, AuswahlTypNr DESC"));
    rows.moveFirst();
    const EntryTexts entryTexts = [&](const QVariantList &ids, bool first) {
        const QHash<qint64, int> &rank = first ? firstRank : laterRank;
        // One entry named twice under a heading is one entry of it.
        QList<qint64> entries;
        QSet<qint64> seen;
        for (const QVariant &id : ids) {
            if (!seen.contains(id.toLongLong())) {
                seen.insert(id.toLongLong());
                entries << id.toLongLong();
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [&](qint64 a, qint64 b) { return rank.value(a) < rank.value(b); });
        QStringList out;
        for (qint64 id : entries)
            appendEntry(out, texts.value(id, FieldValue::null()));
        return out;
    };
    while (!rows.isEOF()) {
        const qint64 fndId = rows.field(3).toLongLong();
        auto inFind = [&] { return rows.field(3).toLongLong() == fndId; };
        try {
            m_cells.insert(qint32(fndId), detailCells(rows, inFind, entryTexts));
        } catch (const SedimoError &) {
            // A row the texts cannot be made of (a heading without category)
            // fails the find alone, as reading it alone does: that read asks
            // the user and gives its cells.
            for (; !rows.isEOF() && inFind(); rows.moveNext()) {
            }
            QStringList cells;
            FundDetailToArray(qint32(fndId), cells);
            m_cells.insert(qint32(fndId), cells);
        }
    }
}

QStringList FundDetailTexts::cellsOf(qint32 fndId) const
{
    return m_cells.value(fndId, QStringList{QString(), QString(), QString()});
}
// <<< batched details

} // namespace mExportDB
