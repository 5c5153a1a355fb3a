// The diary as a list of the second layout, on both database kinds: its
// file against the golden one, the lines as outside readers see them, the
// remembered folder and the run's refusals.
#include "reports/K4KListRun.h"
#include "reports/mExportDB_diary.h"
#include "reports/mExportDB_lookups.h"

#include "ListReportDbTest.h"
#include "core/Cp1252.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "testsupport/StopAfterSteps.h"

#include <gtest/gtest.h>

namespace {

// All 14 captions with the line end. Tests compare it with l[0] plus CR LF, because lines()
// returns each line without its closing break.
const QString kHeader = u("Laufende Nr.\tDatum\tGemarkung\tFstNr.\tLandkreis\tLeitung\tZeit vor "
                          "Ort\tMitarbeiter\tWetter\tTätigkeiten\tBesucher\tBemerkungen\tSeite\t"
                          "Anzahl\r\n");

// Fixture for diary runs of layout kind 0. Excavation 3 is the normal case with full register
// data, 4 has a name only, and entry 31 points to excavation 99, which does not exist.
class DiaryK4K : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base SetUp only leaves that function. Without this check the inserts below
        // would run although the test is already skipped.
        if (IsSkipped())
            return;
        // The texts sort the other way round than the IDs: 'Alpha' (4) comes before 'Grabung Süd'
        // (3). An order by ID would therefore show up in the test over all excavations.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgOrt, AsgMKZ, AsgKreis, AsgAusgraeber, "
                  "AsgKNr) VALUES (3, 'Grabung Süd', 'Köln', '2024/07', 'Rhein-Erft', "
                  "'Dr. Meier', '17'), (4, 'Alpha', NULL, NULL, NULL, NULL, NULL)"));
        // Abel has the higher ID but the lower last name, so the expected "Ben Abel, Anna Zander"
        // can only come from sorting by last name, not by ID or first name.
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MaVorname, MANachname) VALUES "
                  "(1, 'Anna', 'Zander'), (2, 'Ben', 'Abel')"));
        // 11 and 12 of excavation 3 out of date order; 21 of Alpha; 31 of none.
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                  "TagebuchBeginn, TagebuchEnde, TagebuchWetter, TagebuchArbeiten, "
                  "TagebuchBesucher, TagebuchBemerkungen) VALUES "
                  "(12, 3, '2024-05-07 00:00:00', '1899-12-30 07:30:00', "
                  "'1899-12-30 16:15:00', 'Regen', 'Planum 2', NULL, "
                  "'Sagte \"halt\"\nZeile 2'), "
                  "(11, 3, '2024-05-06 00:00:00', NULL, NULL, 'sonnig', 'Schnitt 1 angelegt', "
                  "'Presse', NULL), "
                  "(21, 4, '2024-01-02 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(31, 99, '2024-01-03 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL)"));
        // Entry 12 gets nobody on purpose; its staff cell has to come out as an empty quoted text.
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (11, 1), (11, 2)"));
    }
    // Decodes the bytes as Windows-1252 before splitting. A CR LF inside quotes must not end a
    // line: entry 12 has one in its remarks and still counts as a single line.
    QStringList lines(const QString &path) const
    {
        return k4kLines(Cp1252::decode(readBytes(path)));
    }
    // Runs without dialogs, since a file name is given up front. The locals are needed because the
    // run writes back into its folder, file and delimiter arguments. An asgId of 0 takes in all
    // excavations.
    bool quietRun(qint32 asgId, const QString &name, const QString &delimiter = u("\t"))
    {
        QString folder, file = out(name), d = delimiter;
        return mExportDB::TBToListK4K(QString(), asgId, folder, file, d);
    }
};

TEST_P(DiaryK4K, TheExcavationsDiaryMatchesTheGoldenFile)
{
    QDir(dataDir()).mkpath(u("k0"));
    QString folder = dataPath(u("k0/")), file, delimiter = u("\t");
    // One answer for each dialog in the order they appear. The file is chosen as "tb" without an
    // extension; the run has to add ".txt" and hand the full name back in file.
    script({u("file: ") + out(u("tb")), u("msgbox: Nein")});
    const int from = mark();
    EXPECT_TRUE(mExportDB::TBToListK4K(QString(), 3, folder, file, delimiter));
    EXPECT_EQ(file, out(u("tb.txt")));
    // The argument goes in as the tab character and comes back as the word the closing message
    // shows.
    EXPECT_EQ(delimiter, u("Tabulator"));
    expectGolden(file, u("tagebuch_k4k_3.txt"));
    ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    // The file dialog's recorded text is its start folder, which proves that the folder passed in
    // was used.
    EXPECT_EQ(textsSince(from).first(), dataPath(u("k0/")));
    EXPECT_EQ(textsSince(from).last(),
              u("Die Datei wurde erstellt. Das Feldtrennzeichen ist 'Tabulator' und Text wird "
                "mit Anführungsstrichen markiert.\r\nMöchten Sie sich die Datei anzeigen "
                "lassen?"));
    // The chosen file's folder is the diary's folder from now on.
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_0")), dataPath(u("out/")));
}

TEST_P(DiaryK4K, TwoEntriesArePagesOneAndTwoOfTwoWithTheirCells)
{
    ASSERT_TRUE(quietRun(3, u("tb.txt")));
    const QStringList l = lines(out(u("tb.txt")));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0] + u("\r\n"), kHeader);
    // Entry 11 has no times, so " - " stands between two empty texts and " Uhr" follows: " -  Uhr"
    // with two blanks. Texts are quoted, while the date and the two page numbers are not.
    EXPECT_EQ(l[1].split(u("\t")),
              (QStringList{u("\"17\""), u("06.05.2024"), u("\"Köln\""), u("\"2024/07\""),
                           u("\"Rhein-Erft\""), u("\"Dr. Meier\""), u("\" -  Uhr\""),
                           u("\"Ben Abel, Anna Zander\""), u("\"sonnig\""),
                           u("\"Schnitt 1 angelegt\""), u("\"Presse\""), u("\"\""), u("1"),
                           u("2")}));
    // Splitting at tabs is enough here because none of the inserted texts contains one.
    const QStringList second = l[2].split(u("\t"));
    ASSERT_EQ(second.size(), 14);
    EXPECT_EQ(second[6], u("\"7:30 - 16:15 Uhr\""));
    EXPECT_EQ(second[7], u("\"\""));
    // The quote doubled, the LF break kept inside the quotes as CR LF.
    EXPECT_EQ(second[11], u("\"Sagte \"\"halt\"\"\r\nZeile 2\""));
    EXPECT_EQ(second.mid(12), (QStringList{u("2"), u("2")}));
}

TEST_P(DiaryK4K, AllExcavationsComeByExcavationTextThenDateAndCountOverAll)
{
    ASSERT_TRUE(quietRun(0, u("alle.txt")));
    const QStringList l = lines(out(u("alle.txt")));
    ASSERT_EQ(l.size(), 4);
    QStringList days, pages;
    // Cells 12 and 13 are page and count. The page runs on across excavations instead of
    // restarting: Alpha's single entry is 1/3 and excavation 3 continues with 2/3.
    for (const QString &line : l.mid(1)) {
        const QStringList cells = line.split(u("\t"));
        days << cells[1];
        pages << cells[12] + u("/") + cells[13];
    }
    // Alpha's entry first; an entry without an excavation is not listed.
    EXPECT_EQ(days, (QStringList{u("02.01.2024"), u("06.05.2024"), u("07.05.2024")}));
    EXPECT_EQ(pages, (QStringList{u("1/3"), u("2/3"), u("3/3")}));
    // An excavation without register data: empty quoted texts.
    EXPECT_EQ(l[1].split(u("\t")).mid(2, 4),
              (QStringList{u("\"\""), u("\"\""), u("\"\""), u("\"\"")}));
}

TEST_P(DiaryK4K, ASemicolonSeparatesTheValuesWhileTheHeaderKeepsItsTabs)
{
    QString folder, file, delimiter = u(";");
    script({u("file: ") + out(u("semi")), u("msgbox: Nein")});
    ASSERT_TRUE(mExportDB::TBToListK4K(QString(), 3, folder, file, delimiter));
    EXPECT_EQ(delimiter, u(";"));
    EXPECT_TRUE(lastDialogText().startsWith(u("Die Datei wurde erstellt. Das Feldtrennzeichen "
                                              "ist ';' und")));
    const QStringList l = lines(out(u("semi.txt")));
    ASSERT_EQ(l.size(), 3);
    // The header is the same fixed text for any delimiter, so only the value lines follow the
    // semicolon.
    EXPECT_EQ(l[0] + u("\r\n"), kHeader);
    EXPECT_TRUE(l[1].startsWith(u("\"17\";06.05.2024;\"Köln\";")));
    EXPECT_FALSE(l[1].contains(u("\t")));
    // Without a start folder the dialog opens in the data folder and no
    // folder is remembered.
    EXPECT_EQ(folder, dataDir() + u("/"));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_0")), QString());
}

TEST_P(DiaryK4K, AStopAfterTheThirdOfTenWritesThreeLinesOfTenAndStillAsks)
{
    // Eight June entries join the two from May, which makes ten. The padded day keeps the date
    // valid: i = 3 gives '2024-06-03'.
    for (int i = 1; i <= 8; ++i)
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum) VALUES "
                  "(%1, 3, '2024-06-%2 00:00:00')")
                    .arg(100 + i)
                    .arg(i, 2, 10, QLatin1Char('0')));
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    // Has to be set before the run starts; the stop then comes when the progress reaches 3.
    progress.stopAtValue = 3;
    QString folder, file, delimiter = u("\t");
    script({u("file: ") + out(u("stop")), u("msgbox: Nein")});
    EXPECT_TRUE(mExportDB::TBToListK4K(QString(), 3, folder, file, delimiter));
    const QStringList l = lines(out(u("stop.txt")));
    ASSERT_EQ(l.size(), 4);
    // The third line is page 3 of 10: the count is that of all entries found, not of those written
    // before the stop. The run still returns true and shows its closing message.
    EXPECT_TRUE(l[3].endsWith(u("\t3\t10")));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Text-Datei erstellt"));
}

TEST_P(DiaryK4K, NoEntriesSaysSoInteractiveAndNothingQuiet)
{
    QString folder, file, delimiter = u("\t");
    script({u("msgbox: OK")});
    int from = mark();
    EXPECT_FALSE(mExportDB::TBToListK4K(QString(), 77, folder, file, delimiter));
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Daten vorhanden!")});
    from = mark();
    // The same empty result with a given file name: false again, but no dialog, and no empty file
    // left in the output folder.
    EXPECT_FALSE(quietRun(77, u("leer.txt")));
    EXPECT_TRUE(kindsSince(from).isEmpty());
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(DiaryK4K, ACancelledDialogStoresAndTrashesNothing)
{
    writeBytes(out(u("tb.txt")), "alt");
    QString folder = out(QString()), file, delimiter = u("\t");
    // An empty answer stands for the cancelled dialog. It comes before anything is stored, so
    // neither the remembered folder nor the existing tb.txt may change.
    script({u("file: ")});
    EXPECT_FALSE(mExportDB::TBToListK4K(QString(), 3, folder, file, delimiter));
    EXPECT_EQ(Module1::Read_INI(u("Path"), u("K4K_0")), QString());
    EXPECT_EQ(readBytes(out(u("tb.txt"))), QByteArray("alt"));
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_P(DiaryK4K, AQuietRunKeepsTheNameAndTrashesTheOldFileOnlyOnceWritten)
{
    writeBytes(out(u("tb.csv")), "alt");
    // A given name is used as it is: "tb.csv" does not become "tb.csv.txt", unlike the name
    // without extension from the dialog.
    ASSERT_TRUE(quietRun(3, u("tb.csv")));
    EXPECT_TRUE(readBytes(out(u("tb.csv"))).startsWith("Laufende Nr."));
    // The old file is found in the trash under its own name, and the output folder holds just the
    // new one.
    EXPECT_EQ(trashed(), QStringList{u("tb.csv")});
    EXPECT_EQ(outFiles(), QStringList{u("tb.csv")});
}

TEST_P(DiaryK4K, OnlyTheLayoutsListKindsHaveARun)
{
    for (const qint32 kind : {0, 1, 2, 4, 7})
        EXPECT_EQ(K4KList::ofKind(kind).kind, kind);
    // An unknown kind is refused with an exception instead of an empty description, so a caller
    // cannot start a run that has no list.
    for (const qint32 kind : {3, 5, -1})
        EXPECT_THROW(K4KList::ofKind(kind), SedimoError) << kind;
    EXPECT_EQ(K4KList::ofKind(0).procedure, u("TBToListK4K"));
}

TEST_P(DiaryK4K, TheStatementCarriesTheExcavationConditionOnlyForOne)
{
    // The comparison includes the blanks: the statement is put together from pieces, which leaves
    // two of them before AND, or before ORDER BY when the ID is 0 and the condition is left out.
    EXPECT_TRUE(mExportDB::diaryK4KSql(3).contains(u("WHERE TagebuchAsg = AsgID  AND "
                                                     "tbAusgrab.AsgID = 3 ORDER BY AsgTxt, "
                                                     "TagebuchDatum")));
    EXPECT_TRUE(mExportDB::diaryK4KSql(0).endsWith(u("WHERE TagebuchAsg = AsgID  ORDER BY "
                                                     "AsgTxt, TagebuchDatum")));
}

// The staff can be read in two ways, in one go for the built-in statement or per entry for a
// caller's own. Both must build identical texts, or the two kinds of run would differ.
TEST_P(DiaryK4K, StaffReadAtOnceEqualTheEntryByEntryLookup)
{
    // A member without a first name, to check that both ways put an incomplete name together
    // alike.
    execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MaVorname, MANachname) VALUES "
              "(3, NULL, 'Mitte')"));
    execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (12, 3), (21, 1), "
              "(31, 2)"));
    for (const qint32 asgId : {3, 0}) {
        SCOPED_TRACE(asgId);
        const QHash<qint32, QString> staff = mExportDB::diaryStaff(asgId);
        // With 0 even entry 31 has to be in the result, although its excavation does not exist and
        // the list itself leaves it out.
        const QList<qint32> ids = asgId == 3 ? QList<qint32>{11, 12} : QList<qint32>{11, 12, 21, 31};
        for (const qint32 id : ids)
            EXPECT_EQ(staff.value(id), mExportDB::getTagebuchMitarbeiter(id)) << id;
        // value() returns an empty text for a missing key, so the comparison above could not tell
        // a missing entry from one without staff. This checks directly that the excavation limits
        // what is read.
        EXPECT_EQ(staff.contains(21), asgId == 0);
    }
    // A caller's own query reads the staff entry by entry: the same cells.
    QString folder, file = out(u("eigene.txt")), delimiter = u("\t");
    ASSERT_TRUE(mExportDB::TBToListK4K(mExportDB::diaryK4KSql(3), 0, folder, file, delimiter));
    ASSERT_TRUE(quietRun(3, u("eingebaut.txt")));
    const QStringList own = lines(out(u("eigene.txt"))), builtIn = lines(out(u("eingebaut.txt")));
    ASSERT_EQ(own.size(), 3);
    ASSERT_EQ(builtIn.size(), 3);
    // Column 13, the count, is left out because it differs: 2 for the built-in run of excavation
    // 3, but 3 for the caller's query, which was started with ID 0 and counts entries 11, 12 and
    // 21.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(own[i].split(u("\t")).mid(0, 13), builtIn[i].split(u("\t")).mid(0, 13));
    // Its count has no excavation condition: every entry that has one.
    EXPECT_TRUE(own[1].endsWith(u("\t3")));
}

// The TEST_P bodies above run only through an instantiation of the suite, which this provides for
// the database kinds.
SEDIMO_DB_BACKENDS(DiaryK4K);

} // namespace
