// The link between two single finds on both database kinds: both directions
// are written and deleted together, candidates exclude links in either
// direction, and the result tells the caller whether to reload its list.
#include "excavation/frmEinzelFndZuordnung.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/DataCombo.h"
#include "testsupport/TestDb.h"

#include <QDialog>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Finds 1 to 5 in the groups "G1" and "G2" of excavation 40; find 9 in
// excavation 41.
constexpr qint32 A = 1;
// Finds 1 and 2 both lie in group 10, so the dialog lists B as "G1: 2". A is the find most tests
// open the dialog from.
constexpr qint32 B = 2;

// Runs each test against a database filled with five finds of one excavation and one foreign find,
// and drives the dialog through scripted answers and a handler.
class SingleFindLinks : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
        // Groups and finds are inserted out of order on purpose: G2 comes before G1, so a list
        // that merely follows insertion order fails the comparison.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(20, 'G2', 40, 2, ' ', 0), (10, 'G1', 40, 1, ' ', 0), "
                  "(30, 'X1', 41, 1, ' ', 0)"));
        // A list entry reads group number, colon, find number: find 4 has number '1' in group 20
        // and appears as "G2: 1". Find 9 sits in a group of excavation 41 and must not be offered.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3) VALUES "
                  "(4, '1', 20, 1, ' ', 0), (3, '3', 10, 3, ' ', 0), (1, '1', 10, 1, ' ', 0), "
                  "(2, '2', 10, 2, ' ', 0), (5, '2', 20, 2, ' ', 0), (9, '1', 30, 1, ' ', 0)"));
    }
    void TearDown() override
    {
        // User, extended mode and protocol kind are set through static functions and would
        // otherwise carry over into the next test.
        Navigation::setAktUserID(0);
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        FullSchemaDbTest::TearDown();
    }
    // Writes one direction only, without the dialog. A complete link takes two calls with the
    // arguments swapped.
    void link(qint32 from, qint32 to)
    {
        execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (%1, %2)")
                    .arg(from)
                    .arg(to));
    }
    // The first column of every row, joined by ",".
    QString joined(const char *sql) { return conn().queryColumn(u(sql)).join(QLatin1Char(',')); }
    // Lists the stored directions in a fixed order, such as "1-2,2-1" for one complete link; an
    // empty table gives an empty string.
    QString rows()
    {
        return joined("SELECT FndZuFndID1 || '-' || FndZuFndID2 FROM tbFndZuordnung ORDER BY "
                      "FndZuFndID1, FndZuFndID2");
    }
    // Opens the dialog; the handler plays the user. Returns openForm's result.
    bool open(qint32 own, qint32 related,
              const std::function<void(QDialog *, DataCombo *)> &handler)
    {
        // The handler holds most of a test's checks. If the dialog never opened they would be
        // skipped unnoticed, so this flag turns that into a failure.
        bool ran = false;
        dialogs().setDialogHandler(u("frmEinzelFndZuordnung"), [&](QDialog *d) {
            ran = true;
            handler(d, d->findChild<DataCombo *>(u("DCFndID")));
        });
        const bool result = frmEinzelFndZuordnung::openForm(own, related, 0);
        EXPECT_TRUE(ran) << "the dialog was not shown";
        return result;
    }
    static QPushButton *button(QDialog *d, const char *name)
    {
        return d->findChild<QPushButton *>(QLatin1String(name));
    }
    static QStringList entries(const DataCombo *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    // Opens the dialog for a new link (related 0), picks the entry and saves. The save button must
    // have become visible through the pick; before it the button is hidden.
    bool saveLink(qint32 own, const char *entry)
    {
        return open(own, 0, [&](QDialog *d, DataCombo *list) {
            list->pickText(u(entry));
            ASSERT_TRUE(button(d, "btnAktualisieren")->isVisible());
            button(d, "btnAktualisieren")->click();
        });
    }

    // Initialised when the fixture is constructed, before SetUp and the test body, so it keeps the
    // kind to restore in TearDown.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};

TEST_P(SingleFindLinks, SavedLinkHasBothDirectionsAndTwoAuditRows)
{
    EXPECT_TRUE(saveLink(A, "G1: 2"));
    EXPECT_EQ(rows(), u("1-2,2-1"));
    // Ordering by ProtID also fixes the sequence: the direction starting at the opened find is
    // logged first.
    EXPECT_EQ(joined("SELECT ID || '/' || Bezeichnung || '/' || Vorgang FROM tbProtokoll WHERE "
                     "ProtTable = 'tbFndZuordnung' ORDER BY ProtID"),
              u("1/2/angelegt,2/1/angelegt"));
    // Only this kind is checked for GUIDs. Each direction is a row with its own braced GUID, not
    // one shared by the pair.
    if (kind() == 2) {
        const QRegularExpression braced(u("^\\{[0-9A-Fa-f-]{36}\\}$"));
        const QString g1 =
            scalarRaw(u("SELECT mGUID FROM tbFndZuordnung WHERE FndZuFndID1 = 1")).toString();
        const QString g2 =
            scalarRaw(u("SELECT mGUID FROM tbFndZuordnung WHERE FndZuFndID1 = 2")).toString();
        EXPECT_TRUE(braced.match(g1).hasMatch()) << g1.toStdString();
        EXPECT_TRUE(braced.match(g2).hasMatch()) << g2.toStdString();
        EXPECT_NE(g1, g2);
    }
}

struct CandidateCase
{
    const char *name;
    // Directed rows to insert before opening, so {1, 2} alone is a one-sided link.
    QList<QPair<qint32, qint32>> links;
    qint32 related; // 0: a new link
    // Expected entries, compared in full and in order.
    QStringList offered;
};

TEST_P(SingleFindLinks, CandidatesExcludeTheFindAndFindsLinkedEitherWay)
{
    // Find 3 is "G1: 3" and find 4 is "G2: 1", so the row (3, 1) removes the former and (1, 4) the
    // latter. For a shown link the linked finds 2 and 3 stay in the list, which is disabled.
    const CandidateCase cases[] = {
        {"new, nothing linked", {}, 0, {u("G1: 2"), u("G1: 3"), u("G2: 1"), u("G2: 2")}},
        {"new, linked both ways", {{1, 2}, {2, 1}}, 0, {u("G1: 3"), u("G2: 1"), u("G2: 2")}},
        {"new, only (X, A)", {{3, 1}}, 0, {u("G1: 2"), u("G2: 1"), u("G2: 2")}},
        {"new, only (A, X)", {{1, 4}}, 0, {u("G1: 2"), u("G1: 3"), u("G2: 2")}},
        {"shown link lists all but A",
         {{1, 2}, {2, 1}, {1, 3}},
         B,
         {u("G1: 2"), u("G1: 3"), u("G2: 1"), u("G2: 2")}},
    };
    for (const CandidateCase &tc : cases) {
        SCOPED_TRACE(tc.name);
        // All cases share one database, so rows of the previous case have to go first.
        execRaw(u("DELETE FROM tbFndZuordnung"));
        for (const auto &l : tc.links)
            link(l.first, l.second);
        // Leaving a new link raises a question, and "Nein" lets the dialog close. A shown link
        // closes without one, so nothing is scripted for it.
        if (tc.related == 0)
            script({"msgbox: Nein"});
        const bool result = open(A, tc.related, [&](QDialog *d, DataCombo *list) {
            EXPECT_EQ(entries(list), tc.offered);
            EXPECT_EQ(list->isEnabled(), tc.related == 0);
            EXPECT_EQ(button(d, "btnDelete")->isVisible(), tc.related != 0);
            if (tc.related != 0) {
                EXPECT_EQ(list->text(), u("G1: 2"));
            }
            EXPECT_FALSE(button(d, "btnAktualisieren")->isVisible());
            button(d, "btnAdd")->click();
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_FALSE(result) << "nothing stored or deleted";
        // Splitting an empty string would yield one empty part; skipping those makes the count 0
        // when no link exists.
        EXPECT_EQ(rows().split(QLatin1Char(','), Qt::SkipEmptyParts).size(), tc.links.size());
    }
}

TEST_P(SingleFindLinks, OneSidedRowIsCompletedOrDeletedAlone)
{
    // Only (B, A): from A the pair reads as new and B is not offered.
    link(B, A);
    script({"msgbox: Nein"});
    // B is passed as related, yet the list is enabled: only a row (A, B) would count as the shown
    // link, and just (B, A) exists.
    open(A, B, [&](QDialog *d, DataCombo *list) {
        EXPECT_TRUE(list->isEnabled());
        EXPECT_FALSE(entries(list).contains(u("G1: 2")));
        button(d, "btnAdd")->click();
    });
    // From B the row shows; deleting it removes it with one deletion-log row.
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    script({"msgbox: Ja"});
    const bool result = open(B, A, [&](QDialog *d, DataCombo *list) {
        EXPECT_FALSE(list->isEnabled());
        button(d, "btnDelete")->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(rows(), QString());
    // A single entry "2-1" shows that no deletion is logged for the direction that never existed.
    EXPECT_EQ(joined("SELECT BFN1ID || '-' || BFN2ID FROM tbStratDelProt WHERE ProtTable = "
                     "'tbFndZuordnung'"),
              u("2-1"));
}

TEST_P(SingleFindLinks, DeleteRemovesBothDirectionsOnlyWhenConfirmed)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    link(A, B);
    link(B, A);
    // A second link of A that must survive, proving that the delete matches the pair and not just
    // find A.
    link(A, 3);
    link(3, A);
    // "Nein" has to come first, as it leaves the rows that the "Ja" pass then deletes.
    for (const char *answer : {"Nein", "Ja"}) {
        SCOPED_TRACE(answer);
        const bool yes = QByteArray(answer) == "Ja";
        script({QStringLiteral("msgbox: ") + QLatin1String(answer)});
        const bool result = open(A, B, [&](QDialog *d, DataCombo *) {
            button(d, "btnDelete")->click();
            // Checked right after the click, while the delete question is still the latest
            // transcript entry.
            EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
                      u("Möchten Sie den Datensatz löschen?"));
            if (!yes) {
                EXPECT_TRUE(d->isVisible());
                button(d, "btnAdd")->click();
            }
        });
        EXPECT_EQ(result, yes);
        EXPECT_EQ(rows(), yes ? u("1-3,3-1") : u("1-2,1-3,2-1,3-1"));
    }
    // COALESCE is needed because joining text with NULL gives NULL, which would hide the find
    // numbers.
    EXPECT_EQ(joined("SELECT BFN1ID || '-' || BFN2ID || '/' || COALESCE(mGUID, '') FROM "
                     "tbStratDelProt ORDER BY BFN1ID"),
              u("1-2/,2-1/"));
}

TEST_P(SingleFindLinks, FailedSecondInsertLeavesNoRowAndReportsNothingStored)
{
    // The reverse direction is refused by the database itself.
    if (kind() == 2) {
        // Refuses (2, 1) but lets (1, 2) through, so the save fails after its first insert has
        // succeeded. RETURN NEW is required, since a BEFORE trigger returning NULL would silently
        // drop the row.
        execRaw(u("CREATE FUNCTION refuse_reverse() RETURNS trigger AS $$ BEGIN IF "
                  "NEW.FndZuFndID1 = 2 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END; "
                  "$$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_reverse BEFORE INSERT ON tbFndZuordnung FOR EACH ROW "
                  "EXECUTE FUNCTION refuse_reverse()"));
    } else {
        // ABORT undoes only the failing statement, so the first insert disappears only if the save
        // rolls it back.
        execRaw(u("CREATE TRIGGER refuse_reverse BEFORE INSERT ON tbFndZuordnung WHEN "
                  "NEW.FndZuFndID1 = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    script({"error: 2", "msgbox: Nein"});
    const bool result = open(A, 0, [&](QDialog *d, DataCombo *list) {
        list->pickText(u("G1: 2"));
        button(d, "btnAktualisieren")->click();
        EXPECT_TRUE(d->isVisible()) << "a refused save keeps the dialog";
        button(d, "btnAdd")->click();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(rows(), QString()) << "no one-sided link";
    // The audit entry for the first direction must vanish together with its row.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbProtokoll")).toInt(), 0);
}

TEST_P(SingleFindLinks, ResultBelongsToOneOpening)
{
    EXPECT_TRUE(saveLink(A, "G1: 3"));
    // Cancel after an earlier save: nothing stored this time.
    script({"msgbox: Nein"});
    // The save above returned true; this opening must not inherit that result.
    EXPECT_FALSE(open(A, 0, [&](QDialog *d, DataCombo *) { button(d, "btnAdd")->click(); }));
    // Cancel answered Yes keeps the dialog; OK without choice then closes it.
    script({"msgbox: Ja", "msgbox: Abbrechen", "msgbox: Nein"});
    // The first click uses up "Ja" and the dialog stays. Saving without a choice then takes
    // "Abbrechen" and "Nein", and the dialog closes with nothing stored.
    EXPECT_FALSE(open(A, 0, [&](QDialog *d, DataCombo *) {
        button(d, "btnAdd")->click();
        EXPECT_TRUE(d->isVisible());
        button(d, "btnAktualisieren")->click();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(rows(), u("1-3,3-1"));
}

// Supplies the database kinds as parameters; TEST_P cases do not run without an instantiation.
SEDIMO_DB_BACKENDS(SingleFindLinks);

} // namespace
