/*
 * Checks which preview and thumbnail copies of a source's picture end up in tbQuellData and which
 * files on disk are deleted afterwards. The tests write pictures with makePicture, run
 * mDBHelper::SavePicsToOracle, then read the stored bytes back with copy and decode them with
 * pictureInfo. Since a stored file may be deleted by that call, its bytes are read beforehand
 * wherever they are compared later. The folder, the archive and the database are shared within a
 * test, so row counts add up over its calls.
 */
#include "pictures/tests/ArchiveDbTest.h"

#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/mDBHelper_binary.h"
#include "pictures/FreeImageAdapter.h"
#include "sources/mDBHelper_previews.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

namespace {

// A colour picture of the given size written in the format of its name.
void makePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the loop below sets only one in 49, so without the
    // fill the written bytes could differ from run to run.
    image.fill(Qt::white);
    // Coloured dots 7 pixels apart; the modulo keeps each channel within 0 to 255, so x = 259
    // gives red 3.
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    FreeImageAdapter::save(FreeImageAdapter::fromQImage(image), path);
}

// The defaults stand for bytes that could not be read: an invalid size of -1 x -1, which equals no
// expected size, and no JPEG.
struct PictureInfo
{
    QSize size;
    bool jpeg = false;
};

// Takes the bytes through a file because the adapter functions used here work on paths; the
// temporary directory removes it on return.
PictureInfo pictureInfo(const QByteArray &bytes)
{
    QTemporaryDir dir;
    // The extension names no picture format, so the JPEG check has to go by the content.
    const QString path = dir.filePath(QStringLiteral("kopie.bin"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    // Flushes the buffered bytes before the adapter opens the file by its path.
    f.close();
    PictureInfo info;
    info.jpeg = FreeImageAdapter::isJpegFile(path);
    // Bytes that do not load leave the size invalid, so the caller's comparison fails instead of
    // an exception ending the test.
    try {
        info.size = FreeImageAdapter::load(path).size();
    } catch (const SedimoError &) {
    }
    return info;
}

TEST(PreviewSize, LongestSideBecomes1024RoundedHalfToEven)
{
    // The shorter side is scaled by 1024 / longest side: 1500 * 1024 / 2000 = 768, and 1001 * 1024
    // / 2048 = 500.5 goes to the even 500. Pictures within 1024 keep their size, and a side does
    // not fall below 1: 3000 x 1 would give 0.34.
    const struct {
        int w, h, pw, ph;
    } cases[] = {
        {2000, 1500, 1024, 768}, {1500, 2000, 768, 1024}, {2048, 1001, 1024, 500},
        {2048, 1003, 1024, 502}, // 501.5 rounds to the even 502
        {1024, 1024, 1024, 1024}, {1024, 1025, 1023, 1024}, {800, 600, 800, 600},
        {2050, 2050, 1024, 1024}, {3000, 1, 1024, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(mDBHelper::previewSize(c.w, c.h), QSize(c.pw, c.ph));
    }
}

class PicturePreviews : public ArchiveDbTest
{
protected:
    bool serverCopies() const override { return true; }

    // Empty when the source has no copy of that kind. Kind 1 is the preview, 2 the thumbnail.
    QByteArray copy(int id, int kind)
    {
        return scalarRaw(u("SELECT QuellBlob FROM tbQuellData WHERE QuellID = %1 AND Kind = %2")
                             .arg(id)
                             .arg(kind))
            .toByteArray();
    }
    // Counts the rows of all sources and kinds, so a copy stored under a wrong number shows up
    // too.
    int copies() { return scalarRaw(u("SELECT COUNT(*) FROM tbQuellData")).toInt(); }
    void addSource(int id, const QString &pfad, const QString &name)
    {
        // The texts go into the statement as they are, so neither may contain a single quote. The
        // drive stays empty and pfad carries the whole path.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, AsgNr) VALUES (%1, '', '%2', '%3', 1)")
                    .arg(id)
                    .arg(pfad, name));
    }
};

TEST_P(PicturePreviews, PreviewFromTheFolderHasItsSizeAndFilesStoredAreDeleted)
{
    const struct {
        const char *name;
        int w, h;
        int pw, ph;
        bool ownPreview; // stored unchanged under its own name
    } cases[] = {
        {"quer.jpg", 2000, 1500, 1024, 768, false},
        {"hoch.bmp", 1500, 2000, 768, 1024, false},
        {"schmal.jpg", 2048, 1001, 1024, 500, false},
        {"quadrat.jpg", 1024, 1024, 1024, 1024, true},
        {"knapp.jpg", 1024, 1025, 1023, 1024, false},
        {"klein.png", 800, 600, 800, 600, false},
    };
    // Raised before use, so the cases get 101 to 106 and none meets the copies of another.
    int id = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const QString name = u(c.name);
        // Cuts a dot and three letters; a case with a longer extension would get wrong thumbnail
        // names.
        const QString base = name.left(name.size() - 4);
        makePicture(folder() + name, c.w, c.h);
        const QByteArray original = readBytes(folder() + name);
        makePicture(folder() + base + u("T.jpg"), 200, 150);
        const QByteArray thumb = readBytes(folder() + base + u("T.jpg"));

        mDBHelper::SavePicsToOracle(folder(), name, id, false);

        const QByteArray preview = copy(id, mDBHelper::BlobPreview);
        const PictureInfo info = pictureInfo(preview);
        EXPECT_EQ(info.size, QSize(c.pw, c.ph));
        EXPECT_TRUE(info.jpeg);
        // Stored byte for byte only if it is a JPEG within 1024 on both sides: quadrat.jpg is,
        // while klein.png is small enough but has to become a JPEG.
        EXPECT_EQ(preview == original, c.ownPreview);
        EXPECT_EQ(copy(id, mDBHelper::BlobThumbnail), thumb);
        // Every file stored from the folder is gone; a picture that was
        // re-encoded stays.
        EXPECT_FALSE(QFileInfo::exists(folder() + base + u("PREV_1024.jpg")));
        EXPECT_FALSE(QFileInfo::exists(folder() + base + u("T.jpg")));
        EXPECT_EQ(QFileInfo::exists(folder() + name), !c.ownPreview);
    }
    // Six pictures with a preview and a thumbnail each.
    EXPECT_EQ(copies(), 12);
}

TEST_P(PicturePreviews, ReadyMadePreviewIsTakenFromTheFolderOrTheArchive)
{
    // Archive switch off: the folder's ready-made preview and thumbnail are
    // stored and deleted; the picture itself is not looked at.
    makePicture(folder() + u("7PREV_1024.jpg"), 300, 200);
    makePicture(folder() + u("bildT.jpg"), 200, 133);
    makePicture(folder() + u("bild.jpg"), 2000, 1500);
    // At 300 x 200 it cannot be mistaken for a preview made from bild.jpg, which would be 1024 x
    // 768.
    const QByteArray preview = readBytes(folder() + u("7PREV_1024.jpg"));
    mDBHelper::SavePicsToOracle(folder(), u("bild.jpg"), 7, false);
    EXPECT_EQ(copy(7, 1), preview);
    EXPECT_EQ(pictureInfo(copy(7, 2)).size, QSize(200, 133));
    EXPECT_FALSE(QFileInfo::exists(folder() + u("7PREV_1024.jpg")));
    EXPECT_FALSE(QFileInfo::exists(folder() + u("bildT.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder() + u("bild.jpg")));

    // Archive switch on: the archive's files are stored and never deleted.
    addSource(8, fotos(), u("anders.jpg"));
    makePicture(fotos() + u("anders.jpg"), 2000, 1500);
    makePicture(archive() + u("8PREV_1024.jpg"), 300, 200);
    makePicture(archive() + u("andersT.jpg"), 200, 133);
    mDBHelper::SavePicsToOracle(folder(), u("anders.jpg"), 8, true);
    EXPECT_EQ(copy(8, 1), readBytes(archive() + u("8PREV_1024.jpg")));
    EXPECT_EQ(copy(8, 2), readBytes(archive() + u("andersT.jpg")));
    EXPECT_EQ(copies(), 4);
}

TEST_P(PicturePreviews, WithTheArchiveSwitchTheLocatedPictureIsReadAndOnlyTheWorkFileDeleted)
{
    // The picture lies in fotos(), where this row points, and not in folder(), which is passed to
    // the call.
    addSource(9, fotos(), u("gross.png"));
    makePicture(fotos() + u("gross.png"), 1600, 1200);
    makePicture(archive() + u("grossT.jpg"), 200, 150);
    const QByteArray original = readBytes(fotos() + u("gross.png"));

    mDBHelper::SavePicsToOracle(folder(), u("gross.png"), 9, true);

    EXPECT_EQ(pictureInfo(copy(9, 1)).size, QSize(1024, 768));
    EXPECT_EQ(copy(9, 2), readBytes(archive() + u("grossT.jpg")));
    EXPECT_FALSE(QFileInfo::exists(folder() + u("grossPREV_1024.jpg")));
    EXPECT_EQ(readBytes(fotos() + u("gross.png")), original);
    EXPECT_TRUE(QFileInfo::exists(archive() + u("grossT.jpg")));

    // A source whose file is nowhere stores nothing.
    addSource(10, fotos(), u("fehlt.jpg"));
    mDBHelper::SavePicsToOracle(folder(), u("fehlt.jpg"), 10, true);
    EXPECT_TRUE(copy(10, 1).isEmpty());
}

TEST_P(PicturePreviews, SourceWithAPreviewCopyOrNoPictureStoresNothing)
{
    // The existing copy need not be a picture; its presence is enough to stop the call, even for
    // the thumbnail, which has no copy yet.
    writeBytes(dataPath(u("alt.bin")), "alte Vorschau");
    mDBHelper::addBLOB(dataPath(u("alt.bin")), 11, mDBHelper::BlobPreview);
    makePicture(folder() + u("schonT.jpg"), 200, 150);
    makePicture(folder() + u("schon.jpg"), 2000, 1500);
    mDBHelper::SavePicsToOracle(folder(), u("schon.jpg"), 11, false);
    EXPECT_EQ(copies(), 1);
    EXPECT_TRUE(QFileInfo::exists(folder() + u("schonT.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder() + u("schon.jpg")));

    // Not a picture by its name, missing, or not readable as a picture.
    writeBytes(folder() + u("notiz.txt"), "Text");
    writeBytes(folder() + u("kaputt.jpg"), "kein Bild");
    for (const char *name : {"notiz.txt", "fehlt.jpg", "kaputt.jpg"}) {
        SCOPED_TRACE(name);
        mDBHelper::SavePicsToOracle(folder(), u(name), 12, false);
        // Still the one row of source 11.
        EXPECT_EQ(copies(), 1);
    }
    EXPECT_TRUE(QFileInfo::exists(folder() + u("kaputt.jpg")));
}

TEST_P(PicturePreviews, FileNamesThatLeaveTheFolderAreRefusedAndNothingIsDeleted)
{
    // A small JPEG is its own preview, so it would be stored and deleted.
    makePicture(dataPath(u("geheim.jpg")), 100, 100);
    makePicture(dataPath(u("geheimT.jpg")), 100, 100);
    // folder() is the import directory below dataDir(), so "../geheim.jpg" names an existing file
    // outside it.
    QDir(dataDir()).mkpath(u("import/unter"));
    makePicture(folder() + u("unter/bild.jpg"), 100, 100);
    const QString names[] = {u("../geheim.jpg"), u("..\\geheim.jpg"), dataPath(u("geheim.jpg")),
                             u("unter/bild.jpg"), u(""), u("..")};
    for (const QString &name : names) {
        SCOPED_TRACE(qPrintable(name));
        // Scripted for each refused name; the pictures skipped in the test above run without such
        // an entry.
        script({u("error: 2")});
        mDBHelper::SavePicsToOracle(folder(), name, 20, false);
        EXPECT_EQ(copies(), 0);
    }
    // A link inside the folder that points outside it.
    ASSERT_TRUE(QFile::link(dataPath(u("geheim.jpg")), folder() + u("link.jpg")));
    script({u("error: 2")});
    mDBHelper::SavePicsToOracle(folder(), u("link.jpg"), 21, false);
    EXPECT_EQ(copies(), 0);

    EXPECT_TRUE(QFileInfo::exists(dataPath(u("geheim.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("geheimT.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(folder() + u("unter/bild.jpg")));
    // exists() follows a link to its target, so the link itself needs this check.
    EXPECT_TRUE(QFileInfo(folder() + u("link.jpg")).isSymLink());
}

TEST_P(PicturePreviews, DatabaseWithoutServerCopiesGetsNoneAndKeepsItsFiles)
{
    // Without this switch the small JPEG would be stored and deleted, as quadrat.jpg is above.
    mDBHelper::setKeepsServerCopiesForTests(false);
    makePicture(folder() + u("eigen.jpg"), 640, 480);
    makePicture(folder() + u("eigenT.jpg"), 200, 150);
    mDBHelper::SavePicsToOracle(folder(), u("eigen.jpg"), 31, false);
    EXPECT_EQ(copies(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder() + u("eigen.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder() + u("eigenT.jpg")));
}

SEDIMO_DB_BACKENDS(PicturePreviews);

// A store that fails (here through a trigger of the file database) must not
// cost the picture: it is deleted only once its copy is in the table.
class PicturePreviewsFailedStore : public PicturePreviews
{
};

TEST_P(PicturePreviewsFailedStore, FileWhoseCopyWasNotStoredIsKept)
{
    // Aborts every insert into the table, so the call gets as far as storing and fails there.
    execRaw(u("CREATE TRIGGER keineKopie BEFORE INSERT ON tbQuellData "
              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    makePicture(folder() + u("eigen.jpg"), 640, 480);
    script({u("error: 2")});
    mDBHelper::SavePicsToOracle(folder(), u("eigen.jpg"), 30, false);
    EXPECT_EQ(copies(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder() + u("eigen.jpg")));
}

// SQLite only, because RAISE(ABORT) is its trigger syntax. The suite is a class of its own so that
// it can have this narrower list of databases.
INSTANTIATE_TEST_SUITE_P(, PicturePreviewsFailedStore, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);

} // namespace
