/*
 * Checks two aids for line edits: typing in overwrite mode, and completing the last word from a
 * database column. The overwrite tests send key events to a real QLineEdit, or call the key
 * handler directly and look at the selection it leaves. The completion tests share a fixture that
 * writes a small SQLite word list, points the AutoComplete object at it and hands it the text box.
 * Completion works on the box itself: complete() reads its text, writes the completed word back
 * and leaves the added letters selected, so that the next key replaces them.
 */
#include "core_ui/AutoComplete.h"
#include "core_ui/modTBOverWriteMode.h"
#include "testsupport/TestFixtures.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// One row is a box state, the keys typed into it, and the text and caret expected afterwards. With
// selStart at -1 the caret decides where typing lands; otherwise the selection does.
struct OverwriteCase
{
    const char *name;
    QString text;
    int caret;
    int selStart; // -1: no selection
    int selLength;
    bool overwrite; // the box's own setting
    QString typed;  // "\b" is Backspace
    QString result;
    int caretAfter;
};

TEST(TextBoxHelpers, OverwriteTypingReplacesTheCharacterBehindTheCaret)
{
    // In the first row the caret stands behind "1" of "12345": "a" takes the place of "2" and
    // moves the caret to 2, "b" takes the place of "3", which leaves "1ab45" and caret 3.
    const OverwriteCase cases[] = {
        {"in the middle each key replaces one character and moves on", QStringLiteral("12345"), 1,
         -1, 0, true, QStringLiteral("ab"), QStringLiteral("1ab45"), 3},
        {"at the end it appends", QStringLiteral("12"), 2, -1, 0, true, QStringLiteral("34"),
         QStringLiteral("1234"), 4},
        {"running past the end appends the rest", QStringLiteral("123"), 2, -1, 0, true,
         QStringLiteral("abc"), QStringLiteral("12abc"), 5},
        {"a selection of several characters is replaced as a whole", QStringLiteral("12345"), 0,
         1, 3, true, QStringLiteral("x"), QStringLiteral("1x5"), 2},
        {"backspace is not affected", QStringLiteral("12345"), 3, -1, 0, true,
         QStringLiteral("\b"), QStringLiteral("1245"), 2},
        {"umlauts replace like any character", QStringLiteral("Bfn-01"), 4, -1, 0, true,
         QStringLiteral("ÄÖ"), QStringLiteral("Bfn-ÄÖ"), 6},
        {"switched off the box inserts", QStringLiteral("12345"), 1, -1, 0, false,
         QStringLiteral("ab"), QStringLiteral("1ab2345"), 3},
    };
    for (const OverwriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        box.setObjectName(QStringLiteral("txtFndStNr"));
        box.setProperty(modTBOverWriteMode::OverwriteProperty, c.overwrite);
        // The overwrite property is set before attaching, and the row with the property off goes
        // through the same attach, so attaching alone must not turn overwriting on.
        modTBOverWriteMode::attachOverwriteTyping(&box);
        modTBOverWriteMode::attachOverwriteTyping(&box); // a second attach changes nothing
        // setText moves the caret to the end, so the caret can only be placed after it.
        box.setText(c.text);
        box.setCursorPosition(c.caret);
        // This has to follow setCursorPosition, which would drop a selection made earlier.
        if (c.selStart >= 0)
            box.setSelection(c.selStart, c.selLength);
        // Each character travels as its own key event, because the replacement happens key by key.
        // Printable characters carry their text in the event, and it is this text that the line
        // edit inserts.
        for (const QChar ch : c.typed) {
            if (ch == QLatin1Char('\b'))
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Backspace, QString(),
                                    Qt::NoModifier);
            else
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
        EXPECT_EQ(box.text(), c.result);
        EXPECT_EQ(box.cursorPosition(), c.caretAfter);
    }
}

// The handler itself types nothing: it selects the character behind the caret, and the key's
// normal insertion then replaces that selection. With the caret at 2 in "12345" the selected text
// is therefore "3".
TEST(TextBoxHelpers, OverwriteFlagOfTheCallerWinsOverTheBoxSetting)
{
    QLineEdit box(QStringLiteral("12345"));
    struct Case
    {
        QVariant boxSetting;
        std::optional<bool> flag;
        qint16 code;
        bool selects;
    };
    // An unset flag falls back to the box's property, where 1 and -1 both mean on and a missing
    // value means off. A given flag beats the property in both directions. The codes 8, 13 and 31
    // select nothing even with overwriting on.
    const Case cases[] = {
        {QVariant(), std::nullopt, 'a', false},
        {QVariant(1), std::nullopt, 'a', true},
        {QVariant(-1), std::nullopt, 'a', true},
        {QVariant(0), std::nullopt, 'a', false},
        {QVariant(1), false, 'a', false},
        {QVariant(0), true, 'a', true},
        {QVariant(1), std::nullopt, 8, false},
        {QVariant(1), std::nullopt, 13, false},
        {QVariant(1), std::nullopt, 31, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        box.setProperty(modTBOverWriteMode::OverwriteProperty, c.boxSetting);
        // Besides placing the caret, this clears the selection left by the row before, which would
        // otherwise pass for a result of this one.
        box.setCursorPosition(2);
        modTBOverWriteMode::overwriteKeyPress(&box, c.code, c.flag);
        EXPECT_EQ(box.selectedText(), c.selects ? QStringLiteral("3") : QString());
    }
    modTBOverWriteMode::overwriteKeyPress(nullptr, 'a', true); // reports nothing
}

// A database file with a word list, for the word completion.
class WordCompletionTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        file = dataPath(QStringLiteral("Woerter.mdb"));
        {
            // The connection and its query live in this inner block because removeDatabase below
            // needs every object that uses the connection to be gone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("wordlist"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE tbWort (ID INTEGER, Begriff TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral(
                "INSERT INTO tbWort VALUES (1, 'Abbau'), (2, 'Abdeckung'), (3, NULL), "
                "(4, 'O''Brien'), (5, 'Abbau'), (6, 'Äste'), (7, 'A?x')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wordlist"));
        ac.setDatabasePathName(file);
        ac.setTableName(QStringLiteral("tbWort"));
        ac.setFieldName(QStringLiteral("Begriff"));
        ac.setTheTextbox(&box);
    }

    QString file;
    // The box is declared before the completion object, which works on it by pointer, and so is
    // destroyed after it.
    QLineEdit box;
    AutoComplete ac;
};

TEST_F(WordCompletionTest, CompletesTheLastWordFromTheDistinctValues)
{
    ac.Init();
    // Seven rows give five values: the NULL is left out and the second 'Abbau' is merged with the
    // first.
    EXPECT_EQ(ac.values().size(), 5);
    struct Case
    {
        QString typed;
        bool completed;
        QString text;
        QString selected;
    };
    // For "Der ab" only the last word counts. "ab" finds "Abbau" regardless of case, the stored
    // spelling replaces the typed letters, and the part beyond them, "bau", is selected. A word
    // typed in full still counts as completed, with nothing left to select.
    const Case cases[] = {
        {QStringLiteral("Der ab"), true, QStringLiteral("Der Abbau"), QStringLiteral("bau")},
        {QStringLiteral("abd"), true, QStringLiteral("Abdeckung"), QStringLiteral("eckung")},
        {QStringLiteral("von o'b"), true, QStringLiteral("von O'Brien"), QStringLiteral("rien")},
        {QStringLiteral("die ä"), true, QStringLiteral("die Äste"), QStringLiteral("ste")},
        {QStringLiteral("Abbau"), true, QStringLiteral("Abbau"), QString()},
        // The typed word is no pattern: "?" stands for itself.
        {QStringLiteral("A?"), true, QStringLiteral("A?x"), QStringLiteral("x")},
        {QStringLiteral("Ab?"), false, QStringLiteral("Ab?"), QString()},
        {QStringLiteral("Befund"), false, QStringLiteral("Befund"), QString()},
        {QString(), false, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        box.setText(c.typed);
        EXPECT_FALSE(ac.CheckKey('a'));
        EXPECT_EQ(ac.complete(), c.completed);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.selectedText(), c.selected);
    }
}

TEST_F(WordCompletionTest, TypingOnOverTheSelectionGrowsTheWord)
{
    box.setText(QStringLiteral("a"));
    ASSERT_TRUE(ac.complete()); // opens the list itself
    EXPECT_EQ(box.text(), QStringLiteral("Abbau"));
    // The box holds "A" plus the selected "bbau", so the insert leaves "Ab", which completes to
    // "Abbau" again. The "d" then gives "Abd", where only "Abdeckung" fits.
    box.insert(QStringLiteral("b")); // replaces the selection
    ASSERT_TRUE(ac.complete());
    box.insert(QStringLiteral("d"));
    ASSERT_TRUE(ac.complete());
    EXPECT_EQ(box.text(), QStringLiteral("Abdeckung"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("eckung"));
}

TEST_F(WordCompletionTest, BackspaceDeleteAndSpaceSwitchCompletionOffUntilTheNextKey)
{
    ac.Init();
    // After each of these codes complete() must refuse even "ab", which has a match. The ordinary
    // key 65 lifts the block, and the same untouched text is then completed.
    for (const qint16 key : {qint16(8), qint16(46), qint16(32)}) {
        SCOPED_TRACE(key);
        box.setText(QStringLiteral("ab"));
        EXPECT_TRUE(ac.CheckKey(key));
        EXPECT_FALSE(ac.complete());
        EXPECT_EQ(box.text(), QStringLiteral("ab"));
        EXPECT_FALSE(ac.CheckKey(65));
        EXPECT_TRUE(ac.complete());
    }
}

TEST_F(WordCompletionTest, AMissingFileIsShownAndNothingIsCompleted)
{
    const QString missing = dataPath(QStringLiteral("fehlt.mdb"));
    ac.setDatabasePathName(missing);
    script({QStringLiteral("msgbox: OK"), QStringLiteral("msgbox: OK")});
    ac.Init();
    // The failed open, then the value list that has no connection to read.
    ASSERT_EQ(dialogs().transcript().size(), 2);
    const QJsonObject first = dialogs().transcript().first();
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("Error!"));
    EXPECT_TRUE(first.value(QStringLiteral("text")).toString().startsWith(
        QStringLiteral("Unexpected Error #53 ")));
    // SQLite creates a missing file when it opens one, so a failed Init must also leave no empty
    // database behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(ac.values().isEmpty());
}

} // namespace
