// A new source made from a chosen file: where the row says the file lies,
// the move of an intake file into the archive under a free name, its
// thumbnail and size, the copy of the links of the source shown before, and
// the cases in which OK stores nothing.
#include "tst_SourceFiles.h"

#include "core/Module1_schema_flags.h"
#include "core_ui/ListView.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/tests/TestPictures.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Puts a chosen file through the source window as a new source and compares the stored row, the
// files on disk, the audit rows and the messages with what is expected. The usual path is to open
// the window, hand it a file with startNew, click btnAktualisieren and read the new row by the id
// from newId. A file from intake() has to end up in archive(), while one from another place stays
// there and the row points to it. Dialog answers are queued with script() before the step that
// raises the dialog; textsSince() reads the texts shown after a mark().
class SourceFilesNew : public SourceFilesTest
{
protected:
    // Source 501 is the only row of tbQuelle at the start of a test. The tests of refused saves
    // rely on that when they expect a row count of 1 afterwards.
    void SetUp() override
    {
        SourceFilesTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the insert below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 17", 40, 17);
    }
    // The seven link kinds of source 501.
    void linkAllKinds()
    {
        // Each kind gets a BezugID of its own, 3910 for kind 391 up to 3970 for kind 397, so seven
        // rows with seven different kinds come out.
        for (int kind = 391; kind <= 397; ++kind)
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (501, %1, %2)")
                        .arg(kind * 10)
                        .arg(kind));
    }
    int linksOf(qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM tbQuellenBezug WHERE QuellenID = %1").arg(id));
    }
};

// Follows one picture from the intake to the archive and checks every trace it leaves: both names
// in the row, the folder, the size text, the thumbnail, the audit row and the label in the window.
TEST_P(SourceFilesNew, IntakeFileMovesIntoTheArchiveUnderTheFirstFreeName)
{
    // The size is used twice below: as the text 640 x 480 Pixel and, scaled by 200/640, as the
    // thumbnail of 200 x 150.
    TestPictures::write(intake() + u("a.jpg"), 640, 480);
    // With a.jpg and a[0].jpg both taken, the counter starts at 0, finds that name in use and
    // stops at a[1].jpg.
    touch(archive() + u("a.jpg"));
    touch(archive() + u("a[0].jpg"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    startNew(w, intake() + u("a.jpg"));
    ASSERT_TRUE(w->isAdding());
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("a.jpg"));
    click(w, "btnAktualisieren");
    ASSERT_FALSE(w->isAdding());
    const qint32 id = newId(w);
    ASSERT_GT(id, 0);
    // An id of 501 would mean that the source shown before was overwritten instead of a new row
    // being added.
    ASSERT_NE(id, 501);
    // Name holds the name the file has in the archive, altName the one it had when it was chosen.
    // The export gives copies the altName, so the two must not be mixed up once a counter has been
    // added.
    EXPECT_EQ(stored("Name", id), u("a[1].jpg"));
    EXPECT_EQ(stored("altName", id), u("a.jpg"));
    EXPECT_EQ(stored("Laufwerk", id), QString());
    EXPECT_EQ(stored("Pfad", id), archive());
    EXPECT_EQ(stored("Groesse", id), u("640 x 480 Pixel"));
    EXPECT_FALSE(QFileInfo::exists(intake() + u("a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(archive() + u("a[1].jpg")));
    // The thumbnail's longer side is 200 pixels.
    EXPECT_EQ(FreeImageAdapter::headerSize(archive() + u("a[1]T.jpg")), QSize(200, 150));
    // Exactly one row: saving and moving the file together count as one creation.
    EXPECT_EQ(auditRows("angelegt", id), 1);
    EXPECT_EQ(w->archiveName, u("a[1].jpg"));
    EXPECT_TRUE(ctl<QLabel>(w, "lblQuellName")->text().endsWith(archive() + u("a[1].jpg")));
    EXPECT_EQ(shownId(w), id);
    // Fails if a scripted answer was never asked for, which would mean that an expected dialog did
    // not appear.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// Calls Umbenennen directly, without a pending source. A name counts as free only if the picture
// and its world file can both have it: a[0].tif itself is unused, but a[0].tfw exists, so the pair
// goes to a[1].
TEST_P(SourceFilesNew, WorldFileMovesWithTheIntakePictureUnderItsNewName)
{
    // a.tif is taken in the archive, and so is the world file of a[0].tif.
    TestPictures::write(intake() + u("a.tif"), 40, 20);
    // The content is compared byte for byte after the move, which tells the moved file from an
    // empty or rewritten one.
    touch(intake() + u("a.tfw"), "0.5\n0\n0\n-0.5\n32500000\n5600000\n");
    touch(archive() + u("a.tif"));
    touch(archive() + u("a[0].tfw"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Umbenennen(intake() + u("a.tif"), u("a.tif")));
    EXPECT_EQ(w->archiveName, u("a[1].tif"));
    EXPECT_TRUE(QFileInfo::exists(archive() + u("a[1].tif")));
    EXPECT_EQ(readBytes(archive() + u("a[1].tfw")),
              QByteArray("0.5\n0\n0\n-0.5\n32500000\n5600000\n"));
    EXPECT_FALSE(QFileInfo::exists(intake() + u("a.tfw")));
    EXPECT_FALSE(QFileInfo::exists(intake() + u("a.tif")));
}

// The counter goes in front of the last four characters, wherever the dot is. Foto.jpg splits into
// Foto and .jpg and gives Foto[0].jpg; Bild.tiff splits into Bild. and tiff and gives
// Bild.[0]tiff. A free name is kept unchanged.
TEST_P(SourceFilesNew, ArchiveNamesSplitFourCharactersFromTheEnd)
{
    struct Case
    {
        const char *name;
        QStringList taken;
        const char *archived;
    };
    const Case cases[] = {
        {"Foto.jpg", {}, "Foto.jpg"},
        {"Foto.jpg", {u("Foto.jpg"), u("Foto[0].jpg")}, "Foto[1].jpg"},
        {"Bild.tiff", {u("Bild.tiff")}, "Bild.[0]tiff"},
    };
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty archive. The Foto.jpg moved in by the first case would
        // otherwise still be there and change which names are free.
        QDir(archive()).removeRecursively();
        QDir().mkpath(archive());
        for (const QString &t : c.taken)
            touch(archive() + t);
        // The content marks the file that was moved, so the byte check below cannot be met by one
        // of the files that were in the archive already.
        touch(intake() + u(c.name), "neu");
        // A value from outside shows that the call sets archiveName itself, also when the file
        // keeps its name.
        w->archiveName = u("vorher");
        EXPECT_TRUE(w->Umbenennen(intake() + u(c.name), u(c.name)));
        EXPECT_EQ(w->archiveName, u(c.archived));
        EXPECT_EQ(TestPictures::bytesOf(archive() + u(c.archived)), QByteArray("neu"));
        EXPECT_FALSE(QFileInfo::exists(intake() + u(c.name)));
    }
}

// Covers how a path is divided into Laufwerk, Pfad and Name. A drive letter or the server and
// share of a network path become the drive, and the folder then begins with a backslash; a path
// starting with a slash has no drive. In none of these cases is the file moved or renamed.
TEST_P(SourceFilesNew, ChosenFileElsewhereStaysWhereItLiesAndTheRowPointsThere)
{
    struct Case
    {
        const char *what;
        QString file;
        QString drive;
        QString folder;
        QString name;
        bool missing; // nowhere on this machine: no preview, no thumbnail
    };
    // Differs from the intake folder only in letter case. The comparison has to be exact, or a
    // file from this separate folder would be moved into the archive.
    const QString otherCase = mHelper::dataFolderBs() + u("quellen/");
    QDir().mkpath(otherCase);
    const Case cases[] = {
        {"drive letter", u("C:\\Grabung\\Fotos\\b12.tif"), u("C:"), u("\\Grabung\\Fotos\\"),
         u("b12.tif"), true},
        {"network share", u("\\\\srv\\daten\\Fotos\\x.jpg"), u("\\\\srv\\daten"), u("\\Fotos\\"),
         u("x.jpg"), true},
        {"absolute folder", u("/home/u/Fotos/x.jpg"), QString(), u("/home/u/Fotos/"),
         u("x.jpg"), true},
        {"elsewhere", elsewhere() + u("y.txt"), QString(), elsewhere(), u("y.txt"), false},
        {"intake folder in other letter case", otherCase + u("z.txt"), QString(), otherCase,
         u("z.txt"), false},
    };
    touch(elsewhere() + u("y.txt"));
    touch(otherCase + u("z.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // A picture that is not there shows nothing, so no thumbnail is
        // made of it and nothing is reported.
        startNew(w, c.file);
        EXPECT_FALSE(frmQuelle::ruleEnabled(w->btnExport)) << "nothing to export while pending";
        click(w, "btnAktualisieren");
        ASSERT_FALSE(w->isAdding());
        const qint32 id = newId(w);
        EXPECT_EQ(stored("Laufwerk", id), c.drive);
        EXPECT_EQ(stored("Pfad", id), c.folder);
        EXPECT_EQ(stored("Name", id), c.name);
        EXPECT_EQ(stored("altName", id), c.name);
        EXPECT_EQ(auditRows("angelegt", id), 1);
        // The size is read from the picture, so a file that cannot be reached leaves Groesse
        // empty.
        if (c.missing) {
            EXPECT_EQ(stored("Groesse", id), QString());
        }
    }
    EXPECT_TRUE(QFileInfo::exists(elsewhere() + u("y.txt")));
    EXPECT_TRUE(QFileInfo::exists(otherCase + u("z.txt")));
    // Also rules out thumbnails, since any file in the archive folder would be listed here.
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files), QStringList());
}

// Runs the same steps with the option ticked and unticked. Ticked, the new source gets all seven
// links of the source shown before; unticked, it gets none. The earlier source keeps its own links
// both times.
TEST_P(SourceFilesNew, TakeOverOfLinksCopiesEveryKindOrClearsTheLists)
{
    linkAllKinds();
    touch(elsewhere() + u("n.txt"));
    struct Case
    {
        bool ticked;
        int copied;
    };
    for (const Case &c : {Case{true, 7}, Case{false, 0}}) {
        SCOPED_TRACE(c.ticked);
        tickLinks(c.ticked);
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // In the second pass the first new source exists as well, so the window may show that one
        // instead of 501. The id is therefore read and not assumed.
        const qint32 before = shownId(w);
        startNew(w, elsewhere() + u("n.txt"));
        EXPECT_EQ(w->lastQuelleID, before);
        // Gives the source shown before the seven links the last check counts on. NOT EXISTS
        // leaves a source alone that already has links, as a second copy would bring it to 14.
        if (before != 501)
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "SELECT %1, BezugID, QuellenBezugKategorie FROM tbQuellenBezug WHERE "
                      "QuellenID = 501 AND NOT EXISTS (SELECT 1 FROM tbQuellenBezug WHERE "
                      "QuellenID = %1)").arg(before));
        // Unticked, the lists of the source shown before are emptied.
        int rows = 0;
        for (const char *list : {"lvSchnitt", "lvBefund", "LVFlaeche", "lvFund(0)", "lvFund(1)",
                                 "lvKomplex", "LVPhase"})
            rows += ctl<ListView>(w, list)->topLevelItemCount();
        // Asks only whether the lists hold rows at all; the exact number is checked in the
        // database after saving.
        EXPECT_EQ(rows > 0, c.ticked);
        click(w, "btnAktualisieren");
        const qint32 id = newId(w);
        EXPECT_EQ(linksOf(id), c.copied);
        // Seven rows could also be one kind copied seven times. Counting the distinct kinds as
        // well proves one link of each kind.
        EXPECT_EQ(count(u("SELECT COUNT(DISTINCT QuellenBezugKategorie) FROM tbQuellenBezug "
                          "WHERE QuellenID = %1")
                            .arg(id)),
                  c.copied);
        EXPECT_EQ(linksOf(before), 7);
    }
}

// Links are taken from the source shown before, and here there is none: lastQuelleID is 0. Even
// with the option ticked and links present at 501, the new source must stay without any.
TEST_P(SourceFilesNew, FreshWindowWithoutAShownSourceCopiesNoLinks)
{
    linkAllKinds();
    tickLinks(true);
    touch(elsewhere() + u("n.txt"));
    // Source 501 was set up with 40, so with 41 as the current one the window has no source to
    // show first.
    Navigation::setAktAsgID(41);
    Module1::saveLastAsg(41);
    frmQuelle *w = openStartingNew(elsewhere() + u("n.txt"), true);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isAdding());
    EXPECT_EQ(w->lastQuelleID, 0);
    // A category is required; without one the window refuses to save.
    ctl<QComboBox>(w, "CBKat")->setCurrentIndex(1);
    click(w, "btnAktualisieren");
    const qint32 id = newId(w);
    ASSERT_GT(id, 0);
    ASSERT_NE(id, 501);
    EXPECT_EQ(linksOf(id), 0);
}

TEST_P(SourceFilesNew, OkWithoutAFileSaysSoAndCancellingTheOnlyRowClosesTheWindow)
{
    Navigation::setAktAsgID(41);
    Module1::saveLastAsg(41);
    // The window is deleted during the test, and a QPointer turns null when that happens, where a
    // plain pointer would dangle.
    QPointer<frmQuelle> w = openStartingNew(QString(), true);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isAdding());
    const int m = mark();
    script({u("msgbox: OK")});
    click(w, "btnAktualisieren");
    EXPECT_EQ(textsSince(m), QStringList{u("Keine Datei gewählt!")});
    EXPECT_TRUE(w->isAdding());
    // The refused OK added nothing; the one row is 501.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 1);
    // While a source is pending, this button cancels it. No row is left to show then, so the
    // window closes, and flush() lets the deletion take place before the pointer is checked.
    click(w, "btnAdd");
    flush();
    EXPECT_TRUE(w.isNull());
}

// The file may move only after the row is stored. Both refusals, one by the window and one by the
// database, must leave the picture in the intake, the archive empty, no audit row, and the source
// still pending so that OK can be tried again.
TEST_P(SourceFilesNew, RefusedSaveMovesNoFileAndClaimsNoRecord)
{
    TestPictures::write(intake() + u("r.jpg"), 30, 20);
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // A save the window's own check refuses: no category.
    startNew(w, intake() + u("r.jpg"));
    ctl<QComboBox>(w, "CBKat")->setCurrentIndex(-1);
    script({u("msgbox: OK")});
    click(w, "btnAktualisieren");
    EXPECT_TRUE(w->isAdding());
    // A save the database refuses.
    ctl<QComboBox>(w, "CBKat")->setCurrentIndex(1);
    // The category is valid again at this point, so the only thing that can stop the save is the
    // database.
    refuseInserts("tbQuelle");
    script({u("error: 2")});
    click(w, "btnAktualisieren");
    EXPECT_TRUE(w->isAdding());
    EXPECT_TRUE(QFileInfo::exists(intake() + u("r.jpg")));
    EXPECT_EQ(QDir(archive()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt'")), 0);
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(SourceFilesNew, RightButtonOnAddOffersTheFolderImport)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *add = ctl<QPushButton>(w, "btnAdd");
    const int m = mark();
    script({u("msgbox: Nein")});
    QTest::mouseClick(add, Qt::RightButton);
    EXPECT_EQ(textsSince(m),
              QStringList{u("Möchten Sie basierend auf den Daten der aktuellen Quelle, \r\n"
                            "alle Quellen eines Ordners (incl. Unterordner) einlesen?")});
    EXPECT_FALSE(w->isAdding());
    // Not while a new source is pending.
    startNew(w, QString());
    ASSERT_TRUE(w->isAdding());
    QTest::mouseClick(add, Qt::RightButton);
    // Two texts are the question from the first right click and the file choice made by startNew.
    // Another question from the second right click would make it three.
    EXPECT_EQ(textsSince(m).size(), 2);
    EXPECT_TRUE(w->isAdding());
}

TEST_P(SourceFilesNew, FailedMoveKeepsTheChosenPlaceInTheRow)
{
    TestPictures::write(intake() + u("m.jpg"), 30, 20);
    // An archive folder that is not there: the move fails.
    Module1::quellenarchivPath = dataPath(u("weg/archiv/"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // The move and then the thumbnail, which has no archive to go to,
    // report their failures.
    startNew(w, intake() + u("m.jpg"), {u("error: 2"), u("error: 2")});
    // The save itself succeeds although the move does not: the source is no longer pending, and
    // the row names the folder where the file still lies.
    click(w, "btnAktualisieren");
    ASSERT_FALSE(w->isAdding());
    const qint32 id = newId(w);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored("Name", id), u("m.jpg"));
    EXPECT_EQ(stored("Pfad", id), intake());
    EXPECT_TRUE(QFileInfo::exists(intake() + u("m.jpg")));
    EXPECT_EQ(auditRows("angelegt", id), 1);
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// The question comes only while map pictures are in use, and only a yes adds a row to tbGeoPic.
// The last two cases differ in the folder alone and show that the stored path follows a picture
// that is moved.
TEST_P(SourceFilesNew, GeoreferencedPictureIsOfferedForTheMapWhileMapPicturesAreInUse)
{
    // The setting is global to the program, so its value is kept here and put back at the end for
    // the tests that follow.
    const bool oldGeo = Module1::hasGeoPic();
    execRaw(u("UPDATE tbAusgrab SET EPSG = 25832 WHERE AsgID = 40"));
    struct Case
    {
        const char *what;
        bool inUse;
        QString folder;
        QStringList answers; // after the file
        int geoRows;
    };
    const Case cases[] = {
        {"not in use", false, elsewhere(), {}, 0},
        {"declined", true, elsewhere(), {u("msgbox: Nein")}, 0},
        {"from elsewhere", true, elsewhere(), {u("msgbox: Ja")}, 1},
        {"from the intake", true, intake(), {u("msgbox: Ja")}, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Module1::setHasGeoPic(c.inUse);
        // A new number per case, geo1 to geo4, keeps the files of one case from taking the names
        // of the next.
        const QString name = u("geo%1.jpg").arg(++n);
        TestPictures::write(c.folder + name, 40, 20);
        touch(c.folder + u("geo%1.jgw").arg(n), "0.5\n0\n0\n-0.5\n32500000\n5600000\n");
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // Set before startNew, so the question is found whether it comes when the file is chosen
        // or on OK.
        const int m = mark();
        startNew(w, c.folder + name, c.answers);
        click(w, "btnAktualisieren");
        const qint32 id = newId(w);
        ASSERT_GT(id, 0);
        const QStringList shown = textsSince(m);
        EXPECT_EQ(shown.contains(u("Das Bild ist georeferenziert.\r\nMöchten Sie das Bild in die "
                                   "Kartierung aufnehmen?")),
                  c.inUse);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbGeoPic WHERE QuelleID = %1").arg(id)),
                  c.geoRows);
        // A file from elsewhere keeps its place; the row points there.
        const bool fromIntake = c.folder == intake();
        EXPECT_EQ(stored("Pfad", id), fromIntake ? archive() : c.folder);
        EXPECT_EQ(QFileInfo::exists(c.folder + name), !fromIntake);
        // The world file goes wherever the picture goes.
        const QString world = u("geo%1.jgw").arg(n);
        EXPECT_EQ(QFileInfo::exists(c.folder + world), !fromIntake);
        EXPECT_EQ(QFileInfo::exists(archive() + world), fromIntake);
        // FullName has to be the path after the move. The intake path would point to a file that
        // is gone.
        if (c.geoRows > 0) {
            EXPECT_EQ(value(u("SELECT FullName FROM tbGeoPic WHERE QuelleID = %1").arg(id))
                          .toString(),
                      (fromIntake ? archive() : c.folder) + name);
        }
    }
    Module1::setHasGeoPic(oldGeo);
}

SEDIMO_DB_BACKENDS(SourceFilesNew);

} // namespace
