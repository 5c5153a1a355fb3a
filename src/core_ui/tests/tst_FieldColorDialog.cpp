/*
 * Clicks the two buttons of frmColorPick with scripted colour answers and checks where the choice
 * ends up: in the Colors section of the settings and in the running values that Navigation
 * returns. SetUp stores and loads two known, different colours, so a mix-up of the two shows.
 * Answers must be queued with script() before press(), which opens a fresh form and clicks one
 * button.
 */
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core_ui/frmColorPick.h"
#include "testsupport/TestFixtures.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

// The fixture's service, which also notes the colour each choice starts
// from.
class ColorStartRecorder : public ScriptedDialogService
{
public:
    using ScriptedDialogService::ScriptedDialogService;
    // Notes the start value and leaves the answer to the base class, so script lines are used up
    // as in the other tests.
    qint64 color(const QString &title, qint64 initial, QObject *owner) override
    {
        starts << initial;
        return ScriptedDialogService::color(title, initial, owner);
    }
    QList<qint64> starts;
};

// Red is the lowest byte, so bgr(45, 5, 5) is 45 + 1280 + 327680 = 329005. The settings hold this
// number as decimal text.
constexpr qint32 bgr(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

class FieldColorDialogTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        storeStartColours();
    }

    // Loading after writing brings the running values in line with the stored ones. A failed
    // ASSERT leaves only this helper; the caller goes on.
    static void storeStartColours()
    {
        ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Colors"), QStringLiteral("SchriftAn"),
                                       QString::number(bgr(45, 5, 5))));
        ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Colors"), QStringLiteral("HintergrundAn"),
                                       QString::number(bgr(230, 230, 230))));
        ASSERT_TRUE(Module1::loadFieldColors());
    }

    // The form lives for this one click, so nothing it holds carries over to the next press. The
    // ASSERT keeps a wrong button name from being used as a null pointer.
    void press(const char *button)
    {
        frmColorPick dlg;
        auto *b = dlg.findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        b->click();
    }
    static QString stored(const char *key)
    {
        return Module1::Read_INI(QStringLiteral("Colors"), QString::fromLatin1(key));
    }
};

} // namespace

TEST_F(FieldColorDialogTest, DialogShowsItsCaptionsAndClosesWithItsCloseBox)
{
    frmColorPick dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Farben ändern"));
    const struct
    {
        const char *label, *labelText, *button;
    } rows[] = {
        {"Label1", "Vordergrundfarbe bei gesperrt ändern:", "btnForeChange"},
        {"Label2", "Hintergrundfarbe bei gesperrt ändern:", "btnBackChange"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.label);
        auto *label = dlg.findChild<QLabel *>(QString::fromLatin1(r.label));
        auto *button = dlg.findChild<QPushButton *>(QString::fromLatin1(r.button));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(r.labelText));
        EXPECT_EQ(button->text(), QStringLiteral("ändern"));
    }
    // The handler is registered under the form's name before exec and closes the form from inside
    // it, so that exec returns.
    dialogs().setDialogHandler(QStringLiteral("frmColorPick"), [](QDialog *d) { d->close(); });
    DialogService::instance().exec(&dlg);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FieldColorDialogTest, ChosenColourIsStoredAndTakenOverLeavingTheOtherColour)
{
    const struct
    {
        const char *button, *changedKey, *keptKey;
        // `running` reads the live value that belongs to changedKey, `other` the one that belongs
        // to keptKey; the second row swaps the two.
        qint32 (*running)();
        qint32 (*other)();
    } cases[] = {
        {"btnForeChange", "SchriftAn", "HintergrundAn", Navigation::lockedForeColor,
         Navigation::lockedBackColor},
        {"btnBackChange", "HintergrundAn", "SchriftAn", Navigation::lockedBackColor,
         Navigation::lockedForeColor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // Puts back both colours, because the case before has changed one of them.
        storeStartColours();
        const QString kept = stored(c.keptKey);
        const qint32 otherBefore = c.other();
        script({QStringLiteral("color: #102030")});
        press(c.button);
        // The script writes red first, the settings keep red lowest: #102030 becomes 16 + 8192 +
        // 3145728 = 3153936.
        EXPECT_EQ(stored(c.changedKey), QString::number(bgr(0x10, 0x20, 0x30)));
        EXPECT_EQ(c.running(), bgr(0x10, 0x20, 0x30));
        EXPECT_EQ(stored(c.keptKey), kept);
        EXPECT_EQ(c.other(), otherBefore);
    }
}

TEST_F(FieldColorDialogTest, BlackOrCancelledChoiceChangesNothing)
{
    // Comparing the file's bytes also catches a change to a key this test does not name.
    const QByteArray before = readBytes(dataPath(QStringLiteral("Settings.ini")));
    const qint32 fore = Navigation::lockedForeColor();
    const qint32 back = Navigation::lockedBackColor();
    // Used up in order, so each button gets black first and a cancel second. Black counts as no
    // choice, just like the cancel.
    script({QStringLiteral("color: #000000"), QStringLiteral("color: "),
            QStringLiteral("color: #000000"), QStringLiteral("color: ")});
    press("btnForeChange");
    press("btnForeChange");
    press("btnBackChange");
    press("btnBackChange");
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("Settings.ini"))), before);
    EXPECT_EQ(Navigation::lockedForeColor(), fore);
    EXPECT_EQ(Navigation::lockedBackColor(), back);
}

TEST_F(FieldColorDialogTest, EachChoiceStartsFromTheCurrentColour)
{
    auto recorder = std::make_unique<ColorStartRecorder>(
        QStringList{QStringLiteral("color: #000000"), QStringLiteral("color: #000000")});
    // The plain pointer stays valid after the move, for as long as the recorder is installed.
    ColorStartRecorder *rec = recorder.get();
    std::unique_ptr<DialogService> fixtureService = DialogService::install(std::move(recorder));
    press("btnForeChange");
    press("btnBackChange");
    // Copied out before the fixture's service goes back in: that install hands back the recorder,
    // and the dropped result frees it.
    const QList<qint64> starts = rec->starts;
    const QStringList left = rec->remaining();
    DialogService::install(std::move(fixtureService));

    // The order follows the presses, text colour first; the black answers have changed neither
    // value.
    EXPECT_EQ(starts, (QList<qint64>{bgr(45, 5, 5), bgr(230, 230, 230)}));
    EXPECT_TRUE(left.isEmpty());
}
