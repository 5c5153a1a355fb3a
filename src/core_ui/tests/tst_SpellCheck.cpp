/*
 * Runs the spell check dialog on a text box and answers its questions by script. check() registers
 * a handler for the dialog, starts the check and, at each question, records what is shown before
 * calling the next answer, which presses the dialog's own buttons. The tests then compare the
 * recorded CheckRun with the text left in the box. Some tests skip the dialog and call the word,
 * progress and dictionary functions directly.
 */
#include "core_ui/SpellCheckEngine.h"
#include "core_ui/frmCheck.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

// A wrong name is reported together with that name. EXPECT is used because ASSERT cannot return
// from a function that has a result.
template <class T> T *child(QDialog *d, const char *name)
{
    T *c = d->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QDialog *d, const char *name)
{
    child<QPushButton>(d, name)->click();
}

// Returns the entries as displayed, so the notice for a word without suggestions appears here like
// a suggestion.
QStringList listEntries(QDialog *d)
{
    QStringList out;
    auto *lst = child<QListWidget>(d, "lstSuggestions");
    for (int i = 0; i < lst->count(); ++i)
        out << lst->item(i)->text();
    return out;
}

// The check starts from the event loop once the dialog is shown; this lets
// it run until it asks about a word, finishes or closes.
bool waitForRun(QDialog *d)
{
    // The limit of ten seconds turns a check that never starts into a failed expectation instead
    // of a hanging test.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Three states end the wait: the dialog has closed (empty text), \"Fertig\" is enabled
        // (nothing to ask), or a wrong word is waiting for an answer.
        if (!d->isVisible() || child<QPushButton>(d, "cmdReady")->isEnabled() ||
            !child<QLineEdit>(d, "txtWrongWord")->text().isEmpty())
            return true;
        // The check is started by an event, so without this call none of the three states could
        // come about.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

// What the dialog showed at one question.
struct Question
{
    QString word;
    QStringList suggestions;
    QString replacement; // preset of the replacement field
    QString selected;    // selected text of the box
    QString progress;
    // Read-only state of the checked text box, not of a field in the dialog.
    bool boxLocked = false;
};

// Filled by the handler in check(). If the dialog never opens, the list stays empty and both flags
// stay false.
struct CheckRun
{
    QList<Question> questions;
    bool readyEnabled = false; // "Fertig" enabled once the questions were answered
    // Read before \"Fertig\" is pressed, while the label still shows the final state.
    QString progressAtEnd;
    bool closedByItself = false; // closed without "Fertig" pressed by the test
};

using Answer = std::function<void(QDialog *)>;

// The replacement is captured by value, because the answer runs later inside the dialog, when the
// caller's temporary string may be gone.
Answer change(const QString &replacement)
{
    return [replacement](QDialog *d) {
        child<QLineEdit>(d, "txtNewWord")->setText(replacement);
        click(d, "cmdChange(0)");
    };
}
// Differs from change() only in the button: index 1 applies the replacement to later occurrences
// too.
Answer changeAll(const QString &replacement)
{
    return [replacement](QDialog *d) {
        child<QLineEdit>(d, "txtNewWord")->setText(replacement);
        click(d, "cmdChange(1)");
    };
}
const Answer ignore = [](QDialog *d) { click(d, "cmdIgnore(0)"); };
const Answer ignoreAll = [](QDialog *d) { click(d, "cmdIgnore(1)"); };
const Answer abortRun = [](QDialog *d) { click(d, "cmdAbort"); };

// Runs the spell check on the box through the dialog service, answering the
// questions in order (a question beyond the answers is ignored and fails
// the test), and presses "Fertig" when the dialog is still open at the end.
CheckRun check(QTextEdit &box, const QList<Answer> &answers)
{
    CheckRun run;
    // The handler captures run, answers and box by reference. This works because it is called
    // during startSpellchecking(), before check() returns.
    dialogs().setDialogHandler(QStringLiteral("frmCheck"), [&](QDialog *d) {
        EXPECT_TRUE(waitForRun(d)) << "the check did not start";
        auto *ready = child<QPushButton>(d, "cmdReady");
        int i = 0;
        // Each answer must bring the dialog to its next question before its click returns, since
        // no events are processed between two rounds. The limit of 50 stops a run that keeps
        // asking about the same word.
        while (d->isVisible() && !ready->isEnabled() && i < 50) {
            // The question is copied before it is answered, because the answer already replaces
            // these fields with those of the next word.
            Question q;
            q.word = child<QLineEdit>(d, "txtWrongWord")->text();
            q.suggestions = listEntries(d);
            q.replacement = child<QLineEdit>(d, "txtNewWord")->text();
            q.selected = box.textCursor().selectedText();
            q.progress = child<QLabel>(d, "lblProgress")->text();
            q.boxLocked = box.isReadOnly();
            run.questions << q;
            // Surplus answers are not reported; a test that expects an exact number of questions
            // has to compare the count itself.
            if (i < answers.size()) {
                answers[i](d);
            } else {
                ADD_FAILURE() << "unexpected question about " << q.word.toStdString();
                ignore(d);
            }
            ++i;
        }
        run.progressAtEnd = child<QLabel>(d, "lblProgress")->text();
        run.readyEnabled = ready->isEnabled();
        run.closedByItself = !d->isVisible();
        // A dialog closed by an answer must not be clicked again. One that is still open but not
        // ready, as after 50 rounds, is left as it is.
        if (d->isVisible() && ready->isEnabled())
            ready->click();
    });
    frmCheck::startSpellchecking(&box);
    return run;
}

QStringList words(const CheckRun &run)
{
    QStringList out;
    for (const Question &q : run.questions)
        out << q.word;
    return out;
}

class SpellCheckTest : public SedimoTest
{
protected:
    QTextEdit box;
};

} // namespace

TEST_F(SpellCheckTest, ChangingFlaggedWordAndIgnoringTheRestCorrectsTheText)
{
    box.setPlainText(QStringLiteral("Das Hauss ist gros."));
    bool clickedSuggestion = false;
    // Takes the suggestion by a real mouse click on the list, so that the path from the list to
    // the replacement field is tested as well.
    const Answer pickHaus = [&](QDialog *d) {
        auto *lst = child<QListWidget>(d, "lstSuggestions");
        const QList<QListWidgetItem *> hits =
            lst->findItems(QStringLiteral("Haus"), Qt::MatchExactly);
        // A failure here leaves only this lambda. The question stays open and goes to the next
        // answer.
        ASSERT_FALSE(hits.isEmpty());
        // The field is preset with the first suggestion, which may already be \"Haus\". Clearing
        // it makes sure that the text found afterwards came from the click.
        child<QLineEdit>(d, "txtNewWord")->clear();
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, {},
                          lst->visualItemRect(hits.first()).center());
        clickedSuggestion = child<QLineEdit>(d, "txtNewWord")->text() == QLatin1String("Haus");
        click(d, "cmdChange(0)");
    };
    QList<Answer> answers{pickHaus};
    // Spare answers let the run finish even if the dictionary flags more words; the exact number
    // is checked below.
    for (int i = 0; i < 5; ++i)
        answers << ignore;
    const CheckRun run = check(box, answers);

    ASSERT_FALSE(run.questions.isEmpty());
    const Question &first = run.questions.first();
    EXPECT_EQ(first.word, QStringLiteral("Hauss"));
    EXPECT_EQ(first.selected, QStringLiteral("Hauss"));
    EXPECT_TRUE(first.suggestions.contains(QStringLiteral("Haus")));
    // value(0) gives an empty string for an empty list, so this comparison cannot read out of
    // range.
    EXPECT_EQ(first.replacement, first.suggestions.value(0));
    EXPECT_TRUE(clickedSuggestion) << "a clicked suggestion goes into the replacement field";
    EXPECT_FALSE(words(run).contains(QStringLiteral("Das")));
    EXPECT_FALSE(words(run).contains(QStringLiteral("ist")));
    // The word before the full stop is selected without it.
    ASSERT_EQ(run.questions.size(), 2);
    EXPECT_EQ(run.questions[1].word, QStringLiteral("gros"));
    EXPECT_EQ(run.questions[1].selected, QStringLiteral("gros"));
    EXPECT_TRUE(run.questions[1].boxLocked) << "the box stays locked after a change";

    EXPECT_EQ(box.toPlainText(), QStringLiteral("Das Haus ist gros."));
    EXPECT_FALSE(box.isReadOnly()) << "\"Fertig\" unlocks the box";
}

TEST_F(SpellCheckTest, ProgressLabelShowsWholePercentAndNothingForZero)
{
    // Percentages are rounded, and a result of zero leaves out the number: 1 of 300 is 0.33 and
    // gives \" %\", 1 of 8 is 12.5 and gives \"13 %\", 2 of 3 is 66.7 and gives \"67 %\".
    struct Case
    {
        int done, total;
        const char *text;
    } cases[] = {
        {0, 8, " %"},   {1, 300, " %"}, {1, 3, "33 %"},  {1, 8, "13 %"},
        {1, 2, "50 %"}, {2, 3, "67 %"}, {5, 5, "100 %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << "/" << c.total);
        EXPECT_EQ(frmCheck::progressText(c.done, c.total), QString::fromUtf8(c.text));
    }

    // Both words are wrong, so each stops the run. The first question still shows \"0%\" without a
    // space, unlike progressText(0, n); the second comes after one of two words, hence \"50 %\".
    box.setPlainText(QStringLiteral("Hauss Gartn"));
    const CheckRun run = check(box, {ignore, ignore});
    ASSERT_EQ(run.questions.size(), 2);
    EXPECT_EQ(run.questions[0].progress, QStringLiteral("0%"));
    EXPECT_EQ(run.questions[1].progress, QStringLiteral("50 %"));
    EXPECT_EQ(run.progressAtEnd, QStringLiteral("100 %"));
}

TEST_F(SpellCheckTest, TrailingMarkIsStrippedOnceButLettersAndDigitsStay)
{
    // At most one character goes, and only from the end: \"Haus.)\" keeps its full stop. Umlauts,
    // ß and é count as letters, and a lone mark leaves an empty word.
    const struct
    {
        const char *word, *stripped;
    } cases[] = {
        {"gros.", "gros"},
        {"Haus", "Haus"},
        {"Befund12", "Befund12"},
        {"Fuß", "Fuß"},
        {"Maß,", "Maß"},
        {"Zäune!", "Zäune"},
        {"Öl", "Öl"},
        {"Haus.)", "Haus."},
        {"Renée", "Renée"},
        {".", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(frmCheck::stripTrailingMark(QString::fromUtf8(c.word)),
                  QString::fromUtf8(c.stripped));
    }
}

TEST_F(SpellCheckTest, EngineIgnoresMarksAroundWordsAndWordsInCapitals)
{
    const auto engine = SpellCheckEngine::open();
    ASSERT_NE(engine, nullptr) << "German dictionary missing";
    // Surrounding marks neither cause an error nor hide one: \"Haus,\" passes and \"gros.\" fails.
    // \"HAUSS\" passes only because words in capitals are not checked, and \"-\" because it holds
    // no letters.
    const struct
    {
        const char *word;
        bool right;
    } cases[] = {
        {"Haus", true},   {"Haus,", true},   {"(Haus)", true}, {"„Haus“", true},
        {"z.B.", true},   {"HAUSS", true},   {"-", true},      {"Straße", true},
        {"Hauss", false}, {"Hauss,", false}, {"gros.", false}, {"Strasse", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(engine->isSpelledRight(QString::fromUtf8(c.word)), c.right);
    }
    // The marks are put back around each suggestion, so a replacement does not lose the brackets.
    EXPECT_TRUE(engine->suggestions(QStringLiteral("(Hauss)")).contains(QStringLiteral("(Haus)")));
    EXPECT_TRUE(engine->suggestions(QStringLiteral("Qxyzzz")).isEmpty());
}

TEST_F(SpellCheckTest, ChangeAllReplacesLaterOccurrencesAndContainedWordsWithoutAsking)
{
    // The only answer is for \"Hausss\". The last word, \"Hauss\", is a different misspelling but
    // is contained in the answered one, so it is replaced without a question and keeps its full
    // stop.
    box.setPlainText(QStringLiteral("Hausss ist Hausss und Hauss."));
    const CheckRun run = check(box, {changeAll(QStringLiteral("Haus"))});
    EXPECT_EQ(words(run), QStringList{QStringLiteral("Hausss")});
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Haus ist Haus und Haus."));
}

TEST_F(SpellCheckTest, IgnoreAllPassesLaterOccurrences)
{
    // The second \"Hauss\" is followed by a comma and is still recognised as the ignored word.
    box.setPlainText(QStringLiteral("Hauss und Hauss, dann Gartn"));
    const CheckRun run = check(box, {ignoreAll, ignore});
    EXPECT_EQ(words(run), (QStringList{QStringLiteral("Hauss"), QStringLiteral("Gartn")}));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Hauss und Hauss, dann Gartn"));
}

TEST_F(SpellCheckTest, AbortEndsTheRunAndKeepsChangesMadeSoFar)
{
    box.setPlainText(QStringLiteral("Hauss und Gartn und Baumm"));
    // The abort comes at the second question, so \"Baumm\" is never asked about, while the change
    // to the first word stays in the text.
    const CheckRun run = check(box, {change(QStringLiteral("Haus")), abortRun});
    EXPECT_EQ(words(run), (QStringList{QStringLiteral("Hauss"), QStringLiteral("Gartn")}));
    EXPECT_TRUE(run.closedByItself) << "\"Abbrechen\" presses \"Fertig\" itself";
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Haus und Gartn und Baumm"));
    EXPECT_FALSE(box.isReadOnly());
    // Aborting closes the dialog as accepted, so its result does not tell an abort from a finished
    // run.
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("answer")).toInt(),
              int(QDialog::Accepted));
}

TEST_F(SpellCheckTest, WithoutSuggestionsListSaysSoAndChangeWithEmptyFieldDeletesWord)
{
    box.setPlainText(QStringLiteral("Das Qxyzzz ist"));
    const CheckRun run = check(box, {[](QDialog *d) { click(d, "cmdChange(0)"); }});
    ASSERT_EQ(run.questions.size(), 1);
    // The notice stands in the list but must not be preset as the replacement; otherwise
    // \"cmdChange(0)\" would write it into the text.
    EXPECT_EQ(run.questions[0].suggestions,
              QStringList{QStringLiteral("keine Vorschläge gefunden")});
    EXPECT_TRUE(run.questions[0].replacement.isEmpty());
    // Only the word is deleted; the spaces on both sides remain, which gives two in a row.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Das  ist"));
}

TEST_F(SpellCheckTest, ReplacementOfAnotherLengthStillFindsTheNextOccurrence)
{
    // The first replacement moves the rest of the text. \"X\" for \"Hausss\" pulls the second
    // occurrence from position 7 to 2, and \"Gartenhaus\" for \"Gartn\" pushes it from 6 to 11. A
    // position kept from the old text would select the wrong characters.
    struct Case
    {
        const char *text, *first, *second, *result;
    } cases[] = {
        {"Hausss Hausss.", "X", "Haus", "X Haus."},
        {"Gartn Gartn.", "Gartenhaus", "Garten", "Gartenhaus Garten."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QTextEdit edit;
        edit.setPlainText(QString::fromUtf8(c.text));
        const CheckRun run =
            check(edit, {change(QString::fromUtf8(c.first)), change(QString::fromUtf8(c.second))});
        ASSERT_EQ(run.questions.size(), 2);
        EXPECT_EQ(run.questions[1].selected, run.questions[0].word);
        EXPECT_EQ(edit.toPlainText(), QString::fromUtf8(c.result));
    }
}

TEST_F(SpellCheckTest, LineBreaksSeparateWords)
{
    // QTextEdit turns \"\\r\\n\" into a single paragraph break, so the text comes back with
    // \"\\n\" alone.
    box.setPlainText(QStringLiteral("Das Haus\nHauss\r\nist gut"));
    const CheckRun run = check(box, {change(QStringLiteral("Haus"))});
    EXPECT_EQ(words(run), QStringList{QStringLiteral("Hauss")});
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Das Haus\nHaus\nist gut"));
}

TEST_F(SpellCheckTest, BlankTextRunsThroughEmptyWordsAndEmptyTextClosesAtOnce)
{
    box.setPlainText(QStringLiteral("\n \n  "));
    // Blank text is still worked through: the run ends at 100 % and waits for \"Fertig\".
    CheckRun run = check(box, {});
    EXPECT_TRUE(run.questions.isEmpty());
    EXPECT_TRUE(run.readyEnabled);
    EXPECT_FALSE(run.closedByItself);
    EXPECT_EQ(run.progressAtEnd, QStringLiteral("100 %"));

    // Without any text the dialog closes by itself and \"Fertig\" is never enabled.
    box.clear();
    run = check(box, {});
    EXPECT_TRUE(run.questions.isEmpty());
    EXPECT_TRUE(run.closedByItself);
    EXPECT_FALSE(run.readyEnabled);
}

TEST_F(SpellCheckTest, ClosingDuringTheRunUnlocksTheBox)
{
    box.setPlainText(QStringLiteral("Hauss und Gartn"));
    // The second answer closes the window without choosing a button. closedByItself is true here
    // as well, since it only says that check() did not press \"Fertig\".
    const CheckRun run =
        check(box, {change(QStringLiteral("Haus")), [](QDialog *d) { d->close(); }});
    EXPECT_EQ(run.questions.size(), 2);
    EXPECT_TRUE(run.closedByItself);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Haus und Gartn"));
    EXPECT_FALSE(box.isReadOnly());
}

TEST_F(SpellCheckTest, MissingDictionarySaysSoAndChecksNothing)
{
    // The dictionary path is shared by the whole program, so the old value is kept for restoring.
    const QString base = SpellCheckEngine::dictionaryBase();
    SpellCheckEngine::setDictionaryBase(dataPath(QStringLiteral("fehlt/de_DE")));
    box.setPlainText(QStringLiteral("Das Hauss"));
    bool shown = false;
    // This handler only notes whether the dialog was opened; with no dictionary it must not be.
    dialogs().setDialogHandler(QStringLiteral("frmCheck"), [&](QDialog *) { shown = true; });
    script({QStringLiteral("msgbox: OK")});
    frmCheck::startSpellchecking(&box);
    // Restored before the first assertion, because a failing ASSERT would leave the test and pass
    // the wrong path on to later ones.
    SpellCheckEngine::setDictionaryBase(base);

    EXPECT_FALSE(shown);
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("text")).toString(),
              QStringLiteral("Sie haben kein Microsoft Word installiert!"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Das Hauss"));
}
