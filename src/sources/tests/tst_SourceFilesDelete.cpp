// Deleting a source: the photo-log refusal, the question and the link rows,
// the administrator's file questions, the derived files that go for every
// user, names that must not reach files elsewhere, and where the window
// stands afterwards.
#include "tst_SourceFiles.h"

#include "core/Module1_schema_flags.h"
#include "core/db/Module1_rights.h"

#include "pictures/tests/TestPictures.h"

#include <QPointer>
#include <QStandardPaths>

namespace {

// Fixture with three sources whose files are real small pictures: 501 and 503 point into the
// archive, 502 into another folder. Tests open the window, feed deleteShown() the answers in the
// order the questions come, then look at the rows, the folders and the trash. Deleting can ask up
// to three questions: whether to delete the entry, whether to delete its file, and a confirmation
// of the latter.
class SourceFilesDelete : public SourceFilesTest
{
protected:
    void SetUp() override
    {
        SourceFilesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The trash of the test's own home (the data folder, so the files
        // and the trash share their storage).
        m_oldHome = qgetenv("HOME");
        // Has to happen before the first delete, because trash() and the code that moves files
        // both depend on the home folder.
        qputenv("HOME", QFile::encodeName(QDir(dataDir()).canonicalPath()));
        m_oldGeo = Module1::hasGeoPic();
        // 501 lies in the archive, 502 elsewhere; 503 in the archive too.
        source(501, "Foto 17", 40, 17, 601, 0, "a.jpg");
        // source() is given only the file name; the folder is set by the updates below, which is
        // what places 502 outside the archive.
        source(502, "Foto 18", 40, 18, 601, 0, "b.jpg");
        source(503, "Foto 19", 40, 19, 601, 0, "c.jpg");
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID IN (501, 503)").arg(archive()));
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID = 502").arg(elsewhere()));
        // A thumbnail is named after its picture with a T before the extension, so a.jpg has
        // aT.jpg. The preview copy is named after the source id instead.
        for (const char *f : {"a.jpg", "aT.jpg", "501PREV_1024.jpg", "c.jpg", "cT.jpg"})
            touch(archive() + u(f));
        touch(elsewhere() + u("b.jpg"));
        // The thumbnail of b.jpg lies in the archive although the picture itself lies elsewhere.
        touch(archive() + u("bT.jpg"));
    }
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        Module1::setHasGeoPic(m_oldGeo);
        SourceFilesTest::TearDown();
    }
    // The files are small pictures, so the window's preview shows them.
    static void touch(const QString &path) { TestPictures::write(path, 20, 10); }
    static QString trash()
    {
        // On Linux this location follows HOME unless XDG_DATA_HOME is set.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               u("/Trash/");
    }
    bool trashed(const char *name) const
    {
        // A trashed file has two parts: the file itself and a .trashinfo record. Both are looked
        // up under the exact original name, so an entry left by an earlier case would pass for a
        // new one; loops that check this empty the trash first.
        return QFileInfo::exists(trash() + u("files/") + u(name)) &&
               QFileInfo::exists(trash() + u("info/") + u(name) + u(".trashinfo"));
    }
    int rowsOf(const char *table, const char *column, qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(u(table), u(column)).arg(id));
    }
    // Opens the window on the source, deletes it with the answers; the
    // dialog texts shown.
    QStringList deleteShown(frmQuelle *w, const QStringList &answers)
    {
        // Remembered before the click, so that only the dialogs of this delete are returned.
        const int m = mark();
        script(answers);
        click(w, "btnDelete");
        // A leftover answer means that a question was not asked. Tests rely on this: the number of
        // answers they pass is also the number of dialogs they expect.
        EXPECT_TRUE(dialogs().remaining().isEmpty()) << dialogs().remaining().join(u("|")).toStdString();
        return textsSince(m);
    }
    QByteArray m_oldHome;
    bool m_oldGeo = false;
};

TEST_P(SourceFilesDelete, PhotoLogReferenceRefusesTheDelete)
{
    execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchQuellID, mGUID) VALUES "
              "(9, 'F1', 501, 'fb9')"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 501);
    // The tests here see three results: 2 when the photo log refers to the source, 3 when there
    // are links the user can see, and 1 when there are none.
    EXPECT_EQ(w->checkBoundData(), 2);
    // A single OK is enough, because the refusal comes in place of the delete question.
    const QStringList shown = deleteShown(w, {u("msgbox: OK")});
    EXPECT_EQ(shown, QStringList{u("Es gibt Verknüpfungen im Fotobuch mit dieser Quelle. "
                                   "Löschen Sie bitte erst diese Beziehung(en)!")});
    EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 1);
    // The thumbnail is still there, so the refusal takes effect before any file is touched.
    EXPECT_TRUE(QFileInfo::exists(archive() + u("aT.jpg")));
}

TEST_P(SourceFilesDelete, QuestionNamesShownLinksAndEveryLinkRowGoes)
{
    // Gives link target 12 a real trench. Number 99 gets none, so a link to it points nowhere.
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3, "
              "mGUID) VALUES (12, '12', 40, 12, ' ', 0, 's12')"));
    struct Case
    {
        const char *what;
        qint32 linkedId; // 0: no link; 99: a trench that is not there
        qint16 bound;
        QString question;
    };
    const QString plain = u("Möchten Sie diesen Quelleneintrag löschen?");
    const QString withLinks = u("Es stehen noch andere Daten mit der Quelle in Beziehung.\r\n"
                                "Möchten Sie diesen Quelleneintrag und die Beziehungen löschen?");
    // A link to a missing trench counts as no link for the question, yet its row must go along
    // with the source.
    const Case cases[] = {{"no link", 0, 1, plain},
                          {"link to a missing trench", 99, 1, plain},
                          {"link shown", 12, 3, withLinks}};
    // Each pass deletes the source it opened, so the next window starts on the following one: 501,
    // 502, then 503.
    qint32 id = 501;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.linkedId != 0)
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (%1, %2, 394)")
                        .arg(id)
                        .arg(c.linkedId));
        // Links of another source stay.
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                  "VALUES (777, 12, 394)"));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shownId(w), id);
        EXPECT_EQ(w->checkBoundData(), c.bound);
        const int m = mark();
        deleteShown(w, {u("msgbox: Ja"), u("msgbox: Nein")});
        // Guards the indexed access to the transcript below.
        ASSERT_GT(dialogs().transcript().size(), m);
        EXPECT_EQ(dialogs().transcript().at(m).value(u("text")).toString(), c.question);
        EXPECT_EQ(titleAt(m), u("Bitte Löschoperation bestätigen!"));
        EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", id), 0);
        EXPECT_EQ(rowsOf("tbQuellenBezug", "QuellenID", id), 0);
        // The row for 777 is inserted again in each pass, so the test asks for more than zero and
        // not for a fixed number.
        EXPECT_GT(rowsOf("tbQuellenBezug", "QuellenID", 777), 0);
        EXPECT_EQ(auditRows("gelöscht", id), 1);
        ++id;
    }
}

TEST_P(SourceFilesDelete, AdministratorAnswersDecideTheFileAndTheThumbnailAlwaysGoes)
{
    struct Case
    {
        const char *what;
        QStringList answers; // after the delete question
        bool fileGone;
    };
    // The answers cover the file question and its confirmation. One No ends the matter at once,
    // and only two Yes remove the file.
    const Case cases[] = {
        {"No", {u("msgbox: Nein")}, false},
        {"Yes, No", {u("msgbox: Ja"), u("msgbox: Nein")}, false},
        {"Yes, Yes", {u("msgbox: Ja"), u("msgbox: Ja")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case has deleted the row and derived files and may have filled the trash,
        // so all of it is set up anew.
        QDir(trash()).removeRecursively();
        touch(archive() + u("a.jpg"));
        touch(archive() + u("aT.jpg"));
        touch(archive() + u("501PREV_1024.jpg"));
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID = 501"));
        source(501, "Foto 17", 40, 17, 601, 0, "a.jpg");
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID = 501").arg(archive()));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(shownId(w), 501);
        const QStringList shown = deleteShown(w, QStringList{u("msgbox: Ja")} + c.answers);
        // Entry 0 is the delete question and entry 1 the file question, so both must exist before
        // shown[1] is read.
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[1], u("Soll die zugehörige Datei: ") + archive() +
                                u("a.jpg auch gelöscht werden?"));
        EXPECT_EQ(QFileInfo::exists(archive() + u("a.jpg")), !c.fileGone);
        // The picture is moved to the trash and not erased, so it is found there exactly when it
        // has left the archive.
        EXPECT_EQ(trashed("a.jpg"), c.fileGone);
        EXPECT_FALSE(QFileInfo::exists(archive() + u("aT.jpg")));
        EXPECT_TRUE(trashed("aT.jpg"));
        // The local preview copy goes for good.
        EXPECT_FALSE(QFileInfo::exists(archive() + u("501PREV_1024.jpg")));
        EXPECT_FALSE(trashed("501PREV_1024.jpg"));
        EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 0);
        // The source that followed is shown.
        EXPECT_EQ(shownId(w), 502);
    }
}

TEST_P(SourceFilesDelete, OtherUserKeepsTheFileAndAMissingFileIsReported)
{
    // The owner may delete: no file question, the file stays.
    rights(2, {7});
    execRaw(u("UPDATE tbQuelle SET Owner = 2"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 501);
    const QStringList shown = deleteShown(w, {u("msgbox: Ja")});
    // The delete question is the only dialog, yet the thumbnail is still moved to the trash below.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(archive() + u("a.jpg")));
    EXPECT_TRUE(trashed("aT.jpg"));
    EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 0);
    // The administrator's two Yes for a file that is nowhere.
    rights(1, {7});
    // With the file gone no path is found, so the texts below carry an empty name, seen as two
    // spaces in a row.
    QFile::remove(elsewhere() + u("b.jpg"));
    w = open(true);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 502);
    // The four answers are for the delete question, the file question, its confirmation and the
    // report that the file is missing.
    const QStringList missing = deleteShown(
        w, {u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: OK")});
    EXPECT_EQ(missing.value(1), u("Soll die zugehörige Datei:  auch gelöscht werden?"));
    EXPECT_EQ(missing.value(3), u("Die Datei  ist nicht vorhanden!"));
    // The missing file does not hold up the delete; the row goes all the same.
    EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 502), 0);
}

TEST_P(SourceFilesDelete, MapLevelsGoWithTheFileOnlyWhileMapPicturesAreInUse)
{
    // The pass with the flag off runs first and leaves the level files in place; the second pass
    // writes them again and expects them gone.
    for (bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        Module1::setHasGeoPic(inUse);
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID = 501"));
        source(501, "Foto 17", 40, 17, 601, 0, "a.jpg");
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID = 501").arg(archive()));
        // The last digit of the GUID comes from the flag, so the two passes insert g0 and g1.
        execRaw(u("INSERT INTO tbGeoPic (FullName, minx, miny, maxx, maxy, width, height, epsg, "
                  "factor, lorder, QuelleID, mGUID, LastChange) VALUES ('%1a.jpg', 0, 0, 1, 1, "
                  "20, 10, 25832, 1, 1, 501, 'g%2', '2026-01-01 00:00:00')")
                    .arg(archive())
                    .arg(int(inUse)));
        touch(archive() + u("a.jpg"));
        for (const char *level : {"a_5.jpg", "a_10.jpg", "a_100.jpg"})
            touch(archive() + u(level));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        deleteShown(w, {u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: Ja")});
        // The map picture row goes in both passes; only the level files depend on the flag.
        EXPECT_EQ(rowsOf("tbGeoPic", "QuelleID", 501), 0);
        for (const char *level : {"a_5.jpg", "a_10.jpg", "a_100.jpg"})
            EXPECT_EQ(QFileInfo::exists(archive() + u(level)), !inUse) << level;
    }
}

TEST_P(SourceFilesDelete, StoredNamesReachNoFileOutsideTheArchiveOrTheRowsFolder)
{
    // A name with a folder part: the file it names beside the archive and
    // its "thumbnail" stay.
    touch(dataPath(u("x.jpg")));
    touch(dataPath(u("xT.jpg")));
    // Joined to the archive folder, this name would lead to x.jpg in the data folder, one level
    // up, where both files were just created.
    execRaw(u("UPDATE tbQuelle SET Name = '../x.jpg' WHERE QuelleID = 501"));
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // The fourth answer closes a further dialog after the two file questions. Were the name
    // followed, x.jpg would be found and deleted.
    deleteShown(w, {u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: OK")});
    EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 0);
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("x.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("xT.jpg"))));
}

TEST_P(SourceFilesDelete, FilesAnotherSourceStillStandsForStayAndOnlyTheRowGoes)
{
    struct Case
    {
        const char *what;
        const char *otherName; // the other source's file in the archive
        // The two flags say what must survive in the archive once 501 is deleted while 504 still
        // stands.
        bool fileStays, thumbStays;
    } cases[] = {
        // aT.jpg is another source's own picture, not a's thumbnail.
        {"a file named like the thumbnail", "aT.jpg", false, true},
        // The same file imported twice: both rows stand for a.jpg.
        {"the same file in two rows", "a.jpg", true, true},
        // a.png shares a's thumbnail name.
        {"a picture sharing the thumbnail", "a.png", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(trash()).removeRecursively();
        for (const char *f : {"a.jpg", "aT.jpg", "a.png"})
            touch(archive() + u(f));
        // Both rows are made afresh, since 501 was deleted in the previous pass and 504 needs the
        // file name of this case.
        execRaw(u("DELETE FROM tbQuelle WHERE QuelleID IN (501, 504)"));
        source(501, "Foto 17", 40, 17, 601, 0, "a.jpg");
        source(504, "Foto 20", 40, 20, 601, 0, c.otherName);
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID IN (501, 504)").arg(archive()));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        // When the file stays, one answer is enough; otherwise the file question and its
        // confirmation follow.
        ASSERT_EQ(shownId(w), 501);
        // A file that stays for the other source is not asked about.
        const QStringList shown = deleteShown(
            w, c.fileStays ? QStringList{u("msgbox: Ja")}
                           : QStringList{u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: Ja")});
        EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 0);
        EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 504), 1);
        EXPECT_EQ(QFileInfo::exists(archive() + u("a.jpg")), c.fileStays);
        EXPECT_EQ(QFileInfo::exists(archive() + u("aT.jpg")), c.thumbStays);
        // In all three cases aT.jpg still matters to source 504, either as its picture or as its
        // thumbnail.
        EXPECT_FALSE(trashed("aT.jpg"));
        if (c.fileStays) {
            EXPECT_EQ(shown.size(), 1) << shown.join(u(" / ")).toStdString();
            EXPECT_FALSE(trashed("a.jpg"));
        }
        if (w)
            w->close();
        flush();
    }
}

TEST_P(SourceFilesDelete, OfTwoSourcesOfOneFileOnlyTheLastAsksAboutTheFile)
{
    // A second row for the file that 501 already names.
    source(504, "Foto 20", 40, 20, 601, 0, "a.jpg");
    execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID = 504").arg(archive()));
    frmQuelle *w = open(true);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownId(w), 501);
    // The first of the two: only the delete question, the file stays.
    EXPECT_EQ(deleteShown(w, {u("msgbox: Ja")}),
              QStringList{u("Möchten Sie diesen Quelleneintrag löschen?")});
    EXPECT_TRUE(QFileInfo::exists(archive() + u("a.jpg")));
    // The second is the file's last source: the file is its to delete.
    ASSERT_TRUE(w->gotoListRecord(FieldValue(504)));
    // With 501 gone no other row names a.jpg, so the file question and its confirmation are asked
    // now.
    const QStringList shown =
        deleteShown(w, {u("msgbox: Ja"), u("msgbox: Ja"), u("msgbox: Ja")});
    EXPECT_EQ(shown.value(1),
              u("Soll die zugehörige Datei: ") + archive() + u("a.jpg auch gelöscht werden?"));
    EXPECT_FALSE(QFileInfo::exists(archive() + u("a.jpg")));
    EXPECT_TRUE(trashed("a.jpg"));
}

TEST_P(SourceFilesDelete, WindowStandsOnTheNextOrNewLastSourceAndClosesWhenEmpty)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // Starts in the middle of 501, 502 and 503, so the first delete has a following source to move
    // to.
    ASSERT_TRUE(w->gotoListRecord(FieldValue(502)));
    deleteShown(w, {u("msgbox: Ja"), u("msgbox: Nein")});
    EXPECT_EQ(shownId(w), 503);
    deleteShown(w, {u("msgbox: Ja"), u("msgbox: Nein")});
    // 503 was the last in the list, so the window falls back to the one source still left.
    EXPECT_EQ(shownId(w), 501);
    // The pointer turns null when the window is destroyed, so it can be checked after w itself may
    // no longer be used.
    QPointer<frmQuelle> alive(w);
    deleteShown(w, {u("msgbox: Ja"), u("msgbox: Nein")});
    // The window may be destroyed only once pending events have run, so this has to come before
    // the check.
    flush();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbQuelle")), 0);
}

TEST_P(SourceFilesDelete, AnsweringNoDeletesNothing)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // No is the only answer given, so the file question must not follow.
    deleteShown(w, {u("msgbox: Nein")});
    EXPECT_EQ(rowsOf("tbQuelle", "QuelleID", 501), 1);
    EXPECT_TRUE(QFileInfo::exists(archive() + u("aT.jpg")));
    EXPECT_EQ(shownId(w), 501);
}

// Runs the tests above once for each database kind the macro sets up.
SEDIMO_DB_BACKENDS(SourceFilesDelete);

} // namespace
