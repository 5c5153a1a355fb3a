/*
 * Exercises the program-wide state behind the Module1 functions and the emptiness rule of
 * Navigation. The term tests write names into the settings with Write_INI, load them into memory,
 * and read them back through getters such as ncSchnitt; a stored change shows only after the next
 * load. Other tests cover the shared text buffer, the layer colours, the Fupu path and the main
 * window reference. As this state outlives a single test, the fixture resets it before each one,
 * and several tests rely on that by first checking the untouched values.
 */
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <functional>

class AppStateTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the reset second. Without the reset, colours, terms or a
        // window left by an earlier test would show up here; the colour test, for one, expects
        // layerColor to fail until the defaults are set.
        SedimoTest::SetUp();
        Module1::resetStateForTests();
    }
    void store(const char *key, const char *value)
    {
        // ASSERT_TRUE leaves only this helper when the write fails. The calling test is marked as
        // failed but carries on with its next line.
        ASSERT_TRUE(Module1::Write_INI(QStringLiteral("NameConvention"), QString::fromUtf8(key),
                                       QString::fromUtf8(value)));
    }
};

TEST_F(AppStateTest, WithoutNameConventionEveryTermIsBuiltIn)
{
    // Loading reports success even though no term is stored: a missing name is an ordinary case,
    // not an error.
    ASSERT_TRUE(Module1::loadNameConvention());
    using namespace Module1;
    // Pairs each getter with its expected text. The getters are called in the loop, after the
    // load. "Notiz" stands here twice, so a trace with that word can mean the find note or the
    // feature note.
    const std::pair<std::function<QString()>, const char *> terms[] = {
        {ncAusgrabungsbezeichnung, "Ausgrabung"}, {ncSchnitt, "Schnitt"},
        {ncFlaeche, "Fläche"},                    {ncProfil, "Profil"},
        {ncNameKomplex, "Komplex"},               {ncNamePhase, "Phase"},
        {ncKennzeichen, "Kennzeichen"},           {ncGrabungsnr, "Grabungs-Nummern"},
        {ncFundnummer, "Fundnummer"},             {ncFundnotiz, "Notiz"},
        {ncBefundnotiz, "Notiz"},                 {ncFundlage, "Lage"},
        {ncFirmenname, ""},                       {ncTitel_Asg_Bez, "Bezeichnung"},
        {ncTitel_Asg_LfdNr, "Lfd-Nr."},           {ncTitel_Asg_Leitung, "Leitung"},
        {ncTitel_Asg_Addr1, "Ort"},               {ncTitel_Asg_Addr2, "Stadt"},
        {ncTitel_Asg_Addr3, "Kreis"},             {ncTitel_Asg_Addr4, "Regierungsbezirk"},
        {ncTitel_Asg_Addr5, "Straße"},
    };
    for (const auto &[get, builtIn] : terms) {
        SCOPED_TRACE(builtIn);
        EXPECT_EQ(get(), QString::fromUtf8(builtIn));
    }
    EXPECT_EQ(ncAusgrabungsbezeichnung() + QStringLiteral(" Verwaltung "),
              QStringLiteral("Ausgrabung Verwaltung "));
    // This has to be an ASSERT: the at() calls below go up to index 15 and would be out of range
    // in a shorter list.
    ASSERT_EQ(ncNameFndSt.size(), NameFndStCount);
    EXPECT_EQ(ncNameFndSt.at(0), QStringLiteral("Gemarkung"));
    EXPECT_EQ(ncNameFndSt.at(5), QStringLiteral("zugehöriges BD"));
    EXPECT_EQ(ncNameFndSt.at(13), QStringLiteral("MKZ-Nr."));
    EXPECT_EQ(ncNameFndSt.at(14), QStringLiteral("Städtische Denkmalbehörde"));
    EXPECT_FALSE(ncNameFndSt.at(15).isEmpty());
    // Loading must only read. If it wrote the built-in terms back, the settings file would exist
    // by now.
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("Settings.ini"))));
}

TEST_F(AppStateTest, StoredTermsReplaceTheBuiltInOnesButZeroCountsAsMissing)
{
    store("Fläche", "Planum");
    // A plain "0" and the " 0,0 " below, with its blanks and decimal comma, both count as no name,
    // so the getters return "Schnitt" and "Profil" instead of a zero.
    store("Schnitt", "0");
    store("Profil", " 0,0 ");
    store("Firmenname", "Grabungsfirma GmbH");
    store("NameFndSt_Kennzeichen", "AKZ");
    store("NameFndSt_Flur", "0");
    ASSERT_TRUE(Module1::loadNameConvention());
    EXPECT_EQ(Module1::ncFlaeche(), QStringLiteral("Planum"));
    EXPECT_EQ(Module1::ncSchnitt(), QStringLiteral("Schnitt"));
    EXPECT_EQ(Module1::ncProfil(), QStringLiteral("Profil"));
    EXPECT_EQ(Module1::ncFirmenname(), QStringLiteral("Grabungsfirma GmbH"));
    // The key is not the built-in text of its entry: NameFndSt_Kennzeichen replaces index 13,
    // whose built-in text is "MKZ-Nr.". Index 1 had "0" stored and therefore falls back to "Flur".
    EXPECT_EQ(Module1::ncNameFndSt.at(13), QStringLiteral("AKZ"));
    EXPECT_EQ(Module1::ncNameFndSt.at(1), QStringLiteral("Flur"));
}

TEST_F(AppStateTest, LvxNamesAreWrittenOnceAndUserChangesSurvive)
{
    store("Schnitt", "Sondage"); // an unrelated term stays
    // Writes the LVX names into the settings together with the mark namesModified. The getters
    // show them only after loadNameConvention.
    ASSERT_TRUE(Module1::writeLvxNamesOnce());
    EXPECT_EQ(Module1::Read_INI(QStringLiteral("LVX"), QStringLiteral("namesModified")),
              QStringLiteral("true"));
    ASSERT_TRUE(Module1::loadNameConvention());
    EXPECT_EQ(Module1::ncTitel_Asg_Addr1(), QStringLiteral("Ort (Ortsteil/Bauerschaft)"));
    EXPECT_EQ(Module1::ncTitel_Asg_Addr2(), QStringLiteral("Stadt/Gemeinde"));
    EXPECT_EQ(Module1::ncTitel_Asg_Addr5(), QStringLiteral("Straße, Hausnummer"));
    EXPECT_EQ(Module1::ncTitel_Asg_Bez(), QStringLiteral("Grabungsbezeichnung"));
    EXPECT_EQ(Module1::ncKennzeichen(), QStringLiteral("AKZ/DKZ/MKZ"));
    EXPECT_EQ(Module1::ncSchnitt(), QStringLiteral("Sondage"));
    // This term is not among the replaced names and keeps its built-in text.
    EXPECT_EQ(Module1::ncTitel_Asg_Addr3(), QStringLiteral("Kreis"));

    // Changes one of the names the first call wrote. The second call has to see the mark and leave
    // the settings alone, or the term would fall back to "AKZ/DKZ/MKZ".
    store("Kennzeichen", "Aktenzeichen");
    ASSERT_TRUE(Module1::writeLvxNamesOnce());
    ASSERT_TRUE(Module1::loadNameConvention());
    EXPECT_EQ(Module1::ncKennzeichen(), QStringLiteral("Aktenzeichen"));
}

TEST_F(AppStateTest, LvxNamesAreNotMarkedWrittenWhenTheFileCannotBeWritten)
{
    const QString folder = dataPath(QStringLiteral("weg"));
    mHelper::setDataFolder(folder); // does not exist: every write fails
    EXPECT_FALSE(Module1::writeLvxNamesOnce());
    // The data folder is shared state as well, so it is set back before the reading. An empty
    // result means that the mark is absent.
    mHelper::setDataFolder(dataDir());
    EXPECT_TRUE(Module1::Read_INI(QStringLiteral("LVX"), QStringLiteral("namesModified"))
                    .isEmpty());
}

TEST_F(AppStateTest, JoinStringWithAndWithoutWrap)
{
    // joinString appends to one shared buffer, so each series has to start with a reset. With true
    // as last argument the separator also stands before the first and after the last item.
    Module1::resetJoinedString();
    for (const char *item : {"a", "b", "c"})
        Module1::joinString(QString::fromUtf8(item), QStringLiteral(","), true);
    EXPECT_EQ(Module1::joinedString(), QStringLiteral(",a,b,c,"));

    Module1::resetJoinedString();
    // Qt treats a null and an empty QString as equal, so this only demands that no text is left
    // over.
    EXPECT_EQ(Module1::joinedString(), QString());
    for (const char *item : {"a", "b", "c"})
        Module1::joinString(QString::fromUtf8(item), QStringLiteral(","), false);
    EXPECT_EQ(Module1::joinedString(), QStringLiteral("a,b,c"));

    Module1::resetJoinedString();
    // A single item without wrap gets no separator at all.
    Module1::joinString(QStringLiteral("x"), QStringLiteral(";"), false);
    EXPECT_EQ(Module1::joinedString(), QStringLiteral("x"));
}

TEST_F(AppStateTest, DefaultColoursFillTheLayerList)
{
    EXPECT_EQ(Module1::symbSize(), 0);
    // Before the colours are set every kind is out of range.
    try {
        // If the call returns normally, the next line records the failure; without it a missing
        // exception would pass unnoticed.
        Module1::layerColor(1);
        ADD_FAILURE() << "no error before setDefaultColors";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 9);
    }

    Module1::setDefaultColors();
    // Colours are packed with the first component in the lowest byte: 197 + 14848 + 2818048 =
    // 2833093. Kind 7 and both Asg colours share this value.
    const qint32 asgColor = 197 + 256 * 58 + 65536 * 43;
    EXPECT_EQ(Module1::layerColor(7), asgColor);
    EXPECT_EQ(Module1::colorAsgPoly(), asgColor);
    EXPECT_EQ(Module1::colorAsgPoint(), asgColor);
    EXPECT_EQ(Module1::symbSize(), 15);
    EXPECT_EQ(Module1::colorFndStSymbol(), 65536 * 255);
    EXPECT_EQ(Module1::colorFndStSymbolSel(), 230 + 256 * 20 + 65536 * 20);

    // The order is the numbering of the kinds, shifted by one: kind 1 is at index 0 (colorBDPoly),
    // kind 7 at index 6 (colorAsgPoint), kind 11 at index 10 (colorProfilLine). Reordering the
    // entries breaks the loop below.
    const qint32 kinds[] = {Module1::colorBDPoly(),     Module1::colorAsgPoly(),
                            Module1::colorSchnittPoly(), Module1::colorPlanumPoly(),
                            Module1::colorBfnPoly(),     Module1::colorFndStPoint(),
                            Module1::colorAsgPoint(),    Module1::colorBfnPoint(),
                            Module1::colorFndPoint(),    Module1::colorEFndPoint(),
                            Module1::colorProfilLine()};
    for (int kind = 1; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Module1::layerColor(kind), kinds[kind - 1]);
        // The public list is indexed by the kind itself, not by kind - 1 as the local array is.
        EXPECT_EQ(Module1::layerColors[kind], kinds[kind - 1]);
    }
    EXPECT_EQ(Module1::layerColor(1), 117 + 256 * 172 + 65536 * 99);
    EXPECT_EQ(Module1::layerColor(11), 102);

    // 0 and 12 lie right outside the valid range 1 to 11, and -1 covers negative input. All must
    // raise the same error as a list that has not been filled.
    for (int kind : {0, 12, -1}) {
        SCOPED_TRACE(kind);
        try {
            Module1::layerColor(kind);
            ADD_FAILURE() << "no error";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

TEST_F(AppStateTest, FupuPathFromTheSettingsOrTheBuiltInAddress)
{
    // A missing setting still counts as a successful load and yields the built-in address. The
    // stored address takes effect only with the second load.
    EXPECT_TRUE(Module1::loadFupuPath());
    EXPECT_EQ(Module1::fupuPath(), Module1::builtInFupuPath());
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Path"), QStringLiteral("FupuPath"),
                                   QStringLiteral("https://fupu.example/karte")));
    EXPECT_TRUE(Module1::loadFupuPath());
    EXPECT_EQ(Module1::fupuPath(), QStringLiteral("https://fupu.example/karte"));
}

TEST_F(AppStateTest, MainWindowReferenceClearsWhenTheWindowIsGone)
{
    EXPECT_EQ(Module1::mainWindow(), nullptr);
    // Module1 does not own the window: the unique_ptr deletes it, and the reference has to become
    // null by itself. A plain stored pointer would keep the old address and fail the last check.
    auto window = std::make_unique<QObject>();
    Module1::setMainWindow(window.get());
    EXPECT_EQ(Module1::mainWindow(), window.get());
    window.reset();
    EXPECT_EQ(Module1::mainWindow(), nullptr);
}

TEST(NavigationValues, IsEmptyValueFollowsTheMissingRules)
{
    // Stays alive until the test ends, so the case "object" checks a live reference. The reference
    // to a destroyed object is deadRef.
    QObject gone;
    const FieldValue deadRef = [] {
        auto o = std::make_unique<QObject>();
        FieldValue v = FieldValue::object(o.get());
        return v; // the object dies here
    }();
    // One row holds a value and the two expected answers: empty for a call with false,
    // emptyWhenZeroCounts for a call with true, where a zero is a real value. Text "0" is thus
    // empty in the first and not in the second. A zero inside a list gets no such exception: a
    // list of an empty text and 0 is empty both times. Midnight on 1899-12-30 is empty either way,
    // while 08:00 on that day is a value.
    const struct
    {
        const char *what;
        FieldValue value;
        bool empty;
        bool emptyWhenZeroCounts;
    } cases[] = {
        {"unset", FieldValue(), true, true},
        {"Null", FieldValue::null(), true, true},
        {"empty text", FieldValue(QString()), true, true},
        {"blank text", FieldValue(QStringLiteral(" ")), false, false},
        {"text 0", FieldValue(QStringLiteral("0")), true, false},
        {"text 0,0 with blanks", FieldValue(QStringLiteral(" 0,0 ")), true, false},
        {"text 0.00", FieldValue(QStringLiteral("0.00")), true, false},
        {"text 1", FieldValue(QStringLiteral("1")), false, false},
        {"word", FieldValue(QStringLiteral("null")), false, false},
        {"number 0", FieldValue(0), true, false},
        {"number 0.0", FieldValue(0.0), true, false},
        {"number 2", FieldValue(2), false, false},
        {"False", FieldValue(false), true, false},
        {"True", FieldValue(true), false, false},
        {"date zero", FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), true, true},
        {"date", FieldValue(QDate(2024, 5, 1)), false, false},
        {"time of day on day zero", FieldValue(QDateTime(QDate(1899, 12, 30), QTime(8, 0))),
         false, false},
        {"object", FieldValue::object(&gone), false, false},
        {"object to nothing", FieldValue::object(nullptr), true, true},
        {"deleted object", deadRef, true, true},
        {"empty list", FieldValue(QList<FieldValue>()), true, true},
        {"list of empty elements",
         FieldValue(QList<FieldValue>{FieldValue(), FieldValue(QString())}), true, true},
        {"list with a zero", FieldValue(QList<FieldValue>{FieldValue(QString()), FieldValue(0)}),
         true, true},
        {"list with a value",
         FieldValue(QList<FieldValue>{FieldValue(), FieldValue(QStringLiteral("a"))}), false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Navigation::isEmptyValue(c.value, false), c.empty);
        EXPECT_EQ(Navigation::isEmptyValue(c.value, true), c.emptyWhenZeroCounts);
    }
}
