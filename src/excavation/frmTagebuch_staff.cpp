// The diary's staff list: who was present on the shown day, sick ("K") or
// on holiday ("U").
#include "frmTagebuch.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_diary.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace {

// Fills the staff list for the shown diary day, tracks ticks and sick or holiday marks, and stores
// them for the entry. The list widget itself holds the working state: reading fills it from the
// database, clicks change it, and writing takes a snapshot of it row by row. Column 0 carries the
// person's ID as text and the tick, and a hidden role beside it remembers the last known tick so
// that real changes can be told from other item signals. Code that changes items itself blocks the
// list's signals first.
constexpr int ColK = 4;
constexpr int ColU = 5;

} // namespace

// The comparison is exact and case-sensitive, so "Read" would do nothing. Writing goes to the
// entry that is current at the time of the call.
void frmTagebuch::setzeMitarbeiter(const QString &ReadWrite)
{
    if (ReadWrite == QLatin1String("read"))
        readAttendance();
    else if (ReadWrite == QLatin1String("write"))
        writeAttendance(currentEntryID(), shownAttendance());
}

// Works in three passes: list the people assigned to the excavation, reset every row to absent,
// then tick those stored for the entry. The sort comes last, so that a sort on K or U sees the
// finished marks.
void frmTagebuch::readAttendance()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeMitarbeiter(Optional ByVal "
                                              "ReadWrite As String = \"read\")"));
    scope.param(QStringLiteral("ReadWrite"), QStringLiteral("read"));
    mHelper::ValueTable headers;
    headers.resize(0, 6, 0, 2);
    // The order fixes the column numbers: "K" stands at index 4 and "U" at index 5, which ColK and
    // ColU must match. The query supplies only the first four columns.
    const struct
    {
        const char *caption;
        int width;
    } columns[] = {{" ", 300}, {"Vorname", 900}, {"Nachname", 1100},
                   {"Status", 900}, {"K", 350}, {"U", 200}};
    for (int i = 0; i < 6; ++i) {
        headers.at(i, 0) = FieldValue(QLatin1String(columns[i].caption));
        headers.at(i, 1) = FieldValue(columns[i].width);
        headers.at(i, 2) = FieldValue(QString());
    }
    // The date field is read only when there is a row to read from; otherwise the day stays an
    // empty value.
    const bool row = onRowOrAdding(rs);
    const FieldValue day = row ? rs.field(QStringLiteral("TagebuchDatum")) : FieldValue();
    Recordset staff;
    scope.step([&] {
        // With dated assignments only people whose period covers the day are listed, both ends
        // included: an assignment from the 1st to the 5th still counts on the 5th. DISTINCT keeps
        // someone with two overlapping periods to one row.
        if (Module1::hasMAZuordnungN()) {
            const QString literal = mExportDB::getSQLDate(day, false, false, true);
            staff = Navigation::executeSQL(
                QStringLiteral("SELECT DISTINCT MitarbeiterID, MAVorname, MANachname, "
                               "Auswahlkategorie FROM tbMitarbeiter, tbMitarbeiterZuordnungN, "
                               "tbAuswahl WHERE tbMitarbeiter.MitarbeiterID = "
                               "tbMitarbeiterZuordnungN.MAID AND tbMitarbeiterZuordnungN.AsgID = ? "
                               "AND ((tbMitarbeiterZuordnungN.StartDate <= ")
                    + literal
                    + QStringLiteral(" AND tbMitarbeiterZuordnungN.EndDate >= ") + literal
                    + QStringLiteral(")) AND MAStatus = AuswahlID ORDER BY "
                                     "tbMitarbeiter.MANachname, tbMitarbeiter.MAVorname"),
                {Navigation::aktAsgID()});
        } else {
            // Assignments here are not filtered by date, so everybody assigned to the excavation
            // is listed whatever the day.
            staff = Navigation::executeSQL(
                QStringLiteral("SELECT DISTINCT MitarbeiterID, MAVorname, MANachname, "
                               "Auswahlkategorie FROM tbMitarbeiter, tbMitarbeiterZuordnung, "
                               "tbAuswahl WHERE tbMitarbeiter.MitarbeiterID = "
                               "tbMitarbeiterZuordnung.MAID AND tbMitarbeiterZuordnung.AsgID = ? "
                               "AND MAStatus = AuswahlID ORDER BY tbMitarbeiter.MANachname, "
                               "tbMitarbeiter.MAVorname"),
                {Navigation::aktAsgID()});
        }
    });
    if (scope.left())
        return;
    // Checks set here are no user's ticks.
    const QSignalBlocker quiet(LVMitarbeiter);
    scope.step([&] {
        Navigation::fillListWithRsOH(staff, LVMitarbeiter, headers, 0, QString(), false, false,
                                     false, 0, true, true);
        for (int i = 0; i < LVMitarbeiter->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVMitarbeiter->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setText(ColK, QString());
            item->setText(ColU, QString());
            // Must agree with the check state set above, since onItemChanged compares the two to
            // recognise a real tick.
            item->setData(0, Qt::UserRole + 1, int(Qt::Unchecked));
        }
    });
    // Without an entry there is no attendance to look up, and the list stays with nobody ticked.
    const qint32 entry = currentEntryID();
    if (entry == 0)
        return;
    scope.step([&] {
        Recordset present = Module1::getTagebuchMARs(entry);
        for (; present.isOpen() && !present.isEOF(); present.moveNext()) {
            const QString person = QString::number(present.field(QStringLiteral("MAID")).toLong());
            // Matched by ID, not by position. A stored person who is not in the list is passed
            // over and gets no row.
            for (int i = 0; i < LVMitarbeiter->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = LVMitarbeiter->topLevelItem(i);
                if (item->text(0).trimmed() != person)
                    continue;
                item->setCheckState(0, Qt::Checked);
                item->setData(0, Qt::UserRole + 1, int(Qt::Checked));
                if (!Navigation::isEmptyValue(present.field(QStringLiteral("Krank"))))
                    item->setText(ColK, QStringLiteral("K"));
                if (!Navigation::isEmptyValue(present.field(QStringLiteral("Urlaub"))))
                    item->setText(ColU, QStringLiteral("U"));
                break;
            }
        }
    });
    sortStaff();
}

// Unticked people are included too, because writeAttendance needs them to delete their stored
// rows.
QList<frmTagebuch::Attendance> frmTagebuch::shownAttendance() const
{
    QList<Attendance> rows;
    for (int i = 0; i < LVMitarbeiter->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LVMitarbeiter->topLevelItem(i);
        rows.append({item->text(0).trimmed().toInt(), item->checkState(0) == Qt::Checked,
                     item->text(ColK).trimmed(), item->text(ColU).trimmed()});
    }
    return rows;
}

// Ticked people are stored with their marks, unticked ones have their row deleted. People missing
// from the list are not touched, so their stored attendance survives a save.
void frmTagebuch::writeAttendance(qint32 entry, const QList<Attendance> &rows)
{
    if (entry == 0)
        return;
    // Stored with the entry's row: a refused attendance row fails the save,
    // rather than a day reported as stored without it.
    for (const Attendance &a : rows) {
        if (a.present)
            Module1::setzeTagebuchMAOrThrow(entry, a.MAID, FieldValue(a.krank),
                                            FieldValue(a.urlaub));
        else
            Module1::deleteTagebuchMAOrThrow(entry, a.MAID);
    }
}

// Handles a tick changed by the user. Other changes to column 0 also arrive here, so the
// remembered state decides: if it equals the current one, nothing was ticked or unticked.
void frmTagebuch::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (column != 0 || isReading)
        return;
    const int state = item->checkState(0);
    if (item->data(0, Qt::UserRole + 1).toInt() == state)
        return;
    {
        // Storing the remembered state is itself an item change and would call this method again.
        const QSignalBlocker quiet(LVMitarbeiter);
        item->setData(0, Qt::UserRole + 1, state);
    }
    if (isAdding())
        return;
    const QSignalBlocker quiet(LVMitarbeiter);
    // Marks don't outlive a change of tick: unticking someone marked "K" clears it, and ticking
    // them again starts without marks.
    item->setText(ColK, QString());
    item->setText(ColU, QString());
    btnSpeichern->setEnabled(true);
    contentChanged = true;
}

// Before the first header click the column is -1 and the rows keep their order. Ticks and marks
// belong to the items and move with them.
void frmTagebuch::sortStaff()
{
    if (m_sortColumn >= 0 && m_sortColumn < LVMitarbeiter->columnCount())
        LVMitarbeiter->sortItems(m_sortColumn,
                                 m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Without a press this only sets the tooltip to the cell's full text, useful where a narrow column
// cuts it off. A press toggles a mark, and only on a ticked row; column 0 is left to its check
// box.
void frmTagebuch::onListMouse(const QPoint &pos, bool press)
{
    QTreeWidgetItem *item = LVMitarbeiter->itemAt(pos);
    const int column = LVMitarbeiter->header()->logicalIndexAt(pos.x());
    if (!press) {
        LVMitarbeiter->setToolTip(item && column > 0 ? item->text(column) : QString());
        return;
    }
    if (!item || column <= 0 || item->checkState(0) != Qt::Checked)
        return;
    if (column == ColK || column == ColU) {
        const QSignalBlocker quiet(LVMitarbeiter);
        const QString mark = column == ColK ? QStringLiteral("K") : QStringLiteral("U");
        // Toggles the one cell: empty becomes "K", a second click empties it again. K and U are
        // independent, so one person can carry both.
        item->setText(column, item->text(column).trimmed().isEmpty() ? mark : QString());
    }
    contentChanged = true;
    btnSpeichern->setEnabled(true);
}

void frmTagebuch::btnAlleMA_Click()
{
    // The button's caption is the switch's state: "Alle" ticks everyone and turns into "Keine",
    // which unticks everyone on the next click.
    const bool all = btnAlleMA->text() == QLatin1String("Alle");
    const QSignalBlocker quiet(LVMitarbeiter);
    for (int i = 0; i < LVMitarbeiter->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVMitarbeiter->topLevelItem(i);
        item->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
        // With signals blocked onItemChanged doesn't run, so the remembered state is updated here;
        // otherwise the next change to the row would be judged against an outdated tick.
        item->setData(0, Qt::UserRole + 1, int(item->checkState(0)));
    }
    btnAlleMA->setText(all ? QStringLiteral("Keine") : QStringLiteral("Alle"));
}
