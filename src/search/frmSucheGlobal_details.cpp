// The check lists of the single-find and museum-object tabs: the ticked
// details, forms or functions, restoration steps and loan requirements are
// kept in pairs of keyed collections (the ids the criteria readers turn into
// conditions, and the ready criteria lines), so that the ticks outlive every
// refill of their lists and come back ticked.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "search/SearchPickLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

namespace {

// Appended to a query on tbAuswahl whose WHERE is already open. It drops every entry that another
// entry names as its AuswahlNr, so just entries without children remain. The outer tbAuswahl must
// stay without an alias because the subquery refers to it by name, and nothing may follow, since
// the text ends in the ORDER BY.
const char *const kDetailNotLeaf =
    " AND NOT EXISTS (SELECT A1.AuswahlID FROM tbAuswahl A1, tbAuswahl A2 WHERE "
    "A1.AuswahlID = A2.AuswahlNr AND tbAuswahl.AuswahlID = A1.AuswahlID) ORDER BY Sortierung, "
    "AuswahlKategorie";

bool keptEmpty(const QString &kept)
{
    return Navigation::isEmptyValue(FieldValue(kept));
}

} // namespace

// Ties each check list to its handler through a table of member pointers. Call it once, after the
// controls exist: lambda connections are not deduplicated by Qt, so a second call would run a
// handler and its count twice per tick.
void frmSucheGlobal::wireDetailLists()
{
    using Handler = void (frmSucheGlobal::*)(QTreeWidgetItem *);
    const struct
    {
        const char *list;
        Handler handler;
    } lists[] = {{"LVDetail", &frmSucheGlobal::LVDetail_ItemCheck},
                 {"LVFunktion", &frmSucheGlobal::LVFunktion_ItemCheck},
                 {"LV_Rest", &frmSucheGlobal::LV_Rest_ItemCheck},
                 {"LVAnforderungen_O", &frmSucheGlobal::LVAnforderungen_O_ItemCheck}};
    for (const auto &l : lists) {
        auto *lv = c<ListView>(l.list);
        if (!lv)
            continue;
        lv->setRootIsDecorated(false);
        // Copied out of the table because the lambda outlives this function and its local array.
        const Handler handler = l.handler;
        // Only the user's tick reaches the handler: fills and re-ticks from
        // code run under m_tickSetting.
        connect(lv, &QTreeWidget::itemChanged, this, [this, handler](QTreeWidgetItem *row, int column) {
            // The check box sits in column 0, so changes to other columns are no ticks.
            // m_tickSetting is a depth counter; above zero means code is changing the rows.
            if (column != 0 || m_tickSetting > 0)
                return;
            ++m_tickRuns;
            (this->*handler)(row);
        });
    }
    // Qt emits clicked on user action but not on setChecked, so this needs no m_tickSetting guard.
    connect(c<QCheckBox>("chkRest"), &QCheckBox::clicked, this, [this] { chkRest_Click(); });
}

// Refills a list and gives each row an empty check box. The query must select the id first and the
// name second, because the tick handlers read them from columns 0 and 1. Earlier ticks are not
// restored here; that takes a leseDetails call afterwards.
void frmSucheGlobal::fillCheckList(ListView *list, const QString &sql, const QString &caption)
{
    // Adds one instead of setting a flag, so that a nested guard does not end an outer one; the
    // old value returns on every way out.
    QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral(" "));
    headers.at(0, 1) = FieldValue(300);
    headers.at(1, 0) = FieldValue(caption);
    headers.at(1, 1) = FieldValue(2000);
    headers.at(2, 0) = FieldValue(QString());
    headers.at(2, 1) = FieldValue(QString());
    Navigation::fillListWithRsOH(Navigation::executeSQL(sql), list, headers, 0, QString(), false, true,
                                 false, 0, true, true);
    // Qt draws a check box just for items that have a check state, so the flag alone would leave
    // the rows without one.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
}

// Records or drops one tick in a pair of collections sharing the row's id as key: ids takes the
// value for the condition, lines the readable text. With ids and lines as colDetails and
// colDetailText, ticking row 12 by name stores its name under key "12" in the first and its line
// under "12" in the second. Unticking therefore finds both again, whichever form the value has.
void frmSucheGlobal::keepTick(QTreeWidgetItem *row, const QString &ids, const QString &lines,
                              const QVariant &item, const QString &line)
{
    const QString key = row->text(0);
    CollectionKEY &idCol = collections[ids];
    CollectionKEY &lineCol = collections[lines];
    // A tick for a key already held, or an untick for one not held (a row
    // ticked by name and shown unticked after a refill), changes nothing.
    if (row->checkState(0) == Qt::Checked) {
        if (!idCol.contains(key)) {
            idCol.Add(item, key);
            if (!lineCol.contains(key))
                lineCol.Add(line, key);
        }
    } else if (idCol.contains(key)) {
        idCol.Remove(key);
        if (lineCol.contains(key))
            lineCol.Remove(key);
    }
    // Runs even if nothing changed in the collections. While NoCritUpdate is set it returns at
    // once, yet the tick is already kept.
    updateCriteria();
}

// Builds the line from the chosen levels down to the row, such as "Einzelfund - A - B - C",
// leaving out B if no second choice is stored. With chkUebergreifend checked the row's name is
// kept as the value instead of its id, and leseDetails will not tick such an entry again unless
// the name reads as a number.
void frmSucheGlobal::LVDetail_ItemCheck(QTreeWidgetItem *row)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVDetail_ItemCheck(ByVal Item As "
                                              "MSComctlLib.ListItem)"));
    scope.step([&] {
        const QString kept1 = storedChoices.value(QStringLiteral("DCDetailAuswahl(1)"));
        QString line = QStringLiteral("Einzelfund - ") + c<DataCombo>("DCDetailAuswahl(0)")->text();
        if (!keptEmpty(kept1))
            line += QStringLiteral(" - ") + c<DataCombo>("DCDetailAuswahl(1)")->text();
        line += QStringLiteral(" - ") + row->text(1);
        const bool byName = c<QCheckBox>("chkUebergreifend")->isChecked();
        keepTick(row, QStringLiteral("colDetails"), QStringLiteral("colDetailText"),
                 byName ? row->text(1) : row->text(0), line);
    });
}

// Keeps its ticks in the same two collections as LVDetail, so an id held through one list counts
// as held in the other. With entry 40 "Topf" chosen, row 41 "Henkeltopf" gives "Funktion Topf -
// Henkeltopf" after the prefix, while row 40 itself leaves the chosen name out and shows it just
// once.
void frmSucheGlobal::LVFunktion_ItemCheck(QTreeWidgetItem *row)
{
    const QString kind = c<QComboBox>("cbNutzung")->currentIndex() == 1 ? QStringLiteral("Form ")
                                                                       : QStringLiteral("Funktion ");
    const qint64 chosen =
        SearchPickLists::wholeNumber(storedChoices.value(QStringLiteral("DCDetailAuswahl(2)")));
    QString line = QStringLiteral("Einzelfund - ") + kind;
    // The chosen form itself stands without its name before the hyphen.
    if (SearchPickLists::wholeNumber(row->text(0)) != chosen || chosen == 0)
        line += c<DataCombo>("DCDetailAuswahl(2)")->text();
    line += QStringLiteral(" - ") + row->text(1);
    const bool byName = c<QCheckBox>("chkUebergreifend")->isChecked();
    keepTick(row, QStringLiteral("colDetails"), QStringLiteral("colDetailText"),
             byName ? row->text(1) : row->text(0), line);
}

// Restoration steps are kept by id in their own pair of collections; chkUebergreifend has no
// effect here.
void frmSucheGlobal::LV_Rest_ItemCheck(QTreeWidgetItem *row)
{
    QString line = QStringLiteral("Einzelfund - Restaurierung - ") + c<DataCombo>("DCEigensHaupt")->text();
    if (!keptEmpty(storedChoices.value(QStringLiteral("DCEigensUnter"))))
        line += QStringLiteral(" - ") + c<DataCombo>("DCEigensUnter")->text();
    line += QStringLiteral(" - ") + row->text(1);
    keepTick(row, QStringLiteral("colRestBearb"), QStringLiteral("colRestText"), row->text(0), line);
}

// The line takes the combo's text at the moment of the tick, so a later change of the combo leaves
// lines already kept as they are.
void frmSucheGlobal::LVAnforderungen_O_ItemCheck(QTreeWidgetItem *row)
{
    const QString line = QStringLiteral("Objektanforderung - ") +
                         c<QComboBox>("CBAnforderung_O")->currentText() + QStringLiteral(" - ") +
                         row->text(1);
    keepTick(row, QStringLiteral("colAnforderungen"), QStringLiteral("colAnforderungText"),
             row->text(0), line);
}

// Refills a list with the entries below the choice stored for DCDetailAuswahl(index). Indexes 0
// and 1 list the childless entries directly under it; index 2 lists the chosen entry together with
// its direct children. The rows come back unticked.
void frmSucheGlobal::setzeDetails(int index, ListView *list)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeDetails(Index As Integer, LV As "
                                              "ListView)"));
    scope.step([&] {
        const QString member = SearchFormState::indexed(QStringLiteral("DCDetailAuswahl"), index);
        const qint64 p = SearchPickLists::wholeNumber(storedChoices.value(member));
        const auto empty = [&] {
            QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
            list->clear();
        };
        // Only a chosen entry whose id reads as a whole number is detailed.
        if (p == 0 || !c<DataCombo>(member.toUtf8().constData())->isMatched())
            return empty();
        const QString id = QString::number(p);
        const QString period = SearchPickLists::Settings::current(false).periodFilter;
        // Each step of ten in MaterialKlasse moves one column on: 100 gives Material1, 120 gives
        // Material3. The name is used just where MaterialKlasse is above zero, so the odd result
        // for 0 reaches no query.
        const QString column =
            QStringLiteral("Material") + QString::number((MaterialKlasse - 100) / 10 + 1);
        QString sql;
        if (index < 2) {
            sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE") +
                  QStringLiteral(" (AuswahlNr = ") + id + QStringLiteral(" AND AuswahlID = DefBezeichnung");
            // Both branches close the bracket opened before AuswahlNr; the text appended next
            // starts with AND and relies on that.
            if (MaterialKlasse > 0)
                sql += QStringLiteral("  AND ") + column + QStringLiteral(" = 1)");
            else
                sql += QStringLiteral(") ");
            sql += QString::fromUtf8(kDetailNotLeaf);
        } else if (MaterialKlasse <= 0) {
            sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlID =  ") +
                  id + QStringLiteral(" OR AuswahlNr = ") + id +
                  QStringLiteral(" ORDER BY AuswahlNr ASC, Sortierung ASC, AuswahlKategorie ASC");
        } else {
            // With a material class set, the usage decides the source: 1 joins tbFndDef and
            // demands the class's column, 2 reads tbAuswahl alone. Without a class the usage is
            // not consulted.
            const int usage = c<QComboBox>("cbNutzung")->currentIndex();
            const QString order =
                QStringLiteral(" ORDER BY AuswahlNr ASC, Sortierung ASC,  AuswahlKategorie ASC");
            if (usage == 1)
                sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE "
                                     "(AuswahlID =  ") +
                      id + QStringLiteral(" OR AuswahlNr = ") + id +
                      QStringLiteral(") AND AuswahlID = DefBezeichnung AND ") + column +
                      QStringLiteral(" = 1 ") + period + order;
            else if (usage == 2)
                sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlID =  ") +
                      id + QStringLiteral(" OR AuswahlNr = ") + id + QStringLiteral(" ") + period + order;
            else
                return empty(); // no usage kind: nothing to list
        }
        fillCheckList(list, sql);
    });
}

// Ticks the rows whose id is held in the collection. It never unticks, so the list should be
// freshly filled. The guard keeps each restored tick from running its handler and a new count.
void frmSucheGlobal::leseDetails(const CollectionKEY &collection, ListView *list)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub leseDetails(col As CollectionKEY, LV As "
                                              "ListView)"));
    scope.step([&] {
        QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
        for (const CollectionKEY::Entry &e : collection) {
            // An entry ticked by its name ticks no row.
            const QString item = e.first.toString();
            bool number = false;
            item.trimmed().toLongLong(&number);
            if (!number)
                continue;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = list->topLevelItem(i);
                if (row->text(0) == item)
                    row->setCheckState(0, Qt::Checked);
            }
        }
    });
}

// Refills the pick lists for the given index and empties what depended on the earlier choice. The
// usage goes back to -1, for which setzeDetails lists nothing once a class is set. While
// NoCritUpdate is set the held ticks survive, so they can still be restored.
void frmSucheGlobal::resetMaterialDetails(int index)
{
    fillGattung(qint16(index));
    fillDCForm(qint16(index));
    fillDCDetailAuswahl(qint16(index));
    {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        c<QComboBox>("cbNutzung")->setCurrentIndex(-1);
    }
    emptyPickList(QStringLiteral("DCDetailAuswahl(2)"), false);
    {
        QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
        c<ListView>("LVFunktion")->clear();
    }
    if (!NoCritUpdate)
        clearDetailCriteria();
}

// Drops the held details and their lines. The keys come from colDetails, so the lines must go
// before it is replaced; a line whose key is not held there stays. No new count is started here.
void frmSucheGlobal::clearDetailCriteria()
{
    CollectionKEY &lines = collections[QStringLiteral("colDetailText")];
    for (const CollectionKEY::Entry &e : collections.value(QStringLiteral("colDetails"))) {
        if (lines.contains(e.second))
            lines.Remove(e.second);
    }
    collections.insert(QStringLiteral("colDetails"), CollectionKEY());
    // What is no longer held is no longer shown ticked.
    QScopedValueRollback<int> setting(m_tickSetting, m_tickSetting + 1);
    auto *details = c<ListView>("LVDetail");
    for (int i = 0; i < details->topLevelItemCount(); ++i)
        details->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Unlike a list tick, this puts nothing into the keyed collections; it just has the criteria
// collected and counted again.
void frmSucheGlobal::chkRest_Click()
{
    updateCriteria();
}
