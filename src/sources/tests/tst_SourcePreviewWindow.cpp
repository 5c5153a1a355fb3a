/*
 * Follows a source with an outdated folder through the opened source window. A right-click on the
 * file name asks what to change, and the chosen folder must reach the database, the label and the
 * picture area. The second test shows that both the user's right and the right mouse button are
 * needed.
 */
#include "testsupport/RecordWindowTest.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/ImageView.h"
#include "sources/SourcesWindows.h"
#include "sources/frmQuelle.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// The source window on excavation 1 with one picture source whose file has
// moved from /alt/fotos/ into the test's fotos/ folder.
class SourcePreviewWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped())
            return;
        QDir(dataDir()).mkpath(u("fotos"));
        m_oldArchive = Module1::quellenarchivPath;
        // This folder is not created, so the picture cannot be found through the archive and the
        // source opens as missing.
        Module1::quellenarchivPath = dataPath(u("archiv/"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(fotos() + u("grube.png")));
        execRaw(
            u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (1, 'FhK12', 'Fennhafen')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, AsgNr, Sort1, "
                  "Sort2, Sort3) VALUES (7, 'grube', '', '/alt/fotos/', 'grube.png', 1, 0, "
                  "'grube', 0)"));
        Navigation::setAktAsgID(1);
        Sources::registerWindows();
        // No repair question while the window opens.
        Navigation::setAskQuellPathFix(false);
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        RecordWindowTest::TearDown();
    }
    QString fotos() const { return dataPath(u("fotos/")); }
    frmQuelle *open()
    {
        auto *w = qobject_cast<frmQuelle *>(openDocument(11));
        // ASSERT_NE cannot be used in a function that returns a value, so callers check the
        // pointer again.
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString m_oldArchive;
};

TEST_P(SourcePreviewWindow, RightClickOnTheFileNameRepairsTheFolderAndShowsThePicture)
{
    rights(5, {7});
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->LEAD1->isHidden());
    EXPECT_FALSE(w->FrameAnzeige->isEnabled());

    // Answers in the order of the questions: change the path, pick the folder, decline the last
    // question.
    script({u("msgbox: Pfad"), u("folder: ") + fotos(), u("msgbox: Nein")});
    const int before = mark();
    QTest::mouseClick(w->lblQuellName, Qt::RightButton);
    flush();
    ASSERT_GE(textsSince(before).size(), 1);
    EXPECT_EQ(titleAt(before), u("Dateiname oder Pfad ändern"));
    EXPECT_EQ(value(u("SELECT Pfad FROM tbQuelle WHERE QuelleID = 7")).toString(), fotos());
    EXPECT_FALSE(w->LEAD1->isHidden());
    // The size of the image saved in SetUp, so the real file was loaded.
    EXPECT_EQ(w->LEAD1->pictureSize(), QSize(40, 30));
    EXPECT_TRUE(w->lblQuellName->text().contains(fotos() + u("grube.png")));
}

TEST_P(SourcePreviewWindow, RightClickWithoutTheSourcesRightOrWithTheLeftButtonDoesNothing)
{
    rights(5, {});
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    const int before = mark();
    QTest::mouseClick(w->lblQuellName, Qt::RightButton);
    // The right is granted again, so only the mouse button can keep this second click from
    // working.
    rights(5, {7});
    QTest::mouseClick(w->lblQuellName, Qt::LeftButton);
    flush();
    // Covers both clicks, as the mark was taken before the first.
    EXPECT_TRUE(textsSince(before).isEmpty());
    EXPECT_EQ(value(u("SELECT Pfad FROM tbQuelle WHERE QuelleID = 7")).toString(),
              u("/alt/fotos/"));
}

SEDIMO_DB_BACKENDS(SourcePreviewWindow);

} // namespace
