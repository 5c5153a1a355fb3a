// The bulk linking of the source link dialog: the extended linking of a
// shown link and the location data of a new find-group or single-find link,
// on both database kinds.
#include "SourceLinkFixture.h"

#include "core/db/mExportDB_sql.h"
#include "sources/frmQuellenBezug_queries.h"

namespace {

using namespace SourceLinkIds;

// Runs the source link dialog through its bulk linking and compares the rows of tbQuellenBezug
// with the expected links. Each dialog test seeds records, clears the link table for each case,
// queues the message box answers and plays the user inside the callback given to open(). added()
// then reads back what the dialog wrote besides the shown link. Two plain tests at the end check
// the SQL text and the step counts from SourceLinkQueries without opening a dialog.
class SourceBulkLinking : public SourceLinkFixture
{
protected:
    // Assigns features to a complex, a trench, an area and a phase. Each of the first three also
    // gets a feature in a second record, so that a step that ignores the record links too much:
    // 511 belongs to complex 952 and must not turn up for 951.
    void seedAssignments()
    {
        execRaw(u("INSERT INTO tbBfnKomplexzuordnung (BfnID, BfnKomplexID) VALUES "
                  "(501, 951), (502, 951), (511, 952)"));
        execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (501, 601), "
                  "(503, 601), (502, 602)"));
        execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (502, 701), "
                  "(503, 702)"));
        execRaw(u("INSERT INTO tbBfnBauBezug (BfnID, BauPhaseID) VALUES (504, 961)"));
    }

    // The links of the source other than the given one, as "kind:record" in
    // order.
    QStringList added(qint32 shownKind, qint32 shownRecord)
    {
        QStringList out;
        // The values bind in the order of the question marks, kind before record. Source 7 is
        // fixed in the text, so links of another source don't show here.
        Recordset rs = Navigation::executeSQL(
            u("SELECT QuellenBezugKategorie, BezugID, LastChange FROM tbQuellenBezug WHERE "
              "QuellenID = 7 AND NOT (QuellenBezugKategorie = ? AND BezugID = ?) ORDER BY "
              "QuellenBezugKategorie, BezugID"),
            QVariantList{shownKind, shownRecord});
        for (; !rs.isEOF(); rs.moveNext()) {
            out << rs.field(0).toString() + u(":") + rs.field(1).toString();
            EXPECT_FALSE(rs.field(2).isNull()) << "every inserted link has its time";
        }
        return out;
    }
};

// One shown link and what a Yes adds to it. The expected list must stand in the order added()
// sorts by, kind first and then record, because the lists are compared element by element.
struct ExtendedCase
{
    qint32 kind;
    qint32 record;
    const char *question;
    QStringList added;
};

TEST_P(SourceBulkLinking, ExtendedLinkingLinksWhatBelongsToTheShownRecordOnce)
{
    seedAssignments();
    const ExtendedCase cases[] = {
        {391, Feature2, "Sollen alle Funde, die mit dem Befund verknüpft sind, ", {u("392:801")}},
        {392,
         FindGroup123,
         "Sollen alle Einzelfunde, die zu der Fundnummer gehören, ",
         {u("395:901"), u("395:904")}},
        {393,
         Complex,
         "Sollen alle Befunde, die mit der/dem Komplex verknüpft sind, ",
         {u("391:501"), u("391:502")}},
        {394,
         Trench12,
         "Sollen alle Befunde, die mit der/dem Schnitt verknüpft sind, ",
         {u("391:501"), u("391:503")}},
        {396,
         Area3,
         "Sollen alle Befunde, die mit der/dem Fläche/Profil verknüpft sind, ",
         {u("391:502")}},
        {397, Phase, "Sollen alle Befunde, die mit der/dem Phase verknüpft sind, ", {u("391:504")}},
    };
    for (const ExtendedCase &ec : cases) {
        SCOPED_TRACE(ec.kind);
        // Cleared once per case and not per answer: the three runs below build on each other's
        // rows.
        execRaw(u("DELETE FROM tbQuellenBezug"));
        link(Source, ec.record, ec.kind);
        // No comes first, while nothing but the shown link exists, so a write despite No is seen.
        // The first Yes then fills the table and the second must leave it as it is: for trench 601
        // that is 391:501 and 391:503 after both.
        for (const char *answer : {"msgbox: Nein", "msgbox: Ja", "msgbox: Ja"}) {
            SCOPED_TRACE(answer);
            script({u(answer)});
            EXPECT_TRUE(open(Source, ec.record, ec.kind, [&](frmQuellenBezug *d) {
                button(d, "cmdSetLinkedObj")->click();
                EXPECT_EQ(lastBox().value(u("text")).toString(),
                          u(ec.question) + u("\r\nmit dieser Quelle verknüpft werden?"));
                EXPECT_EQ(lastBox().value(u("title")).toString(), u("Verknüpfen"));
                // The dialog closes after either answer, so no cancel click is needed here.
                EXPECT_FALSE(d->isVisible());
            }));
            // No writes nothing; a second Yes finds every link there.
            EXPECT_EQ(added(ec.kind, ec.record),
                      answer == std::string("msgbox: Nein") ? QStringList() : ec.added);
        }
    }
}

TEST_P(SourceBulkLinking, SingleFindLinkAndUnknownKindsHaveNoExtendedLinking)
{
    seedAssignments();
    for (qint32 kind : {395, 0, 999}) {
        SCOPED_TRACE(kind);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        link(Source, SingleFind4, kind);
        EXPECT_TRUE(open(Source, SingleFind4, kind, [&](frmQuellenBezug *d) {
            EXPECT_FALSE(button(d, "cmdSetLinkedObj")->isVisible());
            d->setLinkedObj(); // asks nothing (the script would fail) and writes nothing
            button(d, "btnCancel")->click();
        }));
        // Counts the whole table, whatever the source or kind: the 1 is the row made by link()
        // above.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 1);
    }
}

// One new link made through the dialog: pick is the text chosen in the combo, record the ID it
// must resolve to. added() leaves out the link with that ID, so a wrong pick shows up as an extra
// entry.
struct PlaceCase
{
    const char *name;
    qint32 kind;
    const char *pick;
    qint32 record;
    const char *answer; // "" when no question is asked
    QStringList added;
};

TEST_P(SourceBulkLinking, LocationDataOfANewFindLinkLinksItsContextRecordsThatAreSet)
{
    // Null and 0 both mean that a context is not set. Group 803 mixes Null with trench 602 and
    // must give 394:602 alone; 804 mixes 0 with area 703 and must give 396:703 alone.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndSchnitt, "
              "FndFlaeche, FndKomplex, FndPhase, Sort1) VALUES (803, '50', 40, NULL, 602, NULL, "
              "NULL, NULL, 50), (804, '60', 40, 0, 0, 703, 0, 0, 60)"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (905, NULL, '6', 6)"));
    const char *question = "Sollen alle Lagedaten, die zu der Fundnummer gehören, ";
    const PlaceCase cases[] = {
        {"find group with every context",
         392,
         "123",
         FindGroup123,
         "msgbox: Ja",
         {u("391:502"), u("393:951"), u("394:601"), u("396:701"), u("397:961")}},
        {"find group, No", 392, "123", FindGroup123, "msgbox: Nein", {}},
        {"find group with context 0", 392, "9", FindGroup9, "msgbox: Ja", {}},
        {"find group with Null context but a trench", 392, "50", 803, "msgbox: Ja", {u("394:602")}},
        {"find group without feature but with a profile",
         392,
         "60",
         804,
         "msgbox: Ja",
         {u("396:703")}},
        {"single find: its find group first, then the group's context",
         395,
         "123 - 4",
         SingleFind4,
         "msgbox: Ja",
         {u("391:502"), u("392:801"), u("393:951"), u("394:601"), u("396:701"), u("397:961")}},
        {"feature: no question", 391, "17", Feature17, "", {}},
        {"trench: no question", 394, "4", Trench4, "", {}},
    };
    for (const PlaceCase &pc : cases) {
        SCOPED_TRACE(pc.name);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        // An empty answer ends at its first character, so nothing is queued for the kinds that
        // must not ask.
        if (*pc.answer)
            script({u(pc.answer)});
        QStringList questions;
        // Record 0 opens the dialog for a new link; the record comes from the pick.
        EXPECT_TRUE(open(Source, 0, pc.kind, [&](frmQuellenBezug *d) {
            d->dbcQuellBezug->pickText(u(pc.pick));
            // The transcript keeps growing over the cases, so only the boxes after this mark
            // belong to the click.
            const qsizetype before = dialogs().transcript().size();
            button(d, "btnAktualisieren")->click();
            EXPECT_FALSE(d->isVisible());
            for (qsizetype i = before; i < dialogs().transcript().size(); ++i) {
                const QJsonObject box = dialogs().transcript().at(i);
                EXPECT_EQ(box.value(u("title")).toString(), u("Verknüpfen"));
                questions << box.value(u("text")).toString();
            }
        }));
        if (*pc.answer) {
            // Has to stop the test on a mismatch, since front() below needs an entry.
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions.front().startsWith(
                pc.kind == 392 ? u(question)
                               : u("Sollen alle Lagedaten, die zu dem Einzelfund gehören, ")));
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
        // added() leaves this link out, so it is counted on its own.
        EXPECT_EQ(links(pc.kind), 1) << "the new link itself";
        EXPECT_EQ(added(pc.kind, pc.record), pc.added);
    }
}

// Calls linkLagedaten() directly on a link that already exists, where the test above reaches the
// question by saving a new one.
TEST_P(SourceBulkLinking, LocationDataRunAgainAddsNothingAndASingleFindWithoutGroupAddsNoEmptyLink)
{
    execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES (905, NULL, '6', 6)"));
    struct Case
    {
        qint32 kind;
        qint32 record;
        int addedFirst;
    };
    // The single find gets one more than its group: the link to group 801 and then the group's
    // five contexts. A find with no group, such as 905 with its Null FndGrpNr, gets none.
    const Case cases[] = {
        {392, FindGroup123, 5}, {395, SingleFind4, 6}, {395, LooseFind, 0}, {395, 905, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        execRaw(u("DELETE FROM tbQuellenBezug"));
        link(Source, c.record, c.kind);
        // Both runs work on the same rows, so the count after the second must equal the first: 5
        // and 5 for the find group, not 10.
        for (int run = 0; run < 2; ++run) {
            script({u("msgbox: Ja")});
            EXPECT_TRUE(open(Source, c.record, c.kind, [&](frmQuellenBezug *d) {
                d->linkLagedaten();
                button(d, "btnCancel")->click();
            }));
            EXPECT_EQ(added(c.kind, c.record).size(), c.addedFirst) << "run " << run;
        }
        // Needed beside added(): for a Null BezugID of the shown kind its NOT condition gives Null
        // in SQL, and the row would drop out of that list unnoticed.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE BezugID IS NULL OR "
                          "BezugID = 0")),
                  0);
    }
}

TEST(SourceLinkStatements, LinkStepIsTheInsertOfTheMissingLinksOnly)
{
    const QList<SourceLinkQueries::LinkStep> steps = SourceLinkQueries::extendedSteps(391);
    ASSERT_EQ(steps.size(), 1);
    // The text is compared exactly, including the different spelling of tbQuellenbezug in the
    // subquery. NOT EXISTS is what makes a repeated run add nothing.
    EXPECT_EQ(SourceLinkQueries::linkStatement(steps.front(), 7, 502, u("#2026-12-18 10:00:00#")),
              u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie, "
                "LastChange) SELECT 7, tbFundGrp.FndGrpID, 392, #2026-12-18 10:00:00# FROM "
                "tbFundGrp WHERE tbFundGrp.FndBfnNr = 502 AND NOT EXISTS (SELECT "
                "tbQuellenBezug.QuellenID FROM tbQuellenbezug WHERE QuellenID = 7 AND "
                "QuellenBezugKategorie = 392 AND BezugID = tbFundGrp.FndGrpID)"));
    struct Count
    {
        qint32 kind;
        qsizetype extended;
        qsizetype location;
    };
    // Kind 395 has 6 location steps against 5 for 392, the extra one being the find group itself.
    // Kind 0 stands for the kinds without any step.
    const Count counts[] = {{391, 1, 0}, {392, 1, 5}, {393, 1, 0}, {394, 1, 0},
                            {395, 0, 6}, {396, 1, 0}, {397, 1, 0}, {0, 0, 0}};
    for (const Count &c : counts) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(SourceLinkQueries::extendedSteps(c.kind).size(), c.extended);
        // A question exists exactly when there are steps, so the user is never asked about a kind
        // that has nothing to link.
        EXPECT_EQ(SourceLinkQueries::extendedQuestion(c.kind).isEmpty(), c.extended == 0);
        EXPECT_EQ(SourceLinkQueries::locationSteps(c.kind).size(), c.location);
        EXPECT_EQ(SourceLinkQueries::locationQuestion(c.kind).isEmpty(), c.location == 0);
    }
}

TEST(SourceLinkStatements, FeatureCandidatesOfAnExcavationInTheFileDialect)
{
    EXPECT_EQ(SourceLinkQueries::candidatesSql(391, 12),
              u("SELECT BfnID, BfnNr AS #[Name]# FROM tbBefund WHERE (tbBefund.BfnAsgNr = 12) "
                "ORDER BY Sort1, Sort2, Sort3, BfnNr"));
    // A kind without candidates gives an empty statement; QString compares null and empty as
    // equal, so either passes.
    EXPECT_EQ(SourceLinkQueries::candidatesSql(390, 12), QString());
}

// GoogleTest runs the TEST_P cases only once their suite is instantiated. The two
// SourceLinkStatements tests take no parameter and need no database kind.
SEDIMO_DB_BACKENDS(SourceBulkLinking);

} // namespace
