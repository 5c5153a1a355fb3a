/*
 * Checks the menu ticks that are kept as values in Settings.ini, the StammZeit periods and
 * DateAutoInsert. Values are written with Write_INI, read back as a tick, switched by the toggle
 * functions and then compared as stored text. The two kinds treat missing and unreadable values in
 * opposite ways, so each has its own table.
 */
#include "core/Module1_settings.h"
#include "core/Module1_switches.h"
#include "testsupport/TestFixtures.h"

#include <QFile>

using Module1::StammZeitPeriod;

namespace {

const QString kStammZeit = QStringLiteral("StammZeit");
const QString kUserData = QStringLiteral("UserData");
const QString kDateAutoInsert = QStringLiteral("DateAutoInsert");

} // namespace

class MenuSwitchesTest : public SedimoTest
{
};

TEST_F(MenuSwitchesTest, APeriodIsTickedOnlyForAStoredOneOrAMissingKey)
{
    struct Case
    {
        const char *stored; // nullptr: key missing
        bool ticked;
    };
    // Only a value that reads as 1 ticks, and 1,0 with a decimal comma does. An empty value counts
    // like a missing key.
    const Case cases[] = {
        {nullptr, true}, {"", true},    {"1", true},   {"0", false},
        {"2", false},    {"-1", false}, {"ja", false}, {"1,0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Without the file no row sees the value of the one before, and the nullptr row really
        // finds no key.
        QFile::remove(dataPath(QStringLiteral("Settings.ini")));
        if (c.stored) {
            ASSERT_TRUE(
                Module1::Write_INI(kStammZeit, QStringLiteral("MA"), QString::fromUtf8(c.stored)));
        }
        EXPECT_EQ(Module1::isStammZeitChecked(StammZeitPeriod::MA), c.ticked);
    }
}

TEST_F(MenuSwitchesTest, TogglingAPeriodStoresOneOrZeroUnderItsOwnKeyOnly)
{
    const StammZeitPeriod periods[] = {StammZeitPeriod::UFG, StammZeitPeriod::MA,
                                       StammZeitPeriod::NZ};
    for (StammZeitPeriod period : periods) {
        const QString name = Module1::stammZeitName(period);
        SCOPED_TRACE(name.toStdString());
        // The missing key counts as ticked, so the first toggle stores 0 and the second 1.
        ASSERT_TRUE(Module1::toggleStammZeit(period));
        EXPECT_EQ(Module1::Read_INI(kStammZeit, name), QStringLiteral("0"));
        EXPECT_FALSE(Module1::isStammZeitChecked(period));
        // The other periods are ticked for one of two reasons: their key is still missing, or
        // their own round has already ended on 1.
        for (StammZeitPeriod other : periods) {
            if (other != period) {
                EXPECT_TRUE(Module1::isStammZeitChecked(other))
                    << Module1::stammZeitName(other).toStdString();
            }
        }
        ASSERT_TRUE(Module1::toggleStammZeit(period));
        EXPECT_EQ(Module1::Read_INI(kStammZeit, name), QStringLiteral("1"));
        EXPECT_TRUE(Module1::isStammZeitChecked(period));
    }
    // An unreadable value counts as unticked, so the click ticks it.
    ASSERT_TRUE(Module1::Write_INI(kStammZeit, QStringLiteral("NZ"), QStringLiteral("ja")));
    ASSERT_TRUE(Module1::toggleStammZeit(StammZeitPeriod::NZ));
    EXPECT_EQ(Module1::Read_INI(kStammZeit, QStringLiteral("NZ")), QStringLiteral("1"));
}

TEST_F(MenuSwitchesTest, DateAutoInsertIsTickedForAnyStoredValueButZeroAndTogglesAsOneOrZero)
{
    struct Case
    {
        const char *stored;
        bool ticked;
    };
    // The reverse of the periods: missing and empty mean unticked, while -1 and ja tick.
    const Case cases[] = {
        {nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"-1", true}, {"ja", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        QFile::remove(dataPath(QStringLiteral("Settings.ini")));
        if (c.stored) {
            ASSERT_TRUE(
                Module1::Write_INI(kUserData, kDateAutoInsert, QString::fromUtf8(c.stored)));
        }
        EXPECT_EQ(Module1::isDateAutoInsertChecked(), c.ticked);
        ASSERT_TRUE(Module1::toggleDateAutoInsert());
        // The toggle starts from the tick and not from the stored text, so -1 and ja both turn
        // into 0, and a missing key turns into 1.
        EXPECT_EQ(Module1::Read_INI(kUserData, kDateAutoInsert),
                  c.ticked ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(Module1::isDateAutoInsertChecked(), !c.ticked);
    }
}
