// The simple text search over the diary, the photo log and the archive data,
// on both database kinds: the statements against the rows, and the dialog
// with its count text, hits opened in their record windows and the report.
#include "search/frmSuchen.h"
#include "search/TextSearchStatements.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace {

using TextSearchStatements::Kind;

// Checks the text search at two levels: hits() builds a statement for a kind and a word and runs
// it with its bound values, while the dialog tests type words, press buttons and read the count,
// the list and the opened windows. Both work on the rows that the set-up inserts, with excavation
// 1 as the current one. The dialog exists once and is reached through showSearch and openInstance,
// so the tear-down deletes it before the base class cleans up. Report windows come from a
// registered factory that notes them in this list, whose guarded pointers turn null when a window
// is deleted.
QList<QPointer<frmRtf>> &documents()
{
    static QList<QPointer<frmRtf>> list;
    return list;
}

class TextSearch : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setLikeOpen(u("'%"));
        Module1::setLikeClose(u("%'"));
        // The flag has to agree with the table: the photo log is created with its kind column
        // here, and the test that drops the column clears the flag as well.
        Module1::setHasFotobuchArt(true);
        Navigation::setAktAsgID(1);
        // The rows are chosen to tempt a wrong search: day 14, photo 23 and group 33 repeat words
        // of excavation 1 but belong to excavation 2, day 15 has no text at all, and day 11 has
        // two staff members whose names begin with "Ober".
        for (const char *row : {
                 "INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Domplatz'), (2, 'Hafen')",
                 "INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES "
                 "(1, 'Anna', 'Obermeier'), (2, 'Otto', 'Obermann'), (3, 'Zacharias', 'Quast')",
                 "INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchWetter, "
                 "TagebuchArbeiten, TagebuchBemerkungen) VALUES "
                 "(11, 1, '2026-05-04 00:00:00', 'sonnig', 'Planum 1 angelegt', NULL), "
                 "(12, 1, '2026-05-05 00:00:00', NULL, 'Besuch von O''Brien', '50% fertig'), "
                 "(13, 1, '2026-05-06 00:00:00', 'Regen', NULL, 'Pfad a\\b'), "
                 "(14, 2, '2026-05-03 00:00:00', 'sonnig', 'Planum Hafen', NULL), "
                 "(15, 1, '2026-05-07 00:00:00', NULL, NULL, NULL)",
                 "INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES "
                 "(11, 1), (11, 2), (13, 3), (14, 3)",
                 "INSERT INTO tbFotobuch (FotobuchID, FotobuchAsg, FotobuchName, FotobuchArt, "
                 "FotobuchBeschreibung, FotobuchBemerkung, Sort1) VALUES "
                 "(21, 1, 'F-002', NULL, 'Planum', 'unscharf', 2), "
                 "(22, 1, 'F-001', 'Digital', 'Profil Nord', NULL, 1), "
                 "(23, 2, 'F-003', 'Digital', 'Profil Süd', NULL, 3)",
                 "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                 "(100, 'Magazin Nord'), (101, 'Depot Süd'), (102, 'Leihgabe')",
                 "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndMemo, Sort1) VALUES "
                 "(31, 1, '11', 'Scherben', 1), (32, 1, '12', 'Knochen', 2), "
                 "(33, 2, '13', 'Hafenfund', 3)",
                 "INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndMemo, Sort1) VALUES "
                 "(41, 31, '1', 'Randscherbe', 1), (42, 32, '3', 'Nadel', 1)",
                 "INSERT INTO tbArchiv (FndID, FndArt, ZEB2004, StORestaurierung, StOSonst, "
                 "KartonNr, Eigentuemer, SonderAusstellungen) VALUES "
                 "(31, 1, 100, 0, 0, 'K-7', NULL, NULL), "
                 "(32, 1, 101, 0, 102, NULL, 'Land', 'Sonderschau'), "
                 "(33, 1, 100, 0, 0, 'K-7', NULL, NULL), "
                 "(41, 2, 0, 0, 0, 'K-7', NULL, NULL), (42, 2, 0, 0, 102, NULL, NULL, NULL)",
             })
            execRaw(u(row));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also suits tests that never opened the
        // dialog or have closed it.
        delete frmSuchen::openInstance();
        flush();
        RecordWindowTest::TearDown();
    }

    // The ids and names the search statement gives for the word.
    QStringList hits(Kind kind, const QString &word,
                     TextSearchStatements::Context c = TextSearchStatements::Context::current())
    {
        // The default context is worked out anew at each call, so it follows the flags and the
        // current excavation of that moment.
        const TextSearchStatements::Statement s = TextSearchStatements::search(kind, word, c);
        QStringList out;
        Recordset rs = Navigation::executeSQL(s.sql, s.binds);
        // An ASSERT cannot be used in a function that returns a value, so the loop asks again
        // whether the record set is open and a failed statement gives an empty list.
        EXPECT_TRUE(rs.isOpen()) << s.sql.toStdString();
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + u(":") + rs.field(1).toString();
        return out;
    }

    frmSuchen *open(const char *kind)
    {
        // If the dialog is already open, this re-targets it and returns the same object instead of
        // a new one.
        frmSuchen::showSearch(u(kind));
        flush();
        return frmSuchen::openInstance();
    }
};

TEST_P(TextSearch, FindsTheWordInTheSearchedColumnsOfTheCurrentExcavation)
{
    // The order of the ids counts too: "F-00" gives 22 before 21, following Sort1 and the name and
    // not the id. "quast" in small letters must find Quast on both database kinds, and the word
    // made of quotes and OR must be looked for as text, which finds nothing.
    const struct
    {
        Kind kind;
        const char *word;
        QStringList ids;
    } cases[] = {
        // Two staff members match: the day once. Day 14 is another excavation's.
        {Kind::Diary, "Ober", {u("11")}},
        {Kind::Diary, "quast", {u("13")}},
        {Kind::Diary, "sonnig", {u("11")}},
        {Kind::Diary, "O'Brien", {u("12")}},
        {Kind::Diary, "50%", {u("12")}},
        {Kind::Diary, "a\\b", {u("13")}},
        // The typed wildcard keeps its meaning.
        {Kind::Diary, "Pl_num", {u("11")}},
        {Kind::Diary, "' OR ''='", {}},
        {Kind::Diary, "e", {u("11"), u("12"), u("13")}},
        {Kind::PhotoLog, "Profil", {u("22")}},
        {Kind::PhotoLog, "Digital", {u("22")}},
        {Kind::PhotoLog, "F-00", {u("22"), u("21")}},
        // A store location that is not set does not hide the other texts.
        {Kind::ArchiveGroups, "K-7", {u("31")}},
        {Kind::ArchiveGroups, "Magazin", {u("31")}},
        {Kind::ArchiveGroups, "leihgabe", {u("32")}},
        {Kind::ArchiveGroups, "Sonderschau", {u("32")}},
        {Kind::ArchiveGroups, "Land", {}},
        {Kind::ArchiveSingleFinds, "K-7", {u("41")}},
        {Kind::ArchiveSingleFinds, "Leih", {u("42")}},
    };
    for (const auto &c : cases) {
        // Names the word in the message, since all the cases share the comparison below.
        SCOPED_TRACE(c.word);
        QStringList ids;
        // Keeps the part before the first colon, the id; the names are compared only in the checks
        // after the loop.
        for (const QString &h : hits(c.kind, u(c.word)))
            ids << h.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(ids, c.ids);
    }
    // A single find is named by its group's number and its own: find 42 lies in group 32, which
    // has the number 12, and is itself number 3.
    EXPECT_EQ(hits(Kind::ArchiveSingleFinds, u("Leih")), QStringList{u("42:12 - 3")});
    // In the LVX variant the owner is searched instead of the special exhibitions.
    TextSearchStatements::Context lvx = TextSearchStatements::Context::current();
    // Changed on a local copy, so the other searches keep their context. "Land", which found
    // nothing in the table above, now finds group 32 by its owner.
    lvx.lvx = true;
    EXPECT_EQ(hits(Kind::ArchiveGroups, u("Land"), lvx), QStringList{u("32:12")});
    EXPECT_TRUE(hits(Kind::ArchiveGroups, u("Sonderschau"), lvx).isEmpty());
}

TEST_P(TextSearch, ArchiveRowsWithoutAStoreLocationOrItsEntryAreFoundByTheirBoxNumber)
{
    // Groups 31 and single find 41 without any store location, group 32 and
    // single find 42 with locations whose entries are gone.
    execRaw(u("UPDATE tbArchiv SET ZEB2004 = NULL, StORestaurierung = NULL, StOSonst = NULL "
              "WHERE FndID IN (31, 41)"));
    // The entries end at 102, so 901 to 903 lead nowhere. Group 32 and find 42 have no box number
    // from the set-up and get K-9 here to be found by.
    execRaw(u("UPDATE tbArchiv SET ZEB2004 = 901, StORestaurierung = 902, StOSonst = 903, "
              "KartonNr = 'K-9' WHERE FndID IN (32, 42)"));
    // Both missing and dangling locations must leave the row in the result; a join that insisted
    // on an entry would drop it before its box number was compared.
    const struct { Kind kind; const char *word; QStringList hits; } cases[] = {
        {Kind::ArchiveGroups, "K-7", {u("31:11")}},
        {Kind::ArchiveGroups, "K-9", {u("32:12")}},
        {Kind::ArchiveSingleFinds, "K-7", {u("41:11 - 1")}},
        {Kind::ArchiveSingleFinds, "K-9", {u("42:12 - 3")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(hits(c.kind, u(c.word)), c.hits);
    }
}

TEST_P(TextSearch, APhotoLogWithoutItsKindColumnIsSearchedAndReportedWithoutIt)
{
    execRaw(u("ALTER TABLE tbFotobuch DROP COLUMN FotobuchArt"));
    Module1::setHasFotobuchArt(false);
    // Remembers the place in the transcript, so that the last check can show that neither
    // statement raised a message.
    const int m = mark();
    EXPECT_EQ(hits(Kind::PhotoLog, u("Profil")), QStringList{u("22:F-001")});
    const TextSearchStatements::Statement r = TextSearchStatements::report(
        Kind::PhotoLog, u("Profil"), TextSearchStatements::Context::current());
    Recordset rs = Navigation::executeSQL(r.sql, r.binds);
    ASSERT_TRUE(rs.isOpen());
    // Photo 23 also has "Profil" in its description, but it belongs to excavation 2, so the report
    // has one row.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_TRUE(textsSince(m).isEmpty());
}

TEST_P(TextSearch, TheDialogCountsTheHitsAndKeepsBoxAndListWhenRetargeted)
{
    frmSuchen *w = open("Tagebuch");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Suchen"));
    auto *box = ctl<QLineEdit>(w, "txtSearchStr");
    auto *label = ctl<QLabel>(w, "lblAusgabe");
    auto *list = ctl<ListView>(w, "LVErgebnis");
    auto *search = ctl<QPushButton>(w, "btnSearch");
    expectCaptionsFit(w);
    if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/frmSuchen.png"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAusgabe")->isVisibleTo(w));

    // Enter before the first change, and "suchen" on an empty box, run nothing.
    EXPECT_FALSE(search->isDefault());
    QTest::keyClick(box, Qt::Key_Return);
    search->click();
    // An empty label means that no search ran; one without hits would have written "Leider nichts
    // gefunden".
    EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(list->topLevelItemCount(), 0);

    const struct
    {
        const char *word;
        const char *count;
        int rows;
    } cases[] = {{"Quast", "1 Datensatz gefunden", 1},
                 {"e", "3 Datensätze gefunden", 3},
                 {"nirgends", "Leider nichts gefunden", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        box->clear();
        // Typed key by key like a user would, which makes the button the default one, so the
        // Return after it starts the search.
        QTest::keyClicks(box, u(c.word));
        EXPECT_TRUE(search->isDefault());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(label->text(), u(c.count));
        EXPECT_EQ(list->topLevelItemCount(), c.rows);
    }
    // The last word found nothing, so this also shows that the columns stay when the list is
    // empty.
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(1), u("Datum"));
    EXPECT_EQ(list->headerItem()->text(2), u("Arbeiten"));

    box->setText(u("Planum"));
    search->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u("11"));
    // The day is stored as 2026-05-04 with a time and is listed in the German form without it.
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("04.05.2026"));

    // Re-targeted: box and list stay, the next search is the photo log's.
    frmSuchen::showSearch(u("Fotobuch"));
    EXPECT_EQ(frmSuchen::openInstance(), w);
    EXPECT_EQ(box->text(), u("Planum"));
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // The text is unchanged, only the target is new: "Planum" now finds photo 21 by its
    // description instead of day 11.
    search->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u("21"));
    EXPECT_EQ(list->headerItem()->text(1), u("Name"));

    // The archive kinds have no report.
    frmSuchen::showSearch(u("ArchivEFund"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAusgabe")->isVisibleTo(w));
    frmSuchen::showSearch(u("Tagebuch"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAusgabe")->isVisibleTo(w));

    // Closed and opened again: everything starts empty.
    ctl<QPushButton>(w, "btnClose")->click();
    // The pending events are worked off so that the closed dialog is really gone. The pointers to
    // it and its controls must not be used after this; the checks go on with the new one.
    flush();
    EXPECT_EQ(frmSuchen::openInstance(), nullptr);
    frmSuchen *again = open("ArchivGrp");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ctl<QLineEdit>(again, "txtSearchStr")->text(), QString());
    EXPECT_EQ(ctl<ListView>(again, "LVErgebnis")->topLevelItemCount(), 0);
    EXPECT_FALSE(ctl<QPushButton>(again, "btnAusgabe")->isVisibleTo(again));
}

// Called again while it is open behind another window (the diary's
// "suchen" pressed once more), the one dialog comes to the front, active.
TEST_P(TextSearch, TheOpenDialogCalledAgainComesToTheFrontActive)
{
    frmSuchen *w = open("Tagebuch");
    ASSERT_NE(w, nullptr);
    QWidget other;
    other.show();
    other.activateWindow();
    flush();
    // If the other window had not taken the focus, the last check would pass without the dialog
    // having been brought forward.
    ASSERT_FALSE(w->isActiveWindow());
    // Asking for another kind must give the same object back, now in front, and not a second
    // dialog.
    EXPECT_EQ(open("Fotobuch"), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isActiveWindow());
}

TEST_P(TextSearch, AStatementThatFailsLeavesCountAndListAsTheyWere)
{
    frmSuchen *w = open("Tagebuch");
    ASSERT_NE(w, nullptr);
    // A successful search comes first, so there is a count and a row that the failing one could
    // wrongly wipe out.
    ctl<QLineEdit>(w, "txtSearchStr")->setText(u("Quast"));
    ctl<QPushButton>(w, "btnSearch")->click();
    ASSERT_EQ(ctl<ListView>(w, "LVErgebnis")->topLevelItemCount(), 1);
    // The diary search also looks through the staff of each day, so its statement cannot run
    // without this table.
    execRaw(u("DROP TABLE tbTagebuchMAZuordnung"));
    // The error dialog is left: no rows come back.
    script({u("error: 2")});
    ctl<QLineEdit>(w, "txtSearchStr")->setText(u("Ober"));
    ctl<QPushButton>(w, "btnSearch")->click();
    EXPECT_EQ(kindsSince(0).count(u("error")), 1);
    // Both count and row still belong to "Quast"; the box already says "Ober", so the display
    // follows the last search that worked.
    EXPECT_EQ(ctl<QLabel>(w, "lblAusgabe")->text(), u("1 Datensatz gefunden"));
    ASSERT_EQ(ctl<ListView>(w, "LVErgebnis")->topLevelItemCount(), 1);
    EXPECT_EQ(ctl<ListView>(w, "LVErgebnis")->topLevelItem(0)->text(0), u("13"));
}

TEST_P(TextSearch, ADoubleClickShowsTheHitInItsRecordWindow)
{
    OpenerStub::calls().clear();
    // Three windows serve four kinds: groups and single finds both open the find group window and
    // differ in the middle number of the call, 0 for a group and 1 for a single find.
    OpenerStub::standIn({"frmTagebuch", "frmFotoBuch", "frmFndGruppen"});
    const struct
    {
        const char *kind;
        const char *word;
        const char *call;
    } cases[] = {{"Tagebuch", "Quast", "geheZu 13"},
                 {"Fotobuch", "Profil", "geheVonSuche 22"},
                 {"ArchivGrp", "Magazin", "GotoFund 31 0 0"},
                 {"ArchivEFund", "Leih", "GotoFund 42 1 0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The dialog is not closed between the rounds, so from the second one on this re-targets
        // it with the previous hits still listed.
        frmSuchen *w = open(c.kind);
        ASSERT_NE(w, nullptr);
        auto *list = ctl<ListView>(w, "LVErgebnis");
        ctl<QLineEdit>(w, "txtSearchStr")->setText(u(c.word));
        ctl<QPushButton>(w, "btnSearch")->click();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        // Calls made while searching are dropped, so that only those of the double click are
        // compared.
        OpenerStub::calls().clear();
        // visualItemRect gives coordinates of the viewport, so the mouse events have to be sent
        // there and not to the list itself.
        const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
        // A real double click is preceded by its press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        EXPECT_TRUE(OpenerStub::calls().contains(u(c.call))) << OpenerStub::calls().join(u("; ")).toStdString();
        // The dialog stays open; a double click below the rows opens nothing.
        EXPECT_EQ(frmSuchen::openInstance(), w);
        OpenerStub::calls().clear();
        // There is only one row, so a point 3 pixels above the lower edge is empty ground. The
        // press there clears the selection, and the hit opened just before must not be opened
        // again.
        const QPoint below(row.x(), list->viewport()->height() - 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_TRUE(OpenerStub::calls().isEmpty()) << OpenerStub::calls().join(u("; ")).toStdString();
    }
}

TEST_P(TextSearch, AusgebenWritesTheHitsAsTheDiaryReport)
{
    frmAusgabeStop::install();
    // The list is static and keeps its entries from one test run to the next, so the counts below
    // need it empty.
    documents().clear();
    // Takes the place of the real window's opener: each call makes a new document and notes it,
    // which lets the test count the reports and read their text.
    Navigation::registerWindow(u("frmRtf"), [](qint16) {
        auto *doc = new frmRtf;
        documents().append(doc);
        return doc;
    });
    frmSuchen *w = open("Tagebuch");
    ASSERT_NE(w, nullptr);
    ctl<QLineEdit>(w, "txtSearchStr")->setText(u("Quast"));
    // Pressed without a search before it: the report takes the word from the box and does not
    // depend on the listed hits.
    ctl<QPushButton>(w, "btnAusgabe")->click();
    ASSERT_EQ(documents().size(), 1);
    ASSERT_FALSE(documents().first().isNull());
    const QString text = documents().first()->rtfTextControl->Text();
    EXPECT_TRUE(text.startsWith(u("Grabungstagebuch der Ausgrabung Domplatz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Datum: \t06.05.2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Wetter: \tRegen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Mitarbeiter:\tZacharias Quast"))) << text.toStdString();
    // Day 11 is not among the hits for "Quast", so its date must be missing: the report covers the
    // hits and not the whole diary.
    EXPECT_FALSE(text.contains(u("04.05.2026"))) << text.toStdString();

    // The photo log's report; no rows: the message and no window.
    frmSuchen::showSearch(u("Fotobuch"));
    ctl<QLineEdit>(w, "txtSearchStr")->setText(u("Profil"));
    ctl<QPushButton>(w, "btnAusgabe")->click();
    // The second report opens a window of its own and does not write over the first.
    ASSERT_EQ(documents().size(), 2);
    const QString photo = documents().last()->rtfTextControl->Text();
    EXPECT_TRUE(photo.startsWith(u("Fotobuch der Ausgrabung Domplatz"))) << photo.toStdString();
    EXPECT_TRUE(photo.contains(u("Fotoart: \tDigital"))) << photo.toStdString();
    EXPECT_TRUE(photo.contains(u("Beschreibung: \tProfil Nord"))) << photo.toStdString();
    script({u("msgbox: OK")});
    const int m = mark();
    ctl<QLineEdit>(w, "txtSearchStr")->setText(u("nirgends"));
    ctl<QPushButton>(w, "btnAusgabe")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Keine Einträge vorhanden!")});
    EXPECT_EQ(documents().size(), 2);
    // The progress window was installed for the whole program, so it is hidden and taken out again
    // before the next test.
    Navigation::hideProgress();
    Navigation::installProgressWindow({});
}

SEDIMO_DB_BACKENDS(TextSearch);

} // namespace
