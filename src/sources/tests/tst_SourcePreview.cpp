/*
 * Checks what the display area of the source window shows for different kinds of files. A test
 * writes small files, hands a path to showPreview and reads the state of the controls into a
 * Display, which is compared with the expected one. The outcome is a picture, a text, a
 * placeholder picture or an empty area. One window serves a whole test, so each call must also
 * undo what the call before it left behind, except where a test expects the old view to stay.
 */
#include "pictures/tests/TestPictures.h"

#include "core/Cp1252.h"
#include "core/TextLiterals.h"
#include "core_ui/ImageView.h"
#include "sources/frmQuelle.h"
#include "sources/frmQuelle_preview.h"
#include "testsupport/TestFixtures.h"

#include <QCheckBox>
#include <QFrame>
#include <QJsonObject>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

namespace {

// What the display area shows.
struct Display
{
    // exportRule is the rule kept for btnExport, not the button's present enabled state.
    bool picture, text, frameEnabled, fullView, exportRule;
};

class SourcePreview : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_window = std::make_unique<frmQuelle>();
    }
    void TearDown() override
    {
        // The window was made after the base SetUp and has to go before the base is torn down.
        m_window.reset();
        // The placeholder path outlives the fixture, and one test redirects it; clearing it keeps
        // that from reaching later tests.
        QuellePreview::setPlaceholderFileForTests(QString());
        SedimoTest::TearDown();
    }
    frmQuelle &w() { return *m_window; }
    Display display()
    {
        // The window itself is not shown, so isVisible() would be false for its children;
        // isHidden() tells their own setting. The values must follow the order of the fields in
        // Display.
        return {!w().LEAD1->isHidden(), !w().rtfThumbView->isHidden(),
                w().FrameAnzeige->isEnabled(), !w().btnVollAnzeige->isHidden(),
                frmQuelle::ruleEnabled(w().btnExport)};
    }
    static void expectDisplay(const Display &got, const Display &want)
    {
        EXPECT_EQ(got.picture, want.picture) << "LEAD1 sichtbar";
        EXPECT_EQ(got.text, want.text) << "rtfThumbView sichtbar";
        EXPECT_EQ(got.frameEnabled, want.frameEnabled) << "FrameAnzeige aktiv";
        EXPECT_EQ(got.fullView, want.fullView) << "Anzeigen sichtbar";
        EXPECT_EQ(got.exportRule, want.exportRule) << "exportieren";
    }

    std::unique_ptr<frmQuelle> m_window;
};

// Picture and Placeholder hold the same values; only the size and the fit of the loaded image tell
// them apart. Empty still allows export, because the file exists and merely has no preview.
constexpr Display Picture{true, false, true, true, true};
constexpr Display Text{false, true, true, true, true};
constexpr Display Placeholder{true, false, true, true, true};
constexpr Display Empty{false, false, false, false, true};

TEST_F(SourcePreview, EachKindOfFileGetsItsDisplayState)
{
    // The ending decides, not the content: both files are real pictures, but only the one ending
    // in JPG is shown as itself, while jpeg gets the placeholder.
    TestPictures::write(dataPath(u("foto.JPG")), 64, 48);
    TestPictures::write(dataPath(u("foto.jpeg")), 64, 48);
    writeBytes(dataPath(u("bericht.docx")), "PK");
    writeBytes(dataPath(u("plan.pdf")), "%PDF-1.4");
    writeBytes(dataPath(u("archiv.gz")), "\x1f\x8b");
    writeBytes(dataPath(u("notiz.txt")), Cp1252::encode(u("Grube älter als Mauer\r\n2. Zeile")));
    writeBytes(dataPath(u("bericht.rtf")),
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Befund \\'e4lter\\par zweite}");
    struct Case
    {
        const char *name;
        Display want;
        const char *text; // the text shown, for the text state
    };
    const Case cases[] = {
        {"foto.JPG", Picture, nullptr},
        {"foto.jpeg", Placeholder, nullptr},
        {"bericht.docx", Placeholder, nullptr},
        {"plan.pdf", Placeholder, nullptr},
        {"archiv.gz", Empty, nullptr},
        {"notiz.txt", Text, "Grube älter als Mauer\r\n2. Zeile"},
        {"bericht.rtf", Text, "Befund älter\nzweite"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w().showPreview(dataPath(u(c.name)));
        expectDisplay(display(), c.want);
        if (c.text) {
            // QTextEdit gives its line breaks back as a bare LF, so CR LF in the expected text is
            // reduced first.
            EXPECT_EQ(w().rtfThumbView->toPlainText(),
                      QString::fromUtf8(c.text).replace(u("\r\n"), u("\n")));
            EXPECT_TRUE(w().rtfThumbView->isReadOnly());
        }
        if (c.want.picture && c.want.text == false && QString::fromUtf8(c.name) != u("foto.JPG")) {
            // The placeholder at its own size, not fitted.
            EXPECT_EQ(w().LEAD1->pictureSize(), QSize(320, 240));
            EXPECT_FALSE(w().LEAD1->isFit());
        }
    }
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

// The three files hold the same text, and the byte-order mark must not appear in it. In
// Windows-1252 the leading Ä is the byte C4 followed by 75 for the u, which is no valid UTF-8
// sequence, so the other reading is taken.
TEST_F(SourcePreview, TextFilesAreReadAsUtf8WhenValidElseAsWindows1252)
{
    const QString text = u("Äußerst grün\r\n2. Zeile");
    struct Case
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without byte-order mark", text.toUtf8()},
        {"UTF-8 with byte-order mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"Windows-1252", Cp1252::encode(text)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dataPath(u("notiz.txt")), c.bytes);
        w().showPreview(dataPath(u("notiz.txt")));
        EXPECT_EQ(w().rtfThumbView->toPlainText(), u("Äußerst grün\n2. Zeile"));
    }
}

TEST_F(SourcePreview, MissingFileEmptiesTheAreaAndItsControlsAndForbidsExport)
{
    TestPictures::write(dataPath(u("foto.jpg")), 64, 48);
    w().showPreview(dataPath(u("foto.jpg")));
    // A picture is showing at this point, so the empty area is a real change. The ending (n.v.)
    // stands behind the path of a file that was not found.
    w().showPreview(dataPath(u("weg.jpg")) + u(" (n.v.)"));
    expectDisplay(display(), {false, false, false, false, false});
    for (QWidget *child :
         {static_cast<QWidget *>(w().chkPrintIT), static_cast<QWidget *>(w().cmdListQ),
          static_cast<QWidget *>(w().cmdRecreateThumbs)}) {
        SCOPED_TRACE(qPrintable(child->objectName()));
        EXPECT_FALSE(child->isEnabled());
    }
    // A web address is never looked for on disk.
    w().showPreview(u("http://example.org/grabung/plan"));
    // Coming from the missing file, this also shows that export is allowed again.
    expectDisplay(display(), Placeholder);
    // A name beginning with "HTTP" is a file name like any other.
    w().showPreview(u("HTTP://example.org/plan"));
    expectDisplay(display(), Empty);
}

TEST_F(SourcePreview, InkFileKeepsWhatTheAreaShowedAndSetsOnlyExport)
{
    writeBytes(dataPath(u("notiz.txt")), "Text");
    writeBytes(dataPath(u("skizze.isf")), "ink");
    w().showPreview(dataPath(u("notiz.txt")));
    // Empties the area between the two views of the text, so the state kept below comes from the
    // latest call for notiz.txt.
    w().showPreview(dataPath(u("weg.txt (n.v.)")));
    w().showPreview(dataPath(u("notiz.txt")));
    w().showPreview(dataPath(u("skizze.isf")));
    expectDisplay(display(), Text);
    EXPECT_EQ(w().rtfThumbView->toPlainText(), u("Text"));
}

TEST_F(SourcePreview, LoadedPictureHasItsOwnSizeWhateverTheControlsSize)
{
    TestPictures::write(dataPath(u("gross.png")), 1234, 567);
    // Smaller than the picture and of another shape, so neither size can be mistaken for the
    // other.
    w().LEAD1->resize(200, 100);
    w().showPreview(dataPath(u("gross.png")));
    EXPECT_EQ(w().LEAD1->pictureSize(), QSize(1234, 567));
    EXPECT_TRUE(w().LEAD1->isFit());
    EXPECT_EQ(w().LEAD1->backColor(), QColor(Qt::black));
    EXPECT_FALSE(w().LEAD1->autoSize());
    EXPECT_EQ(w().LEAD1->size(), QSize(200, 100));
}

TEST_F(SourcePreview, UnreadablePictureIsReportedByTheLoaderAndTheViewStays)
{
    // The name promises a picture, so the area is switched to the picture state although loading
    // fails.
    writeBytes(dataPath(u("kaputt.jpg")), "keine Bilddaten");
    script({u("msgbox: OK")});
    w().showPreview(dataPath(u("kaputt.jpg")));
    expectDisplay(display(), Picture);
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_TRUE(dialogs().transcript().first().value(u("text")).toString().startsWith(u("Error ")));
    EXPECT_TRUE(dialogs().transcript().first().value(u("text")).toString().endsWith(
        u("in procedure loadPicWithFreeImage of Modul mHelpPic")));
}

TEST_F(SourcePreview, MissingPlaceholderHidesThePictureWithoutAMessage)
{
    // The folder does not exist, so there is nothing to load. Only the picture is hidden; frame
    // and buttons stay as with a placeholder. No dialog answer is queued.
    QuellePreview::setPlaceholderFileForTests(dataPath(u("fehlt/assoziiert.jpg")));
    writeBytes(dataPath(u("plan.pdf")), "%PDF-1.4");
    w().showPreview(dataPath(u("plan.pdf")));
    expectDisplay(display(), {false, false, true, true, true});
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST(SourcePreviewPlaceholder, IsShippedBesideTheProgram)
{
    // Runs without the fixture and its redirected path. Loading the image also catches a file that
    // exists but cannot be decoded.
    const QString file = QuellePreview::placeholderFile();
    EXPECT_TRUE(file.endsWith(u("/share/sedimo/assoziiert.jpg"))) << file.toStdString();
    EXPECT_FALSE(QImage(file).isNull());
}

} // namespace
