// The saved-search file: the bytes it writes, what it reads back from files
// written here and by hand, and the entries it refuses or passes over.
#include "search/SavedSearchFile.h"

#include "core/TextLiterals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A section keeps the place of its first entry: "DCAsg" is added after "SearchCrit" was begun and
// still ends up under "Controls".
TEST(SavedSearchFile, WritesSectionsInOrderWithCrLfAndWindows1252)
{
    SavedSearchFile f;
    f.add(u("Controls"), u("txtMemo"), u("Gefäß €"));
    f.add(u("SearchCrit"), u("Description"), u(" - Befund - Ausgrabung: Nord; "));
    f.add(u("Controls"), u("DCAsg"), u("Nord"));
    // In Windows-1252 the euro sign is the byte 80, which Latin-1 does not offer. The blanks at
    // both ends of the description are kept, so the writer must not trim values.
    EXPECT_EQ(f.toBytes(), QByteArray("[Controls]\r\ntxtMemo=Gef\xe4\xdf \x80\r\nDCAsg=Nord\r\n"
                                      "[SearchCrit]\r\nDescription= - Befund - Ausgrabung: Nord; \r\n"));
    EXPECT_EQ(f.sectionNames(), (QStringList{u("Controls"), u("SearchCrit")}));
}

TEST(SavedSearchFile, KeyAddedAgainKeepsItsPlaceAndSpellingWithTheLaterValue)
{
    SavedSearchFile f;
    f.add(u("FndEigen"), u("Henkel"), u("5"));
    f.add(u("FndEigen"), u("Rand"), u("6"));
    // Section and key are matched without regard to case, so this call finds "Henkel" and replaces
    // its 5 by 7 without adding a line.
    f.add(u("fndeigen"), u("HENKEL"), u("7"));
    EXPECT_EQ(f.toBytes(), QByteArray("[FndEigen]\r\nHenkel=7\r\nRand=6\r\n"));
}

TEST(SavedSearchFile, ReadsBackWhatItWroteIncludingEqualsSigns)
{
    SavedSearchFile f;
    // A line is split at its first "=", so the value may contain more of them: "txtMemoBFN=x=1=2"
    // gives the value "x=1=2".
    f.add(u("Controls"), u("txtMemoBFN"), u("x=1=2"));
    f.add(u("Controls"), u("DCMasse(1)"), u("Länge"));
    f.add(u("Details"), u("610"), u("610"));
    const SavedSearchFile back = SavedSearchFile::parse(f.toBytes());
    ASSERT_EQ(back.sections().size(), 2);
    const auto controls = back.section(u("controls"));
    ASSERT_EQ(controls.size(), 2);
    EXPECT_EQ(controls.at(0).key, u("txtMemoBFN"));
    EXPECT_EQ(controls.at(0).value, u("x=1=2"));
    EXPECT_EQ(controls.at(1).value, u("Länge"));
}

TEST(SavedSearchFile, ReadsAHandWrittenWindowsFile)
{
    // The bytes mix CR LF and LF line ends and hold a comment, a blank line, a line without "="
    // and a second [Controls] section.
    const QByteArray bytes("; comment\r\n[Controls]\r\ntxtMemo=Gef\xe4\xdf\r\n\r\n"
                           "OptKoord(1)=Wahr\r\nDTPickerVonQ=03.02.2024\r\nbroken line\n"
                           "[Details]\nHenkel=12\n[Controls]\ntxtMemo=second\n");
    QStringList bad;
    const SavedSearchFile f = SavedSearchFile::parse(bytes, &bad);
    const auto controls = f.section(u("Controls"));
    // The three entries are those of the first [Controls]. The later "txtMemo=second" does not
    // count: on reading the first value stands, whereas add() lets the later one win.
    ASSERT_EQ(controls.size(), 3);
    EXPECT_EQ(controls.at(0).value, u("Gefäß"));
    bool ok = false;
    EXPECT_TRUE(SavedSearchFile::readBool(controls.at(1).value, &ok));
    EXPECT_TRUE(ok);
    // A date without a time reads as midnight of that day.
    EXPECT_EQ(SavedSearchFile::readDate(controls.at(2).value), QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    // A line without "=" is reported with its section and does not stop the reading; the comment
    // and the blank line are passed over without a report.
    EXPECT_EQ(bad, QStringList{u("Controls: broken line")});
    EXPECT_EQ(f.section(u("Details")).size(), 1);
}

TEST(SavedSearchFile, TextFormsOfBooleansAndDates)
{
    struct Case
    {
        const char *text;
        bool ok, value;
    } cases[] = {{"Wahr", true, true},   {"True", true, true},    {"-1", true, true},
                 {"wahr", true, true},   {"Falsch", true, false}, {"0", true, false},
                 {"ja", false, false},   {"", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of what is expected, so the check fails if readBool leaves the
        // flag unset.
        bool ok = !c.ok;
        // Unreadable text such as "ja" gives false as well, so a caller has to look at the flag to
        // tell it from a real "Falsch".
        EXPECT_EQ(SavedSearchFile::readBool(u(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    const QDateTime withTime(QDate(2023, 12, 24), QTime(18, 5, 9));
    EXPECT_EQ(SavedSearchFile::dateText(withTime), u("24.12.2023 18:05:09"));
    EXPECT_EQ(SavedSearchFile::readDate(SavedSearchFile::dateText(withTime)), withTime);
    // A time of midnight is left out of the text. Reading such a text gives midnight again, so
    // nothing is lost.
    EXPECT_EQ(SavedSearchFile::dateText(QDateTime(QDate(2023, 1, 2), QTime(0, 0))), u("02.01.2023"));
    EXPECT_FALSE(SavedSearchFile::readDate(u("2023-01-02")).isValid());
}

TEST(SavedSearchFile, RefusesWhatWouldNotReadBackAndWritesNothing)
{
    // Each refused entry would read back as something else: a line break splits the value, "=" in
    // the key moves the split, "[" opens a section and ";" a comment. "Łódź" has letters that
    // Windows-1252 lacks.
    struct Case
    {
        const char *key, *value;
        bool storable;
    } cases[] = {{"txtMemo", "€ 5", true},      {"txtMemo", "Łódź", false},
                 {"txtMemo", "a\nb", false},     {"a=b", "1", false},
                 {"[x", "1", false},             {";x", "1", false},
                 {"", "1", false},               {" x", "1", false},
                 {"Einzelfund - Detail: Henkel", "12", true}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.value);
        SavedSearchFile f;
        // A storable entry stands before the doubtful one, so a save that checked line by line
        // while writing would leave a file behind.
        f.add(u("Controls"), u("txtOk"), u("fine"));
        f.add(u("Controls"), u(c.key), u(c.value));
        const QString path = dir.filePath(u("s.ast"));
        // All cases share one path. Without the removal, the file of an earlier successful case
        // would make the exists check fail.
        QFile::remove(path);
        QString error;
        EXPECT_EQ(f.save(path, &error), c.storable);
        EXPECT_EQ(QFile::exists(path), c.storable);
        if (!c.storable) {
            EXPECT_EQ(error, u("Controls/") + u(c.key));
        }
    }
}

TEST(SavedSearchFile, SaveReplacesTheWholeFileAndLoadNeedsAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("x.ast"));
    SavedSearchFile f;
    f.add(u("Controls"), u("txtMemo"), u("neu"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Alt]\r\nk=v\r\n");
    old.close();
    ASSERT_TRUE(f.save(path));
    SavedSearchFile back;
    ASSERT_TRUE(SavedSearchFile::load(path, &back));
    EXPECT_EQ(back.sectionNames(), QStringList{u("Controls")});
    SavedSearchFile untouched;
    // The target holds an entry beforehand to show that a failed load leaves it as it was and does
    // not empty it.
    untouched.add(u("Keep"), u("a"), u("b"));
    QString error;
    EXPECT_FALSE(SavedSearchFile::load(dir.filePath(u("missing.ast")), &untouched, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(untouched.sectionNames(), QStringList{u("Keep")});
}

TEST(SavedSearchFile, LargeSectionReadsWhole)
{
    SavedSearchFile f;
    // 800 entries give more than 10000 bytes, so a fixed buffer anywhere between writing and
    // reading would cut the section short.
    for (int i = 0; i < 800; ++i)
        f.add(u("FndEigen"), u("Einzelfund - Detail: Eintrag ") + QString::number(i),
              QString::number(1000 + i));
    const QByteArray bytes = f.toBytes();
    ASSERT_GT(bytes.size(), 10000);
    QStringList rejected;
    // In a collection line the text before "=" becomes the item and the id after it becomes the
    // key: "Einzelfund - Detail: Eintrag 799=1799" gives the key "1799".
    const auto entries = SavedSearchFile::parse(bytes).collection(
        u("FndEigen"), SavedSearchFile::ItemRule::AnyText, &rejected);
    ASSERT_EQ(entries.size(), 800);
    EXPECT_EQ(entries.last().item, u("Einzelfund - Detail: Eintrag 799"));
    EXPECT_EQ(entries.last().key, u("1799"));
    EXPECT_TRUE(rejected.isEmpty());
}

TEST(SavedSearchFile, CollectionEntriesNeedAnIdAsKey)
{
    // The two lines with "OR" differ in where the first "=" falls. "5=1) OR (1=1" has "1) OR (1=1"
    // as its key and is refused; "1) OR (1=1" has the key "1" and is taken.
    const QByteArray bytes("[Details]\r\n610=610\r\nHenkel=12\r\n5=1) OR (1=1\r\n"
                           "1) OR (1=1\r\n[RestBearb]\r\n7=x\r\n8=8\r\n9=10\r\n"
                           "[RestBearbStr]\r\nEinzelfund - Restaurierung: gereinigt=8\r\nz= 8\r\n");
    const SavedSearchFile f = SavedSearchFile::parse(bytes);
    QStringList rejected;
    // IdOrName treats a whole number before the "=" as an id and any other text as a name, and
    // says in byName which of the two it is.
    const auto details = f.collection(u("Details"), SavedSearchFile::ItemRule::IdOrName, &rejected);
    ASSERT_EQ(details.size(), 3);
    EXPECT_FALSE(details.at(0).byName);
    EXPECT_EQ(details.at(0).item, u("610"));
    EXPECT_TRUE(details.at(1).byName);
    EXPECT_EQ(details.at(1).item, u("Henkel"));
    // The line without an id after its "=": its text is a name, bound as one.
    EXPECT_TRUE(details.at(2).byName);
    EXPECT_EQ(details.at(2).item, u("1) OR (1"));
    // SameId needs the same id on both sides of the "=": "8=8" passes, while "7=x" and "9=10" are
    // refused.
    const auto steps = f.collection(u("RestBearb"), SavedSearchFile::ItemRule::SameId, &rejected);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps.at(0).key, u("8"));
    const auto lines = f.collection(u("RestBearbStr"), SavedSearchFile::ItemRule::AnyText, &rejected);
    ASSERT_EQ(lines.size(), 1);
    // The three calls share one list, and each call appends to it. The last refusal shows that a
    // blank in front of the id is enough to reject a line.
    EXPECT_EQ(rejected, (QStringList{u("Details: 5=1) OR (1=1"), u("RestBearb: 7=x"),
                                     u("RestBearb: 9=10"), u("RestBearbStr: z= 8")}));
}

TEST(SavedSearchFile, ExtensionComparedWithoutRegardToCase)
{
    EXPECT_EQ(SavedSearchFile::withExtension(u("/d/x")), u("/d/x.ast"));
    EXPECT_EQ(SavedSearchFile::withExtension(u("/d/x.AST")), u("/d/x.AST"));
    EXPECT_EQ(SavedSearchFile::withExtension(u("/d/x.ast")), u("/d/x.ast"));
    // The dot belongs to the comparison, so a name that merely ends in "ast" still gets the
    // extension.
    EXPECT_EQ(SavedSearchFile::withExtension(u("/d/xast")), u("/d/xast.ast"));
}

TEST(SavedSearchFile, WholeNumbers)
{
    // The last number is the largest signed 64-bit value.
    for (const char *yes : {"0", "12", "-1", "9223372036854775807"})
        EXPECT_TRUE(SavedSearchFile::isWholeNumber(u(yes))) << yes;
    // Twenty nines overflow 64 bits and are refused, not cut. A plus sign, surrounding blanks,
    // decimals and exponents do not count as whole numbers either.
    for (const char *no : {"", "-", "+1", " 1", "1 ", "1.0", "1e3", "99999999999999999999", "x"})
        EXPECT_FALSE(SavedSearchFile::isWholeNumber(u(no))) << no;
}

} // namespace
