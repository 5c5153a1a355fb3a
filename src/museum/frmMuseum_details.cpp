// The properties list of the shown museum object: the requirements of the
// shown loan in titled groups, then, for a single find, its restoration
// details, properties and measures.
#include "frmMuseum.h"

#include "core/Navigation_values.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_measures.h"
#include "core/db/Module1_musobj.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_musobj.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <functional>

namespace {

// One group of the list: its rows and its title row above them.
void musAddGroup(ListView *list, const Recordset &rows, const QString &title, bool append)
{
    // One column, stretched over the list; the last row closes the table.
    mHelper::ValueTable headers;
    headers.resize(0, 1, 0, 1);
    const std::pair<const char *, int> columns[] = {{"Details", 1000}, {"", 0}};
    for (int i = 0; i < 2; ++i) {
        headers.at(i, 0) = FieldValue(QString::fromLatin1(columns[i].first));
        headers.at(i, 1) = FieldValue(columns[i].second);
    }
    Navigation::fillListWithRsOH(rows, list, headers, 0, title, append, true, false, 0, false, true);
}

// Walks a source of (title, id) rows and adds one group per run of equal
// titles; a missing title counts as empty. Each group's rows come from
// groupRows for the ids of the run; afterAdded sees the group's last id.
void musWalkGroups(Recordset source, bool &shown,
                   const std::function<Recordset(const QString &ids)> &groupRows,
                   const std::function<void(const QString &title, const Recordset &)> &add,
                   const std::function<void(qint32 lastId)> &afterAdded)
{
    if (!source.isOpen() || isEmptySet(source))
        return;
    source.moveFirst();
    QString title = Module1::nzValue(source.field(0)).toString();
    QStringList ids;
    qint32 lastId = 0;
    auto flush = [&] {
        add(title, groupRows(ids.join(QStringLiteral(", "))));
        shown = true;
        if (afterAdded)
            afterAdded(lastId);
    };
    for (; !source.isEOF(); source.moveNext()) {
        const QString rowTitle = Module1::nzValue(source.field(0)).toString();
        // Ids go into the statement as whole numbers only.
        const qint32 id = Module1::nzLong(source.field(1));
        if (rowTitle != title) {
            flush();
            title = rowTitle;
            ids.clear();
        }
        ids << QString::number(id);
        lastId = id;
    }
    flush();
    source.close();
}

} // namespace

void frmMuseum::writeDataInList()
{
    if (isEmptySet(rs))
        return;
    // Drawn once at the end, also when a step fails.
    struct RedrawAtEnd
    {
        QWidget *list;
        ~RedrawAtEnd() { list->setUpdatesEnabled(true); }
    } redraw{LVFundDetails};
    LVFundDetails->setUpdatesEnabled(false);
    bool shown = false;
    auto add = [this, &shown](const QString &title, const Recordset &rows) {
        musAddGroup(LVFundDetails, rows, title, shown);
    };
    const qint32 loan = shownLoanID();
    if (loan != 0) {
        musWalkGroups(
            Module1::getMusAnforderungRs(loan), shown,
            [](const QString &ids) {
                return Navigation::executeSQL(
                    QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM tbAuswahl, tbAuswahl "
                                   "tbAuswahlHaupt, tbAuswahl tbAuswahlUnter WHERE "
                                   "tbAuswahl.AuswahlID IN(") +
                    ids +
                    QStringLiteral(") AND tbAuswahlHaupt.AuswahlID = tbAuswahlUnter.AuswahlNr AND "
                                   "tbAuswahlUnter.AuswahlID = tbAuswahl.AuswahlNr ORDER BY "
                                   "tbAuswahlHaupt.Sortierung, tbAuswahlUnter.Sortierung, "
                                   "tbAuswahl.Sortierung"));
            },
            add,
            [this, loan](qint32 lastId) {
                const int count = LVFundDetails->topLevelItemCount();
                QTreeWidgetItem *last = count > 0 ? LVFundDetails->topLevelItem(count - 1) : nullptr;
                if (last && last->text(0) == QLatin1String("s. Freifeld"))
                    last->setText(0, QStringLiteral("Freifeld: ") +
                                         mDBHelper::getMusAnforderungTxt(lastId, loan, true));
            });
    }
    if (Module1::nzLong(rs.field(QStringLiteral("MusObj_FndArt"))) == 2) {
        const qint32 find = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")));
        auto detailRows = [find](const char *table) {
            const QString t = QLatin1String(table);
            return [find, t](const QString &ids) {
                return Navigation::executeSQL(
                    QStringLiteral("SELECT tbAuswahl.AuswahlKategorie FROM ") + t +
                    QStringLiteral(", tbAuswahl, tbAuswahl tbAuswahl1 WHERE FndDetailFndID = ") +
                    QString::number(find) +
                    QStringLiteral(" AND tbAuswahl.AuswahlID = FndDetailAuswahlID AND "
                                   "FndDetailAuswahlID IN(") +
                    ids +
                    QStringLiteral(") AND  tbAuswahl1.AuswahlID = FndDetailAuswahlHauptID ORDER BY ") +
                    t +
                    QStringLiteral(".LastChange, tbAuswahl1.Sortierung, tbAuswahl1.Auswahlkategorie, "
                                   "tbAuswahl1.AuswahlTypNr ASC, FndDetailAuswahlHauptID, "
                                   "tbAuswahl.Sortierung, tbAuswahl.Auswahlkategorie"));
            };
        };
        musWalkGroups(Module1::getEinzelFndRestDetailsRs(find, 0, QString()), shown,
                      detailRows("tbFundRestDetails"), add, nullptr);
        musWalkGroups(Module1::getEinzelFndDetailsRs(find, 0, QStringLiteral("(FndDetailsKat = 1)")),
                      shown, detailRows("tbFundDetails"), add, nullptr);
        Recordset measures = Module1::getFndMasseRs(find);
        if (measures.isOpen() && !isEmptySet(measures)) {
            add(QStringLiteral("Maße"), measures);
            shown = true;
        }
    }
    if (!shown)
        Navigation::clearListView(LVFundDetails);
}
