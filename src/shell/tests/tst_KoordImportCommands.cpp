// The find coordinate-list import and the XYZ point import of the main
// window, driven through their menu entries with scripted dialogs, on both
// database kinds.
#include "shell/frmMain.h"

#include "core/Cp1252.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_status.h"
#include "map/tests/RefusingTrigger.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

namespace {

// Decodes as UTF-8, so that umlauts in the expected texts compare correctly with what the dialogs
// recorded.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The user whose rights grant() replaces.
constexpr qint32 kUser = 7;

} // namespace

// Excavation 40 (current) and 41. Find groups 4711 (100) and 401 (101) in 40,
// 4711 (200) in 41; single finds 2 (1000) of 100, 2 (1002) of 101, 2 (2000)
// of 200, 123-4 (1004) of 101. Every row starts with global coordinates 5
// and a last change in 2000.
class KoordImportCommands : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        Module1::resetStateForTests();
        execRaw(u8("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                   "(41, 'Burgberg')"));
        // The 5 in FndKoordRechts shows up as the fourth value of row(), so a test can see whether
        // an import of local coordinates left the global ones alone.
        execRaw(u8("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndKoordRechts) VALUES "
                   "(100, '4711', 40, 5), (101, '401', 40, 5), (200, '4711', 41, 5)"));
        execRaw(u8("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndKoordRechts) VALUES "
                   "(1000, '2', 100, 5), (1002, '2', 101, 5), (2000, '2', 200, 5), "
                   "(1004, '123-4', 101, 5)"));
        // Set back after the inserts, so that row() can recognise a later write by its date.
        for (const char *table : {"tbFundGrp", "tbEFund"})
            execRaw(QStringLiteral("UPDATE %1 SET LastChange = '2000-01-01 00:00:00'")
                        .arg(QLatin1String(table)));
        // Rights and current user are set before the window is loaded, and trigger() later insists
        // on an enabled entry.
        grant({2, 11, 17}); // 17: the import entries
        Navigation::setAktUserID(kUser);
        Navigation::setAktAsgID(40);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        delete main.data();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::setIsMode4(false);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }
    // Replaces the user's whole set of rights: grant({11, 17}) after the set-up takes right 2 away
    // again.
    void grant(const QList<int> &rights)
    {
        execRaw(QStringLiteral("DELETE FROM tbUserRights WHERE UserID = %1").arg(kUser));
        // One argument fills both places marked %2, padded to two digits. Right 2 becomes 02,
        // which SQL reads as the number 2 and which completes the last twelve digits of the GUID.
        for (int right : rights)
            execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue, "
                                   "mGUID) VALUES (%1, %2, 1, "
                                   "'{00000000-0000-0000-0000-0000000000%2}')")
                        .arg(kUser)
                        .arg(right, 2, 10, QLatin1Char('0')));
    }
    // Writes the text as Windows-1252 bytes and keeps the line ends as given, so a test chooses
    // between CR LF and LF itself.
    QString writeFile(const char *name, const char *text)
    {
        const QString path = dataPath(u8(name));
        writeBytes(path, Cp1252::encode(u8(text)));
        return path;
    }
    void trigger(const char *entry)
    {
        QAction *a = main->findChild<QAction *>(u8(entry));
        ASSERT_NE(a, nullptr) << entry;
        ASSERT_TRUE(a->isEnabled()) << entry;
        a->trigger();
    }
    // The six coordinates of a row and whether its last change is new.
    QString row(const char *table, const char *key, int id)
    {
        QStringList out;
        for (const char *column : {"FndKoordX", "FndKoordY", "FndKoordZ", "FndKoordRechts",
                                   "FndKoordHoch", "FndKoordHueNN"}) {
            const QVariant v = scalarRaw(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                             .arg(QLatin1String(column), QLatin1String(table),
                                                  QLatin1String(key))
                                             .arg(id));
            out << QString::number(v.toDouble());
        }
        // The count is 1 only if the row exists and was changed after the start of 2001; the
        // set-up's date in 2000 therefore gives "alt".
        const bool changed =
            scalarRaw(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND LastChange > "
                                     "'2001-01-01'")
                          .arg(QLatin1String(table), QLatin1String(key))
                          .arg(id))
                .toInt() == 1;
        return out.join(QLatin1Char('|')) + (changed ? u8(" neu") : u8(" alt"));
    }
    // The texts of the message boxes shown, in order.
    QStringList messages() const
    {
        QStringList out;
        // Goes through the whole transcript of the test, not just the boxes of the last command.
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(u8("kind")).toString() == u8("msgbox"))
                out << e.value(u8("text")).toString();
        return out;
    }
    QStringList koordRows()
    {
        QStringList rows;
        // If the query cannot be run, a marker text takes the place of the rows, so the failure
        // does not look like an empty table. Sorting by KoordID gives the order in which the
        // points were added.
        if (!shellRows(u8("SELECT KoordX, KoordY, KoordZ FROM tbKoord ORDER BY KoordID"), rows))
            return {u8("no shell")};
        return rows;
    }
    QPointer<frmMain> main;
};

TEST_P(KoordImportCommands, SingleFindListWritesTheNamedFindAndReportsBadLinesByNumber)
{
    const QString path = writeFile("funde.txt", "12.5,30.25,1.10,4_1,2\r\n"
                                                "\r\n"
                                                "12.5,abc,1.10,4711,2\r\n"
                                                "12.5,30.25,1.10,4711,2\r\n"
                                                "1,2,3\r\n");
    script({u8("msgbox: Ja"), u8("msgbox: Ja"), u8("file: ") + path, u8("input: ,"),
            u8("msgbox: OK"), u8("msgbox: OK")});
    trigger("mnuImportEFndKoordList");
    EXPECT_EQ(messages(),
              QStringList({u8("Möchten Sie nur lokale oder nur globale Koordinaten einlesen?"),
                           u8("Wählen Sie \"Ja\" für lokale oder \"Nein\" für globale "
                              "Koordinaten."),
                           u8("Die Koordinaten in Zeile 3 sind nicht numerisch!"),
                           u8("Die Anzahl der Felder stimmt nicht!")}));
    // Position 2, after the two questions. The title spells out the field order that follows from
    // the answers.
    const QJsonObject file = dialogs().transcript().at(2);
    EXPECT_EQ(file.value(u8("title")).toString(),
              u8("Koordinatenliste (X-Lokal,Y-Lokal,Z-Lokal,Fundnummer,Einzelfundnummer) laden"));
    // The three local values are written and the global 5 stays as it was.
    EXPECT_EQ(row("tbEFund", "FndID", 1000), u8("12.5|30.25|1.1|5|0|0 neu"));
    EXPECT_EQ(row("tbEFund", "FndID", 1002), u8("0|0|0|5|0|0 alt")); // group 401, not "4_1"
    EXPECT_EQ(row("tbEFund", "FndID", 2000), u8("0|0|0|5|0|0 alt")); // the other excavation
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 100), u8("0|0|0|5|0|0 alt"));
}

TEST_P(KoordImportCommands, FindGroupListOfBothSetsWithASemicolonWritesAllSixColumns)
{
    // With a semicolon between the fields the comma is free to be the decimal sign: "1,5" becomes
    // 1.5 and "5,25" becomes 5.25. The second line's "4%" would match 4711 and 401 as a LIKE
    // pattern.
    const QString path = writeFile("gruppen.txt", "1,5;2;3;4;5,25;6;4711\n7;8;9;1;2;3;4%\n");
    // "Nein" asks for both sets at once, so the question about local or global does not follow.
    script({u8("msgbox: Nein"), u8("file: ") + path, u8("input: ;")});
    trigger("mnuImportFndKoordList");
    EXPECT_EQ(dialogs().transcript().at(1).value(u8("title")).toString(),
              u8("Koordinatenliste (X-Lokal,Y-Lokal,Z-Lokal,X-Global,Y-Global,Z-Global,"
                 "Fundnummer) laden"));
    // These are the first line's values; had "4%" worked as a pattern, 7, 8 and 9 would stand
    // here.
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 100), u8("1.5|2|3|4|5.25|6 neu"));
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 101), u8("0|0|0|5|0|0 alt"));
    // Also numbered 4711, but in excavation 41, which is not current.
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 200), u8("0|0|0|5|0|0 alt"));
    EXPECT_EQ(row("tbEFund", "FndID", 1000), u8("0|0|0|5|0|0 alt"));
}

TEST_P(KoordImportCommands, GlobalListInMode4FindsTheJoinedNumberAndReportsALineWithoutDash)
{
    Module1::setIsMode4(true);
    // In this mode a line starts with an extra field and ends with one number for group and find.
    // 1234 has no dash and is reported, while 123-4 leads to find 1004.
    const QString path = writeFile("mode4.txt", "P1,7,8,9,1234\nP2,7,8,9,123-4\n");
    script({u8("msgbox: Ja"), u8("msgbox: Nein"), u8("file: ") + path, u8("input: ,"),
            u8("error: 1")});
    trigger("mnuImportEFndKoordList");
    const QJsonObject error = dialogs().transcript().last();
    EXPECT_EQ(error.value(u8("kind")).toString(), u8("error"));
    EXPECT_EQ(error.value(u8("module")).toString(), u8("frmMain"));
    EXPECT_EQ(error.value(u8("procedure")).toString(), u8("LoadFndKoordList"));
    // The good line comes second, so the import went on after the reported one. Only the global
    // values change.
    EXPECT_EQ(row("tbEFund", "FndID", 1004), u8("0|0|0|7|8|9 neu"));
    EXPECT_EQ(row("tbEFund", "FndID", 1002), u8("0|0|0|5|0|0 alt"));
}

TEST_P(KoordImportCommands, NoRightNoFileOrNoSeparatorEndsWithoutWriting)
{
    const QString path = writeFile("gruppen.txt", "1,2,3,4711\n");
    script({u8("msgbox: Ja"), u8("msgbox: Ja"), u8("file: "), // cancelled
            u8("msgbox: Ja"), u8("msgbox: Ja"), u8("file: ") + path + u8("x"), // missing
            u8("msgbox: Ja"), u8("msgbox: Ja"), u8("file: ") + path, u8("input: <cancel>")});
    for (int i = 0; i < 3; ++i)
        trigger("mnuImportFndKoordList");
    // Cancelling and the missing file take three dialogs each, the cancelled separator four: 3 + 3
    // + 4 = 10.
    EXPECT_EQ(dialogs().transcript().size(), 10);
    // Right 2 is withdrawn while the window stays loaded. The entry is still enabled, and the
    // command itself refuses with a single box, the eleventh dialog.
    grant({11, 17});
    script({u8("msgbox: OK")});
    trigger("mnuImportFndKoordList");
    EXPECT_EQ(messages().last(), u8("Sie haben leider keine Berechtigung, um die "
                                    "Fundkoordinaten dieser Maßnahme zu ändern."));
    EXPECT_EQ(dialogs().transcript().size(), 11);
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 100), u8("0|0|0|5|0|0 alt"));
}

TEST_P(KoordImportCommands, XyzFileAddsItsPointsAndSkipsOtherLines)
{
    const QString path = writeFile("punkte.xyz", "12.5,30.25,101.25\n"
                                                 "12.5, 30.25, 101.25\n"
                                                 "12.5 30.25 101.25\n"
                                                 "1,2,3,4\n"
                                                 "1,2,3);DELETE FROM tbFundGrp;--\n"
                                                 "7.5,8.25,9.125\n");
    // Answers for two runs are queued at once; the second run is triggered at the end of the test.
    script({u8("file: ") + path, u8("error: 1"), u8("file: ") + path, u8("error: 1")});
    // The status text has whole seconds only. A start at 12:00:05.7 reads back as 12:00:05, which
    // would be earlier than an exact "before"; one second less avoids that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    trigger("mnuImportXYZ");
    const QStringList once{u8("12.5|30.25|101.25"), u8("12.5|30.25|101.25"), u8("7.5|8.25|9.125")};
    EXPECT_EQ(koordRows(), once);
    EXPECT_EQ(scalarRaw(u8("SELECT COUNT(*) FROM tbFundGrp")).toInt(), 3);
    const QJsonObject file = dialogs().transcript().at(0);
    EXPECT_EQ(file.value(u8("title")).toString(), u8("XYZ-Datei importieren"));
    EXPECT_EQ(dialogs().transcript().at(1).value(u8("procedure")).toString(), u8("ImportXYZ"));
    const QString status = Navigation::statusText(1);
    // Skipped lines are counted too: three points were added, but six lines processed.
    EXPECT_TRUE(status.endsWith(u8("  - Zeile 6 verarbeitet"))) << status.toStdString();
    // "Startzeit: " is 11 characters long and the time stamp after it 19.
    const QDateTime start = QDateTime::fromString(status.mid(11, 19), u8("dd.MM.yyyy hh:mm:ss"));
    EXPECT_TRUE(status.startsWith(u8("Startzeit: ")));
    EXPECT_GE(start, before);
    trigger("mnuImportXYZ");
    // Importing the same file again adds its points a second time; there is no check for
    // duplicates.
    EXPECT_EQ(koordRows(), once + once);
}

TEST_P(KoordImportCommands, ARefusedWriteIsReportedAndTheLinesAroundItStayWritten)
{
    // The helper is asked for update triggers, but points are inserted, so for tbKoord the event
    // and the trigger name are rewritten. The statements for tbFundGrp do not contain these texts
    // and pass through unchanged.
    for (const auto &[table, when] :
         {std::pair{"tbKoord", "NEW.KoordX = 666.5"}, std::pair{"tbFundGrp", "NEW.FndKoordX = 666.5"}})
        for (const QString &sql : MapTests::refusingTrigger(isPostgres(), u8(table), u8("UPDATE"),
                                                            u8(when))
                                      .create)
            execRaw(QString(sql).replace(u8("BEFORE UPDATE ON tbKoord"),
                                         u8("BEFORE INSERT ON tbKoord"))
                        .replace(u8("refuse_update_tbkoord"), u8("refuse_insert_tbkoord")));
    // 666.5 as the X value makes the database refuse the line. In the point file it stands between
    // two good lines, in the list after one.
    const QString xyz = writeFile("punkte.xyz", "1.5,1.5,1.5\n666.5,2,2\n3.5,3.25,3.25\n");
    const QString list = writeFile("gruppen.txt", "1.5,2,3,4711\n666.5,2,2,401\n");
    script({u8("file: ") + xyz, u8("error: 1")});
    trigger("mnuImportXYZ");
    script({u8("msgbox: Ja"), u8("msgbox: Ja"), u8("file: ") + list, u8("input: ,"),
            u8("error: 1")});
    trigger("mnuImportFndKoordList");
    QStringList reports;
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(u8("kind")).toString() == u8("error"))
            reports << e.value(u8("module")).toString() + u8(".") +
                           e.value(u8("procedure")).toString();
    // The database layer reports each refused write once; the line before
    // the refused one, rolled back with it, is written again.
    EXPECT_EQ(reports, QStringList({u8("Navigation.updateSQL"), u8("Navigation.updateSQL")}));
    EXPECT_EQ(koordRows(), QStringList({u8("1.5|1.5|1.5"), u8("3.5|3.25|3.25")}));
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 101), u8("0|0|0|5|0|0 alt"));
    // This line came before the refused one and must survive it, with its new change date.
    EXPECT_EQ(row("tbFundGrp", "FndGrpID", 100), u8("1.5|2|3|5|0|0 neu"));
}

SEDIMO_DB_BACKENDS(KoordImportCommands);

// Needs neither window nor database. Text made of zeros alone becomes empty, while zeros after the
// first other character stay.
TEST(KoordImportText, StripLeadingZerosRemovesOnlyTheLeadingZeros)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {{"00123", "123"}, {"0A7", "A7"}, {"000", ""}, {"", ""},
                 {"1200", "1200"}, {"10203", "10203"}};
    for (const auto &c : cases)
        EXPECT_EQ(frmMain::stripLeadingZeros(u8(c.in)), u8(c.out)) << c.in;
}
