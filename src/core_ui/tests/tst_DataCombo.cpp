// The data-bound combo box of the master-data editors: free text, the
// "matched" state and bound text, the row count, and one Change for every
// change of its text, changes by the program included.
#include "core_ui/DataCombo.h"

#include "core/SedimoError.h"
#include "core/db/Recordset.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// "Apfel" and "apfel" differ only in case, which shows which of them a text picks. "leer" carries
// 0, a real bound value that must not be taken for none.
class DataComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo.setEditable(true);
        combo.addItem(QStringLiteral("Apfel"), 11);
        combo.addItem(QStringLiteral("apfel"), 12);
        combo.addItem(QString::fromUtf8("Birne"), 13);
        combo.addItem(QStringLiteral("leer"), 0);
        // The first entry added to an empty combo box becomes the current one, so the choice is
        // cleared to start with an empty text.
        combo.setCurrentIndex(-1);
    }
    DataCombo combo;
};

// An entry with the same spelling wins, so "apfel" gives 12. Without one, case is ignored and the
// upper entry is taken: "APFEL" gives 11. The whole text has to fit, so neither "Birn" nor "Apfel
// " with its trailing blank matches, and the bound text is then empty.
TEST_F(DataComboTest, MatchedStateAndBoundTextFollowTheText)
{
    const struct
    {
        const char *text;
        bool matched;
        const char *bound;
    } cases[] = {
        {"Apfel", true, "11"}, {"apfel", true, "12"}, {"APFEL", true, "11"}, {"birne", true, "13"},
        {"Birn", false, ""},   {"", false, ""},       {"leer", true, "0"},   {"Apfel ", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        combo.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(combo.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(combo.isMatched(), c.matched);
        EXPECT_EQ(combo.boundText(), QString::fromUtf8(c.bound));
    }
    // Setting texts that match nothing has neither added nor hidden rows.
    EXPECT_EQ(combo.visibleCount(), 4);
}

// The spy's count runs on through the test. It goes up by one for a new text, whether it comes
// from setText, a bound value, the index or a key, and stays put when the same text is set again.
TEST_F(DataComboTest, EveryChangeOfTheTextIsToldOnce)
{
    QSignalSpy spy(&combo, &DataCombo::Change);
    combo.setText(QStringLiteral("Bir"));
    EXPECT_EQ(spy.count(), 1);
    combo.setText(QStringLiteral("Bir"));
    EXPECT_EQ(spy.count(), 1) << "no change, no notice";
    combo.setBoundText(QStringLiteral("13"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(combo.text(), QStringLiteral("Birne"));
    combo.setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 3);
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("ab"));
    EXPECT_EQ(spy.count(), 6) << "cleared, then one notice per typed key";
    // No row carries 99, so the text is emptied. The "ab" typed before makes that a change, the
    // seventh.
    combo.setBoundText(QStringLiteral("99"));
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(spy.count(), 7);
    // The "x" is change eight. It also gives clearRows a text to take away, which is change nine.
    combo.setText(QStringLiteral("x"));
    combo.clearRows();
    EXPECT_EQ(spy.count(), 9);
    EXPECT_EQ(combo.visibleCount(), 0);
}

// Writing through the user property stands for a pick with the mouse, so it raises mouseDown in
// addition to Change. A plain setText raises no mouseDown.
TEST_F(DataComboTest, ScriptWritesTheTextAsAUserPick)
{
    QSignalSpy change(&combo, &DataCombo::Change);
    QSignalSpy press(&combo, &DataCombo::mouseDown);
    const QMetaProperty user = combo.metaObject()->userProperty();
    // Makes sure that the property marked as the user property is the expected one before it is
    // written.
    ASSERT_STREQ(user.name(), "userText");
    ASSERT_TRUE(user.write(&combo, QStringLiteral("Birne")));
    EXPECT_EQ(combo.boundText(), QStringLiteral("13"));
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(press.count(), 1);
    combo.setText(QStringLiteral("Apfel"));
    EXPECT_EQ(press.count(), 1) << "the program's own changes are no pick";
}

// Rows of a disconnected recordset with one text column "Nr" and an id.
Recordset namedRows(const QStringList &names)
{
    // The fields are appended before the recordset is opened, and rows are added after that. IDs
    // count from 1 in the order of the names, which the test below relies on for its bound value
    // "1".
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("ID"), QMetaType::Int);
    rs.appendField(QStringLiteral("Nr"), QMetaType::QString, 50);
    rs.open();
    int id = 1;
    for (const QString &name : names) {
        rs.addNew();
        rs.setValue(QStringLiteral("ID"), FieldValue(id++));
        rs.setValue(QStringLiteral("Nr"), FieldValue(name));
        rs.update();
    }
    return rs;
}

// An empty bound column name makes the shown text serve as the bound value in both directions. The
// apostrophe in "12'a" has to come through unchanged.
TEST_F(DataComboTest, WithoutBoundColumnTheShownTextIsTheBoundValue)
{
    combo.setRowSource(namedRows({QStringLiteral("12'a"), QStringLiteral("K 3")}),
                       QStringLiteral("Nr"), QString());
    EXPECT_EQ(combo.visibleCount(), 2);
    EXPECT_TRUE(combo.hasRowSource());
    combo.setText(QStringLiteral("12'a"));
    EXPECT_TRUE(combo.isMatched());
    EXPECT_EQ(combo.boundText(), QStringLiteral("12'a"));
    combo.setBoundText(QStringLiteral("K 3"));
    EXPECT_EQ(combo.text(), QStringLiteral("K 3"));
    combo.clearRows();
    EXPECT_FALSE(combo.hasRowSource());
    // hasRowSource tells whether a source was set, not whether it has rows, so it is true here
    // even though the recordset is empty.
    combo.setRowSource(namedRows({}), QStringLiteral("Nr"), QString());
    EXPECT_TRUE(combo.hasRowSource()) << "a row source without rows";
    // With a bound column its values are offered, and a missing one is refused.
    combo.setRowSource(namedRows({QStringLiteral("K 3")}), QStringLiteral("Nr"), QStringLiteral("ID"));
    combo.setText(QStringLiteral("K 3"));
    EXPECT_EQ(combo.boundText(), QStringLiteral("1"));
    // A plain check for an exception would not look at the error number, so it is caught by hand.
    // The line after the call is reached only if nothing was thrown.
    try {
        combo.setRowSource(namedRows({}), QStringLiteral("Nr"), QStringLiteral("Fehlt"));
        ADD_FAILURE() << "a missing bound column is refused";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 3265);
    }
}

} // namespace
