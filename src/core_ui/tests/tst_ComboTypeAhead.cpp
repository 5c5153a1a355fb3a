/*
 * Drives a combo box that completes typed text from its list, by sending key events and comparing
 * text, highlight, caret and chosen entry afterwards. The fixture builds a window with four
 * entries and nothing chosen, then attaches the type-ahead, so a test starts from an empty edit
 * field. Keys go to the edit field, the open list or the combo box itself, since the handling has
 * to give the same result by any of these ways. Further tests call the key function directly for
 * its result code, check the mapping of key events to codes and the choice of an entry by its item
 * data, and lock the box to see that input is refused and the look stays.
 */
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core/ErrPtnr.h"
#include "core_ui/LockableComboBox.h"
#include "testsupport/TestFixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

namespace AC = AutoCompleteComboBoxModule;

// One key press as Qt delivers it: key code, typed text and modifiers are separate, because a
// handler may go by any of them.
struct Key
{
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// Builds the key for a plain letter. Qt's codes for Latin letters are those of the capitals, so
// 'a' gives Qt::Key_A with the text "a" and no Shift. A char holds one Latin-1 character, so the ö
// is built by hand in the test that needs it.
Key ch(char c)
{
    const QChar q = QLatin1Char(c);
    return {Qt::Key(q.toUpper().unicode()), QString(q)};
}
// These three keys carry their control characters as text, as a keyboard would send them.
const Key kBackspace{Qt::Key_Backspace, QStringLiteral("\b")};
const Key kEnter{Qt::Key_Return, QStringLiteral("\r")};
const Key kEscape{Qt::Key_Escape, QStringLiteral("\x1b")};

// Sends press and release straight to the target, whichever widget has the focus. This lets a test
// choose whether the edit field or the open list gets the key.
void press(QWidget *target, const Key &k)
{
    QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.mods);
}

// A shown window with a record window's combo box holding a small list.
class ComboTypeAheadTest : public SedimoTest
{
protected:
    // The base class is set up first and torn down last, around the life of the window. The
    // type-ahead is attached after the entries are in and the choice is cleared.
    void SetUp() override
    {
        SedimoTest::SetUp();
        window = std::make_unique<QWidget>();
        combo = new LockableComboBox(window.get());
        combo->setObjectName(QStringLiteral("CBTest"));
        combo->addItems({QStringLiteral("Abbau"), QStringLiteral("Abdeckung"),
                         QStringLiteral("Befund"), QStringLiteral("Ölfleck")});
        // Adding entries to an empty QComboBox chooses the first one, here "Abbau". The tests need
        // an empty edit field instead.
        combo->setCurrentIndex(-1);
        AC::attachTypeAhead(combo);
        window->show();
        // The tests ask whether the list is visible, so the window has to be on the screen before
        // they start.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Deletes the combo box too, as it is a child of the window. The combo pointer must not be
        // used after this.
        window.reset();
        SedimoTest::TearDown();
    }
    QLineEdit *edit() const { return combo->lineEdit(); }
    bool listOpen() const { return combo->view()->isVisible(); }

    std::unique_ptr<QWidget> window;
    // Owned by the window, so it is not deleted on its own.
    LockableComboBox *combo = nullptr;
};

// A key and the state it has to leave behind. Steps build on each other: the text, highlight and
// caret after one step are the start of the next.
struct Step
{
    Key key;
    QString text;     // edit text afterwards
    QString selected; // highlighted part afterwards
    int caret;        // caret position afterwards
    // -1 already means that no entry is chosen, so a different number is needed for "not checked".
    int index;        // chosen entry afterwards; -2: not checked
};

struct TypeAheadCase
{
    const char *name;
    std::vector<Step> steps;
};

// The part before the highlight is what the user typed, and the next key replaces the highlighted
// tail. After "a" the field shows "Abbau" with "bbau" highlighted. A "b" makes the typed part
// "Ab", which still fits entry 0. A "d" makes it "Abd", which fits no longer, so entry 1 is chosen
// and "eckung" is highlighted.
TEST_F(ComboTypeAheadTest, TypedKeysCompleteAndChooseTheFirstMatchingEntry)
{
    const Key oe{Qt::Key_Odiaeresis, QStringLiteral("ö")};
    const std::vector<TypeAheadCase> cases = {
        {"completion keeps the case of the entry and highlights the tail",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {ch('b'), QStringLiteral("Abbau"), QStringLiteral("bau"), 5, 0},
          {ch('d'), QStringLiteral("Abdeckung"), QStringLiteral("eckung"), 9, 1}}},
        {"umlaut matches without regard to case",
         {{oe, QStringLiteral("Ölfleck"), QStringLiteral("lfleck"), 7, 3}}},
        {"a key that continues no entry is dropped and the caret goes to the end",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {ch('x'), QStringLiteral("Abbau"), QString(), 5, 0},
          {ch('z'), QStringLiteral("Abbau"), QString(), 5, 0}}},
        {"nothing can be typed that begins no entry",
         {{ch('x'), QString(), QString(), 0, -1}}},
        {"backspace after a completion removes only the tail, then one character",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {ch('b'), QStringLiteral("Abbau"), QStringLiteral("bau"), 5, 0},
          {kBackspace, QStringLiteral("Ab"), QString(), 2, -2},
          {kBackspace, QStringLiteral("A"), QString(), 1, -2},
          {kBackspace, QString(), QString(), 0, -2},
          {kBackspace, QString(), QString(), 0, -2}}},
        {"typing after backspace completes again",
         {{ch('b'), QStringLiteral("Befund"), QStringLiteral("efund"), 6, 2},
          {kBackspace, QStringLiteral("B"), QString(), 1, -2},
          {ch('e'), QStringLiteral("Befund"), QStringLiteral("fund"), 6, 2}}},
        {"enter snaps a partly typed text to its entry",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {ch('b'), QStringLiteral("Abbau"), QStringLiteral("bau"), 5, 0},
          {ch('d'), QStringLiteral("Abdeckung"), QStringLiteral("eckung"), 9, 1},
          {kBackspace, QStringLiteral("Abd"), QString(), 3, -2},
          {kEnter, QStringLiteral("Abdeckung"), QString(), 9, 1}}},
        {"escape only clears the highlight",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {kEscape, QStringLiteral("Abbau"), QString(), 1, 0}}},
        {"the clipboard shortcuts are swallowed",
         {{ch('a'), QStringLiteral("Abbau"), QStringLiteral("bbau"), 5, 0},
          {{Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier}, QStringLiteral("Abbau"),
           QString(), 1, 0},
          {{Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier}, QStringLiteral("Abbau"),
           QString(), 1, 0}}},
    };
    // This text begins no entry. A paste that got through would replace the highlighted "bbau" and
    // show up as "AZzz".
    QGuiApplication::clipboard()->setText(QStringLiteral("Zzz"));
    for (const TypeAheadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one combo box. Clearing the choice empties the text, and the list is
        // closed because typing in the case before may have opened it.
        combo->setCurrentIndex(-1);
        combo->hidePopup();
        ASSERT_EQ(edit()->text(), QString());
        int n = 0;
        for (const Step &s : c.steps) {
            // The step number goes into the failure message, since the same key can occur several
            // times in a case.
            SCOPED_TRACE(::testing::Message() << "step " << ++n);
            press(edit(), s.key);
            EXPECT_EQ(edit()->text(), s.text);
            EXPECT_EQ(edit()->selectedText(), s.selected);
            EXPECT_EQ(edit()->cursorPosition(), s.caret);
            // After a backspace the cases leave open which entry counts as chosen and check the
            // text alone. The Enter that follows in one case must settle it again.
            if (s.index != -2) {
                EXPECT_EQ(combo->currentIndex(), s.index);
            }
        }
    }
}

// A result of 0 means the key is used up, any other result is the code the handler passes on.
// Enter comes back as 13 although it also snaps the text, so that the window can still react to
// it. Escape (27) and Ctrl+V (22) are used up. The calls run one after the other on the same text.
TEST_F(ComboTypeAheadTest, ResultCodesTellTheHandlerWhatToPassOn)
{
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 'a', false), 0);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 8, false), 0);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 13, false), 13);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 27, false), 0);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 22, false), 0);
    // Without an edit field the combo box handles the key itself.
    EXPECT_EQ(AC::autoCompleteKeyPress(nullptr, 'a', false), 'a');
    // A QComboBox is not editable by default, so it has no edit field. Its entry 0 was chosen by
    // addItem and has to stay chosen.
    QComboBox plain;
    plain.addItem(QStringLiteral("Abbau"));
    EXPECT_EQ(AC::autoCompleteKeyPress(&plain, 'a', false), 'a');
    EXPECT_EQ(plain.currentIndex(), 0);
}

// The last argument allows free text. With it, "x" at the end of "Abbau" gives "Abbaux", and as no
// entry begins that way the choice falls to -1. Without it a second "x" is dropped and the text
// stays as it was.
TEST_F(ComboTypeAheadTest, FreeTextTakesAnUnmatchedTextWithoutChoosingAnEntry)
{
    combo->setCurrentIndex(0);
    // Puts the caret behind the five letters, so that the "x" is appended and not inserted.
    edit()->setCursorPosition(5);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 'x', true), 0);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abbaux"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(AC::autoCompleteKeyPress(combo, 'x', false), 0);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abbaux"));
}

TEST_F(ComboTypeAheadTest, TypingOpensTheListAndKeysInTheOpenListGoThroughTheTypeAhead)
{
    // Enter in the open list must raise the same signal as Enter in the edit field, because a
    // window listens there.
    QSignalSpy enter(edit(), &QLineEdit::returnPressed);
    press(edit(), ch('a'));
    ASSERT_TRUE(listOpen());
    // While the list is open it gets the keys.
    press(combo->view(), ch('b'));
    press(combo->view(), ch('d'));
    EXPECT_EQ(edit()->text(), QStringLiteral("Abdeckung"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("eckung"));
    EXPECT_TRUE(listOpen());
    // Removes the highlighted "eckung" and leaves "Abd". The Enter after it has to find entry 1
    // again from these three letters.
    press(combo->view(), kBackspace);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abd"));
    press(combo->view(), kEnter);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abdeckung"));
    // The window sees the Enter in the edit field, as one typed there.
    const int fromList = int(enter.count());
    // The test does not fix how many signals one Enter gives. It asks that there is at least one,
    // and that an Enter typed in the edit field adds just as many.
    EXPECT_GT(fromList, 0);
    press(edit(), kEnter);
    EXPECT_EQ(enter.count(), 2 * fromList);

    combo->setCurrentIndex(-1);
    press(edit(), ch('b'));
    ASSERT_TRUE(listOpen());
    // Escape closes the list but does not take back the completion, so "Befund" stays.
    press(combo->view(), kEscape);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(edit()->text(), QStringLiteral("Befund"));
}

TEST_F(ComboTypeAheadTest, KeysTypedIntoTheFocusedComboBoxGoThroughTheTypeAhead)
{
    // The combo box holds the focus for its edit field, so the keyboard
    // sends the keys to the combo box: Qt's own completion must not take
    // them as free text.
    window->activateWindow();
    // Without real focus on the combo box the test would not follow the way of the keyboard, so
    // the window must be active and the focus is checked before a key is sent.
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClicks(combo, QStringLiteral("b"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Befund"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("efund"));
    // The "b" opened the list, which would get the keys while open. It is closed so that the next
    // key belongs to the combo box again.
    combo->hidePopup();
    QTest::keyClicks(combo, QStringLiteral("x"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Befund"));
    EXPECT_EQ(combo->currentIndex(), 2);

    combo->hidePopup();
    // Repeats the refused key from an empty field, where there is no earlier choice that could
    // hide a wrong one.
    combo->setCurrentIndex(-1);
    QTest::keyClicks(combo, QStringLiteral("q"));
    EXPECT_EQ(edit()->text(), QString());
    EXPECT_EQ(combo->currentIndex(), -1);
    // A locked box takes no typing this way either.
    combo->setLocked(true);
    QTest::keyClicks(combo, QStringLiteral("a"));
    EXPECT_EQ(edit()->text(), QString());
    EXPECT_EQ(combo->currentIndex(), -1);
}

// Looks for an entry that begins with the text, without regard to case: "abd" finds entry 1 and is
// replaced by its spelling "Abdeckung". When nothing fits, as with "Abx", the result is -1 and
// both the text and the earlier choice are left alone.
TEST_F(ComboTypeAheadTest, SelectMatchingEntrySnapsThePartlyTypedText)
{
    // Starts on another entry, so the 1 found below must come from the text.
    combo->setCurrentIndex(2);
    combo->setEditText(QStringLiteral("abd"));
    EXPECT_EQ(AC::selectMatchingEntry(combo), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abdeckung"));
    combo->setEditText(QStringLiteral("Abx"));
    EXPECT_EQ(AC::selectMatchingEntry(combo), -1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(edit()->text(), QStringLiteral("Abx"));
}

// Backspace, Enter and Escape are known by their key, as their text may be empty. Ctrl with a
// letter gives the letter's place in the alphabet: C is 3, V is 22. Alt+F gives -1 although it
// carries the text "f", and so does Tab in spite of its "\t".
TEST(ComboKeyCodes, KeysMapToTheirKeyPressCodes)
{
    struct Case
    {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, QStringLiteral("a"), Qt::NoModifier, 'a'},
        {Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier, 'A'},
        {Qt::Key_Odiaeresis, QStringLiteral("ö"), Qt::NoModifier, 0xF6},
        {Qt::Key_Backspace, QString(), Qt::NoModifier, 8},
        {Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, 13},
        {Qt::Key_Enter, QString(), Qt::KeypadModifier, 13},
        {Qt::Key_Escape, QString(), Qt::NoModifier, 27},
        {Qt::Key_V, QString(), Qt::ControlModifier, 22},
        {Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier, 3},
        // Keys that type nothing never reach the type-ahead.
        {Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier, -1},
        {Qt::Key_Delete, QString(), Qt::NoModifier, -1},
        {Qt::Key_Down, QString(), Qt::NoModifier, -1},
        {Qt::Key_F, QStringLiteral("f"), Qt::AltModifier, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // The event is only built and read, not sent, so this test needs no widget and no fixture.
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(AC::keyAsciiOf(&e), c.code);
    }
}

// Selection by item data; the error reporter needs the scripted dialogs.
class ComboItemDataTest : public SedimoTest
{
};

// The search runs from the top, so 10 finds entry 0 and not entry 2. Numbers are compared by
// value: the 7 stored as a 64-bit number is found by a 32-bit one. An entry without item data
// counts as 0, and a value that no entry carries clears the choice.
TEST_F(ComboItemDataTest, SetListIndexByItemDataChoosesTheUpperEntryCarryingTheValue)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("a"), 10);
    combo.addItem(QStringLiteral("b"), -5);
    combo.addItem(QStringLiteral("c"), 10);
    combo.addItem(QStringLiteral("d"), qlonglong(7));
    combo.addItem(QStringLiteral("e")); // no item data: 0
    struct Case
    {
        qint32 value;
        int index;
    };
    const Case cases[] = {{10, 0}, {-5, 1}, {7, 3}, {0, 4}, {99, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Entry 2 carries 10 as well. Starting there shows that the upper entry is taken even when
        // the current one would fit, and that 99 really clears a choice.
        combo.setCurrentIndex(2);
        AutoCompleteComboBoxModule::SetListIndexByItemData(&combo, c.value);
        EXPECT_EQ(combo.currentIndex(), c.index);
    }
    EXPECT_EQ(combo.currentText(), QString()); // none chosen clears the text

    QComboBox empty;
    // The 0 that stands for missing item data needs an entry to match, so an empty box stays at
    // -1.
    AutoCompleteComboBoxModule::SetListIndexByItemData(&empty, 0);
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST_F(ComboItemDataTest, SetListIndexByItemDataReportsAMissingComboBox)
{
    // The answer has to be ready before the call, because reporting the error opens a dialog.
    script({QStringLiteral("error: 2")});
    AutoCompleteComboBoxModule::SetListIndexByItemData(nullptr, 1);
    // Stops here when nothing was logged, since constFirst needs a list that is not empty.
    ASSERT_FALSE(ErrPtnr::entries().isEmpty());
    EXPECT_TRUE(ErrPtnr::entries().constFirst().endsWith(
        QStringLiteral(" [AutoCompleteComboBoxModule] Sub SetListIndexByItemData()  ")));
}

// Each kind of input is tried on the locked box with "Befund" chosen, which has neighbours above
// and below, so a step in either direction would show. Afterwards some of the same input is
// repeated unlocked, which proves that it does have an effect when it is let through.
TEST_F(ComboTypeAheadTest, LockedComboBoxRefusesTypingListDeleteAndWheel)
{
    combo->setCurrentIndex(2);
    // Keys that end in the combo box would otherwise reach the window.
    struct Counter : QObject
    {
        int keys = 0;
        // Qt hands a key that a widget ignores to its parent. The filter counts such keys at the
        // window and returns false, so it changes nothing itself.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++keys;
            return false;
        }
    } windowKeys;
    window->installEventFilter(&windowKeys);

    combo->setLocked(true);
    // Locked is not the same as disabled: the box must stay enabled.
    EXPECT_TRUE(combo->isEnabled());
    press(edit(), ch('a'));
    press(edit(), kBackspace);
    press(edit(), {Qt::Key_Delete, QString()});
    // At the front there is text to the right of the caret, so a Delete that got through would
    // turn "Befund" into "efund".
    edit()->setCursorPosition(0);
    press(edit(), {Qt::Key_Delete, QString()});
    EXPECT_EQ(edit()->text(), QStringLiteral("Befund"));
    // Counted before the paste and the arrow keys are sent, so the count says nothing about those.
    EXPECT_EQ(windowKeys.keys, 0) << "Delete, Backspace or a typed key reached the window";
    press(edit(), {Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier});
    press(edit(), {Qt::Key_Down, QString()});
    press(edit(), {Qt::Key_Up, QString()});
    press(edit(), {Qt::Key_Down, QString(), Qt::AltModifier});
    // Opening the list from the program is refused as well, not just by Alt+Down.
    combo->showPopup();
    EXPECT_FALSE(listOpen());
    // A vertical delta of -120 is one notch down, which moves an unlocked box to the next entry.
    // The same event is sent again after unlocking and then takes the box from entry 1 to 2.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(edit()->text(), QStringLiteral("Befund"));

    // Unlocked, the same keys work again.
    combo->setLocked(false);
    EXPECT_FALSE(edit()->isReadOnly());
    combo->setCurrentIndex(-1);
    press(edit(), ch('a'));
    EXPECT_EQ(edit()->text(), QStringLiteral("Abbau"));
    EXPECT_TRUE(listOpen());
    combo->hidePopup();
    press(edit(), {Qt::Key_Down, QString()});
    EXPECT_EQ(combo->currentIndex(), 1);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 2);
}

// Takes a picture of the box unlocked and one after locking, and compares them pixel by pixel. A
// blinking caret would make the pictures differ by chance, hence the focus on the window.
TEST_F(ComboTypeAheadTest, LockingClosesTheListAndKeepsTheLook)
{
    combo->setCurrentIndex(2);
    // No caret in the picture: the window holds the focus.
    window->setFocusPolicy(Qt::StrongFocus);
    window->setFocus();
    // The list is opened and closed once before the first picture, so that both pictures are taken
    // after the list has been open.
    combo->showPopup();
    combo->hidePopup();
    const QImage unlocked = combo->grab().toImage();
    combo->showPopup();
    ASSERT_TRUE(listOpen());
    combo->setLocked(true);
    EXPECT_FALSE(listOpen());
    const QImage locked = combo->grab().toImage();
    // The loop below covers just the area that both pictures share, so a change of size has to be
    // caught here.
    EXPECT_EQ(locked.size(), unlocked.size());
    int differing = 0;
    for (int y = 0; y < qMin(locked.height(), unlocked.height()); ++y)
        for (int x = 0; x < qMin(locked.width(), unlocked.width()); ++x)
            differing += locked.pixel(x, y) != unlocked.pixel(x, y);
    EXPECT_EQ(differing, 0) << "a locked combo box is drawn differently";
}

} // namespace
