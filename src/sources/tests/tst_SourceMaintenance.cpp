/*
 * Exercises the maintenance routines for sources against a test database and a scripted dialog
 * layer: path-check and pointer texts, parsing of ID and link lists, linking, export of over-long
 * feature descriptions, and renaming of record sheets. The plain tests call functions on literal
 * input; the database tests share a fixture that inserts excavations, sets the current user and
 * offers short helpers for rows and queries. Dialog answers are queued with script() before the
 * routine runs, and the transcript then shows what was asked. Current excavation, current user,
 * the user-rights switch and the startup services are global state, so the order of set-up and
 * restoring matters.
 */
#include "pictures/tests/ArchiveDbTest.h"

#include "core/Cp1252.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/StartupServices.h"
#include "shell/StartupWindows.h"
#include "sources/frmQuelle_maintenance.h"
#include "sources/mDBHelper_fhnames.h"
#include "sources/mDBHelper_longmemos.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {

using SourceMaintenance::LinkLists;

// Excavation 3 "Hafen (Nord)" (mark A/12, code 4711) is current; 4 and 5
// are others. User 1 holds the feature and source rights.
class SourceMaintenanceDb : public ArchiveDbTest
{
protected:
    void SetUp() override
    {
        ArchiveDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The values are chosen for the cleaning rules: 'A/12' and 'Hafen (Nord)' contain
        // characters that file names drop, and '0815' has a leading zero that the sheet names
        // lose.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr, AsgMKZ) VALUES "
                  "(3, 'Hafen (Nord)', 1, '4711', 'A/12'), (4, 'Mühle', 1, '0815', 'M'), "
                  "(5, 'Burg', 1, '77', 'B')"));
        Navigation::setAktAsgID(3);
        setRights(1, {1, 7});
    }
    void TearDown() override
    {
        // The switch is global and one test turns it on; without this reset, later tests would run
        // with user rights enforced.
        Module1::setUseUserRights(false);
        ArchiveDbTest::TearDown();
    }
    // Makes the given user current and leaves him the only one with rights, because the whole
    // table is emptied first. Rows with a RightValue other than 1 must therefore be inserted after
    // this call.
    void setRights(qint32 user, std::initializer_list<int> numbers)
    {
        execRaw(u("DELETE FROM tbUserRights"));
        for (int n : numbers)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, 1)")
                        .arg(user)
                        .arg(n));
        Navigation::setAktUserID(user);
    }
    // Inserts one feature whose mGUID is derived from its id, so ids must be unique within a test.
    // Quotes are doubled in nr only (O'Brien becomes O''Brien), so memo must not contain one. The
    // memo is filled in last, which keeps a percent sign in it from being taken for a placeholder.
    void feature(qint32 id, const QString &nr, qint32 asg, const QString &memo = QString())
    {
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, Sort2, Sort3, "
                  "mGUID) VALUES (%1, '%2', %3, '%4', 0, ' ', 0, 'b%1')")
                    .arg(id)
                    .arg(QString(nr).replace(u("'"), u("''")))
                    .arg(asg)
                    .arg(memo));
    }
    QString memoOf(qint32 id)
    {
        return scalarRaw(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = ") + QString::number(id))
            .toString();
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    static QString u(const char *s) { return QString::fromUtf8(s); }
    static QString longText(int n)
    {
        // Umlauts and a line break, so that the file's code page shows.
        QString t = u("Grube mit Holzkohle, Brandlehm und Scherben; ä ö ü ß.\r\n");
        // Doubling the 55 characters overshoots and the result is cut: for 4001 the text grows to
        // 7040 first. A shorter result is thus always the beginning of a longer one, which the
        // comparisons with left(4000) build on.
        while (t.size() < n)
            t += t;
        return t.left(n);
    }
    // Returns the texts of the dialogs in the order they were shown. The transcript keeps growing
    // through a test, so counts include earlier runs of a routine.
    QStringList texts() const
    {
        QStringList out;
        for (const QJsonObject &e : dialogs().transcript())
            out << e.value(u("text")).toString();
        return out;
    }
};

// --- pure pieces -------------------------------------------------------------

TEST(SourceMaintenanceTexts, ResultFileOfAnExcavationDropsForbiddenCharacters)
{
    const QString file = SourceMaintenance::pathCheckResultFile(QStringLiteral("A/B (2009)"));
    // Slash and parentheses disappear while the blank stays: "A/B (2009)" becomes "AB 2009". Only
    // the end is compared, since the folder in front is not part of this rule.
    EXPECT_TRUE(file.endsWith(QStringLiteral("/AB 2009_nicht_aufgefundene_Quellen.txt")))
        << file.toStdString();
    // The trailing " (n.v.)" is removed from the path, and a tab separates the two columns.
    EXPECT_EQ(SourceMaintenance::pathCheckLine(QStringLiteral("b.jpg"),
                                               QStringLiteral("/x/b.jpg (n.v.)")),
              QStringLiteral("b.jpg\t/x/b.jpg"));
}

// The text added behind the kept part is 43 characters long, so 5000 characters give 3950 + 43 =
// 3993 and 12 give 12 + 43 = 55. The longest result therefore still fits a column of 4000
// characters.
TEST(SourceMaintenanceTexts, PointerTextKeeps3950CharactersAndIsRecognised)
{
    const struct
    {
        int length;
        int pointerLength;
    } cases[] = {{5000, 3993}, {3950, 3993}, {12, 55}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const QString text(c.length, QLatin1Char('x'));
        const QString p = SourceMaintenance::pointerText(text);
        EXPECT_EQ(p.size(), c.pointerLength);
        // For the 12-character text, left(3950) is the whole text, so the dots and line break
        // follow even when nothing was cut.
        EXPECT_TRUE(p.startsWith(text.left(3950) + QStringLiteral("...\r\n")));
        EXPECT_TRUE(SourceMaintenance::isPointerText(p));
        EXPECT_FALSE(SourceMaintenance::isPointerText(text));
    }
}

TEST(SourceMaintenanceTexts, IdListTakesWholeNumbersBelowTheHeading)
{
    // The first row is skipped as the heading although its "12" is a number, and the second column
    // is never read, so the "7" beside the empty cell does not count. Trailing letters, SQL text,
    // a negative number and a value too large for qint32 are passed over without spoiling the
    // rest. The repeated 15 is taken once, which leaves 15 and 7 in order of appearance.
    const Module1::TextTable rows = {{QStringLiteral("12"), QStringLiteral("Nr")},
                                     {QStringLiteral("15"), QStringLiteral("5a")},
                                     {QStringLiteral("12x"), QString()},
                                     {QStringLiteral("1; DROP TABLE tbBefund"), QString()},
                                     {QString(), QStringLiteral("7")},
                                     {QStringLiteral("15"), QString()},
                                     {QStringLiteral("-3"), QString()},
                                     {QStringLiteral("99999999999"), QString()},
                                     {QStringLiteral("7"), QString()}};
    EXPECT_EQ(SourceMaintenance::listedIds(rows), (QList<qint32>{15, 7}));
    EXPECT_TRUE(SourceMaintenance::listedIds({{QStringLiteral("ID")}}).isEmpty());
}

TEST(SourceMaintenanceTexts, LinkListReadsThreeIndependentColumns)
{
    // Each line carries feature, find and single find, split at semicolons, and the columns fill
    // separate lists, so values on one line are not tied to each other. The short line "0" and the
    // blank line add nothing, yet the text around them is accepted. A text consisting of one line
    // with two or four fields, or an empty text, yields no lists at all.
    const struct
    {
        const char *text;
        bool accepted;
        QStringList features, finds, singles;
    } cases[] = {
        {"12;;\r\n;7;7-1", true, {"12"}, {"7"}, {"7-1"}},
        // Repeats count once; blanks are part of a value.
        {"12;;\r\n12;7;\r\n12 ;7;\r\n0\r\n\r\n;;7-1", true, {"12", "12 "}, {"7"}, {"7-1"}},
        // Line feeds alone do not end a line.
        {"12;\n7;", true, {"12"}, {"\n7"}, {}},
        {"O'Brien;;", true, {"O'Brien"}, {}, {}},
        {"12;;;", false, {}, {}, {}},
        {"12;7", false, {}, {}, {}},
        {"", false, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LinkLists> l =
            SourceMaintenance::linkListsOf(QString::fromUtf8(c.text));
        // A mismatch ends the test here, and rejected cases go on to the next one, so the optional
        // is dereferenced only when it holds a value.
        ASSERT_EQ(l.has_value(), c.accepted);
        if (!l)
            continue;
        EXPECT_EQ(l->features, c.features);
        EXPECT_EQ(l->finds, c.finds);
        EXPECT_EQ(l->singleFinds, c.singles);
    }
}

// --- linking -----------------------------------------------------------------

TEST_P(SourceMaintenanceDb, ListLinksEachRecordOfTheSourcesExcavationOnce)
{
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, mGUID) VALUES (500, 'Plan', 3, "
              "'q500')"));
    // Number 12 exists in excavations 3 and 4; only 201 may be linked, because the source belongs
    // to excavation 3.
    feature(201, u("12"), 3);
    feature(202, u("12"), 4);
    feature(203, u("O'Brien"), 3);
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, mGUID) VALUES "
              "(301, '7', 3, 'f301'), (302, '7', 4, 'f302')"));
    // A single find is addressed as find number, hyphen, own number: "7-1" is 401 below find 301.
    // 402 has the same address in excavation 4, and 403 would be "7-2", which is not listed.
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, mGUID) VALUES "
              "(401, '1', 301, 'e401'), (402, '1', 302, 'e402'), (403, '2', 301, 'e403')"));
    // An existing link of another kind does not stand in the way.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(500, 301, 391)"));

    // "99" matches no feature; it is passed over and not counted, so three listed features give a
    // count of 2.
    const LinkLists lists{{u("12"), u("O'Brien"), u("99")}, {u("7")}, {u("7-1")}};
    const SourceMaintenance::LinkCounts first = SourceMaintenance::linkSource(500, 3, lists);
    EXPECT_EQ(first.features, 2);
    EXPECT_EQ(first.finds, 1);
    EXPECT_EQ(first.singleFinds, 1);
    // Each pair is the linked record and its link category: 391 for features, 392 for finds, 395
    // for single finds.
    for (const char *link : {"201/391", "203/391", "301/392", "401/395"}) {
        const QStringList p = u(link).split(QLatin1Char('/'));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID = 500 AND "
                          "BezugID = ") +
                        p.at(0) + u(" AND QuellenBezugKategorie = ") + p.at(1)),
                  1)
            << link;
    }
    // Four new links plus the one inserted beforehand. Record 301 now has two links, 391 and 392,
    // so a link counts as present only if its category matches too.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 5);

    // Running the same list again must add nothing, and the counts report inserted links, not
    // matches.
    const SourceMaintenance::LinkCounts again = SourceMaintenance::linkSource(500, 3, lists);
    EXPECT_EQ(again.features + again.finds + again.singleFinds, 0);
    EXPECT_EQ(SourceMaintenance::linkReport(first),
              u("2 Verknüpungen zu Befunden, 1 Verknüpfungen zu Funden und \r\n"
                "1 Verknüpfungen zu Einzelfunden eingefügt."));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug")), 5);
}

TEST_P(SourceMaintenanceDb, LongListIsLinkedInChunksWhoseCountsAdd)
{
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, mGUID) VALUES (500, 'Plan', 3, "
              "'q500')"));
    QStringList rows;
    LinkLists lists;
    // Features 1001 to 2200 get the numbers 1 to 1200, and the same numbers form the list, so each
    // entry has exactly one match.
    for (int i = 1; i <= 1200; ++i) {
        rows << u("(%1, '%2', 3, 0, ' ', 0, 'b%1')").arg(1000 + i).arg(i);
        lists.features << QString::number(i);
    }
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) VALUES ") +
            rows.join(u(", ")));
    EXPECT_EQ(SourceMaintenance::linkSource(500, 3, lists).features, 1200);
    // DISTINCT shows that 1200 different features were reached; a plain row count could also come
    // from some being linked twice.
    EXPECT_EQ(count(u("SELECT COUNT(DISTINCT BezugID) FROM tbQuellenBezug WHERE QuellenID = 500 "
                      "AND QuellenBezugKategorie = 391")),
              1200);
}

// --- over-long feature descriptions ------------------------------------------

// The export exists for the file database, whose column holds 4000
// characters; the server keeps any length.
class LongMemoExportDb : public SourceMaintenanceDb
{
};
// The two empty classes exist because a parameterised suite is instantiated by its class name;
// this way each group of tests gets its own database backend.
class LongMemoServerDb : public SourceMaintenanceDb
{
};

// No dialog answer is queued, since the routine must return on the server without asking, even for
// 4001 characters.
TEST_P(LongMemoServerDb, ServerDescriptionsStayWholeAndNothingIsAsked)
{
    const QString full = longText(4001);
    feature(102, u("7"), 3, full);
    mDBHelper::exportLongBfnMemos();
    EXPECT_TRUE(dialogs().transcript().isEmpty());
    EXPECT_EQ(memoOf(102), full);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 0);
}

TEST_P(LongMemoExportDb, OverLongDescriptionMovesIntoALinkedTextSource)
{
    // The two lengths sit on either side of the limit: 4000 characters stay in the column without
    // a file, while 4001 are exported.
    const QString full = longText(4001);
    feature(101, u("6"), 3, longText(4000));
    feature(102, u("7"), 3, full);
    // Answers are used in order: yes to the question, then OK for the closing message.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    mDBHelper::exportLongBfnMemos();

    // The name joins the cleaned mark, the cleaned excavation name and the feature number: 'A/12',
    // 'Hafen (Nord)' and 7.
    const QString file = archive() + u("A12_Hafen Nord_7.txt");
    // The file has the whole text in code page 1252, where an umlaut is one byte; written as UTF-8
    // it would differ here.
    EXPECT_EQ(readBytes(file), Cp1252::encode(full));
    // The column keeps the plain first 4000 characters, with no pointer text put in their place.
    EXPECT_EQ(memoOf(102), full.left(4000));
    EXPECT_EQ(memoOf(101), longText(4000));
    EXPECT_FALSE(scalarRaw(u("SELECT LastChange FROM tbBefund WHERE BfnID = 102")).isNull());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 1);
    EXPECT_EQ(scalarRaw(u("SELECT QuellenKatID FROM tbQuelle")).toInt(), 351);
    EXPECT_EQ(scalarRaw(u("SELECT AsgNr FROM tbQuelle")).toInt(), 3);
    EXPECT_EQ(scalarRaw(u("SELECT Name FROM tbQuelle")).toString(), u("A12_Hafen Nord_7.txt"));
    // The join goes from the link to an existing source, so a link to a wrong source id would not
    // be counted.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuellenBezug q INNER JOIN tbQuelle s ON "
                      "s.QuelleID = q.QuellenID WHERE q.BezugID = 102 AND "
                      "q.QuellenBezugKategorie = 391")),
              1);
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(u("Sie haben Befundbeschreibungen, die über")));
    EXPECT_EQ(shown.at(1), u("Alle überlangen Befundbeschreibungen wurden im Ordner ") +
                               archive() + u(" gespeichert."));
}

TEST_P(LongMemoExportDb, OverLongDescriptionsOfExcavationsTheUserMayNotWriteStayWhole)
{
    // User 5 holds the feature right; excavation 4 is released to him, 5 is not.
    Module1::setUseUserRights(true);
    // This also removes the rights of user 1 and has to come before the next insert, which it
    // would otherwise delete.
    setRights(5, {1});
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 4, -10)"));
    const QString text = longText(4500);
    // Neither feature is in the current excavation 3, so the export is shown to be decided by the
    // user's rights and not by the current excavation.
    feature(103, u("1"), 4, text);
    feature(104, u("2"), 5, text);
    script({u("msgbox: Ja"), u("msgbox: OK")});
    mDBHelper::exportLongBfnMemos();
    EXPECT_EQ(memoOf(103), text.left(4000));
    EXPECT_EQ(memoOf(104), text);
    // The source belongs to the feature's excavation, where its list shows it.
    EXPECT_EQ(scalarRaw(u("SELECT AsgNr FROM tbQuelle")).toInt(), 4);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 1);
    EXPECT_TRUE(QFile::exists(archive() + u("M_Mühle_1.txt")));
    EXPECT_FALSE(QFile::exists(archive() + u("B_Burg_2.txt")));
}

TEST_P(LongMemoExportDb, SameCleanedNameNeverOverwritesAnEarlierText)
{
    // Without the leading "zweite " the first text would be a mere beginning of the second, and a
    // mix-up would be harder to see.
    const QString first = longText(4100), second = u("zweite ") + longText(4200);
    // "A/12" and "A12" both clean to A12 and so compete for one file name within a single run.
    feature(105, u("A/12"), 3, first);
    feature(106, u("A12"), 3, second);
    // Here the competing file is already on disk before the export, a second way for a name to be
    // taken.
    writeBytes(archive() + u("A12_Hafen Nord_X.txt"), "alt");
    feature(107, u("X"), 3, longText(4300));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    mDBHelper::exportLongBfnMemos();

    // Each text is in the file its source names, whichever came first.
    for (qint32 id : {105, 106, 107}) {
        SCOPED_TRACE(id);
        const QString name = scalarRaw(u("SELECT s.Name FROM tbQuelle s INNER JOIN "
                                         "tbQuellenBezug q ON q.QuellenID = s.QuelleID WHERE "
                                         "q.BezugID = ") +
                                       QString::number(id))
                                 .toString();
        // An empty name would make the next line read the folder path instead of a file, so the
        // test stops here.
        ASSERT_FALSE(name.isEmpty());
        const QString whole = id == 105 ? first : id == 106 ? second : longText(4300);
        EXPECT_EQ(readBytes(archive() + name), Cp1252::encode(whole));
    }
    EXPECT_EQ(readBytes(archive() + u("A12_Hafen Nord_X.txt")), QByteArray("alt"));
    // The later of the two colliding features gets "_2" before the extension.
    EXPECT_TRUE(QFile::exists(archive() + u("A12_Hafen Nord_A12_2.txt")));

    // A second run finds nothing longer than the column: no file, no source.
    const QStringList files = QDir(archive()).entryList(QDir::Files);
    script({u("msgbox: Ja")});
    mDBHelper::exportLongBfnMemos();
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files), files);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 3);
    // Two dialogs from the first run and just one from the second.
    EXPECT_EQ(texts().size(), 3);
}

// --- record-sheet renaming ----------------------------------------------------

class SheetRenamingDb : public SourceMaintenanceDb
{
protected:
    void SetUp() override
    {
        SourceMaintenanceDb::SetUp();
        // The checks in the parent SetUp return only from there, so they are needed again before
        // this class inserts its rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr) VALUES "
                  "(6, 'Hafenstrasse 12', 1, '4711')"));
        // 601 and 602 have old names and are to be renamed, 603 already has the new form, 604
        // differs from the old form in letter case, and 605 has an old name but a category the
        // renaming leaves alone.
        sheet(601, 1264517025, 6, "Mauerwerksbogen_Hafenstrasse 12_Befund_17");
        sheet(602, 480089422, 4, "Holzbefundbogen_Mühle_Befund_3");
        sheet(603, 1264517025, 6, "Fh4711_MWB_Bef9");
        sheet(604, 1264517025, 6, "mauerwerksbogen_Hafenstrasse 12_Befund_5");
        sheet(605, 601, 6, "Mauerwerksbogen_Hafenstrasse 12_Befund_8");
    }
    // Inserts a source whose names all come from base, with ".pdf" added in Name and altName only.
    // The sort keys 5, 'x', 5 differ from those the renaming writes, so an untouched row can be
    // told from a changed one.
    void sheet(qint32 id, qint32 kat, qint32 asg, const char *base)
    {
        const QString b = u(base);
        execRaw(u("INSERT INTO tbQuelle (QuelleID, QuellenKatID, AsgNr, Name, altName, BezName, "
                  "Laufwerk, Pfad, Sort1, Sort2, Sort3, mGUID) VALUES (%1, %2, %3, '%4.pdf', "
                  "'%4.pdf', '%4', '', '/pdf/', 5, 'x', 5, 'q%1')")
                    .arg(id)
                    .arg(kat)
                    .arg(asg)
                    .arg(b));
    }
    // Joins the columns the renaming could alter into one string for a single comparison. A NULL
    // in any of them makes the whole result NULL and thus an empty string, which fails the
    // comparison.
    QString row(qint32 id)
    {
        return scalarRaw(u("SELECT Name || '|' || altName || '|' || BezName || '|' || "
                           "CAST(Sort1 AS VARCHAR(20)) || '|' || Sort2 || '|' || "
                           "CAST(Sort3 AS VARCHAR(20)) || '|' || Pfad FROM tbQuelle WHERE "
                           "QuelleID = ") +
                         QString::number(id))
            .toString();
    }
    // Counts the log entries that record a completed renaming; the routine looks for this state on
    // later starts.
    int markers()
    {
        return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'FhBogen' AND ID = "
                       "666 AND Bezeichnung = '-' AND Vorgang = 'Bezeichnung geändert'"));
    }
};

TEST_P(SheetRenamingDb, AdministratorsYesRenamesOldSheetsOnceAndLeavesTheMarker)
{
    script({u("msgbox: Ja"), u("msgbox: OK")});
    mDBHelper::replaceFhQuellNames();
    // The new name takes the excavation's number and the last part of the old name: 4711 and 17
    // give Fh4711_MWB_Bef17. The sort keys become 0, 'Fh' and the same number, and the path stays.
    EXPECT_EQ(row(601), u("Fh4711_MWB_Bef17.pdf|Fh4711_MWB_Bef17.pdf|Fh4711_MWB_Bef17|0|Fh|4711|"
                          "/pdf/"));
    // The excavation number '0815' is used as a number, so the zero is lost in the name as well as
    // in the sort key.
    EXPECT_EQ(row(602), u("Fh815_HBB_Bef3.pdf|Fh815_HBB_Bef3.pdf|Fh815_HBB_Bef3|0|Fh|815|/pdf/"));
    // Already new, or the old part in other letter case: names stay, keys change.
    EXPECT_EQ(row(603), u("Fh4711_MWB_Bef9.pdf|Fh4711_MWB_Bef9.pdf|Fh4711_MWB_Bef9|0|Fh|4711|"
                          "/pdf/"));
    EXPECT_TRUE(row(604).startsWith(u("mauerwerksbogen_Hafenstrasse 12_Befund_5.pdf|")));
    EXPECT_TRUE(row(604).endsWith(u("|0|Fh|4711|/pdf/")));
    // Other categories are not touched.
    EXPECT_EQ(row(605), u("Mauerwerksbogen_Hafenstrasse 12_Befund_8.pdf|Mauerwerksbogen_"
                          "Hafenstrasse 12_Befund_8.pdf|Mauerwerksbogen_Hafenstrasse 12_Befund_8"
                          "|5|x|5|/pdf/"));
    EXPECT_EQ(markers(), 1);
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0), u("Die MWB und HBB sind noch nicht auf die neuen Bezeichnungen "
                             "umgestellt.\r\nSollen sie umbenannt werden?"));
    EXPECT_EQ(shown.at(1), u("Fertig"));

    // The marker keeps every later start quiet.
    mDBHelper::replaceFhQuellNames();
    // No answer was queued for this second call; the total stays at the two dialogs of the first.
    EXPECT_EQ(dialogs().transcript().size(), 2);
    EXPECT_EQ(markers(), 1);
}

TEST_P(SheetRenamingDb, NoOrAnotherUserChangesNothingAndLeavesNoMarker)
{
    const QString before = row(601);
    script({u("msgbox: Nein")});
    mDBHelper::replaceFhQuellNames();
    EXPECT_EQ(row(601), before);
    // Declining leaves no marker, so the question can come again at a later start.
    EXPECT_EQ(markers(), 0);

    // User 2 gets the same rights as user 1 and still is not asked, so the user id decides here
    // and not the rights.
    setRights(2, {1, 7});
    mDBHelper::replaceFhQuellNames();
    EXPECT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(row(601), before);
    EXPECT_EQ(markers(), 0);
}

TEST_P(SheetRenamingDb, ProgramRegistersTheRenamingAsTheLastStartStep)
{
    // Registering replaces the global services, so a copy is kept to put back.
    const StartupServices before = Startup::services();
    StartupWindows::registerServices();
    const std::function<void()> step = Startup::services().replaceFhQuellNames;
    // Restoring comes before the first assertion, because a failed ASSERT leaves the test at once
    // and would otherwise pass the registered services on to later tests.
    Startup::installServices(before);
    Navigation::installProgressWindow({});
    // Calling an empty std::function throws, so the step is checked first.
    ASSERT_TRUE(step);
    // Declining is enough: the question alone proves that the registered step leads to the
    // renaming, and no rows change.
    script({u("msgbox: Nein")});
    step();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).startsWith(u("Die MWB und HBB sind noch nicht")));
}

// Instantiation is not inherited, so each suite needs its own line here; without one its TEST_P
// cases would not run.
SEDIMO_DB_BACKENDS(SourceMaintenanceDb);
SEDIMO_DB_BACKENDS(SheetRenamingDb);
// Only SQLite is listed because the export is expected to act there, while the server suite below
// expects it to do nothing.
INSTANTIATE_TEST_SUITE_P(, LongMemoExportDb, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);
SEDIMO_DB_POSTGRESQL_ONLY(LongMemoServerDb);

} // namespace
