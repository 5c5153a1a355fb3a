/*
 * Checks the picture control through what a user would notice: the pixels shown, the widget found
 * under a point and the one that receives a click. Most of these tests use a scene with a green
 * widget behind the control, so a transparent spot must both look green and pass the press on. The
 * remaining tests cover resizing, the round trip of the properties through a bag and its bytes,
 * and the about box. All run on the offscreen platform that main selects before the application
 * object exists.
 */
#include "controls/PropertyBag.h"
#include "controls/TransparentImage.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// 0x00BBGGRR: red in the low byte. Blue-ish orange keeps a swapped byte order visible.
constexpr quint32 oleMask = 0x00FF8000u; // RGB(0, 128, 255)
const QColor maskRgb(0, 128, 255);
const QColor swappedRgb(255, 128, 0); // the mask colour with red and blue swapped
const QColor figureRgb(200, 30, 30);
const QColor behindRgb(20, 160, 20);

// 16 by 16 in the mask colour, with a figure at (4,4)-(11,11) and one pixel in the
// swapped colour at (0,15).
QPixmap maskedPicture()
{
    // This format has no alpha channel, so any transparency seen later comes from the mask colour
    // alone.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(maskRgb);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, figureRgb);
    image.setPixelColor(0, 15, swappedRgb);
    return QPixmap::fromImage(image);
}

// Counts the mouse presses a widget receives.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false lets the event go on to the widget, so counting does not change who
        // handles it.
        return false;
    }
};

// A window with a green area behind the control, which is placed at (10, 10).
struct Scene
{
    QWidget window;
    QWidget *behind = nullptr;
    TransparentImage *image = nullptr;
    PressCounter behindPresses;
    PressCounter imagePresses;

    // The green widget is created before the control. Later siblings are stacked on top, so the
    // control covers it and both are children of the same window.
    Scene()
    {
        window.resize(200, 150);
        behind = new QWidget(&window);
        behind->setObjectName(QStringLiteral("behind"));
        behind->setGeometry(0, 0, 200, 150);
        behind->setAutoFillBackground(true);
        QPalette pal = behind->palette();
        pal.setColor(QPalette::Window, behindRgb);
        behind->setPalette(pal);
        image = new TransparentImage(&window);
        image->setObjectName(QStringLiteral("imgTest"));
        image->setGeometry(10, 10, 60, 40);
        behind->installEventFilter(&behindPresses);
        image->installEventFilter(&imagePresses);
        window.show();
    }

    // Points are given in the control's coordinates and shifted by its position: (6, 6) is looked
    // up at (16, 16) in the window. childAt respects widget masks, so a masked-out spot yields the
    // widget behind.
    QWidget *hit(QPoint inImage) const { return window.childAt(inImage + QPoint(10, 10)); }
    QColor shown(QPoint inImage)
    {
        return window.grab().toImage().pixelColor(inImage + QPoint(10, 10));
    }
    void click(QPoint inImage)
    {
        // The click goes to the native window and not to a widget, so Qt itself picks the
        // receiver. Sent straight to the control, it would bypass the mask.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inImage + QPoint(10, 10));
    }
};

} // namespace

TEST(TransparentImage, NewControlAndEmptyBagGiveTheDefaults)
{
    TransparentImage fresh;
    TransparentImage loaded;
    // Every property is first moved off its default, so the check fails if reading an empty bag
    // skips one of them.
    loaded.setMaskColor(1);
    loaded.setBackColor(2);
    loaded.setBackStyle(tiBackStyle::Opaque);
    loaded.setPicture(maskedPicture());
    loaded.ReadProperties(PropertyBag());

    for (const TransparentImage *control : {&fresh, &loaded}) {
        EXPECT_EQ(control->MaskColor(), 0xFFFFFFFFu);
        EXPECT_EQ(control->BackColor(), 0x8000000Fu);
        EXPECT_EQ(control->BackStyle(), tiBackStyle::Transparent);
        EXPECT_TRUE(control->Picture().isNull());
    }
    // 3840 and 2610 twips at 15 to the pixel give 256 by 174.
    EXPECT_EQ(fresh.size(), QSize(256, 174));
}

TEST(TransparentImage, MaskColourPixelsShowAndPassOnWhatLiesBehind)
{
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    scene.image->setPicture(maskedPicture());
    scene.image->setMaskColor(oleMask);

    struct Point
    {
        QPoint at;
        bool taken;
        QColor colour;
    };
    const Point points[] = {
        {{6, 6}, true, figureRgb},    // the figure
        {{1, 1}, false, behindRgb},   // a mask-colour pixel
        {{0, 15}, true, swappedRgb},  // red and blue are not mixed up
        {{40, 30}, false, behindRgb}, // inside the control, outside the picture
    };
    for (const Point &p : points) {
        SCOPED_TRACE(QStringLiteral("(%1,%2)").arg(p.at.x()).arg(p.at.y()).toStdString());
        EXPECT_EQ(scene.hit(p.at), p.taken ? static_cast<QWidget *>(scene.image) : scene.behind);
        EXPECT_EQ(scene.shown(p.at), p.colour);
        // The counters run on over all points, so each round compares against its own starting
        // values.
        const int imageBefore = scene.imagePresses.presses;
        const int behindBefore = scene.behindPresses.presses;
        scene.click(p.at);
        EXPECT_EQ(scene.imagePresses.presses - imageBefore, p.taken ? 1 : 0);
        // A press the control does not handle travels to its parent window and not to its sibling,
        // so the green widget must stay at zero for a taken point.
        EXPECT_EQ(scene.behindPresses.presses - behindBefore, p.taken ? 0 : 1);
    }
}

TEST(TransparentImage, DefaultMaskColourHidesNothingButThePicturesOwnTransparency)
{
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixelColor(8, 8, figureRgb);
    // White is the telling colour: the default mask value has white in its low 24 bits, and
    // comparing only those would wrongly hide this pixel.
    icon.setPixelColor(3, 3, Qt::white);
    scene.image->setPicture(QPixmap::fromImage(icon));

    EXPECT_EQ(scene.hit({8, 8}), scene.image);
    EXPECT_EQ(scene.hit({3, 3}), scene.image);
    EXPECT_EQ(scene.shown({3, 3}), QColor(Qt::white));
    EXPECT_EQ(scene.hit({1, 1}), scene.behind);
    EXPECT_EQ(scene.shown({1, 1}), behindRgb);
}

TEST(TransparentImage, OpaqueStylePaintsTheBackColourAndTakesEveryClick)
{
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    scene.image->setPicture(maskedPicture());
    scene.image->setMaskColor(oleMask);
    // The mask colour stays set on purpose: in this style it must have no effect, so (1, 1) shows
    // the mask colour itself and is clickable.
    scene.image->setBackStyle(tiBackStyle::Opaque);

    // The default back colour is the system's button face.
    EXPECT_EQ(scene.shown({40, 30}), scene.image->palette().color(QPalette::Button));
    // Red sits in the low byte, so this value is pure red and not blue.
    scene.image->setBackColor(0x000000FFu);
    EXPECT_EQ(scene.shown({40, 30}), QColor(255, 0, 0));
    EXPECT_EQ(scene.shown({1, 1}), maskRgb);
    EXPECT_EQ(scene.shown({6, 6}), figureRgb);
    for (const QPoint &p : {QPoint(1, 1), QPoint(40, 30), QPoint(6, 6)})
        EXPECT_EQ(scene.hit(p), scene.image);
}

TEST(TransparentImage, NoPictureLeavesNothingToSeeOrClick)
{
    Scene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    scene.image->setPicture(maskedPicture());
    scene.image->setMaskColor(oleMask);
    // Makes sure the figure was clickable before, so the change below is due to removing the
    // picture.
    ASSERT_EQ(scene.hit({6, 6}), scene.image);

    scene.image->setPicture(QPixmap());
    EXPECT_TRUE(scene.image->Picture().isNull());
    EXPECT_EQ(scene.hit({6, 6}), scene.behind);
    EXPECT_EQ(scene.shown({6, 6}), behindRgb);
}

TEST(TransparentImage, ResizeKeepsThePictureUnscaledAtTheTopLeft)
{
    QImage big(40, 40, QImage::Format_RGB32);
    // Position is coded into the colour, with 39 * 6 = 234 still within a byte. A shifted or
    // scaled picture would therefore show the wrong colour at the checked pixels.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            big.setPixelColor(x, y, QColor(x * 6, y * 6, 50));
    TransparentImage image;
    image.setBackStyle(tiBackStyle::Opaque);
    image.setBackColor(0x00FFFFFFu);
    image.setPicture(QPixmap::fromImage(big));
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    auto *holder = image.findChild<QLabel *>(QStringLiteral("Picture1"));
    ASSERT_NE(holder, nullptr);
    // Moves the label away so that the test can see the resize bring it back to the corner.
    holder->move(5, 5);

    // One size is larger than the picture and one smaller. At 100 by 80 the last picture pixel is
    // (39, 39); at 20 by 30 the last visible one is (19, 29).
    for (const QSize &size : {QSize(100, 80), QSize(20, 30)}) {
        SCOPED_TRACE(size.width());
        image.resize(size);
        EXPECT_EQ(image.size(), size);
        EXPECT_EQ(holder->pos(), QPoint(0, 0));
        const QImage shown = image.grab().toImage();
        ASSERT_EQ(shown.size(), size);
        const int w = std::min(size.width(), 40);
        const int h = std::min(size.height(), 40);
        // The picture's own pixels at their own places, cut off at the control's edges.
        EXPECT_EQ(shown.pixelColor(w - 1, h - 1), big.pixelColor(w - 1, h - 1));
        EXPECT_EQ(shown.pixelColor(0, 0), big.pixelColor(0, 0));
        // Only the wide size has room to the right of the picture, where the back colour must
        // show.
        if (size.width() > 40) {
            EXPECT_EQ(shown.pixelColor(60, 20), QColor(Qt::white));
        }
    }
}

TEST(TransparentImage, PropertiesSurviveTheHostsBagAndAnnounceEachChange)
{
    TransparentImage original;
    original.setMaskColor(oleMask);
    original.setBackColor(0x80000005u);
    original.setBackStyle(tiBackStyle::Opaque);
    original.setPicture(maskedPicture());

    PropertyBag written;
    original.WriteProperties(written);
    PropertyBag stored;
    // Going through the bytes also tests that the picture survives serialisation, not just the
    // copy held in memory.
    ASSERT_TRUE(stored.setContents(written.Contents()));

    TransparentImage loaded;
    QStringList changed;
    QObject::connect(&loaded, &TransparentImage::PropertyChanged,
                     [&changed](const QString &name) { changed.append(name); });
    loaded.ReadProperties(stored);

    // The order follows the setter calls in ReadProperties, and the exact list also proves that
    // each setter announces its property once.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("MaskColor"), QStringLiteral("BackColor"),
                                    QStringLiteral("BackStyle"), QStringLiteral("Picture")}));
    EXPECT_EQ(loaded.MaskColor(), oleMask);
    EXPECT_EQ(loaded.BackColor(), 0x80000005u);
    EXPECT_EQ(loaded.BackStyle(), tiBackStyle::Opaque);
    // The pixel format may change on the way through the bag, so both sides are brought to one
    // format before comparing.
    EXPECT_EQ(loaded.Picture().toImage().convertToFormat(QImage::Format_RGB32),
              maskedPicture().toImage().convertToFormat(QImage::Format_RGB32));

    // Values equal to their defaults are not kept.
    PropertyBag defaults;
    TransparentImage().WriteProperties(defaults);
    EXPECT_TRUE(defaults.isEmpty());
    // Nine bytes are enough for the marker and the count, so it is the wrong marker that rejects
    // them. The next line shows that the earlier values are still there.
    EXPECT_FALSE(stored.setContents(QByteArray("not a bag")));
    EXPECT_EQ(stored.ReadProperty(QStringLiteral("MaskColor")).toUInt(), oleMask);
}

TEST(TransparentImage, ColourTextsInTheBagReadAs32BitValues)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("MaskColor"), QStringLiteral("&H00FF8000&"));
    // A number instead of a text: -1 cut to 32 bits becomes 0xFFFFFFFF.
    bag.WriteProperty(QStringLiteral("BackColor"), -1);
    bag.WriteProperty(QStringLiteral("BackStyle"), 65537); // narrowed to 16 bits: 1
    TransparentImage image;
    image.ReadProperties(bag);
    EXPECT_EQ(image.MaskColor(), oleMask);
    EXPECT_EQ(image.BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(image.BackStyle(), tiBackStyle::Opaque);
}

TEST(TransparentImage, EveryDisplayAboutShowsAFreshAboutBox)
{
    TransparentImage image;
    QList<QPointer<QWidget>> boxes;
    for (int round = 0; round < 2; ++round) {
        // DisplayAbout blocks until the box closes, so the closing step is queued beforehand and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&boxes] {
            QWidget *box = QApplication::activeModalWidget();
            boxes.append(box);
            if (!box)
                return;
            if (auto *close = box->findChild<QPushButton *>(QStringLiteral("Command1")))
                close->click();
        });
        image.DisplayAbout();
    }
    ASSERT_EQ(boxes.size(), 2);
    // Each box is gone once closed, so the second one was made anew.
    EXPECT_TRUE(boxes.at(0).isNull());
    EXPECT_TRUE(boxes.at(1).isNull());
}

int main(int argc, char **argv)
{
    // Has to come before the application object, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
