/*
 * Checks that each hand-over setter of Navigation writes its own values and leaves the rest of the
 * shared context alone. Every case starts from the same full context, kLeftOver, applies the
 * expected change to a copy of it, calls the setter and compares a Snapshot of the whole context
 * with that copy. The context is global, so the fixture clears it before and after each test and
 * puts aktAsgID back.
 */
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Every value a hand-over may touch, so that a test sees what a setter
// changed and what it left alone.
struct Snapshot
{
    QString gotoID;
    qint32 gotoSubID;
    qint32 gotoFlaecheID;
    qint32 gotoBfnID;
    qint32 flaecheArt;
    bool gotoNew;
    qint32 gotoKategorie;
    qint32 gotoSchnittID;
    qint32 flaecheSchnittID;
    qint32 aktAsgID;

    static Snapshot take()
    {
        namespace N = Navigation;
        // The values are matched to the fields by position, so this list must keep the order in
        // which the fields are declared.
        return {N::gotoID(),           N::gotoSubID(), N::gotoFlaecheID(), N::gotoBfnID(),
                N::flaecheArt(),       N::gotoNew(),   N::gotoKategorie(), N::gotoSchnittID(),
                N::flaecheSchnittID(), N::aktAsgID()};
    }
    // Compares field by field. A value added to Snapshot has to be added here and in take(),
    // PrintTo() and restore() too, or a setter could change it unnoticed.
    bool operator==(const Snapshot &o) const
    {
        return gotoID == o.gotoID && gotoSubID == o.gotoSubID && gotoFlaecheID == o.gotoFlaecheID &&
               gotoBfnID == o.gotoBfnID && flaecheArt == o.flaecheArt && gotoNew == o.gotoNew &&
               gotoKategorie == o.gotoKategorie && gotoSchnittID == o.gotoSchnittID &&
               flaecheSchnittID == o.flaecheSchnittID && aktAsgID == o.aktAsgID;
    }
};

// GoogleTest finds this function through the namespace of Snapshot and uses it when EXPECT_EQ
// fails; otherwise it would print the raw bytes.
void PrintTo(const Snapshot &s, std::ostream *os)
{
    *os << "{gotoID \"" << s.gotoID.toStdString() << "\", gotoSubID " << s.gotoSubID
        << ", gotoFlaecheID " << s.gotoFlaecheID << ", gotoBfnID " << s.gotoBfnID << ", flaecheArt "
        << s.flaecheArt << ", gotoNew " << s.gotoNew << ", gotoKategorie " << s.gotoKategorie
        << ", gotoSchnittID " << s.gotoSchnittID << ", flaecheSchnittID " << s.flaecheSchnittID
        << ", aktAsgID " << s.aktAsgID << "}";
}

// A context left over from an earlier hand-over that nobody consumed: every
// value set, gotoNew True, a category preselected.
const Snapshot kLeftOver{QStringLiteral("77"), 66, 55, 44, 2, true, 393, 33, 22, 11};

// Goes through the setters for single values, not through the hand-over setters under test, so a
// fault in those cannot spoil the starting state.
void restore(const Snapshot &s)
{
    using namespace Navigation;
    setGotoID(s.gotoID);
    setGotoSubID(s.gotoSubID);
    setGotoFlaecheID(s.gotoFlaecheID);
    setGotoBfnID(s.gotoBfnID);
    setFlaecheArt(s.flaecheArt);
    setGotoNew(s.gotoNew);
    setGotoKategorie(s.gotoKategorie);
    setGotoSchnittID(s.gotoSchnittID);
    setFlaecheSchnittID(s.flaecheSchnittID);
    setAktAsgID(s.aktAsgID);
}

class NavigationContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the reset and written back after the one in TearDown, so the value survives
        // whether or not the reset touches it.
        m_savedAsgID = Navigation::aktAsgID();
        Navigation::resetContextForTests();
    }
    void TearDown() override
    {
        Navigation::resetContextForTests();
        Navigation::setAktAsgID(m_savedAsgID);
    }

private:
    qint32 m_savedAsgID = 0;
};

} // namespace

TEST_F(NavigationContextTest, EachSetterWritesItsValuesOverALeftOverHandOverAndNothingElse)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        // Names only the fields that should change. All others keep their value from kLeftOver in
        // the expected copy, so a setter that writes too much fails as well.
        std::function<void(Snapshot &)> expectedChange;
    };
    using namespace Navigation;
    const Case cases[] = {
        {"setGotoAsg, record 0 is handed over as \"0\"", [] { setGotoAsg(5, false, 0); },
         [](Snapshot &s) {
             // The id is handed over as text, and 0 must become the character 0, not an empty
             // string.
             s.gotoID = QStringLiteral("0");
             s.aktAsgID = 5;
             s.gotoNew = false;
         }},
        {"setGotoAsg, a negative record id", [] { setGotoAsg(-2, true, -31); },
         [](Snapshot &s) {
             s.gotoID = QStringLiteral("-31");
             s.aktAsgID = -2;
             s.gotoNew = true;
         }},
        {"setGotoSub, an existing row without category clears the earlier category",
         [] { setGotoSub(1234, 9, 0); },
         [](Snapshot &s) {
             s.gotoID = QStringLiteral("1234");
             s.gotoSubID = 9;
             s.gotoNew = false;
             // kLeftOver has the category 393. If 0 were taken as nothing to write, that old
             // category would remain.
             s.gotoKategorie = 0;
         }},
        {"setGotoSub, a new row with a category", [] { setGotoSub(8, 0, 395); },
         [](Snapshot &s) {
             s.gotoID = QStringLiteral("8");
             s.gotoSubID = 0;
             // No flag for a new row is passed to setGotoSub; it follows from the row id. 0 gives
             // true, the 9 in the case above gives false.
             s.gotoNew = true;
             s.gotoKategorie = 395;
         }},
        {"setGotoSub, a new row without category", [] { setGotoSub(0, 0, 0); },
         [](Snapshot &s) {
             s.gotoID = QStringLiteral("0");
             s.gotoSubID = 0;
             s.gotoNew = true;
             s.gotoKategorie = 0;
         }},
        {"setGotoFlaeche, plans of a trench", [] { setGotoFlaeche(14, 1, false, 2147483647); },
         [](Snapshot &s) {
             // The largest qint32, so all ten digits must survive the change into text.
             s.gotoID = QStringLiteral("2147483647");
             s.flaecheSchnittID = 14;
             s.flaecheArt = 1;
             s.gotoNew = false;
         }},
        {"setGotoFlaecheZuordnung leaves gotoID alone",
         [] { setGotoFlaecheZuordnung(101, 102, 103, false); },
         [](Snapshot &s) {
             // Three different ids, so that two arguments in the wrong order would show. gotoID is
             // not named and must still be 77.
             s.gotoBfnID = 101;
             s.gotoSchnittID = 102;
             s.gotoFlaecheID = 103;
             s.gotoNew = false;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from the full context again, so what the row before wrote cannot hide a
        // missing or an extra write.
        restore(kLeftOver);
        Snapshot expected = kLeftOver;
        c.expectedChange(expected);
        c.call();
        EXPECT_EQ(Snapshot::take(), expected);
    }
}
