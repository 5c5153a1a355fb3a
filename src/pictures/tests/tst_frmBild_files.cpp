/*
 * Saves the shown picture under new names and checks the written files, the files that were there
 * before and the messages. The fixture turns a 60 x 40 picture once, so a saved size of 40 x 60
 * proves that the picture was written as shown and not copied from its source file. Targets lie in
 * out/, while the home folder is redirected into the test's data folder, where trashed files can
 * be found again. The file dialog and the message boxes are answered from a script queued before
 * the click, in the order in which they appear.
 */
#include "testsupport/TestFixtures.h"

#include "TestPictures.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "pictures/frmBild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <memory>

namespace {

// A viewer with a 60 x 40 picture turned once to the right, and a recycle
// bin of the test's own: Qt's trash follows HOME and XDG_DATA_HOME.
class ViewerSaveAs : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Both values are kept before they are overwritten, because the environment belongs to the
        // whole process and later tests would otherwise inherit this folder.
        m_oldHome = qgetenv("HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(dataPath(u("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(u("home/share"))));
        QDir(dataDir()).mkpath(u("home/share"));
        QDir(dataDir()).mkpath(u("out"));
        TestPictures::write(dataPath(u("foto.png")), 60, 40);
        w = std::make_unique<frmBild>();
        script({u("file: ") + dataPath(u("foto.png"))});
        w->Form_Load();
        // The turn makes the shown picture differ from foto.png in its size.
        w->btnRechts->click();
    }
    void TearDown() override
    {
        w.reset();
        qputenv("HOME", m_oldHome);
        // qgetenv returns a null array for a variable that was not set. Writing that back would
        // leave an empty variable instead of none.
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        SedimoTest::TearDown();
    }
    QString out(const char *name) const { return dataPath(u("out/")) + u(name); }
    // Every file anywhere under the test's home folder (the trash among it).
    QStringList trashed() const
    {
        QStringList files;
        // The lambda calls itself, which needs a named std::function captured by reference. Hidden
        // entries are included because the trash may lie under a folder whose name begins with a
        // dot, such as .qttest.
        std::function<void(const QString &)> walk = [&](const QString &dir) {
            for (const QFileInfo &f :
                 QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                // The trash keeps a .trashinfo file beside each trashed file. Leaving these out
                // gives one name for each file thrown away.
                if (f.isDir())
                    walk(f.absoluteFilePath());
                else if (f.suffix() != u("trashinfo"))
                    files << f.fileName();
            }
        };
        walk(dataPath(u("home")));
        return files;
    }
    QStringList leftBeside() const
    {
        // Hidden files are listed too, so that a temporary file with a leading dot would also show
        // up as a leftover.
        return QDir(dataPath(u("out"))).entryList(QDir::Files | QDir::Hidden);
    }
    std::unique_ptr<frmBild> w;
    QByteArray m_oldHome, m_oldDataHome;
};

TEST_F(ViewerSaveAs, EachPictureEndingWritesThatFormatAsShown)
{
    // A separate program reads the files, so the check does not rest on the library that wrote
    // them. Without the program the test ends here with nothing checked.
    const QString identify = outsideChecker(u("identify"));
    if (identify.isEmpty())
        return;
    // BMP3 is the name identify uses for the common Windows bitmap. The last case shows that
    // capital letters in the ending are accepted.
    const struct
    {
        const char *name;
        const char *format;
    } cases[] = {{"x.png", "PNG"},
                 {"x.jpg", "JPEG"},
                 {"x.tif", "TIFF"},
                 {"x.bmp", "BMP3"},
                 {"GROSS.PNG", "PNG"}};
    const QString caption = w->windowTitle();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script({u("file: ") + out(c.name)});
        w->btnSaveAs->click();
        ASSERT_TRUE(QFileInfo::exists(out(c.name)));
        EXPECT_EQ(TestPictures::run(identify, {u("-format"), u("%m %w %h"), out(c.name)}),
                  u(c.format) + u(" 40 60"));
    }
    // One file for each case and nothing beside them. No target existed before, so the trash must
    // be empty as well.
    EXPECT_EQ(leftBeside().size(), 5);
    EXPECT_TRUE(trashed().isEmpty());
    // Saving changes neither the file shown nor the caption.
    EXPECT_EQ(w->currentFile, dataPath(u("foto.png")));
    EXPECT_EQ(w->windowTitle(), caption);
}

TEST_F(ViewerSaveAs, AnotherEndingIsRefusedAndTheOldFileKeepsItsBytes)
{
    TestPictures::writeBytes(out("x.jpeg"), "alt");
    // The ending must match exactly: "jpeg" is refused although "jpg" is allowed, and "xpng" ends
    // in the right letters but has no dot.
    for (const char *name : {"x.jpeg", "ohneEndung", "xpng"}) {
        SCOPED_TRACE(name);
        script({u("file: ") + out(name), u("msgbox: OK")});
        w->btnSaveAs->click();
        EXPECT_EQ(lastDialogText(),
                  u("Das Bild kann nur als png, jpg, tif oder bmp gespeichert werden."));
    }
    EXPECT_EQ(TestPictures::bytesOf(out("x.jpeg")), QByteArray("alt"));
    EXPECT_EQ(leftBeside(), QStringList{u("x.jpeg")});
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_F(ViewerSaveAs, OverwritingPutsTheOldFileInTheRecycleBin)
{
    // A 7 x 7 picture cannot be mistaken for the 40 x 60 one that replaces it.
    TestPictures::write(out("x.png"), 7, 7);
    const QByteArray old = TestPictures::bytesOf(out("x.png"));
    script({u("file: ") + out("x.png")});
    w->btnSaveAs->click();
    EXPECT_EQ(FreeImageAdapter::load(out("x.png")).size(), QSize(40, 60));
    EXPECT_EQ(trashed(), QStringList{u("x.png")});
    // In the test mode of QStandardPaths the data folder is .qttest/share under HOME, otherwise
    // XDG_DATA_HOME names it. The old file is accepted in either trash.
    const QString inTrash = dataPath(u("home/.qttest/share/Trash/files/x.png"));
    const QString xdgTrash = dataPath(u("home/share/Trash/files/x.png"));
    EXPECT_EQ(TestPictures::bytesOf(QFileInfo::exists(inTrash) ? inTrash : xdgTrash), old);
    EXPECT_EQ(leftBeside(), QStringList{u("x.png")});
}

TEST_F(ViewerSaveAs, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TestPictures::writeBytes(out("x.png"), "alt");
    const QString target = out("x.png");
    // The superuser may write to a folder whatever its permissions say, so the failure can only be
    // provoked as an ordinary user.
    asOrdinaryUser([&] {
        // Without write permission on the folder no file can be created, renamed or removed in it,
        // though the old file can still be read for the comparison.
        QFile::setPermissions(dataPath(u("out")), QFile::ReadOwner | QFile::ExeOwner);
        script({u("file: ") + target, u("msgbox: OK")});
        w->btnSaveAs->click();
        EXPECT_EQ(lastDialogText(), u("Das Bild konnte nicht gespeichert werden: ") + target);
        EXPECT_EQ(TestPictures::bytesOf(target), QByteArray("alt"));
        EXPECT_TRUE(trashed().isEmpty());
        // The permission is given back because nothing in the folder could be deleted without it.
        QFile::setPermissions(dataPath(u("out")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    EXPECT_EQ(leftBeside(), QStringList{u("x.png")});
}

TEST_F(ViewerSaveAs, AGeoreferencedPictureIsClearedOfMeasuringBeforeSaving)
{
    int cleared = 0;
    // The handler is shared by all viewers, and this one refers to a local counter. It must be
    // replaced by the old one before the test ends.
    const frmBild::ClearMeasurement old = frmBild::setClearMeasurement([&](frmBild *viewer) {
        EXPECT_EQ(viewer, w.get());
        ++cleared;
    });
    script({u("file: ") + out("a.png"), u("file: ") + out("b.png")});
    w->btnSaveAs->click();
    EXPECT_EQ(cleared, 0);
    // One coordinate other than zero among the reference points is enough for the picture to count
    // as georeferenced, so the second save calls the handler and the first does not.
    w->geoPoints[6].x = 12.5;
    // Without reference points no world file can follow: the save reports it.
    script({u("error: 2")});
    w->btnSaveAs->click();
    frmBild::setClearMeasurement(old);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(QFileInfo::exists(out("b.png")));
}

TEST_F(ViewerSaveAs, CancellingTheDialogWritesNothing)
{
    script({u("file: ")});
    w->btnSaveAs->click();
    EXPECT_TRUE(leftBeside().isEmpty());
}

TEST_F(ViewerSaveAs, ACorruptPictureIsReportedByTheLoaderAndTheViewerGoesOn)
{
    TestPictures::writeTruncatedJpeg(dataPath(u("kaputt.jpg")));
    script({u("file: ") + dataPath(u("kaputt.jpg")), u("msgbox: OK")});
    w->btnOpen_Click();
    EXPECT_TRUE(lastDialogText().startsWith(u("Error ")));
    EXPECT_TRUE(
        lastDialogText().endsWith(u("in procedure loadPicWithFreeImage of Modul mHelpPic")));
    // The damaged file becomes the current one although it could not be loaded, which is why the
    // next opening reports it again.
    EXPECT_EQ(w->currentFile, dataPath(u("kaputt.jpg")));
    // The viewer still opens the next picture (its reset first reloads the
    // damaged file, which the loader reports again).
    script({u("msgbox: OK"), u("file: ") + dataPath(u("foto.png"))});
    w->btnOpen_Click();
    // The size is 60 x 40 and not 40 x 60, so the turn made in SetUp is not carried over to the
    // newly opened picture.
    EXPECT_EQ(w->lead1Tool->pictureSize(), QSize(60, 40));
    EXPECT_TRUE(w->btnZoomIn->isEnabled());
}

} // namespace
