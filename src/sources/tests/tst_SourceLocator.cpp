/*
 * Checks how the stored drive, folder and name of a source lead to an existing file, and how a
 * missing file is repaired through dialogs. The database tests write rows to tbQuelle, create the
 * files they need, queue dialog answers and then call a lookup or fixQuellPath(). A lookup answers
 * with a path, or with the stored place marked " (n.v.)", and may first offer a repair. User,
 * excavation, rights and the repair switch are state shared with the code under test, so the
 * fixture sets them before each test. Two plain tests at the end need no database.
 */
#include "pictures/tests/ArchiveDbTest.h"

#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_quellname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Rows are inserted with this date from the past, so a repair that stamps its row leaves a
// different LastChange behind.
constexpr const char *OldStamp = "2001-02-03 04:05:06";

// Sources of excavation 1 (and others) with files in the test's folders; the
// signed-in user 5 holds the sources right (7) unless a test takes it away.
class SourceLocator : public ArchiveDbTest
{
protected:
    void SetUp() override
    {
        ArchiveDbTest::SetUp();
        // A skip in the base class does not end this function, and the lines below need the
        // database.
        if (IsSkipped())
            return;
        // One test sets the database kind itself; the old value is kept so that TearDown() can put
        // it back.
        m_oldKind = Module1::dbKind();
        Navigation::setAktUserID(5);
        Navigation::setAktAsgID(1);
        // Answering a repair question with no turns this switch off beyond the call, so it is
        // turned on afresh for each test.
        Navigation::setAskQuellPathFix(true);
        grantSourcesRight(true);
    }
    void TearDown() override
    {
        Module1::setDbKind(m_oldKind);
        ArchiveDbTest::TearDown();
    }
    void grantSourcesRight(bool granted)
    {
        // The old row is removed first so that repeated calls leave a single one. A right taken
        // away is a row with the value 0, not a missing row.
        execRaw(u("DELETE FROM tbUserRights WHERE UserID = 5 AND UserRight = 7"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 7, ") +
                (granted ? u("1") : u("0")) + u(")"));
    }
    static QString lit(const QString &s)
    {
        // A null QString becomes NULL, while an empty one becomes '', and the tests use both on
        // purpose. Quotes are doubled: neu's turns into 'neu''s'.
        return s.isNull() ? u("NULL") : u("'") + QString(s).replace(u("'"), u("''")) + u("'");
    }
    // isFndSt says what fndStID refers to: 0 for the excavation's own sources, 1 for a find spot,
    // 2 for a loan. PostgreSQL gets the date as a typed TIMESTAMP literal, the other backend as
    // text.
    void addSource(int id, const QString &laufwerk, const QString &pfad, const QString &name,
                   int asgNr = 1, int fndStID = 0, int isFndSt = 0)
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr, FndStID, IsFndSt, "
                  "LastChange) VALUES (") +
                QString::number(id) + u(", ") + lit(laufwerk) + u(", ") + lit(pfad) + u(", ") +
                lit(name) + u(", ") + QString::number(asgNr) + u(", ") + QString::number(fndStID) +
                u(", ") + QString::number(isFndSt) + u(", ") +
                (isPostgres() ? u("TIMESTAMP '") : u("'")) + u(OldStamp) + u("')"));
    }
    QString place(int id)
    {
        // Joining with || gives NULL as soon as one part is NULL, so each part is replaced by an
        // empty text first.
        return scalarRaw(u("SELECT COALESCE(Laufwerk, '') || COALESCE(Pfad, '') || "
                           "COALESCE(Name, '') FROM tbQuelle WHERE QuelleID = ") +
                         QString::number(id))
            .toString();
    }
    QString column(int id, const char *name)
    {
        return scalarRaw(u("SELECT ") + u(name) + u(" FROM tbQuelle WHERE QuelleID = ") +
                         QString::number(id))
            .toString();
    }
    bool stampKept(int id)
    {
        // The database does the comparison, so the form in which a backend returns a date as text
        // does not matter. A missing row counts as not kept.
        return scalarRaw(u("SELECT COUNT(*) FROM tbQuelle WHERE QuelleID = ") +
                         QString::number(id) + u(" AND LastChange = ") +
                         (isPostgres() ? u("TIMESTAMP '") : u("'")) + u(OldStamp) + u("'"))
                   .toInt() == 1;
    }
    void touch(const QString &path) { writeBytes(path, "bild"); }
    // The titles of the dialogs shown so far, in order.
    static QStringList titles()
    {
        QStringList out;
        for (const QJsonObject &e : dialogs().transcript())
            out << e.value(u("title")).toString();
        return out;
    }

    int m_oldKind = 0;
};

TEST_P(SourceLocator, NoRowWebAddressAndNameOnlyAreAnsweredWithoutLookingForFiles)
{
    addSource(1, u("http://example.org"), u("/bilder/"), u("foto.jpg"));
    addSource(2, u("HTTP://example.org"), u("/bilder/"), u("foto.jpg"));
    addSource(3, QString(), fotos(), u("fehlt.jpg"));
    // With the switch off the missing files below bring up no question, so no answers are queued.
    Navigation::setAskQuellPathFix(false);

    // A source that does not exist is answered with a single blank, not with an empty text.
    EXPECT_EQ(Navigation::getQuellFullName(99, false, false), u(" "));
    EXPECT_EQ(Navigation::hasQuellOrgPath(99), u(" "));
    EXPECT_EQ(Navigation::getQuellFullName(1, false, false),
              u("http://example.org/bilder/foto.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(1, true, false),
              u("http://example.org/bilder/foto.jpg"));
    // The stored-place test knows no web sources.
    EXPECT_EQ(Navigation::hasQuellOrgPath(1), u("http://example.org/bilder/foto.jpg (n.v.)"));
    // Only a lower-case beginning is a web address; the rest is a file.
    EXPECT_EQ(Navigation::getQuellFullName(2, false, false),
              u("HTTP://example.org/bilder/foto.jpg (n.v.)"));
    // The second argument asks for the bare name of a file source. It comes without the mark even
    // though the file is missing, whereas a web source above gives its full address with either
    // value.
    EXPECT_EQ(Navigation::getQuellFullName(3, true, false), u("fehlt.jpg"));
}

TEST_P(SourceLocator, FirstExistingCandidateWinsInTheFixedOrder)
{
    // A Null drive counts as empty text.
    addSource(4711, QString(), fotos(), u("Grube 1.jpg"));
    Navigation::setAskQuellPathFix(false);
    const QString stored = fotos() + u("Grube 1.jpg");
    const QString copy = archive() + u("Grube 1.jpg");
    // The preview's name is built from the name without its last four characters, or from the id:
    // "Grube 1.jpg" gives "Grube 1PREV_1024.jpg" and "4711PREV_1024.jpg".
    const QString byName = archive() + u("Grube 1PREV_1024.jpg");
    const QString byId = archive() + u("4711PREV_1024.jpg");
    for (const QString &f : {stored, copy, byName, byId})
        touch(f);

    // All four files exist at the start and the one just found is removed in each round, so the
    // next in order has to answer. Once all are gone, the stored place comes back marked.
    for (const QString &expected : {stored, copy, byName, byId}) {
        SCOPED_TRACE(qPrintable(expected));
        EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), expected);
        QFile::remove(expected);
    }
    EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), stored + u(" (n.v.)"));
    // A folder of the preview's name is no file.
    QDir().mkpath(byId);
    EXPECT_EQ(Navigation::getQuellFullName(4711, false, false), stored + u(" (n.v.)"));
}

TEST_P(SourceLocator, ArchiveCandidatesNamedAfterNameNeedABareName)
{
    Navigation::setAskQuellPathFix(false);
    // Names from a foreign row that would reach outside the archive.
    addSource(6, u(""), u("/nirgends/"), u("../fotos/bild.jpg"));
    // Both files really exist in this folder, so the marked answer comes from the name being
    // refused and not from a missing file.
    touch(fotos() + u("bild.jpg"));
    touch(fotos() + u("bildPREV_1024.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(6, false, false),
              u("/nirgends/../fotos/bild.jpg (n.v.)"));
    // A name of fewer than four characters has no base name; the preview by
    // id still counts.
    addSource(5, u(""), fotos(), u("a.j"));
    touch(archive() + u("5PREV_1024.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(5, false, false), archive() + u("5PREV_1024.jpg"));
}

TEST_P(SourceLocator, StoredPreviewIsFetchedOnlyWhereServerCopiesAreKeptAndOnlyWhenNotLocal)
{
    Navigation::setAskQuellPathFix(false);
    addSource(8, u(""), fotos(), u("weg.jpg"));
    const QString byId = archive() + u("8PREV_1024.jpg");
    const QString marked = fotos() + u("weg.jpg (n.v.)");
    // The length is given because a constructor without it would stop at the zero byte: 8 letters,
    // the zero and 5 letters make 14. The comparison after fetching then shows that the copy was
    // not cut there.
    writeBytes(dataPath(u("kopie.bin")), QByteArray("vorschau\0bytes", 14));
    mDBHelper::addBLOB(dataPath(u("kopie.bin")), 8, mDBHelper::BlobPreview);
    // The file database and PostgreSQL keep no copies to fetch.
    Module1::setDbKind(kind());
    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), marked);
    EXPECT_FALSE(QFileInfo::exists(byId));

    mDBHelper::setKeepsServerCopiesForTests(true);
    // The third argument restricts the search to local files. This call has to come before the one
    // that fetches, because afterwards the preview lies in the archive and would be found locally
    // as well.
    EXPECT_EQ(Navigation::getQuellFullName(8, false, true), marked);
    EXPECT_FALSE(QFileInfo::exists(byId));

    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), byId);
    EXPECT_EQ(readBytes(byId), QByteArray("vorschau\0bytes", 14));
    // Once fetched, the file stands in without reading the table.
    execRaw(u("DELETE FROM tbQuellData"));
    EXPECT_EQ(Navigation::getQuellFullName(8, false, false), byId);

    // Without a stored copy nothing is written and the place is marked.
    addSource(9, u(""), fotos(), u("auch weg.jpg"));
    EXPECT_EQ(Navigation::getQuellFullName(9, false, false), fotos() + u("auch weg.jpg (n.v.)"));
    EXPECT_FALSE(QFileInfo::exists(archive() + u("9PREV_1024.jpg")));
}

// The question needs all three at once: the switch on, the sources right, and a lookup not limited
// to local files. The result is the same marked place in all cases; just the number of dialogs
// differs.
TEST_P(SourceLocator, RepairQuestionComesOnlyWhenSwitchRightAndLocalLookupAllowIt)
{
    addSource(10, u(""), fotos(), u("fehlt.jpg"));
    const QString marked = fotos() + u("fehlt.jpg (n.v.)");
    struct Case
    {
        bool switchOn, right, localOnly, asked;
    };
    const Case cases[] = {
        {true, true, false, true}, {false, true, false, false}, {true, false, false, false},
        {true, true, true, false}, {false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.right << c.localOnly);
        // Set again in each round, since the no given in the first case has turned the switch off.
        Navigation::setAskQuellPathFix(c.switchOn);
        grantSourcesRight(c.right);
        // The transcript grows over the whole test, so the dialogs of a case are counted as the
        // difference.
        const qsizetype before = dialogs().transcript().size();
        if (c.asked)
            script({u("msgbox: Nein")});
        EXPECT_EQ(Navigation::getQuellFullName(10, false, c.localOnly), marked);
        EXPECT_EQ(dialogs().transcript().size() - before, c.asked ? 1 : 0);
    }
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject q = dialogs().transcript().first();
    EXPECT_EQ(q.value(u("title")).toString(), u("Datei nicht gefunden!"));
    EXPECT_EQ(q.value(u("icon")).toString(), u("warning"));
    EXPECT_EQ(q.value(u("text")).toString(),
              u("Die Datei ") + fotos() + u("fehlt.jpg\r\n") +
                  u("befindet sich entweder auf einem anderen Laufwerk oder exisitiert nicht "
                    "mehr.\r\n") +
                  u("Möchten Sie einen anderen Dateinamen, Laufwerksbuchstaben oder ein "
                    "anderes Netzlaufwerk angeben,\r\n") +
                  u("klicken Sie auf Ja und laden Sie neu."));
    EXPECT_EQ(q.value(u("buttons")).toArray().size(), 2);
}

TEST_P(SourceLocator, NoSilencesLaterMissingFilesUntilTheSwitchIsOnAgain)
{
    addSource(11, u(""), fotos(), u("eins.jpg"));
    addSource(12, u(""), fotos(), u("zwei.jpg"));
    script({u("msgbox: Nein")});
    EXPECT_EQ(Navigation::getQuellFullName(11, false, false), fotos() + u("eins.jpg (n.v.)"));
    // The no is remembered in the switch shared by both lookups, so neither getQuellFullName() nor
    // hasQuellOrgPath() asks about source 12 afterwards, and the transcript stays at one dialog.
    EXPECT_FALSE(Navigation::askQuellPathFix());
    EXPECT_EQ(Navigation::getQuellFullName(12, false, false), fotos() + u("zwei.jpg (n.v.)"));
    EXPECT_EQ(Navigation::hasQuellOrgPath(12), fotos() + u("zwei.jpg (n.v.)"));
    EXPECT_EQ(dialogs().transcript().size(), 1);

    // Closing the source window switches it on again.
    Navigation::setAskQuellPathFix(true);
    script({u("msgbox: Nein")});
    EXPECT_EQ(Navigation::hasQuellOrgPath(12), fotos() + u("zwei.jpg (n.v.)"));
    EXPECT_EQ(dialogs().transcript().size(), 2);
}

// Cancelling the repair leads back to the first question instead of ending the lookup, which is
// why a third answer is queued. Nothing has been written by then, so the stamp is still the old
// one.
TEST_P(SourceLocator, YesThenCancelInTheRepairDialogAsksTheQuestionAgain)
{
    addSource(13, u(""), fotos(), u("fehlt.jpg"));
    script({u("msgbox: Ja"), u("msgbox: Abbrechen"), u("msgbox: Nein")});
    EXPECT_EQ(Navigation::getQuellFullName(13, false, false), fotos() + u("fehlt.jpg (n.v.)"));
    EXPECT_EQ(titles(), (QStringList{u("Datei nicht gefunden!"), u("Dateiname oder Pfad ändern"),
                                     u("Datei nicht gefunden!")}));
    const QJsonObject choice = dialogs().transcript().at(1);
    EXPECT_EQ(choice.value(u("text")).toString(),
              u("Möchten Sie den Dateinamen ändern \roder möchten Sie den "
                "Pfad/Laufwerksbuchstaben ändern?"));
    QStringList captions;
    for (const QJsonValue &b : choice.value(u("buttons")).toArray())
        captions << b.toString();
    // The blank after "Dateiname" belongs to the caption and is compared with it.
    EXPECT_EQ(captions, (QStringList{u("Dateiname "), u("Pfad"), u("Abbrechen")}));
    EXPECT_TRUE(stampKept(13));
}

TEST_P(SourceLocator, FolderRepairOfOneSourceFindsTheFileAndStampsOnlyThatRow)
{
    addSource(14, u(""), u("/alt/fotos/"), u("grube.jpg"));
    addSource(15, u(""), u("/alt/fotos/"), u("profil.jpg"));
    touch(fotos() + u("grube.jpg"));
    // Four dialogs follow one another: the question, the choice between name and folder, the
    // folder picker, and whether all entries are to be corrected. The last no limits the repair to
    // source 14; the numbers 2 and 3 used below count from 0.
    script({u("msgbox: Ja"), u("msgbox: Pfad"), u("folder: ") + fotos(), u("msgbox: Nein")});
    EXPECT_EQ(Navigation::getQuellFullName(14, false, false), fotos() + u("grube.jpg"));
    EXPECT_EQ(dialogs().transcript().at(2).value(u("title")).toString(),
              u("Wählen Sie das Laufwerk oder den Ordner"));
    EXPECT_EQ(dialogs().transcript().at(2).value(u("text")).toString(), u("/alt/fotos/"));
    EXPECT_EQ(dialogs().transcript().at(3).value(u("text")).toString(),
              u("Sollen alle Einträge mit dem alten Ordner korrigiert werden?"));
    EXPECT_EQ(column(14, "Pfad"), fotos());
    EXPECT_FALSE(stampKept(14));
    EXPECT_EQ(place(15), u("/alt/fotos/profil.jpg"));
    EXPECT_TRUE(stampKept(15));
    // The stored-place test answers the old marked place even after its
    // repair helped: the question asks the user to reload.
    addSource(16, u(""), u("/alt/fotos/"), u("grube.jpg"));
    script({u("msgbox: Ja"), u("msgbox: Pfad"), u("folder: ") + fotos(), u("msgbox: Nein")});
    EXPECT_EQ(Navigation::hasQuellOrgPath(16), u("/alt/fotos/grube.jpg (n.v.)"));
    // The second call finds the file at the repaired place without a dialog, so the first one did
    // store the new folder.
    EXPECT_EQ(Navigation::hasQuellOrgPath(16), fotos() + u("grube.jpg"));
}

TEST_P(SourceLocator, ChosenFolderSplitsIntoDriveAndPathThatJoinBackWithTheName)
{
    struct Case
    {
        const char *chosen, *drive, *path, *question;
    };
    // The old place is "Z:" + "\alt\" + "bild.jpg".
    const Case cases[] = {
        {"/home/u/Fotos", "", "/home/u/Fotos/", "Ordner"},
        {"/", "", "/", "Ordner"},
        {"D:\\Grabung", "D:", "\\Grabung\\", "Ordner"},
        {"D:\\Grabung\\", "D:", "\\Grabung\\", "Ordner"},
        {"E:\\", "E:", "\\alt\\", "Laufwerksbuchstaben"},
        {"\\\\srv\\daten\\fotos\\2010", "\\\\srv\\daten", "\\fotos\\2010\\", "Ordner"},
        {"\\\\srv\\daten", "\\\\srv\\daten", "\\", "Ordner"},
    };
    int id = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        addSource(id, u("Z:"), u("\\alt\\"), u("bild.jpg"));
        script({u("msgbox: Pfad"), u("folder: ") + u(c.chosen), u("msgbox: Nein")});
        // Called directly, so the question about the missing file does not come and the answers
        // start with the choice of what to change.
        Navigation::fixQuellPath(u("Z:"), u("\\alt\\"), id);
        EXPECT_EQ(column(id, "Laufwerk"), u(c.drive));
        EXPECT_EQ(column(id, "Pfad"), u(c.path));
        EXPECT_EQ(place(id), u(c.drive) + u(c.path) + u("bild.jpg"));
        EXPECT_EQ(column(id, "Name"), u("bild.jpg"));
        EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
                  u("Sollen alle Einträge mit dem alten ") + u(c.question) +
                      u(" korrigiert werden?"));
        ++id;
    }
    // Cancelling the folder dialog changes nothing.
    addSource(40, u("Z:"), u("\\alt\\"), u("bild.jpg"));
    // No answer is queued for the question about all entries, because a cancelled picker ends the
    // repair before it.
    script({u("msgbox: Pfad"), u("folder: ")});
    Navigation::fixQuellPath(u("Z:"), u("\\alt\\"), 40);
    EXPECT_EQ(place(40), u("Z:\\alt\\bild.jpg"));
    EXPECT_TRUE(stampKept(40));
}

TEST_P(SourceLocator, CorrectionForAllChangesTheSourcesOwnExcavationOnly)
{
    // Source 50 is of excavation 1 while excavation 2 is current.
    Navigation::setAktAsgID(2);
    addSource(50, u(""), u("/alt/"), u("a.jpg"), 1);
    addSource(51, u(""), u("/alt/"), u("b.jpg"), 1);
    addSource(52, u(""), u("/ALT/"), u("c.jpg"), 1); // the database compares without case
    addSource(53, u(""), u("/anders/"), u("d.jpg"), 1);
    addSource(54, u(""), u("/alt/"), u("e.jpg"), 2);
    addSource(55, u(""), u("/alt/"), u("f.jpg"), 1, 7, 1); // a find-spot source
    // The picked folder has no closing slash; the rows are expected to hold "/neu/".
    script({u("msgbox: Pfad"), u("folder: /neu"), u("msgbox: Ja")});
    Navigation::fixQuellPath(u(""), u("/alt/"), 50);
    for (int id : {50, 51, 52}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(id, "Pfad"), u("/neu/"));
        // Unlike the correction of a single row, the one for all leaves LastChange alone, even in
        // the row it started from.
        EXPECT_TRUE(stampKept(id));
    }
    EXPECT_EQ(column(53, "Pfad"), u("/anders/"));
    EXPECT_EQ(column(54, "Pfad"), u("/alt/"));
    EXPECT_EQ(column(55, "Pfad"), u("/alt/"));
}

TEST_P(SourceLocator, CorrectionForAllOfAFindSpotSourceChangesThatFindSpotsRowsOnly)
{
    addSource(60, u("D:"), u("\\fs\\"), u("a.jpg"), 1, 7, 1);
    addSource(61, u("D:"), u("\\andere\\"), u("b.jpg"), 1, 7, 1);
    addSource(62, u("D:"), u("\\fs\\"), u("c.jpg"), 1, 8, 1); // another find spot
    addSource(63, u("D:"), u("\\fs\\"), u("d.jpg"), 1, 7, 2); // a loan of the same number
    addSource(64, u("D:"), u("\\fs\\"), u("e.jpg"), 1);       // the excavation's own
    // A drive correction compares the drive alone.
    script({u("msgbox: Pfad"), u("folder: E:\\"), u("msgbox: Ja")});
    // Row 61 has another folder but the same drive, so it changes along with row 60 and keeps
    // \andere\. Rows 62 to 64 share drive and folder with row 60 and still stay, because they
    // belong to another find spot, a loan and the excavation.
    Navigation::fixQuellPath(u("D:"), u("\\fs\\"), 60);
    EXPECT_EQ(place(60), u("E:\\fs\\a.jpg"));
    EXPECT_EQ(place(61), u("E:\\andere\\b.jpg"));
    EXPECT_EQ(place(62), u("D:\\fs\\c.jpg"));
    EXPECT_EQ(place(63), u("D:\\fs\\d.jpg"));
    EXPECT_EQ(place(64), u("D:\\fs\\e.jpg"));
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Sollen alle Einträge mit dem alten Laufwerksbuchstaben korrigiert werden?"));
}

TEST_P(SourceLocator, SingleCorrectionOnlyWhenTheRowStillHasTheOldPlace)
{
    addSource(65, u(""), u("/schon/neu/"), u("a.jpg"));
    script({u("msgbox: Pfad"), u("folder: /anders"), u("msgbox: Nein")});
    // The call names /alt/ as the old folder while the row already holds another, as if it had
    // been changed in the meantime. The newer place must not be overwritten.
    Navigation::fixQuellPath(u(""), u("/alt/"), 65);
    EXPECT_EQ(column(65, "Pfad"), u("/schon/neu/"));
    EXPECT_TRUE(stampKept(65));
}

TEST_P(SourceLocator, NewFileNameIsStoredOnlyWhenItIsABareName)
{
    addSource(70, u(""), fotos(), u("alt.jpg"));
    struct Case
    {
        const char *typed, *stored;
        bool refused;
    };
    const Case cases[] = {
        {"<cancel>", "alt.jpg", false},
        {"../../etc/passwd", "alt.jpg", true},
        {"unter\\ordner.jpg", "alt.jpg", true},
        {"..", "alt.jpg", true},
        {"neu's Bild.jpg", "neu's Bild.jpg", false},
    };
    // All cases work on the same row, so the one accepted name has to come last: those before it
    // expect "alt.jpg" to be still stored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The first button, the one for the file name, is picked by its number. A refused name
        // brings up one more box, which needs its own answer.
        QStringList lines{u("msgbox: 1"), u("input: ") + u(c.typed)};
        if (c.refused)
            lines << u("msgbox: OK");
        script(lines);
        Navigation::fixQuellPath(u(""), fotos(), 70);
        EXPECT_EQ(column(70, "Name"), u(c.stored));
        // The stamp is renewed exactly when the name was changed; cancelled and refused entries
        // leave the row as it was.
        EXPECT_EQ(stampKept(70), QString::fromUtf8(c.stored) == u("alt.jpg"));
    }
    // The input box offered the name stored at the time.
    const QJsonObject last = dialogs().transcript().last();
    EXPECT_EQ(last.value(u("title")).toString(), u("Dateiname"));
    EXPECT_EQ(last.value(u("text")).toString(), u("Geben Sie den neuen Dateinamen ein"));
    EXPECT_EQ(last.value(u("default")).toString(), u("alt.jpg"));
}

SEDIMO_DB_BACKENDS(SourceLocator);

TEST(ServerCopies, OnlyTheOracleServerKeepsThem)
{
    // There is no fixture here to clean up, so the test restores the database kind itself.
    const int oldKind = Module1::dbKind();
    // Kind 1 alone keeps copies by its own rule. The test switch overrides that for all three
    // kinds and is turned off again before the next round.
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Module1::setDbKind(kind);
        EXPECT_EQ(mDBHelper::keepsServerCopies(), kind == 1);
        mDBHelper::setKeepsServerCopiesForTests(true);
        EXPECT_TRUE(mDBHelper::keepsServerCopies());
        mDBHelper::setKeepsServerCopiesForTests(false);
    }
    Module1::setDbKind(oldKind);
}

// Drive and rest join back to the folder with a closing separator, which is added when missing:
// "/tmp/x" gives "/tmp/x/". The separator follows the folder's own style, and a share without a
// folder, \\srv\archiv\, leaves a single backslash as the rest.
TEST(QuellFolderParts, FolderKeepsItsOwnSeparator)
{
    struct Case
    {
        const char *folder, *drive, *rest;
    };
    const Case cases[] = {
        {"/tmp/x/", "", "/tmp/x/"},
        {"/tmp/x", "", "/tmp/x/"},
        {"/", "", "/"},
        {"D:\\Daten\\PDF\\", "D:", "\\Daten\\PDF\\"},
        {"\\\\srv\\archiv\\Grabung\\", "\\\\srv\\archiv", "\\Grabung\\"},
        {"\\\\srv\\archiv\\", "\\\\srv\\archiv", "\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const Module1::DriveAndRest p = Navigation::quellFolderParts(u(c.folder));
        EXPECT_EQ(p.drive, u(c.drive));
        EXPECT_EQ(p.rest, u(c.rest));
    }
}

} // namespace
