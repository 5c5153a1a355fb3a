// The standard actions of a loan and the store-location marks of its
// objects.
#include "frmLeihverkehr.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/RowWrites.h"
#include "core/db/SqlDialect.h"
#include "core_ui/AutoCompleteComboBoxModule.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextCursor>

namespace {

// The store locations of objects lent to a borrower and of the archive.
constexpr qint32 kStandortLeihnehmer = 1273563014;
constexpr qint32 kStandortArchiv = 2016982671;

// The order of the entries matters: cmdAddAktion_Click compares the chosen text with entries 3 and
// 4, counted from 0, to decide which store location is written. An entry inserted before them or
// moved needs those two indexes adjusted.
const char *const kLoanActions[] = {
    "Leihanfrage erhalten",
    "Leihvertrag verschickt",
    "Leihvertrag zurückgekommen",
    "Objekte an Leihnehmer übergeben",
    "Objekte zurückgekommen / an Archiv übergeben",
};

// The clock is a local static handed out by reference, so setClockForTests can replace it for the
// whole process and cmdAddAktion_Click reads the replacement.
std::function<QDateTime()> &loanProtocolClock()
{
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

} // namespace

void frmLeihverkehr::setClockForTests(std::function<QDateTime()> clock)
{
    // An empty function puts the system clock back. Stored as it is, it would throw
    // std::bad_function_call at the next protocol line.
    loanProtocolClock() = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

void frmLeihverkehr::fillCBVorgang()
{
    // Emptying first keeps a second call from listing the actions twice.
    cbVorgang->clear();
    for (const char *action : kLoanActions)
        cbVorgang->addItem(QString::fromUtf8(action));
    // Nothing is chosen until the user picks or types an action.
    cbVorgang->setCurrentIndex(-1);
}

void frmLeihverkehr::setzeStandortLeihnehmer()
{
    setStandort(kStandortLeihnehmer);
}

void frmLeihverkehr::setzeStandortArchiv()
{
    setStandort(kStandortArchiv);
}

// Works in three stages: it reads the object ids with eFndListSQL, updates their archive rows in
// one transaction, and announces the objects after the commit. eFndListSQL is set by
// FillObjectList, so that has to have run for the shown loan before.
void frmLeihverkehr::setStandort(qint32 standortId)
{
    // A loan not yet stored has no objects.
    if (shownLoanId() == 0 || eFndListSQL.sql.isEmpty())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setzeStandort()"));
    QVariantList ids;
    scope.step([&] {
        Recordset rows = Navigation::executeSQL(eFndListSQL.sql, eFndListSQL.values);
        QSet<qint32> seen;
        for (; onRow(rows); rows.moveNext()) {
            bool whole = false;
            const qint32 id = rows.field(0).toVariant().toInt(&whole);
            // A value that does not convert to an integer is skipped, and a repeated id is taken
            // once: the rows 7, 7, 9 give the ids 7 and 9.
            if (whole && !seen.contains(id)) {
                seen.insert(id);
                ids.append(id);
            }
        }
    });
    if (ids.isEmpty())
        return;
    bool stored = false;
    scope.step([&] {
        // Every object moves, or none does.
        std::shared_ptr<Connection> conn = Module1::dbConnection();
        Transaction tx(*conn);
        // The location itself takes one placeholder of each statement, hence the minus one: with a
        // limit of 999 values, 998 are left for ids.
        for (const SqlDialect::InChunk &chunk :
             SqlDialect::inChunks(ids, conn->valuesPerStatement() - 1)) {
            // This return leaves the step before the commit, so stored stays false and no object
            // is announced.
            if (Navigation::UpdateSQL(QStringLiteral("UPDATE tbArchiv SET ZEB2004 = ? WHERE "
                                                     "FndArt = 2 AND FndID IN ") +
                                          chunk.placeholders,
                                      QVariantList{standortId} + chunk.values) != 1)
                return;
        }
        tx.commit();
        // Set after the commit has returned, so that no window is told of a location that was not
        // stored.
        stored = true;
    });
    if (!stored)
        return;
    // An open finds window shows the new location.
    for (const QVariant &id : ids)
        RowWrites::announce(QStringLiteral("tbEFund"), id);
}

void frmLeihverkehr::cmdAddAktion_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdAddAktion_Click()"));
    // Read before the line is added, as it decides whether a line break goes in front. The first
    // line of an empty protocol starts without one.
    const bool hadText = !txtProt->toPlainText().isEmpty();
    int index = -1;
    scope.step([&] { index = AutoCompleteComboBoxModule::selectMatchingEntry(cbVorgang); });
    // A text that matches none of the entries adds no line and moves no object.
    if (index < 0)
        return;
    const QString action = cbVorgang->itemText(index);
    // The marks are written at once, whether the loan is saved or not.
    if (action == QString::fromUtf8(kLoanActions[3]))
        scope.step([&] { setzeStandortLeihnehmer(); });
    else if (action == QString::fromUtf8(kLoanActions[4]))
        scope.step([&] { setzeStandortArchiv(); });
    scope.step([&] {
        // The insertion uses a cursor of its own, so the line lands at the end wherever the user's
        // caret stands. It also keeps the undo history, which setting the whole text again would
        // clear.
        QTextCursor end(txtProt->document());
        end.movePosition(QTextCursor::End);
        end.insertText((hadText ? kCrLf : QString()) +
                       loanProtocolClock()().toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                       QStringLiteral(" - ") + action);
    });
}
