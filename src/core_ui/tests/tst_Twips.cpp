// The twips geometry of the windows and the fitting of captions: the
// conversion, the measure of a caption against the room its control draws
// it in (checked against the control's own rendering), and the growth of a
// control up to its neighbours.
#include "core/TextLiterals.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One pixel is 15 twips. 7 twips are 0.47 pixels and give 0, 8 are 0.53 and give 1, and -8 gives
// -1, so negative values round by the same distance as positive ones.
TEST(Twips, ConvertToWholePixelsRoundingToTheNearest)
{
    EXPECT_EQ(Twips::toPixels(15), 1);
    EXPECT_EQ(Twips::toPixels(1440), 96);
    EXPECT_EQ(Twips::toPixels(7), 0);
    EXPECT_EQ(Twips::toPixels(8), 1);
    EXPECT_EQ(Twips::toPixels(-8), -1);
    EXPECT_EQ(Twips::toPixels(0), 0);
    EXPECT_EQ(Twips::toPixels(1007.4), 67);
    EXPECT_EQ(Twips::fromPixels(96), 1440);
    // Whole pixels must survive the way to twips and back: 17 becomes 255 twips and then 17 again.
    for (int px : {0, 1, 17, 640, -3})
        EXPECT_EQ(Twips::toPixels(Twips::fromPixels(px)), px);
    // Position and size are converted each for itself: 14415 / 15 = 961 is the width, not a right
    // edge.
    EXPECT_EQ(Twips::rect(135, 240, 14415, 8055), QRect(9, 16, 961, 537));
    EXPECT_EQ(Twips::toPixels(QRect(135, 240, 14415, 8055)), QRect(9, 16, 961, 537));
    EXPECT_EQ(Twips::fromPixels(QRect(9, 16, 961, 537)), QRect(135, 240, 14415, 8055));
    EXPECT_EQ(Twips::size(16050, 10950), QSize(1070, 730));
}

// The width at which the control's caption just fits, by the measure.
int fitWidth(QWidget &w)
{
    // The control is first made too narrow, since the shortfall is 0 as soon as the caption fits.
    // A shortfall of 70 at width 20 means a fitting width of 90. The control stays 20 wide, so
    // callers must set the width they need afterwards.
    w.resize(20, w.height());
    return 20 + Twips::captionShortfall(&w);
}

// The rightmost column in which the control draws anything but its
// background, in a rendering with room to spare.
int inkRight(QWidget &w)
{
    // At 600 pixels nothing of the caption is cut off, so the drawing shows its true extent. The
    // control keeps this width on return.
    w.resize(600, w.height());
    const QImage image = w.grab().toImage();
    // The background colour is taken from the right edge at half height, which works only while
    // the caption ends well before that edge.
    const QRgb background = image.pixel(image.width() - 1, image.height() / 2);
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    // Reached when the whole image has the background colour, that is, when nothing was drawn.
    return -1;
}

TEST(CaptionMeasure, AFittingCaptionIsDrawnWholeInsideItsControl)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> make;
    };
    const Case cases[] = {
        {"label", [] { return new QLabel(u("Mail schreiben")); }},
        {"label with umlauts", [] { return new QLabel(u("Löschprotokoll öffnen")); }},
        {"check box", [] { return new QCheckBox(u("Datierung in Zahlen eintragen")); }},
        {"check box with a mnemonic", [] { return new QCheckBox(u("&Fundstelle")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w(c.make());
        w->resize(100, 24);
        const int fit = fitWidth(*w);
        w->resize(fit, 24);
        EXPECT_EQ(Twips::captionShortfall(w.get()), 0);
        // One pixel below the fitting width must lack exactly one pixel, which shows that the
        // measure is exact and not merely generous.
        w->resize(fit - 1, 24);
        EXPECT_EQ(Twips::captionShortfall(w.get()), 1);
        // The text's last pixels lie inside the control at the fitting width,
        // and a few pixels less would cut them off.
        const int ink = inkRight(*w);
        // Columns count from 0, so a control 100 wide has its last column at 99. The ink may then
        // end anywhere from 96 to 99: inside the control, with at most three empty columns after
        // it.
        EXPECT_LT(ink, fit);
        EXPECT_GE(ink, fit - 4);
    }
}

TEST(CaptionMeasure, MnemonicMarksAreNotMeasuredWhereTheyAreNotDrawn)
{
    // Takes ownership of the widget and deletes it after measuring, so the calls below can pass
    // new widgets directly.
    auto fitOf = [](QWidget *w) {
        std::unique_ptr<QWidget> owned(w);
        w->resize(100, 24);
        return fitWidth(*w);
    };
    EXPECT_EQ(fitOf(new QPushButton(u("&Speichern"))), fitOf(new QPushButton(u("Speichern"))));
    EXPECT_GT(fitOf(new QPushButton(u("A&&B"))), fitOf(new QPushButton(u("AB"))))
        << "a doubled mark is drawn as one ampersand";
    EXPECT_EQ(fitOf(new QCheckBox(u("&Import"))), fitOf(new QCheckBox(u("Import"))));
    // A label draws the mark as it stands unless it names a buddy control.
    EXPECT_GT(fitOf(new QLabel(u("&Name:"))), fitOf(new QLabel(u("Name:"))));
    QLineEdit buddy;
    auto *withBuddy = new QLabel(u("&Name:"));
    // With a buddy set, the label treats "&" as a mnemonic mark and no longer draws it, so its
    // width equals that of the plain text.
    withBuddy->setBuddy(&buddy);
    EXPECT_EQ(fitOf(withBuddy), fitOf(new QLabel(u("Name:"))));
}

TEST(CaptionMeasure, AWrappingCaptionMustAlsoFitTheHeight)
{
    QPushButton button(u("Fortsetzen mit &nächsten Befehl"));
    // A push button has no word wrap of its own; the measure learns of it from this dynamic
    // property.
    button.setProperty("wordWrap", true);
    // The heights below are built from the font's line height, so one or two lines fit whatever
    // font the platform supplies.
    const int line = QFontMetrics(button.font()).height();
    button.resize(400, line + 10);
    EXPECT_EQ(Twips::captionShortfall(&button), 0) << "one line";
    button.resize(120, 2 * line + 10);
    EXPECT_EQ(Twips::captionShortfall(&button), 0) << "two lines";
    button.resize(120, line + 10);
    // The width is the same as in the two-line case, so this shortfall comes from the missing
    // height alone.
    EXPECT_GT(Twips::captionShortfall(&button), 0) << "two lines, room for one";
    // An invalid value removes the property. The size that was enough for two wrapped lines is now
    // too narrow for the caption on one line.
    button.setProperty("wordWrap", QVariant());
    button.resize(120, 2 * line + 10);
    EXPECT_GT(Twips::captionShortfall(&button), 0) << "a button that does not wrap";
}

TEST(CaptionMeasure, OtherWidgetsAndEmptyCaptionsNeverLackRoom)
{
    // A line edit's text is content and not a caption, so it may be longer than the field.
    QLineEdit edit(u("ein langer Text in einem schmalen Feld"));
    edit.resize(10, 20);
    EXPECT_EQ(Twips::captionShortfall(&edit), 0);
    QLabel empty;
    empty.resize(1, 1);
    EXPECT_EQ(Twips::captionShortfall(&empty), 0);
    QPushButton picture;
    picture.resize(5, 5);
    EXPECT_EQ(Twips::captionShortfall(&picture), 0);
}

// ------------------------------------------------------------ growing

TEST(FitCaptions, AControlGrowsTowardsItsTextUpToTheNextControlInItsRow)
{
    // The label stands at x 100..139 in row 20..35; it needs `need` pixels.
    const int need = [] {
        QLabel probe(u("Mobiltelefon"));
        probe.resize(20, 16);
        return 20 + Twips::captionShortfall(&probe);
    }();
    // The cases rely on this range. Above 50, the obstacles that leave 50 pixels really cut the
    // growth short; below 100, a label growing left from its right edge at 140 stays inside the
    // parent.
    ASSERT_GT(need, 50);
    ASSERT_LT(need, 100);
    struct Case
    {
        const char *name;
        Qt::Alignment align;
        QList<QRect> boxes;
        std::function<QRect()> expected;
        int parentWidth = 400;
    };
    // The label starts at 100 and ends at 140. Growing right, it keeps 100 and stops at the
    // neighbour at 150, so it gets 50 pixels. Growing left, it keeps 140 and stops at 90, where
    // the box on its left ends, which is 50 pixels again.
    const Case cases[] = {
        {"room to the right", Qt::AlignLeft, {}, [&] { return QRect(100, 20, need, 16); }},
        {"the next control stops it",
         Qt::AlignLeft,
         {QRect(150, 18, 40, 20)},
         [] { return QRect(100, 20, 50, 16); }},
        {"a control in the next row is no neighbour",
         Qt::AlignLeft,
         {QRect(120, 40, 40, 20)},
         [&] { return QRect(100, 20, need, 16); }},
        {"right-aligned grows to the left",
         Qt::AlignRight,
         {QRect(140, 18, 40, 20)},
         [&] { return QRect(140 - need, 20, need, 16); }},
        {"right-aligned stops at the control on its left",
         Qt::AlignRight,
         {QRect(0, 18, 90, 20)},
         [] { return QRect(90, 20, 50, 16); }},
        {"the parent's edge stops it",
         Qt::AlignLeft,
         {},
         [] { return QRect(100, 20, 50, 16); },
         150},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(c.parentWidth, 100);
        auto *label = new QLabel(u("Mobiltelefon"), &parent);
        // The horizontal alignment decides which edge stays fixed and so in which direction the
        // label grows.
        label->setAlignment(c.align | Qt::AlignVCenter);
        label->setGeometry(100, 20, 40, 16);
        // The parent owns these boxes; they are there only as obstacles.
        for (const QRect &r : c.boxes)
            (new QLineEdit(&parent))->setGeometry(r);
        Twips::fitCaptions(&parent);
        EXPECT_EQ(label->geometry(), c.expected());
    }
}

TEST(FitCaptions, AButtonGrowsToBothSidesAndALayoutKeepsItsControls)
{
    QWidget parent;
    parent.resize(400, 100);
    auto *left = new QLineEdit(&parent);
    left->setGeometry(0, 10, 100, 24);
    auto *button = new QPushButton(u("Mail schreiben"), &parent);
    button->setGeometry(150, 10, 30, 24);
    auto *right = new QLineEdit(&parent);
    right->setGeometry(300, 10, 100, 24);
    // Measured before the fitting, because afterwards the shortfall is 0 and the expected growth
    // could no longer be worked out.
    const int shortfall = Twips::captionShortfall(button);
    ASSERT_GT(shortfall, 20);
    Twips::fitCaptions(&parent);
    EXPECT_EQ(Twips::captionShortfall(button), 0);
    EXPECT_EQ(button->width(), 30 + shortfall);
    const int grewLeft = 150 - button->x();
    // An odd shortfall cannot be halved evenly, hence the tolerance: 61 may put 30 or 31 pixels on
    // the left.
    EXPECT_NEAR(grewLeft, shortfall / 2, 1) << "the text stays where it was";

    QWidget laidOut;
    auto *layout = new QHBoxLayout(&laidOut);
    auto *managed = new QLabel(u("Mobiltelefon"));
    layout->addWidget(managed);
    // Set by hand after the layout has taken the label, so that it is clearly too narrow and any
    // growth would show.
    managed->setGeometry(0, 0, 10, 16);
    Twips::fitCaptions(&laidOut);
    EXPECT_EQ(managed->width(), 10) << "left to the layout";
}

TEST(FitCaptions, ButtonsDesignedAtOnePlaceKeepSharingItWhenOneGrows)
{
    QWidget parent;
    parent.resize(400, 100);
    auto *save = new QPushButton(u("Änderung speichern"), &parent);
    save->setGeometry(150, 10, 60, 24);
    auto *ok = new QPushButton(u("OK"), &parent);
    ok->setGeometry(150, 10, 60, 24);
    // The second button is hidden and its own caption fits, yet it must follow the first one.
    // Otherwise it would cover only part of the wider button once it is shown in front.
    ok->hide();
    ASSERT_GT(Twips::captionShortfall(save), 0);
    ASSERT_EQ(Twips::captionShortfall(ok), 0);
    Twips::fitCaptions(&parent);
    EXPECT_EQ(Twips::captionShortfall(save), 0);
    // The OK in front of the save button covers it whole.
    EXPECT_EQ(ok->geometry(), save->geometry());
    EXPECT_GT(save->width(), 60);
}

} // namespace
