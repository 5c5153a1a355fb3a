/*
 * Runs the silent deletion of an excavation on seeded data and compares the whole database with
 * dumps taken while seeding. The data is built in the reverse order of the cascades, so a dump
 * taken on the way up is also the expected state after a stop on the way down. The tests script
 * the answers to the message boxes first, then start the deletion, then check rows, progress
 * counters, files and dialogs. One test calls the find group cascade directly, and the last one
 * leaves out the right that the full deletion needs.
 */
#include "DeletionFixture.h"

#include "core/db/mDBHelper_delete.h"

#include <QJsonObject>

namespace deletiontest {
namespace {

// The expected dumps are valid only after seedTwoExcavations has run. A test that loops has to
// call clearAll and seed again before the next deletion, since the previous run has changed the
// data.
class DeletionCascades : public DeletionFixture
{
protected:
    // Excavations 5 and 6 of find spot 1, with the rows of 6 that refer to
    // 5 and stay. wantAfterStop[k] is the database after a stop following
    // the k-th cascade (the shapes are gone in any case): 6 and the rows
    // of 5 that the cascades after the k-th remove. wantAfterStop[11] is
    // the database without 5; all holds everything. With only, the one
    // wantAfterStop[only] is taken (the others stay empty).
    void seedTwoExcavations(int only = -1)
    {
        // What is seeded before the first dump is part of every expected state, also of the one
        // after a complete deletion.
        seedFindSpot(1);
        seedExcavation(6, 1);
        seedStayRows(5, 6);
        // Twelve empty slots for the indexes 0 to 11. The new list also drops the dumps of an
        // earlier call.
        wantAfterStop = QList<Dump>(12);
        if (only < 0 || only == 11)
            wantAfterStop[11] = dump();
        // After phase p is seeded the database holds the phases p to 11, which is what a stop
        // after cascade p - 1 leaves behind. With phase 4 the dump goes to index 3: cascades 1 to
        // 3 have run, 4 to 11 have not.
        for (int phase = 11; phase >= 1; --phase) {
            seedPhase(5, 1, phase, 6);
            // A dump that is not wanted is skipped, but the phase is seeded all the same, so the
            // deletion finds the full data for any value of only.
            if (only < 0 || only == phase - 1)
                wantAfterStop[phase - 1] = dump();
        }
        // Seeded after the last dump of the loop, so the shapes appear in all but in none of the
        // states expected after a stop.
        seedPhase(5, 1, ShapesPhase, 6);
        all = dump();
    }

    QList<Dump> wantAfterStop;
    Dump all;
};

// The complete run, done once for each setting of the staff assignment.
TEST_P(DeletionCascades, DeletingAnExcavationRemovesExactlyItsRows)
{
    // Without this right the deletion does not start at all, as the last test shows.
    grant(0);
    for (bool dated : {true, false}) {
        SCOPED_TRACE(dated ? "dated staff assignment" : "plain staff assignment");
        // Set before the seeding, so that seeding and deletion work under the same setting.
        Module1::setHasMAZuordnungN(dated);
        clearAll();
        seedTwoExcavations();
        // The number of shows keeps counting over both passes, hence the comparison with the value
        // before the run. The list of steps is emptied instead.
        const int showsBefore = progress.shows;
        progress.stepsPerShow.clear();

        // The answer affects the step count below: with No the sources add no steps, while a Yes
        // with four sources gives 33 + 4.
        script({u("msgbox: Nein")}); // the source files stay
        mDBHelper::deleteMassnahmeSilent(5);

        expectDump(wantAfterStop[11], dump());
        EXPECT_EQ(progress.shows, showsBefore + 1);
        EXPECT_EQ(progress.shownMaximum, 32);
        // 33 steps; the bar stops at its maximum.
        EXPECT_EQ(progress.stepsPerShow, QList<int>{33});
        EXPECT_EQ(progress.valuesAtClose.last(), 32);
        EXPECT_FALSE(progress.loaded);
        EXPECT_FALSE(Navigation::stopAusgabe());
    }
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject question = dialogs().transcript().first();
    EXPECT_EQ(question.value(u("title")).toString(), u("Löschabfrage"));
    EXPECT_EQ(question.value(u("text")).toString(),
              u("Sollen die zugehörigen Quellen von der Festplatte gelöscht werden?"));
}

// A stop at the end of cascade k must leave the phases k + 1 to 11 as they were. For k = 4 the
// expected dump is the one taken right after phase 5 was seeded.
TEST_P(DeletionCascades, AStopAfterACascadeLeavesTheLaterTablesUntouched)
{
    grant(0);
    for (int k : {1, 3, 4, 8, 10}) {
        SCOPED_TRACE(::testing::Message() << "stop during the last step of cascade " << k);
        clearAll();
        // Must be the same index as in the comparison below, because the other slots are empty.
        seedTwoExcavations(k);
        progress.stepsPerShow.clear();
        progress.stopShow = 1;
        // The stop is given in steps, not in cascades. The same number is expected as the count of
        // steps taken, so no further step may follow the stop.
        progress.stopStep = stepsThrough(k);
        // The question about the source files comes up in cascade 3. A run that stops in cascade 1
        // never gets there, so no answer is scripted for it.
        if (k >= 3)
            script({u("msgbox: Nein")});

        mDBHelper::deleteMassnahmeSilent(5);

        expectDump(wantAfterStop[k], dump());
        EXPECT_EQ(progress.stepsPerShow, QList<int>{stepsThrough(k)});
        EXPECT_FALSE(progress.loaded);
        EXPECT_FALSE(Navigation::stopAusgabe()) << "the next run starts unstopped";
        // The row of the excavation itself outlives even a stop in cascade 10, while its shapes
        // are gone already after a stop in cascade 1.
        EXPECT_GT(rowCount(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgID = 5")), 0);
        EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID = 5")), 0);
    }
}

// A DELETE that fails on the way must undo the whole run: rows removed before it have to be back,
// and the source file must still be in its place although the user agreed to its deletion.
TEST_P(DeletionCascades, AFailingStatementLeavesTheWholeExcavationAndItsFilesInPlace)
{
    grant(0);
    // One way to make the statement fail. repairIt has to undo breakIt completely, because the
    // database is dumped again after the repair.
    struct Case
    {
        const char *name;
        QStringList breakIt; // makes the photo log's DELETE fail
        QStringList repairIt;
        QStringList dialogs; // the core's own error dialog, if it shows one
    };
    // PostgreSQL needs a function besides the trigger, so that variant has two statements each
    // way, and the trigger is dropped before the function it depends on.
    const QList<Case> cases = {
        {"missing table",
         {u("ALTER TABLE tbFotobuch RENAME TO tbFotobuchWeg")},
         {u("ALTER TABLE tbFotobuchWeg RENAME TO tbFotobuch")},
         {}},
        {"refusing trigger",
         isPostgres()
             ? QStringList{u("CREATE FUNCTION keinloeschen() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'gesperrt'; END $$ LANGUAGE plpgsql"),
                           u("CREATE TRIGGER keinLoeschen BEFORE DELETE ON tbFotobuch FOR EACH "
                             "ROW EXECUTE FUNCTION keinloeschen()")}
             : QStringList{u("CREATE TRIGGER keinLoeschen BEFORE DELETE ON tbFotobuch BEGIN "
                             "SELECT RAISE(ABORT, 'gesperrt'); END")},
         isPostgres() ? QStringList{u("DROP TRIGGER keinLoeschen ON tbFotobuch"),
                                    u("DROP FUNCTION keinloeschen()")}
                      : QStringList{u("DROP TRIGGER keinLoeschen")},
         {u("error: 2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        seedTwoExcavations();
        const QString file = uniqueName(u(".jpg"));
        touch(dataPath(u("quellen/")) + file);
        execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(file));
        // Taken after source 501 got its new name and before the schema is broken, so neither
        // change shows up as a difference. The dump in all still has the old name.
        const Dump before = dump();
        for (const QString &sql : c.breakIt)
            execRaw(sql);
        // Raw SQL has changed the schema, so what the connection remembers of the catalogue is out
        // of date. The same holds after the repair.
        conn().clearCatalogCache();

        // Scripted in the order in which the dialogs appear: the question, the core's error dialog
        // in the trigger case, then the closing message.
        script({u("msgbox: Ja")}); // the files too
        script(c.dialogs);
        script({u("msgbox: OK")});
        mDBHelper::deleteMassnahmeSilent(5);

        // Repaired before the comparison, since the dump needs the photo log under its usual name.
        for (const QString &sql : c.repairIt)
            execRaw(sql);
        conn().clearCatalogCache();
        expectDump(before, dump());
        EXPECT_TRUE(QFile::exists(dataPath(u("quellen/")) + file));
        EXPECT_FALSE(progress.loaded);
        EXPECT_FALSE(Navigation::stopAusgabe());
        ASSERT_FALSE(dialogs().transcript().isEmpty());
        // The last entry is read because the number of dialogs before it differs between the
        // cases.
        EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
                  u("Beim Löschen ist ein Fehler aufgetreten. Es wurde nichts gelöscht."));
    }
}

TEST_P(DeletionCascades, SourceFilesStayWhenTheUserSaysNoButTheirRowsGo)
{
    grant(0);
    seedTwoExcavations();
    const QString file = uniqueName(u(".jpg"));
    // Cuts off the four characters of ".jpg". The thumbnail adds "T.jpg" to the stem, so a1.jpg
    // has the thumbnail a1T.jpg.
    const QString stem = file.left(file.size() - 4);
    touch(dataPath(u("quellen/")) + file);
    touch(Module1::quellenarchivPath + stem + u("T.jpg"));
    execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(file));

    script({u("msgbox: Nein")});
    mDBHelper::deleteMassnahmeSilent(5);

    EXPECT_TRUE(QFile::exists(dataPath(u("quellen/")) + file));
    EXPECT_TRUE(QFile::exists(Module1::quellenarchivPath + stem + u("T.jpg")));
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 5")), 0);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID = 501")), 0);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 6")), 1);
    // After a Yes, missing files are reported in this log. After a No it has to stay empty.
    EXPECT_EQ(programLog(), QString());
}

// The answer Yes: files that are found go to the trash, and a file found nowhere gives a log line
// without ending the run.
TEST_P(DeletionCascades, SourceFilesGoToTheTrashAndMissingOnesAreLogged)
{
    grant(0);
    seedTwoExcavations();
    // Four sources of 5: at its path, missing everywhere (its thumbnail is
    // there), only in the source archive, and a name too short to have a
    // thumbnail. The file of 6's source must stay.
    const QString atPath = uniqueName(u(".jpg"));
    const QString missing = uniqueName(u(".jpg"));
    const QString inArchive = uniqueName(u(".tif"));
    const QString thumbOfAtPath = atPath.left(atPath.size() - 4) + u("T.jpg");
    const QString thumbOfMissing = missing.left(missing.size() - 4) + u("T.jpg");
    touch(dataPath(u("quellen/")) + atPath);
    touch(Module1::quellenarchivPath + thumbOfAtPath);
    touch(Module1::quellenarchivPath + thumbOfMissing);
    touch(Module1::quellenarchivPath + inArchive);
    touch(dataPath(u("quellen/q6.jpg")));
    execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(atPath));
    // The stored places differ: a drive with a path, a path that leads nowhere, and no path at
    // all. Source 504 is still found, through its name in the source archive.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Laufwerk, Pfad, Name) VALUES "
              "(503, 5, 'X:', '\\alt\\', '%1'), (504, 5, NULL, '/nirgends/', '%2'), "
              "(505, 5, NULL, NULL, 'ab')")
                .arg(missing, inArchive));

    script({u("msgbox: Ja")});
    mDBHelper::deleteMassnahmeSilent(5);

    EXPECT_FALSE(QFile::exists(dataPath(u("quellen/")) + atPath));
    EXPECT_TRUE(inTrash(atPath));
    EXPECT_TRUE(inTrash(thumbOfAtPath));
    EXPECT_TRUE(inTrash(thumbOfMissing)) << "looked for also when the source file is missing";
    EXPECT_TRUE(inTrash(inArchive));
    EXPECT_TRUE(QFile::exists(dataPath(u("quellen/q6.jpg"))));
    const QString log = programLog();
    // The message joins drive, path and name. For source 505 drive and path are null, so just the
    // name ab is left.
    EXPECT_TRUE(log.contains(u("Die Datei X:\\alt\\") + missing + u(" ist nicht vorhanden!")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(u("Die Datei ab ist nicht vorhanden!"))) << log.toStdString();
    // One line each for the missing .jpg and for ab. The .tif has no thumbnail either, but that is
    // not reported.
    EXPECT_EQ(log.count(u("ist nicht vorhanden!")), 2);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 5")), 0);
    // One step per source besides the 33; the bar was stretched for them.
    EXPECT_EQ(progress.stepsPerShow, QList<int>{33 + 4});
    EXPECT_EQ(progress.maximaAtClose.last(), 4 + 32);
}

// A stop during the file work ends the moving of files, yet cascade 3 still finishes its rows,
// including the row of the source whose file stayed.
TEST_P(DeletionCascades, AStopAmongTheSourceFilesKeepsTheRestButDeletesAllSourceRows)
{
    grant(0);
    seedTwoExcavations();
    const QString first = uniqueName(u(".jpg"));
    const QString second = uniqueName(u(".jpg"));
    touch(dataPath(u("quellen/")) + first);
    touch(dataPath(u("quellen/")) + second);
    execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(first));
    // The path leads to the folder where the second file really lies, so it would be found if its
    // turn came. That it stays is due to the stop.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, AsgNr, Pfad, Name) VALUES (503, 5, '%1', '%2')")
                .arg(dataPath(u("quellen/")), second));
    // Cascades 1 and 2, the link statement, then the first source.
    progress.stopStep = stepsThrough(2) + 2;

    script({u("msgbox: Ja")});
    mDBHelper::deleteMassnahmeSilent(5);

    EXPECT_TRUE(inTrash(first));
    EXPECT_TRUE(QFile::exists(dataPath(u("quellen/")) + second));
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbQuelle WHERE AsgNr = 5")), 0);
    // This dump is older than source 503 and the new name of 501, but it still fits, because it
    // holds no sources of excavation 5.
    expectDump(wantAfterStop[3], dump());
    EXPECT_FALSE(progress.loaded);
    EXPECT_FALSE(Navigation::stopAusgabe());
}

// Calls the one cascade directly, so it needs neither the right nor a scripted answer, and success
// is read from the return value.
TEST_P(DeletionCascades, TheFindGroupCascadeTakesTheArchiveRowsOfTheExcavationsGroupsOnly)
{
    // Find groups 501 (excavation 5) and 601 (excavation 6), each with its
    // archive row. A single find of 6 carries the number 501 too: its
    // archive row differs from the group's only in the kind.
    seedPhase(5, 1, 2);
    seedPhase(6, 1, 2);
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (501, 'E501', 601)"));
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (501, 2, 'K-E')"));

    EXPECT_TRUE(mDBHelper::deleteFndGrpByAsg(5, false));

    QStringList archive;
    for (Recordset rs =
             conn().query(u("SELECT FndID, FndArt, KartonNr FROM tbArchiv ORDER BY FndID, FndArt"));
         !rs.isEOF(); rs.moveNext())
        archive << rs.field(0).toString() + u("|") + rs.field(1).toString() + u("|") +
                       rs.field(2).toString();
    // Before the call there were three rows: 501 of kind 1, 501 of kind 2 and 601 of kind 1. A
    // DELETE by number alone would have taken the single find's row too.
    EXPECT_EQ(archive, QStringList({u("501|2|K-E"), u("601|1|K-G")}))
        << "only the archive row of the deleted group goes";
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFundGrp WHERE FndAsgNr = 5")), 0);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 501")), 0);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFundGrp WHERE FndAsgNr = 6")), 1);
    EXPECT_EQ(rowCount(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 601")), 1);
}

// No right is granted here. With no dialog, no progress window and no changed row, the right has
// to be checked before the user is asked anything.
TEST_P(DeletionCascades, WithoutTheExcavationRightNothingHappens)
{
    seedTwoExcavations();
    mDBHelper::deleteMassnahmeSilent(5);
    expectDump(all, dump());
    EXPECT_EQ(progress.shows, 0);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

SEDIMO_DB_BACKENDS(DeletionCascades);

} // namespace
} // namespace deletiontest
