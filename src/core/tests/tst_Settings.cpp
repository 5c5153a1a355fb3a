/*
 * Checks how the Module1 settings functions turn text stored in an INI file into typed values, and
 * what they store in return. Tests put raw text into the file with Write_INI or a saver, call a
 * getter or loader, and then compare the result, the stored text or the exact file bytes. Loaders
 * and savers also work through process-wide state in Module1, Navigation and mACAD, so the fixture
 * resets Module1 and both Navigation IDs before each test. Conversion failures arrive as
 * SedimoError exceptions, which a helper turns into plain numbers for comparison.
 */
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/mACAD_state.h"
#include "testsupport/TestFixtures.h"

#include <QFile>
#include <functional>

// Gives the tests a clean starting state plus three helpers: the path of the settings file, a raw
// write into it, and a call that reports the number of a thrown SedimoError.
class SettingsTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the state that outlives a single test is cleared.
        // Without this, a mode or ID loaded by one test would still be current in the next, and
        // the savers that fall back to the current value would find something to write.
        SedimoTest::SetUp();
        Module1::resetStateForTests();
        Navigation::setAktAsgID(0);
        Navigation::setAktFndStID(0);
        Module1::setActiveChildCaptionHook({});
    }
    void TearDown() override
    {
        // A hook installed by a test may refer to that test's local variables, so it has to go
        // before another test can trigger it.
        Module1::setActiveChildCaptionHook({});
        SedimoTest::TearDown();
    }

    QString ini() const { return dataPath(QStringLiteral("Settings.ini")); }
    // Writes raw text past the typed savers, so tests can also store values that no saver would
    // produce. The ASSERT inside leaves just this helper when it fails; the calling test carries
    // on.
    void store(const char *section, const char *key, const char *value)
    {
        ASSERT_TRUE(Module1::Write_INI(QLatin1String(section), QString::fromUtf8(key),
                                       QString::fromUtf8(value)));
    }
    // Runs f and returns the number of the SedimoError it throws, or 0 if it returns normally.
    // Exceptions of other types pass through and fail the test.
    static qint32 errorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const SedimoError &e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(SettingsTest, ReadAndWriteUseSettingsIniOfTheDataFolderUnlessAFileIsGiven)
{
    EXPECT_EQ(Module1::settingsFilePath(), ini());
    // Reading a missing key from a missing file yields an empty text and must not create the file,
    // which the next check confirms.
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("A"), QStringLiteral("x")), QString());
    EXPECT_FALSE(QFile::exists(ini()));
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("A"), QStringLiteral("x"),
                                   QStringLiteral("1")));
    // The bytes are compared, not just the value read back, because they also fix the CRLF line
    // ends and the absence of blanks around the equals sign.
    EXPECT_EQ(readBytes(ini()), QByteArray("[A]\r\nx=1\r\n"));

    const QString schema = dataPath(QStringLiteral("Schema.ini"));
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("liste.txt"), QStringLiteral("Format"),
                                   QStringLiteral("Delimited(;)"), schema));
    // Section and key are both looked up in a different case from the one written, so the match
    // has to ignore case for both.
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LISTE.TXT"), QStringLiteral("format"), schema),
              QStringLiteral("Delimited(;)"));
    // The entry went into Schema.ini alone; without a file argument the lookup goes to
    // Settings.ini and finds nothing.
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("liste.txt"), QStringLiteral("Format")),
              QString());
}

TEST_F(SettingsTest, WriteIntoAMissingFolderReportsFailure)
{
    // The folder is neither created nor is an exception raised: the caller learns of the failure
    // through the return value.
    EXPECT_FALSE(Module1::Write_INI(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"),
                                    dataPath(QStringLiteral("fehlt/Settings.ini"))));
}

// Calls loadFieldColors twice because the first run without a file and the later ones behave
// differently: the first stores one set of colours but shows another. The unlocked text colour is
// 0 and gets no line in the file.
TEST_F(SettingsTest, FirstStartStoresTheFieldColours)
{
    ASSERT_FALSE(QFile::exists(ini()));
    ASSERT_TRUE(Module1::loadFieldColors());
    EXPECT_EQ(readBytes(ini()), QByteArray("[Colors]\r\n"
                                           "SchriftAn=329005\r\n"
                                           "HintergrundAn=15132390\r\n"
                                           "HintergrundAus=-2147483643\r\n"));
    // This run shows light text on dark red ...
    EXPECT_EQ(Navigation::lockedForeColor(), 245 + 256 * 245 + 65536 * 245);
    // Colours are packed as red + 256 * green + 65536 * blue. By the same packing the stored
    // 329005 is 45 + 256 * 5 + 65536 * 5, and 15132390 is 230 in all three parts.
    EXPECT_EQ(Navigation::lockedBackColor(), 131 + 256 * 61 + 65536 * 65);
    EXPECT_EQ(Navigation::unlockedForeColor(), 0);
    EXPECT_EQ(Navigation::unlockedBackColor(), Navigation::SysColorWindowBackground);
    // ... every later one the stored colours.
    ASSERT_TRUE(Module1::loadFieldColors());
    EXPECT_EQ(Navigation::lockedForeColor(), 329005);
    EXPECT_EQ(Navigation::lockedBackColor(), 15132390);
    EXPECT_EQ(Navigation::unlockedBackColor(), -2147483643);
}

// A colour of 0 means "do not store", so saving four zeros succeeds without changing a byte of the
// file.
TEST_F(SettingsTest, ZeroColoursLeaveTheirKeysUntouched)
{
    store("Colors", "SchriftAn", "255");
    const QByteArray before = readBytes(ini());
    EXPECT_TRUE(Module1::saveFieldColors(0, 0, 0, 0));
    EXPECT_EQ(readBytes(ini()), before);

    // The second argument alone is set, so HintergrundAn is added while SchriftAn keeps its
    // earlier 255 instead of being overwritten with 0.
    EXPECT_TRUE(Module1::saveFieldColors(0, 65280, 0, 0));
    EXPECT_EQ(readBytes(ini()), QByteArray("[Colors]\r\nSchriftAn=255\r\nHintergrundAn=65280\r\n"));
}

TEST_F(SettingsTest, AStoredColourThatIsNoNumberIsAConversionError)
{
    store("Colors", "SchriftAn", "rot");
    // Text that cannot be converted is not replaced by a default here; the error reaches the
    // caller.
    EXPECT_EQ(errorOf([] { Module1::loadFieldColors(); }), 13);
}

// Reads each setting with no file present. The last check ensures that asking for a default does
// not store it.
TEST_F(SettingsTest, FreshInstallationGivesEveryDefault)
{
    EXPECT_EQ(Module1::readUIMod(), -1);
    EXPECT_FALSE(Module1::getDateAutoInsert());
    EXPECT_EQ(Module1::getDaysToKeepProt(), 60);
    EXPECT_EQ(Module1::getMaxBackup(), 30);
    EXPECT_EQ(Module1::getOSSymbSize(), 18);
    EXPECT_FALSE(Module1::getWriteMetaDataToPic());
    EXPECT_EQ(Module1::getNoCompress(), 0);
    EXPECT_FALSE(Module1::getSaveBackup());
    EXPECT_EQ(Module1::getCadProgName(), QStringLiteral("AutoCAD"));
    EXPECT_EQ(Module1::getLastUser(), -1);
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("Sedimo"));
    EXPECT_TRUE(Module1::getSearchInfo());
    EXPECT_EQ(Module1::getStammZeit(QStringLiteral("UFG")), 1);
    // Starting at -1, which is none of the expected results, shows that getLastPos assigns all
    // three outputs even when nothing is stored.
    double x = -1, y = -1, zoom = -1;
    Module1::getLastPos(x, y, zoom);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(zoom, 50.0);
    // IDs other than 0 are set beforehand, so the zeros expected below must come from the loaders,
    // which count a missing entry as success and reset the current ID.
    Navigation::setAktAsgID(7);
    Navigation::setAktFndStID(8);
    EXPECT_TRUE(Module1::loadLastAsg());
    EXPECT_TRUE(Module1::loadLastFndSt());
    EXPECT_EQ(Navigation::aktAsgID(), 0);
    EXPECT_EQ(Navigation::aktFndStID(), 0);
    EXPECT_TRUE(Module1::loadBefundklammern());
    EXPECT_FALSE(Module1::befundklammern());
    EXPECT_FALSE(QFile::exists(ini())); // getters write nothing
}

// One stored value and what its getter makes of it; error != 0 expects that
// SedimoError instead of a value.
struct GetterCase
{
    const char *section;
    const char *key;
    const char *stored;
    // Getters with differing return types fit in here because the result is converted to qint64; a
    // bool getter therefore yields 0 or 1.
    std::function<qint64()> get;
    // Not looked at when error is set.
    qint64 expected;
    qint32 error = 0;
};

TEST_F(SettingsTest, GettersApplyTheirOwnMissingAndConversionRules)
{
    using namespace Module1;
    const QString ufg = QStringLiteral("UFG");
    // Similar text can mean different things to different getters, so don't merge their rules. A
    // zero, also written "0,00", makes getDaysToKeepProt return 60, while getMaxBackup keeps it as
    // 0. Unreadable text gives the default for "DaysToKeepProt" and "OSSymbSize" but error 13 for
    // "NoCompress" and "UIMod". SaveBackup is true for 1 alone, whereas WriteMetaDataToPic also
    // accepts -1. Rows sharing a key overwrite each other's value, as each is stored just before
    // its getter runs.
    const GetterCase cases[] = {
        {"UserData", "DaysToKeepProt", "0", getDaysToKeepProt, 60},
        {"UserData", "DaysToKeepProt", "0,00", getDaysToKeepProt, 60},
        {"UserData", "DaysToKeepProt", "viele", getDaysToKeepProt, 60},
        {"UserData", "DaysToKeepProt", "99999", getDaysToKeepProt, 60},
        {"UserData", "DaysToKeepProt", "90", getDaysToKeepProt, 90},
        {"UserData", "MaxBackup", "0", getMaxBackup, 0}, // 0: never prune
        {"UserData", "MaxBackup", "0,0", getMaxBackup, 0},
        {"UserData", "MaxBackup", "", getMaxBackup, 30},
        {"UserData", "MaxBackup", "x", getMaxBackup, 30},
        {"UserData", "MaxBackup", "99999", getMaxBackup, 30},
        {"UserData", "MaxBackup", "5", getMaxBackup, 5},
        {"StammZeit", "UFG", "0", [&] { return getStammZeit(ufg); }, 0},
        {"StammZeit", "UFG", "", [&] { return getStammZeit(ufg); }, 1},
        {"StammZeit", "UFG", "ja", [&] { return getStammZeit(ufg); }, 0, 13},
        {"ShowMsg", "searchInfo", "0", getSearchInfo, 1},
        {"ShowMsg", "searchInfo", "False", getSearchInfo, 0},
        {"ShowMsg", "searchInfo", "true", getSearchInfo, 1},
        {"ShowMsg", "searchInfo", "vielleicht", getSearchInfo, 0, 13},
        {"UserData", "UIMod", "-3", readUIMod, -1},
        {"UserData", "UIMod", "0", readUIMod, 0},
        {"UserData", "UIMod", "2", readUIMod, 2},
        {"UserData", "UIMod", "LVX", readUIMod, 0, 13},
        {"UserData", "UIMod", "40000", readUIMod, 0, 6},
        {"Oracle", "SaveBackup", "-1", getSaveBackup, 0},
        {"Oracle", "SaveBackup", "0", getSaveBackup, 0},
        {"Oracle", "SaveBackup", "2", getSaveBackup, 0},
        {"Oracle", "SaveBackup", "1", getSaveBackup, 1},
        {"UserData", "OSSymbSize", "x", getOSSymbSize, 18},
        {"UserData", "OSSymbSize", "0", getOSSymbSize, 0},
        {"UserData", "OSSymbSize", "24", getOSSymbSize, 24},
        {"UserData", "DateAutoInsert", "0", getDateAutoInsert, 0},
        {"UserData", "DateAutoInsert", "1", getDateAutoInsert, 1},
        {"UserData", "WriteMetaDataToPic", " 0,0 ", getWriteMetaDataToPic, 0},
        {"UserData", "WriteMetaDataToPic", "-1", getWriteMetaDataToPic, 1},
        {"Settings", "NoCompress", "3", getNoCompress, 3},
        {"Settings", "NoCompress", "an", getNoCompress, 0, 13},
        {"LastUser", "UserNr", "0", getLastUser, -1},
        {"LastUser", "UserNr", "12", getLastUser, 12},
        {"LastUser", "UserNr", "2,5", getLastUser, 2}, // ties to even
        {"LastUser", "UserNr", "3,5", getLastUser, 4},
    };
    for (const GetterCase &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.stored);
        store(c.section, c.key, c.stored);
        if (c.error != 0) {
            EXPECT_EQ(errorOf([&] { c.get(); }), c.error);
        } else {
            // -999 appears in no row, so a getter that throws before the assignment cannot pass by
            // accident.
            qint64 got = -999;
            EXPECT_EQ(errorOf([&] { got = c.get(); }), 0);
            EXPECT_EQ(got, c.expected);
        }
    }
}

// A stored "0" gives the same default as a missing entry, so neither text can ever be read back as
// "0".
TEST_F(SettingsTest, TextGettersTreatZeroAsMissing)
{
    store("CADProg", "Name", "0");
    store("LastState", "FuPuAd", "0");
    EXPECT_EQ(Module1::getCadProgName(), QStringLiteral("AutoCAD"));
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("Sedimo"));
    store("CADProg", "Name", "NanoCAD");
    store("LastState", "FuPuAd", "FuPu");
    EXPECT_EQ(Module1::getCadProgName(), QStringLiteral("NanoCAD"));
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("FuPu"));
}

// Checks the stored text as well as the round trip, since a saver and getter that both used a
// decimal point would agree with each other but not with the file format.
TEST_F(SettingsTest, LastPositionUsesTheDecimalCommaBothWays)
{
    ASSERT_TRUE(Module1::saveLastPos(7.25, -3.5, 0));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastPos"), QStringLiteral("X")),
              QStringLiteral("7,25"));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastPos"), QStringLiteral("Y")),
              QStringLiteral("-3,5"));
    double x = 0, y = 0, zoom = 0;
    Module1::getLastPos(x, y, zoom);
    EXPECT_EQ(x, 7.25);
    EXPECT_EQ(y, -3.5);
    EXPECT_EQ(zoom, 50.0); // a stored 0 counts as missing

    // A large coordinate with three decimals and 0.1, which has no exact binary form, must come
    // back unchanged, so the text has to carry enough digits.
    ASSERT_TRUE(Module1::saveLastPos(3456789.125, 0.1, 12));
    Module1::getLastPos(x, y, zoom);
    EXPECT_EQ(x, 3456789.125);
    EXPECT_EQ(y, 0.1);
    EXPECT_EQ(zoom, 12.0);

    // A grouped number is refused instead of being read as another value.
    store("LastPos", "X", "1.234");
    EXPECT_EQ(errorOf([&] { Module1::getLastPos(x, y, zoom); }), 13);
}

TEST_F(SettingsTest, BefundklammernFallsBackToOffForUnconvertibleValues)
{
    const struct
    {
        const char *stored;
        bool on;
    } cases[] = {{"True", true}, {"False", false}, {"-1", true}, {"0", false},
                 {"kaputt", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The flag is first set to the opposite of the expected value, so the result must come
        // from the load and not from what was there before. For "kaputt" the load has to switch it
        // off and still return true.
        Module1::setBefundklammern(!c.on);
        store("UserData", "Befundklammern", c.stored);
        EXPECT_TRUE(Module1::loadBefundklammern());
        EXPECT_EQ(Module1::befundklammern(), c.on);
    }
}

// loadModus sets the mode and, for some modes, the two captions. A stored 0 becomes mode 1; modes
// 2 and 3 change the first caption to "Zustand"; mode 4 sets neither.
TEST_F(SettingsTest, ModeAndItsCaptions)
{
    const struct
    {
        const char *stored;
        qint16 mode;
        const char *verbleib;
        const char *literatur;
    } cases[] = {
        {"", 1, "Verbleib", "Literatur"},  {"0", 1, "Verbleib", "Literatur"},
        {"2", 2, "Zustand", "Literatur"},  {"3", 3, "Zustand", "Literatur"},
        {"4", 4, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Captions survive a load that does not set them. Without the reset, the row for mode 4
        // would still see "Zustand" from the row before.
        Module1::resetStateForTests();
        store("UserData", "Modus", c.stored);
        EXPECT_TRUE(Module1::loadModus());
        EXPECT_EQ(Module1::modus(), c.mode);
        EXPECT_EQ(Module1::captionVerbleib(), QString::fromUtf8(c.verbleib));
        EXPECT_EQ(Module1::captionLiteratur(), QString::fromUtf8(c.literatur));
    }
    // Another mode leaves captions set before as they are.
    store("UserData", "Modus", "2");
    EXPECT_TRUE(Module1::loadModus());
    // No reset this time: mode 9 is taken over as it stands, and the captions from mode 2 remain.
    store("UserData", "Modus", "9");
    EXPECT_TRUE(Module1::loadModus());
    EXPECT_EQ(Module1::modus(), 9);
    EXPECT_EQ(Module1::captionVerbleib(), QStringLiteral("Zustand"));
    EXPECT_EQ(Module1::captionLiteratur(), QStringLiteral("Literatur"));
}

// For these three savers an argument of 0 means "use the current value". If that is 0 too, they
// return false and do not create the file.
TEST_F(SettingsTest, SaversThatFallBackToTheCurrentValue)
{
    // Nothing current: nothing written.
    EXPECT_FALSE(Module1::saveModus(0));
    EXPECT_FALSE(Module1::saveLastAsg(0));
    EXPECT_FALSE(Module1::saveLastFndSt(0));
    EXPECT_FALSE(QFile::exists(ini()));

    Module1::setModus(3);
    Navigation::setAktAsgID(41);
    Navigation::setAktFndStID(42);
    EXPECT_TRUE(Module1::saveModus(0));
    EXPECT_TRUE(Module1::saveLastAsg(0));
    EXPECT_TRUE(Module1::saveLastFndSt(0));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("UserData"), QStringLiteral("Modus")),
              QStringLiteral("3"));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastAsg"), QStringLiteral("AsgNr")),
              QStringLiteral("41"));
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LastFndSt"), QStringLiteral("FndStNr")),
              QStringLiteral("42"));

    // An explicit value wins over the current one, and is read back at start.
    EXPECT_TRUE(Module1::saveModus(2));
    EXPECT_TRUE(Module1::saveLastAsg(7));
    // A negative ID counts as an explicit value; 0 alone triggers the fallback.
    EXPECT_TRUE(Module1::saveLastFndSt(-5));
    // The current ID is cleared so that the 7 below has to come from the file. The other two still
    // hold 3 and 42, which differ from the stored 2 and -5.
    Navigation::setAktAsgID(0);
    EXPECT_TRUE(Module1::loadModus());
    EXPECT_TRUE(Module1::loadLastAsg());
    EXPECT_TRUE(Module1::loadLastFndSt());
    EXPECT_EQ(Module1::modus(), 2);
    EXPECT_EQ(Navigation::aktAsgID(), 7);
    EXPECT_EQ(Navigation::aktFndStID(), -5);
}

TEST_F(SettingsTest, PlainSaversRoundTripThroughTheirGetters)
{
    // User number 0 does not come back as 0 or as the -1 of a missing entry: after saving it, the
    // getter returns 1.
    EXPECT_TRUE(Module1::saveLastUser(0));
    EXPECT_EQ(Module1::getLastUser(), 1);
    EXPECT_TRUE(Module1::saveLastUser(17));
    EXPECT_EQ(Module1::getLastUser(), 17);

    EXPECT_TRUE(Module1::saveSearchInfo(false));
    // The word matters: getSearchInfo reads a stored "0" as missing and returns true, so switching
    // the message off works with "False" but not with 0.
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("ShowMsg"), QStringLiteral("searchInfo")),
              QStringLiteral("False"));
    EXPECT_FALSE(Module1::getSearchInfo());
    EXPECT_TRUE(Module1::saveSearchInfo(true));
    EXPECT_TRUE(Module1::getSearchInfo());

    EXPECT_TRUE(Module1::saveStammZeit(QStringLiteral("MA"), 0));
    // A stored 0 is kept apart from a missing entry, which would give 1, and the name is found
    // regardless of case.
    EXPECT_EQ(Module1::getStammZeit(QStringLiteral("ma")), 0);
    // Without a name there is no key to write, so the saver refuses.
    EXPECT_FALSE(Module1::saveStammZeit(QString(), 1));

    EXPECT_TRUE(Module1::saveDateAutoInsert(1));
    EXPECT_TRUE(Module1::getDateAutoInsert());
    EXPECT_TRUE(Module1::saveDateAutoInsert(0));
    EXPECT_FALSE(Module1::getDateAutoInsert());

    EXPECT_TRUE(Module1::saveSaveBackup(1));
    EXPECT_TRUE(Module1::getSaveBackup());
    EXPECT_TRUE(Module1::saveSaveBackup(0));
    EXPECT_FALSE(Module1::getSaveBackup());
}

// saveCadProg has two effects that must stay in step: it sets the class name held in mACAD and
// stores the program name, which getCadProgName reads back.
TEST_F(SettingsTest, CadProgramChoiceSetsTheAutomationClassAndTheName)
{
    const struct
    {
        const char *name;
        const char *stored;
        const char *progID;
    } cases[] = {
        {"AutoCAD", "AutoCAD", "AutoCAD.Application"},
        {"NanoCAD", "NanoCAD", "NanoCAD.Application"},
        {"autocad", "autocad", "NanoCAD.Application"}, // only the exact name is AutoCAD
        {"", "AutoCAD", "AutoCAD.Application"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Module1::saveCadProg(QString::fromUtf8(c.name)));
        EXPECT_EQ(mACAD::cadProgID(), QString::fromUtf8(c.progID));
        EXPECT_EQ(Module1::getCadProgName(), QString::fromUtf8(c.stored));
    }
    // Written as [CadProg], read as [CADProg]: one section.
    EXPECT_EQ(readBytes(ini()), QByteArray("[CadProg]\r\nName=AutoCAD\r\n"));
}

// saveLastState asks the hook for the active window's caption and derives the stored state from
// its beginning. Without a hook, or when the hook returns false, it writes nothing and reports
// failure.
TEST_F(SettingsTest, LastStateNeedsTheActiveChildWindow)
{
    EXPECT_FALSE(Module1::saveLastState()); // no main window hook
    Module1::setActiveChildCaptionHook([](QString &) { return false; });
    EXPECT_FALSE(Module1::saveLastState()); // no active child
    EXPECT_FALSE(QFile::exists(ini()));

    QString caption = QStringLiteral("FuPu Fundpunkte");
    // The hook refers to the local caption, so assigning a new text below changes the next answer
    // without installing it again. TearDown removes the hook after the test.
    Module1::setActiveChildCaptionHook([&](QString &c) {
        c = caption;
        return true;
    });
    EXPECT_TRUE(Module1::saveLastState());
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("FuPu"));
    // The comparison is case-sensitive: "fupu" is not taken for "FuPu", and the state saved before
    // it no longer comes back.
    caption = QStringLiteral("fupu klein geschrieben");
    EXPECT_TRUE(Module1::saveLastState());
    EXPECT_EQ(Module1::getLastState(), QStringLiteral("Sedimo"));
}
