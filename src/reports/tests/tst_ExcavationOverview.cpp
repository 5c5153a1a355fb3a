// The excavation overview: the folder, the name stem, the ten files in
// their order through each kind's writer, and how it ends.
#include "reports/mExportDB_areas.h"
#include "reports/mExportDB_lists.h"
#include "reports/mExportDB_overview.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/ErrPtnr.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"

#include <gtest/gtest.h>

namespace {

using mExportDB::OverviewKind;

// Kinds that the fixture replaces by recorders. They create no files, so a full overview shows as
// seven logged calls plus three real files: Massnahme, Fläche and Profil.
const OverviewKind kOthers[] = {OverviewKind::Schnitt, OverviewKind::Befunde,
                                OverviewKind::Funde,   OverviewKind::Einzelfunde,
                                OverviewKind::Komplex, OverviewKind::Phase,
                                OverviewKind::Quellen};

// Compared with whole dialog texts, so a single changed character here makes the refusal count
// drop to 0.
const QString kBusy = u("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie beendet ist, "
                        "oder stoppen Sie sie.");

class ExcavationOverview : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base SetUp returns from that function alone; without this check the
        // inserts would still run.
        if (IsSkipped())
            return;
        // Burg has a dating without lookup row, plana and a profile; Haus has
        // one planum and no profile.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgDatierung) VALUES (1, 'Burg', 4711), "
                  "(2, 'Haus (Nord)/2', 0)"));
        // Both trenches carry the number 1 and differ by excavation alone: 11 belongs to Burg, 12
        // to Haus.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (11, '1', 1), "
                  "(12, '1', 2)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (21, 'Pl 1', 1, 11), (22, 'P1', 2, 11), (23, 'Pl 1', 1, 12)"));
        // The kinds whose writers live elsewhere are recorded here.
        for (OverviewKind k : kOthers) {
            // Builds the list or the page variant of a recorder. The inner lambda reads onCall
            // when it is called, so a test can set the hook after SetUp.
            auto rec = [this, k](bool page) {
                return [this, k, page](qint32 asgId, QString &path) {
                    // Logged before the hook runs, so a call whose hook throws is counted too.
                    calls << u("%1|%2|%3|%4").arg(int(k)).arg(page).arg(asgId).arg(path);
                    if (onCall)
                        onCall(k);
                };
            };
            mExportDB::registerOverviewWriter(k, rec(false), rec(true));
        }
    }
    // The recorders capture this fixture by pointer and must be gone before it is destroyed. The
    // trench term is a setting outside the fixture, so it is written back and loaded again for the
    // tests that follow.
    void TearDown() override
    {
        // Every kind gets its own writer again.
        mExportDB::restoreOverviewWriters();
        Module1::Write_INI(u("NameConvention"), u("Schnitt"), u(""));
        Module1::loadNameConvention();
        ListReportDbTest::TearDown();
    }
    // Builds the string a recorder logs for the same call, with page as 0 or 1. The two formats
    // must stay alike, or no expected call matches.
    QString call(OverviewKind k, bool page, qint32 asgId, const QString &file) const
    {
        return u("%1|%2|%3|%4").arg(int(k)).arg(page).arg(asgId).arg(out(file));
    }

    QStringList calls;
    std::function<void(OverviewKind)> onCall;
};

TEST_P(ExcavationOverview, StemIsTheCleanedNameOrAllExcavations)
{
    // Brackets and slash are dropped and the blank stays: 'Haus (Nord)/2' becomes 'Haus Nord2'.
    EXPECT_EQ(mExportDB::overviewStem(2), u("Haus Nord2"));
    EXPECT_EQ(mExportDB::overviewStem(1), u("Burg"));
    EXPECT_EQ(mExportDB::overviewStem(0), u("Alle_Massnahmen"));
    // An ID without a record gives a single blank, not the stem for all excavations.
    EXPECT_EQ(mExportDB::overviewStem(999), u(" "));
}

TEST_P(ExcavationOverview, TenFilesInTheirOrderThenExportBeendet)
{
    // Two answers suffice for a whole run: the folder and the closing message.
    script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
    const int from = mark();
    mExportDB::overviewToList(1);
    EXPECT_EQ(textsSince(from).last(), u("Export beendet"));
    EXPECT_EQ(calls, (QStringList{call(OverviewKind::Schnitt, false, 1, u("Burg_Schnitt.txt")),
                                  call(OverviewKind::Befunde, false, 1, u("Burg_Befunde.txt")),
                                  call(OverviewKind::Funde, false, 1, u("Burg_Funde.txt")),
                                  call(OverviewKind::Einzelfunde, false, 1, u("Burg_Einzelfunde.txt")),
                                  call(OverviewKind::Komplex, false, 1, u("Burg_Komplex.txt")),
                                  call(OverviewKind::Phase, false, 1, u("Burg_Phase.txt")),
                                  call(OverviewKind::Quellen, false, 1, u("Burg_Quellen.txt"))}));
    // These names stand in alphabetical order, so the check tells which files exist, not when they
    // were written.
    EXPECT_EQ(outFiles(), (QStringList{u("Burg_Fläche.txt"), u("Burg_Massnahme.txt"),
                                       u("Burg_Profil.txt")}));
    // The excavation file holds Burg alone, though its dating has no lookup row.
    const QList<QStringList> asg = csvRows(out(u("Burg_Massnahme.txt")), "cp1252");
    const QList<QStringList> plana = csvRows(out(u("Burg_Fläche.txt")), "cp1252");
    // No rows come back when the outside reader is missing, and the indexing below would then
    // fail.
    if (asg.isEmpty())
        return;
    // Three rows are the header, one record and the empty last line.
    ASSERT_EQ(asg.size(), 3);
    EXPECT_EQ(asg[1][0], u("Burg"));
    ASSERT_EQ(plana.size(), 3);
    EXPECT_EQ(plana[1].mid(0, 3), (QStringList{u("Burg"), u("Schnitt 1"), u("Pl 1")}));
}

TEST_P(ExcavationOverview, AllExcavationsAsPagesWithCleanedTerms)
{
    // The slash in the term would split the file name into a folder and a file; the expected name
    // has it removed.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Schnitt"), u("Sondage/Suchschnitt")));
    ASSERT_TRUE(Module1::loadNameConvention());
    script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
    mExportDB::overviewToHtml(0);
    // Must stop the test here, since first() on an empty list is not allowed.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(),
              call(OverviewKind::Schnitt, true, 0, u("Alle_Massnahmen_SondageSuchschnitt.html")));
    EXPECT_EQ(outFiles(), (QStringList{u("Alle_Massnahmen_Fläche.html"),
                                       u("Alle_Massnahmen_Massnahme.html"),
                                       u("Alle_Massnahmen_Profil.html")}));
    if (outsideChecker(u("xmllint")).isEmpty())
        return;
    // The header row plus one planum each from Burg and Haus.
    EXPECT_EQ(pageXPath(out(u("Alle_Massnahmen_Fläche.html")), u("count(//tr)")), u("3"));
}

TEST_P(ExcavationOverview, AKindWithoutRecordsLeavesItsOlderFileAlone)
{
    // Haus has no profile, so its profile file must keep these bytes, while the planum file below
    // proves that the run did write.
    writeBytes(out(u("Haus Nord2_Profil.txt")), "alt");
    script({u("folder: ") + dataPath(u("out")), u("msgbox: OK")});
    mExportDB::overviewToList(2);
    EXPECT_EQ(readBytes(out(u("Haus Nord2_Profil.txt"))), QByteArray("alt"));
    EXPECT_TRUE(readBytes(out(u("Haus Nord2_Fläche.txt"))).startsWith("Massnahme|Schnitt|"));
    EXPECT_EQ(calls.size(), 7);
}

TEST_P(ExcavationOverview, CancellingTheFolderWritesNothing)
{
    // A folder answer without a path stands for cancelling.
    script({u("folder: ")});
    const int from = mark();
    mExportDB::overviewToList(1);
    EXPECT_EQ(kindsSince(from).size(), 1); // the folder dialog alone
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(ExcavationOverview, AWriterErrorAnsweredContinueGoesOnToTheNextFile)
{
    // The error is thrown inside a step of an ErrPtnr scope, which turns it into a dialog that the
    // script answers with 1. The overview then goes on with the next writer.
    onCall = [](OverviewKind k) {
        if (k != OverviewKind::Schnitt)
            return;
        ErrPtnr::Scope scope(u("mExportDB"), u("Public Sub SchnittToList(AsgID As Long, strFile As String)"));
        scope.step([] { throw SedimoError(5, u("Ungültiger Prozeduraufruf oder ungültiges Argument")); });
    };
    script({u("folder: ") + dataPath(u("out")), u("error: 1"), u("msgbox: OK")});
    const int from = mark();
    mExportDB::overviewToList(1);
    // The folder dialog is at index 0, so the error must be the second dialog.
    EXPECT_EQ(kindsSince(from).mid(1, 1), QStringList{u("error")});
    EXPECT_EQ(textsSince(from).last(), u("Export beendet"));
    EXPECT_EQ(calls.size(), 7);
    EXPECT_TRUE(QFile::exists(out(u("Burg_Fläche.txt"))));
}

TEST_P(ExcavationOverview, AnotherOutputDuringTheOverviewIsRefused)
{
    int refusals = 0;
    // The hook runs while the outer overview is still busy. It may capture locals by reference
    // because that overview ends before this test does.
    onCall = [&](OverviewKind k) {
        if (k != OverviewKind::Befunde)
            return;
        // Marked inside the hook, so the count covers just the dialogs of the two nested calls.
        const int from = mark();
        QString interactive;
        mExportDB::FlaecheToList(1, interactive);
        mExportDB::overviewToList(1);
        refusals = int(textsSince(from).count(kBusy));
    };
    // Three message answers: two for the refusals and one for the closing message.
    script({u("folder: ") + dataPath(u("out")), u("msgbox: OK"), u("msgbox: OK"),
            u("msgbox: OK")});
    mExportDB::overviewToList(1);
    EXPECT_EQ(refusals, 2);
    // Still seven, so the refused inner overview reached no writer.
    EXPECT_EQ(calls.size(), 7);
    EXPECT_EQ(lastDialogText(), u("Export beendet"));
}

} // namespace

// TEST_P bodies run only once they are instantiated, which this line does for the fixture.
SEDIMO_DB_BACKENDS(ExcavationOverview);
