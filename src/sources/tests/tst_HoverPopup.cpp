// The hover pop-up's protocol with the lists (lastNr, shown, unloading), its
// thumbnails (made, fetched, never made) and the newest picture beside a
// description, on both database kinds.
#include "pictures/tests/ArchiveDbTest.h"
#include "pictures/tests/TestPictures.h"

#include "core/db/mDBHelper_binary.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidgetItem>

namespace {

// The pop-up is reached through static functions and outlives a single call, so every test has to
// leave it unloaded. Full-size pictures lie in fotos() and thumbnails in archive(), which lets a
// test provide either one without the other.
class HoverPopup : public ArchiveDbTest
{
protected:
    void SetUp() override
    {
        ArchiveDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to come before hoverRow, which goes through Navigation and not straight to frmThumb;
        // TearDown takes the hook out again with an empty one.
        frmThumb::install();
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, 'Nordfeld', 'NF-7')"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (3, '3', 1)"));
    }
    void TearDown() override
    {
        frmThumb::unload();
        // Events posted by the closing are delivered while the database and folders of the base
        // fixture still exist.
        QCoreApplication::processEvents();
        Navigation::installThumbPopup({});
        ArchiveDbTest::TearDown();
    }

    // A source whose file lies in fotos/ (written there when size is given).
    void addSource(int id, const QString &name, const QSize &size = {}, int printIt = 0,
                   const char *changed = "2020-01-01 00:00:00")
    {
        // The default QSize is invalid, so the source then exists only as a database row and no
        // full-size file is there to make a thumbnail from.
        if (size.isValid())
            TestPictures::write(fotos() + name, size.width(), size.height());
        // Each arg() call fills the lowest numbered markers still left, so the calls have to keep
        // the order of %1 to %5.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, PrintIt, LastChange) "
                  "VALUES (%1, '', '%2', '%3', %4, '%5')")
                    .arg(id)
                    .arg(fotos(), name)
                    .arg(printIt)
                    .arg(u(changed)));
    }
    // The source's id also serves as the id of the link row, so a source is linked once per test.
    // The tests use category 391 for features, 394 for trenches and 396 for areas.
    void link(int sourceId, int recordId, int category)
    {
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (%1, %1, %2, %3)")
                    .arg(sourceId)
                    .arg(recordId)
                    .arg(category));
    }
    // A thumbnail in the archive, w x h pixels.
    void addThumb(const QString &name, int w, int h)
    {
        TestPictures::write(archive() + name, w, h);
    }
    // Null while there is no window, so a test first asserts that the pop-up is shown before it
    // uses the result.
    static ImageView *lead()
    {
        return frmThumb::window() ? frmThumb::window()->findChild<ImageView *>(u("LEAD1"))
                                  : nullptr;
    }
    static QPlainTextEdit *textBox()
    {
        return frmThumb::window()
                   ? frmThumb::window()->findChild<QPlainTextEdit *>(u("TxtBeschreibung"))
                   : nullptr;
    }
    // The list handlers' call for the row whose first column holds id.
    static void hoverRow(int id)
    {
        // The item belongs to no tree and lives only for this call.
        QTreeWidgetItem row(QStringList{QString::number(id)});
        Navigation::exLVThumb(&row, 0, 0);
    }
    static void closeNow()
    {
        frmThumb::unload();
        QCoreApplication::processEvents();
    }
};

TEST_P(HoverPopup, HoveringTheSameRowTwiceLoadsTheThumbnailOnce)
{
    addSource(1, u("grube.jpg"), {300, 200});
    hoverRow(1);
    ASSERT_TRUE(frmThumb::shown());
    EXPECT_EQ(frmThumb::lastNr(), 1);
    // The first hover made the thumbnail; it is shown at its own size.
    const QImage made(archive() + u("grubeT.jpg"));
    // The longer side comes down to 200 and the other follows: 200 * 200 / 300 = 133.3, so 133.
    EXPECT_EQ(made.size(), QSize(200, 133));
    ASSERT_NE(lead(), nullptr);
    EXPECT_TRUE(lead()->isVisible());
    EXPECT_FALSE(textBox()->isVisible());
    EXPECT_EQ(lead()->pictureSize(), QSize(200, 133));
    EXPECT_EQ(lead()->pos(), QPoint(0, 0));
    // Without a text the window is exactly as large as the picture view.
    EXPECT_EQ(frmThumb::window()->size(), lead()->size());

    // With both files gone a second load would close the pop-up: the second
    // hover over the same row loads nothing.
    ASSERT_TRUE(QFile::remove(archive() + u("grubeT.jpg")));
    ASSERT_TRUE(QFile::remove(fotos() + u("grube.jpg")));
    hoverRow(1);
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_EQ(frmThumb::lastNr(), 1);
    EXPECT_FALSE(QFile::exists(archive() + u("grubeT.jpg")));

    // Unloading clears both; the next hover over the row loads again (and
    // finds nothing to show now).
    closeNow();
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(frmThumb::lastNr(), 0);
    hoverRow(1);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(frmThumb::lastNr(), 0);
}

TEST_P(HoverPopup, SourcesWithoutThumbnailCloseThePopup)
{
    addSource(1, u("grube.jpg"), {300, 200});
    addSource(2, u("fehlt.jpg"));  // file found nowhere: " (n.v.)"
    addSource(3, u("kaputt.jpg")); // a corrupt picture
    TestPictures::writeBytes(fotos() + u("kaputt.jpg"), QByteArray("kein Bild", 9));
    addSource(4, u("notiz.txt")); // not a picture at all
    TestPictures::writeBytes(fotos() + u("notiz.txt"), QByteArray("Text", 4));
    struct Case
    {
        const char *name;
        qint32 id;
    };
    const Case cases[] = {
        {"id 0", 0},
        {"id without a source", 999},
        {"file not available", 2},
        {"corrupt picture", 3},
        {"text file", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Source 1 opens the pop-up before each case, so the checks below see it being closed and
        // its id cleared, and not merely a pop-up that never opened.
        frmThumb::showPic(1, 0, 0);
        ASSERT_TRUE(frmThumb::shown());
        frmThumb::showPic(c.id, 0, 0);
        EXPECT_FALSE(frmThumb::shown());
        EXPECT_EQ(frmThumb::lastNr(), 0);
        QCoreApplication::processEvents();
    }
    // Nothing was made or left behind for them, and no dialog came up.
    const QStringList left = QDir(archive()).entryList(QDir::Files | QDir::Hidden);
    // The one thumbnail left is that of source 1. Hidden files are listed too, so a leftover
    // temporary file with a leading dot would be noticed.
    EXPECT_EQ(left, QStringList{u("grubeT.jpg")});
}

TEST_P(HoverPopup, TextPopupsKeepTheLastThumbnailId)
{
    addSource(1, u("grube.jpg"), {300, 200});
    const std::function<void()> texts[] = {
        [] { frmThumb::showText(u("Notiz"), 4000, 3500); },
        [] { frmThumb::showFndInfo(u("Hinweis")); },
        [] { frmThumb::showSchnittBeschreibung(3, false, {}); },
    };
    for (const auto &show : texts) {
        // Each round begins with a thumbnail, so there is a remembered id that the text pop-up
        // could wrongly clear or replace.
        frmThumb::showPic(1, 0, 0);
        ASSERT_EQ(frmThumb::lastNr(), 1);
        show();
        EXPECT_TRUE(frmThumb::shown());
        EXPECT_EQ(frmThumb::lastNr(), 1);
        EXPECT_FALSE(lead()->isVisible());
        EXPECT_TRUE(textBox()->isVisible());
        // The list skips the row shown last until the pop-up is closed.
        hoverRow(1);
        EXPECT_TRUE(textBox()->isVisible());
        closeNow();
        EXPECT_EQ(frmThumb::lastNr(), 0);
    }
}

TEST_P(HoverPopup, MissingThumbnailIsMadeFromTheFullFile)
{
    // Here the height is the longer side: 480 comes down to 200 and the width to 120 * 200 / 480 =
    // 50.
    addSource(1, u("photo.jpeg"), {120, 480});
    frmThumb::showPic(1, 0, 0);
    ASSERT_TRUE(frmThumb::shown());
    // The name less its last four characters, then "T.jpg".
    EXPECT_EQ(QImage(archive() + u("photo.T.jpg")).size(), QSize(50, 200));
    // This would be the name if the whole extension were cut off; four characters off "photo.jpeg"
    // leave the dot in "photo.".
    EXPECT_FALSE(QFile::exists(archive() + u("photoT.jpg")));

    // An existing thumbnail is shown as it is and not made again.
    closeNow();
    // The full file is square, so a thumbnail made from it could not measure 64 x 48; the size
    // alone shows which one was used.
    addSource(2, u("alt.png"), {300, 300});
    addThumb(u("altT.jpg"), 64, 48);
    frmThumb::showPic(2, 0, 0);
    ASSERT_TRUE(frmThumb::shown());
    EXPECT_EQ(lead()->pictureSize(), QSize(64, 48));
    EXPECT_EQ(QImage(archive() + u("altT.jpg")).size(), QSize(64, 48));
}

TEST_P(HoverPopup, FindPropertyThumbnailIsNeverMade)
{
    execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, "
              "EigenschaftPicPath) VALUES (50, 1, 'rand.png')"));
    // The full picture is there and readable, so the pop-up staying closed shows that showPicFE
    // does not fall back on it.
    TestPictures::write(archive() + u("rand.png"), 300, 200);
    frmThumb::showPicFE(50, 0, 0);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_FALSE(QFile::exists(archive() + u("randT.jpg")));

    addThumb(u("randT.jpg"), 90, 60);
    frmThumb::showPicFE(50, 0, 0);
    ASSERT_TRUE(frmThumb::shown());
    // The remembered id is the AuswahlID of the entry, not the id of a source.
    EXPECT_EQ(frmThumb::lastNr(), 50);
    EXPECT_EQ(lead()->pictureSize(), QSize(90, 60));

    // An entry without a picture row closes it.
    frmThumb::showPicFE(51, 0, 0);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(frmThumb::lastNr(), 0);
}

TEST_P(HoverPopup, ShowingNeverTakesTheFocus)
{
    addSource(1, u("grube.jpg"), {300, 200});
    QWidget record;
    auto *field = new QLineEdit(&record);
    record.show();
    // A field gets the focus only in the active window. The ASSERT below makes sure of this
    // starting state, without which the later comparisons would prove nothing.
    QApplication::setActiveWindow(&record);
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    frmThumb::showPic(1, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmThumb::shown());
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The text pop-up is tried as well, because it shows a text box, a widget that could take the
    // focus itself.
    frmThumb::showSchnittBeschreibung(3, false, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(QApplication::activeWindow(), &record);
    // On a platform that does not activate new windows the focus checks would pass anyway, so the
    // window's own attribute is checked too.
    EXPECT_TRUE(frmThumb::window()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_P(HoverPopup, NewestPrintablePictureStandsLeftOfTheDescription)
{
    // Going back from the newest, source 4 drops out by its name and source 3 by PrintIt 0. Source
    // 2 is then newer than source 1, so its 80 x 40 thumbnail is expected; all four differ in
    // size, so a wrong choice can be told from the picture.
    addSource(1, u("alt.png"), {}, 1, "2020-01-01 00:00:00");
    addSource(2, u("neu.png"), {}, 1, "2021-01-01 00:00:00");
    addSource(3, u("ungedruckt.png"), {}, 0, "2023-01-01 00:00:00");
    addSource(4, u("neuer.jpeg"), {}, 1, "2024-01-01 00:00:00"); // not a picture by the filter
    addThumb(u("altT.jpg"), 40, 30);
    addThumb(u("neuT.jpg"), 80, 40);
    addThumb(u("ungedrucktT.jpg"), 60, 60);
    addThumb(u("neuer.T.jpg"), 70, 70);
    for (int id : {1, 2, 3, 4})
        link(id, 3, 394);

    frmThumb::showSchnittBeschreibung(3, true, {});
    ASSERT_TRUE(frmThumb::shown());
    ASSERT_TRUE(lead() && textBox());
    ASSERT_TRUE(lead()->isVisible());
    EXPECT_EQ(lead()->pictureSize(), QSize(80, 40));
    const QSize pic = lead()->size();
    const QSize box = Twips::size(4050, 2685);
    EXPECT_EQ(lead()->pos(), QPoint(0, 0));
    // The text box begins 5 pixels to the right of the picture and keeps its own width, but takes
    // the height of the picture. The window is as wide as picture, gap and box together.
    EXPECT_EQ(textBox()->geometry(), QRect(pic.width() + 5, 0, box.width(), pic.height()));
    EXPECT_EQ(frmThumb::window()->size(), QSize(box.width() + pic.width() + 5, pic.height()));
    // The picture beside a description does not count as a hovered thumbnail, so its source id 2
    // is not remembered.
    EXPECT_EQ(frmThumb::lastNr(), 0);
}

TEST_P(HoverPopup, DescriptionStaysAloneWithoutAPrintablePicture)
{
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
              "VALUES (2, '2', 1, 3)"));
    // This source has the right category and a thumbnail, and only PrintIt 0 keeps it out.
    addSource(1, u("ungedruckt.png"), {}, 0);
    addThumb(u("ungedrucktT.jpg"), 60, 60);
    link(1, 2, 396);
    // A printable picture of another kind of record does not count.
    addSource(2, u("schnitt.png"), {}, 1);
    addThumb(u("schnittT.jpg"), 60, 60);
    // Both links carry record id 2. Ids repeat between the tables, so a lookup without the
    // category would find this picture for the area.
    link(2, 2, 394);
    frmThumb::showFlaecheBeschreibung(2, true, {});
    ASSERT_TRUE(frmThumb::shown());
    EXPECT_FALSE(lead()->isVisible());
    EXPECT_EQ(frmThumb::window()->size(), Twips::size(4050, 2685));
    EXPECT_EQ(textBox()->geometry(), QRect(QPoint(0, 0), Twips::size(4050, 2685)));
}

TEST_P(HoverPopup, UpperCasePictureNamesAreFound)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (700, 'Grube')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache) "
              "VALUES (45, '45', 1, 700)"));
    // The filter has to accept the extension in capitals. The thumbnail's name keeps the capitals
    // of the stem but gets the fixed ending: "BILD" and "T.jpg".
    addSource(1, u("BILD.JPG"), {}, 1);
    addThumb(u("BILDT.jpg"), 50, 40);
    link(1, 45, 391);
    frmThumb::showBefundBeschreibung(45, false, true, {});
    ASSERT_TRUE(frmThumb::shown());
    ASSERT_TRUE(lead()->isVisible());
    EXPECT_EQ(lead()->pictureSize(), QSize(50, 40));
}

TEST_P(HoverPopup, FindSpotShowsItsNewestPictureWhateverThePrintFlag)
{
    execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, FDORT, Beschreibung) "
              "VALUES (7, 'FS 7', 'Kirchberg', 'Lesefunde am Hang')"));
    // A find spot's picture is tied to it by IsFndSt and FndStID in the source row itself, without
    // a link row, so addSource and link do not serve here. PrintIt is 0 for both sources.
    const auto fsSource = [&](int id, const char *name, const char *changed) {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Laufwerk, Pfad, Name, PrintIt, IsFndSt, "
                  "FndStID, LastChange) VALUES (%1, '', '%2', '%3', 0, 1, 7, '%4')")
                    .arg(id)
                    .arg(fotos(), u(name), u(changed)));
    };
    fsSource(1, "hang.png", "2020-01-01 00:00:00");
    fsSource(2, "hang2.png", "2022-01-01 00:00:00");
    addThumb(u("hangT.jpg"), 40, 40);
    addThumb(u("hang2T.jpg"), 90, 45);
    frmThumb::showFundSTBeschreibung(7);
    ASSERT_TRUE(frmThumb::shown());
    // Number and place stand on lines of their own, and an empty line sets off the description.
    EXPECT_EQ(frmThumb::descriptionText(), u("FS 7\r\nKirchberg\r\n\r\nLesefunde am Hang"));
    ASSERT_TRUE(lead()->isVisible());
    EXPECT_EQ(lead()->pictureSize(), QSize(90, 45));
    // The text box of a find spot is 4000 twips wide, not 4050 as for trenches and areas; the gap
    // of 5 pixels is the same.
    EXPECT_EQ(frmThumb::window()->size(),
              QSize(Twips::size(4000, 2000).width() + lead()->width() + 5, lead()->height()));
}

// Parameterised tests run only through an instantiation, and it covers just the named fixture, so
// the derived fixture below has one of its own.
SEDIMO_DB_BACKENDS(HoverPopup);

// Where the database keeps copies of the thumbnails, a missing thumbnail is
// written from the copy before one is made from the full-size file.
class HoverPopupServerCopies : public HoverPopup
{
protected:
    bool serverCopies() const override { return true; }
};

TEST_P(HoverPopupServerCopies, StoredThumbnailIsWrittenBeforeOneIsMade)
{
    addSource(8, u("plan.jpg"), {300, 200});
    // The copy measures 80 x 40, whereas a thumbnail made from the 300 x 200 file would be 200 x
    // 133, so the two cannot be confused.
    TestPictures::write(dataPath(u("kopie.jpg")), 80, 40);
    mDBHelper::addBLOB(dataPath(u("kopie.jpg")), 8, mDBHelper::BlobThumbnail);
    frmThumb::showPic(8, 0, 0);
    ASSERT_TRUE(frmThumb::shown());
    // Equal bytes show that the stored copy was written out as it is, without being decoded and
    // saved again.
    EXPECT_EQ(TestPictures::bytesOf(archive() + u("planT.jpg")),
              TestPictures::bytesOf(dataPath(u("kopie.jpg"))));
    EXPECT_EQ(lead()->pictureSize(), QSize(80, 40));

    // Beside a description too, where nothing is made from the full file.
    execRaw(u("DELETE FROM tbQuelle"));
    // The thumbnail written for source 8 goes too, so the second half starts without one in the
    // archive.
    QFile::remove(archive() + u("planT.jpg"));
    // PrintIt 1 and the link to trench 3 are both needed for the source to be chosen beside the
    // description.
    addSource(9, u("profil.png"), {300, 200}, 1);
    link(9, 3, 394);
    TestPictures::write(dataPath(u("kopie2.jpg")), 60, 30);
    mDBHelper::addBLOB(dataPath(u("kopie2.jpg")), 9, mDBHelper::BlobThumbnail);
    frmThumb::showSchnittBeschreibung(3, true, {});
    ASSERT_TRUE(lead()->isVisible());
    // The size is that of the stored copy, so it was fetched on this path as well.
    EXPECT_EQ(lead()->pictureSize(), QSize(60, 30));
}

SEDIMO_DB_BACKENDS(HoverPopupServerCopies);

} // namespace
