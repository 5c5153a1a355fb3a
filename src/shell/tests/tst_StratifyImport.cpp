// The Stratify list import behind the feature window's pop-up entry
// "Stratify-Lst importieren", on both database kinds: which rows each file
// form inserts, the duplicate removal, unknown numbers and cut files.
#include "shell/frmMain.h"

#include "core/Cp1252.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QJsonObject>
#include <QPointer>

namespace {

// Excavation 40: features 12 (500), 7, 9, 3, 5, "Grube Ä1" (505);
// excavation 41: 12 (600), 7 (601).
const char *const kFeatures =
    "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40), (501, '7', 40), "
    "(502, '9', 40), (503, '3', 40), (504, '5', 40), (505, 'Grube Ä1', 40), (600, '12', 41), "
    "(601, '7', 41)";

// A title line and the header line before the records.
const char *const kHead =
    "Stratify list Testgrabung\r\nName    above  contemporary  equal  below\r\n";

} // namespace

// Writes small list files, runs them through the import action of a real frmMain and checks the
// rows in tbStrat, the protocol entry and the recorded dialogs. A record is five lines: the
// feature's number, then the lists above, contemporary, equal and below, which become kinds 864,
// 866, 402 and 865. Numbers are looked up in the current excavation, so SetUp creates two
// excavations that both have a 12 and a 7. Answers for the dialogs are queued before the action is
// triggered, in the order in which the dialogs appear.
class StratifyImport : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        Module1::resetStateForTests();
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        execRaw(u(kFeatures));
        Navigation::setAktUserID(1);
        Navigation::setAktAsgID(40);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // Null after a skipped SetUp, in which case the delete does nothing.
        delete main.data();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }
    // Imports a file of these bytes (the script answers its file dialog).
    void importBytes(const QByteArray &bytes, const QStringList &moreAnswers = {})
    {
        // The same path is overwritten by every call, so a test can import several files in turn.
        const QString path = dataPath(u("liste.lst"));
        writeBytes(path, bytes);
        // The file dialog comes first; moreAnswers serve the message or error boxes that the
        // import shows after it.
        script(QStringList{u("file: ") + path} + moreAnswers);
        main->findChild<QAction *>(u("mnuPopUpStratImport"))->trigger();
    }
    void import(const char *text, const QStringList &moreAnswers = {})
    {
        importBytes(Cp1252::encode(u(kHead) + u(text)), moreAnswers);
    }
    // Every relation as "own,kind,related" in StratID order.
    QStringList relations()
    {
        // Left unsorted, so that a comparison also checks the order in which the import inserted
        // the rows.
        QStringList out;
        const int n = scalarRaw(u("SELECT COUNT(*) FROM tbStrat")).toInt();
        for (int i = 0; i < n; ++i)
            out << scalarRaw(u("SELECT StratBfnID || ',' || StratAuswahlID || ',' || "
                               "StratBezugBfnID FROM tbStrat ORDER BY StratID LIMIT 1 OFFSET %1")
                                 .arg(i))
                       .toString();
        return out;
    }
    QJsonObject lastBox() const
    {
        // Gives the last recorded dialog of whatever kind, a file dialog included. With nothing
        // recorded it gives an empty object, whose values read as empty strings, so the caller's
        // check fails instead of last() being called on an empty list.
        return dialogs().transcript().isEmpty() ? QJsonObject() : dialogs().transcript().last();
    }
    QPointer<frmMain> main;
};

TEST_P(StratifyImport, EntryIsEnabledAndAsksForAListFileOfTheExcavation)
{
    QAction *entry = main->findChild<QAction *>(u("mnuPopUpStratImport"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    // An invalid value means that the property was never set on the action.
    EXPECT_FALSE(entry->property("missing").isValid());
    // An empty path stands for a cancelled file dialog.
    script({u("file: ")});
    entry->trigger();
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(lastBox().value(u("title")).toString(),
              u("Stratyfy-Datei in Ausgrabung Testgrabung importieren"));
    EXPECT_TRUE(relations().isEmpty());
}

// One form of the list file with the rows it has to produce. The records name features by BfnNr,
// the rows by BfnID.
struct ImportCase
{
    const char *name;
    const char *records; // after the title and header lines
    QStringList rows;    // "own,kind,related" in insert order
};

// In the first case "above: 7, 9" of feature 12 gives 500,864,501 and 500,864,502, then "equal to:
// 3" gives 500,402,503 and "below: 5" gives 500,865,504. Rows thus follow the lines of the record
// and, within a line, the order of its list. A label with nothing or only a blank after it gives
// no row.
const ImportCase kImports[] = {
    {"record with all four lists",
     "12\r\nabove: 7, 9\r\ncontemporary with: \r\nequal to: 3\r\nbelow: 5\r\n",
     {u("500,864,501"), u("500,864,502"), u("500,402,503"), u("500,865,504")}},
    {"blank runs after the label are collapsed first",
     "12\r\nabove:    7\r\ncontemporary with:  9\r\nequal to:\r\nbelow:\r\n",
     {u("500,864,501"), u("500,866,502")}},
    {"label-only lines give no rows",
     "12\r\nabove:\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n",
     {}},
    {"lines ending in LF only",
     "12\nabove: 7\ncontemporary with: \nequal to: \nbelow: 5\n",
     {u("500,864,501"), u("500,865,504")}},
    {"numbers with umlauts in Windows-1252",
     "Grube Ä1\r\nabove: 12\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n"
     "12\r\nabove:\r\ncontemporary with:\r\nequal to:\r\nbelow: Grube Ä1\r\n",
     {u("505,864,500"), u("500,865,505")}},
    {"numbers matched without regard to case",
     "grube ä1\r\nabove: 12\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n",
     {u("505,864,500")}},
    {"two records, each listing the other side",
     "12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n"
     "7\r\nabove:\r\ncontemporary with:\r\nequal to:\r\nbelow: 12\r\n",
     {u("500,864,501"), u("501,865,500")}},
    {"last record without a line end",
     "12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow: 9",
     {u("500,864,501"), u("500,865,502")}},
};

TEST_P(StratifyImport, EachFileFormInsertsItsRowsInOrderAndTwiceAddsNothing)
{
    for (const ImportCase &c : kImports) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so both tables are emptied before each. The protocol query
        // below reads a single value and needs this import's entry to be the one it finds.
        execRaw(u("DELETE FROM tbStrat"));
        execRaw(u("DELETE FROM tbProtokoll"));
        import(c.records);
        EXPECT_EQ(relations(), c.rows);
        // The entry names the excavation, not a feature, and is expected even in the case whose
        // file yields no rows.
        EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || "
                              "Vorgang FROM tbProtokoll"))
                      .toString(),
                  u("tbAusgrab|40|Stratify-Import|geändert"));
        import(c.records);
        // The order has to match as well, so the rows of the first import are the ones that stay.
        EXPECT_EQ(relations(), c.rows) << "a second import leaves no duplicate";
    }
}

TEST_P(StratifyImport, FileWithoutNameLineInsertsNothing)
{
    // Goes past import(), which would put the header line in front. Without a line beginning with
    // "Name" no record is started, although a complete one follows the title.
    importBytes("Stratify list\r\n12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n");
    EXPECT_TRUE(relations().isEmpty());
}

TEST_P(StratifyImport, RecordsStartOnlyAfterALineBeginningWithName)
{
    // "Name" inside the title line does not start the records: the block
    // before the header line would otherwise be read as a record of 9.
    importBytes(Cp1252::encode(u("Stratify list, Name of the site: Testgrabung\r\n"
                                 "9\r\nabove: 3\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n"
                                 "Name    above  contemporary  equal  below\r\n"
                                 "12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n")));
    // Had the title started the records, 502,864,503 for "9 above: 3" would be here too.
    EXPECT_EQ(relations(), QStringList{u("500,864,501")});
}

TEST_P(StratifyImport, UnknownNumbersAreSkippedAndListedOnce)
{
    import("12\r\nabove: 7, 44, 9\r\ncontemporary with: 45\r\nequal to:\r\nbelow: 44\r\n"
           "99\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n",
           {u("msgbox: OK")});
    // The record of 99 gives nothing although its 7 is known, because a row needs both features.
    EXPECT_EQ(relations(), (QStringList{u("500,864,501"), u("500,864,502")}));
    // An unknown number must not be stored as a relation to ID 0.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = 0 OR "
                          "StratBezugBfnID = 0"))
                  .toInt(),
              0);
    // 44 stands in two lines but is named once; 99 is reported as the name of a record, not as a
    // list entry.
    EXPECT_EQ(lastBox().value(u("text")).toString(),
              u("Diese Befundnummern wurden in der Ausgrabung nicht gefunden und nicht "
                "importiert: 44, 45, 99"));
}

TEST_P(StratifyImport, NumbersOfAnotherExcavationAreNotTaken)
{
    // Changed after the window was loaded, so the import has to use the excavation current when it
    // runs. 12 and 7 now mean 600 and 601, and 9 exists only in excavation 40.
    Navigation::setAktAsgID(41);
    import("12\r\nabove: 7, 9\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n", {u("msgbox: OK")});
    EXPECT_EQ(relations(), QStringList{u("600,864,601")});
    EXPECT_TRUE(lastBox().value(u("text")).toString().endsWith(u(": 9")));
}

TEST_P(StratifyImport, CutRecordReportsTheLineAndKeepsEarlierRows)
{
    import("12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n"
           "9\r\nabove: 3\r\n",
           {u("error: 1")});
    // The complete first record stays. The cut one leaves no row, not even for its "above: 3",
    // which had been read.
    EXPECT_EQ(relations(), QStringList{u("500,864,501")});
    bool reported = false;
    for (const QJsonObject &o : dialogs().transcript())
        if (o.value(u("text")).toString().contains(u("nach Zeile 9")))
            reported = true;
    EXPECT_TRUE(reported) << "the error names the last line read";
}

TEST_P(StratifyImport, EmptyLineShiftsTheRecordsAfterIt)
{
    // The empty line is read as a unit name; "9" then stands on the
    // above-line and the rest shifts, until the file ends inside a record.
    import("12\r\nabove: 7\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n"
           "\r\n9\r\nabove: 3\r\ncontemporary with:\r\nequal to:\r\nbelow: 5\r\n",
           {u("error: 1")});
    // The second record is read as an empty name with "9", "above: 3", "contemporary with:" and
    // "equal to:" as its lists, and gives no rows. "below: 5" then becomes the name of a third
    // record, where the file ends.
    EXPECT_EQ(relations(), QStringList{u("500,864,501")});
}

TEST_P(StratifyImport, DuplicateRemovalKeepsLowestAndLeavesOtherExcavations)
{
    // Two rounds store each of the two relations twice, one in excavation 40 and one in 41.
    for (int i = 0; i < 2; ++i)
        execRaw(u("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, StratBezugBfnID) VALUES "
                  "(500, 864, 502), (600, 864, 601)"));
    // Read before the import, which adds a third copy of the same relation; the row that survives
    // must be this one.
    const int lowest =
        scalarRaw(u("SELECT MIN(StratID) FROM tbStrat WHERE StratBfnID = 500")).toInt();
    import("12\r\nabove: 9\r\ncontemporary with:\r\nequal to:\r\nbelow:\r\n");
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = 500")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT StratID FROM tbStrat WHERE StratBfnID = 500")).toInt(), lowest);
    // Excavation 41 is not the current one, so its two equal rows both stay.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = 600")).toInt(), 2);
    // Cancelling the file dialog still removes the excavation's duplicates.
    execRaw(u("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, StratBezugBfnID) VALUES "
              "(501, 865, 500), (501, 865, 500)"));
    // No file is read here, so the drop from two rows to one comes from the duplicate removal
    // alone.
    script({u("file: ")});
    main->findChild<QAction *>(u("mnuPopUpStratImport"))->trigger();
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStrat WHERE StratBfnID = 501")).toInt(), 1);
}

SEDIMO_DB_BACKENDS(StratifyImport);
