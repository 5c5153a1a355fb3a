// Find and replace in the document of a document window.
#include "reports/frmRtf.h"
#include "reports/frmSearchRTF.h"

#include "core_ui/RichTextSink.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <memory>

namespace {

// Reads the bytes as UTF-8, so that captions with umlauts such as "Nächster" compare equal
// whatever the local encoding is.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Each test gets its own document window. The dialog is not held here: existing() looks it up
// among the application's top-level widgets, so at most one may be alive at a time.
class DocumentFind : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        doc = std::make_unique<frmRtf>();
    }
    void TearDown() override
    {
        // The dialog goes first, while the window it is bound to still stands. Left alive, it
        // would be found by existing() in the next test with its old texts and options.
        if (frmSearchRTF *d = existing())
            delete d;
        doc.reset();
        SedimoTest::TearDown();
    }
    // The dialog as "findWord" opens it on the document holding the text,
    // with the given part selected.
    frmSearchRTF *open(const QString &text, int selStart = 0, int selLength = 0)
    {
        // The text is set before the selection, because setPlainText() replaces the content and
        // would drop a selection made earlier.
        doc->rtfTextControl->setPlainText(text);
        QTextCursor c(doc->rtfTextControl->document());
        c.setPosition(selStart);
        // The first setPosition() puts down the anchor and KeepAnchor drags the caret away from
        // it. With length 0 both stay together and nothing is selected.
        c.setPosition(selStart + selLength, QTextCursor::KeepAnchor);
        doc->rtfTextControl->setTextCursor(c);
        doc->tbToolBar->findChild<QAction *>(u("findWord"))->trigger();
        return existing();
    }
    static frmSearchRTF *existing()
    {
        // A hidden dialog is found as well as a visible one; null means that no dialog exists.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmSearchRTF *>(w))
                return d;
        return nullptr;
    }
    int selStart() const { return doc->rtfTextControl->textCursor().selectionStart(); }
    QString selected() const { return doc->rtfTextControl->textCursor().selectedText(); }
    QString text() const { return doc->rtfTextControl->toPlainText(); }
    // Replace all with the replacement box shown.
    void replaceAll(frmSearchRTF *d, const QString &find, const QString &replacement)
    {
        // Expects the replacement box to be still hidden. With the box shown, the first click
        // would already replace, using whatever stands in the box.
        d->txtFind->setText(find);
        d->cmdReplaceAll->click(); // reveals the replacement box
        d->txtReplace->setText(replacement);
        d->cmdReplaceAll->click();
    }

    std::unique_ptr<frmRtf> doc;
};

TEST_F(DocumentFind, FindWordShowsTheSelectionWithoutTheReplacementBoxOnTop)
{
    // Position 5 and length 5 cut "Grube" out of "eine Grube im Feld", so the caret expected
    // behind the copied word is at 5 too.
    frmSearchRTF *d = open(u("eine Grube im Feld"), 5, 5);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), u(" Suchen"));
    EXPECT_EQ(d->txtFind->text(), u("Grube"));
    EXPECT_EQ(d->txtFind->cursorPosition(), 5);
    EXPECT_TRUE(d->txtReplace->isHidden());
    EXPECT_TRUE(d->Label2->isHidden());
    EXPECT_TRUE(d->Frame2->isHidden());
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d->boundForm(), doc.get());
    expectCaptionsFit(d);
}

TEST_F(DocumentFind, FindWordWithTheDialogOpenBehindAnotherWindowBringsItToTheFrontActive)
{
    frmSearchRTF *d = open(u("eine Grube im Feld"), 5, 5);
    ASSERT_NE(d, nullptr);
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives as an event, so it takes a round of event processing before
    // isActiveWindow() can be relied on. The assertion that follows makes sure that the dialog
    // really was in the background.
    QApplication::processEvents();
    ASSERT_FALSE(d->isActiveWindow());
    // The second call must give back the same dialog, now showing the new selection: characters 0
    // to 3, "eine".
    EXPECT_EQ(open(u("eine Grube im Feld"), 0, 4), d);
    QApplication::processEvents();
    EXPECT_TRUE(d->isActiveWindow());
    EXPECT_EQ(d->txtFind->text(), u("eine"));
}

TEST_F(DocumentFind, FindStepsFromHitToHitThenStartsOverAfterNothingFound)
{
    frmSearchRTF *d = open(u("ab ab ab"));
    d->txtFind->setText(u("ab"));
    // The hits in "ab ab ab" begin at 0, 3 and 6. Each click has to go on behind the hit before,
    // and the button's caption shows that a search is under way.
    for (int expected : {0, 3, 6}) {
        d->cmdFind->click();
        EXPECT_EQ(selStart(), expected);
        EXPECT_EQ(selected(), u("ab"));
        EXPECT_EQ(d->cmdFind->text(), u("Nächster"));
    }
    // The answer is queued before the click, because the message box comes up inside click() and
    // has to be answered there. The fourth click finds nothing behind position 6, so it resets the
    // start to 0 and the fifth hits the first "ab" again.
    script({u("msgbox: OK")});
    d->cmdFind->click();
    EXPECT_EQ(lastDialogText(), u("Nichts gefunden"));
    EXPECT_EQ(d->cmdFind->text(), u("Finden"));
    EXPECT_EQ(d->searchStart(), 0);
    d->cmdFind->click();
    EXPECT_EQ(selStart(), 0);
}

TEST_F(DocumentFind, WholeWordAndMatchCaseNarrowTheHits)
{
    // "abc" begins at 0, "Ab" at 4 and "ab" at 7. With whole words asked for, the "ab" at 0 drops
    // out because a "c" follows it.
    frmSearchRTF *d = open(u("abc Ab ab"));
    d->txtFind->setText(u("ab"));
    d->Check2->setChecked(true);
    d->cmdFind->click();
    EXPECT_EQ(selStart(), 4); // not inside "abc"
    d->Check1->setChecked(true);
    EXPECT_EQ(d->options(), RichTextSink::MatchCase | RichTextSink::WholeWord);
    d->cmdFind->click();
    EXPECT_EQ(selStart(), 7); // not "Ab"
    // The grey state leaves an option as it was.
    d->Check1->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(d->options(), RichTextSink::MatchCase | RichTextSink::WholeWord);
    d->Check1->setChecked(false);
    d->Check2->setChecked(false);
    EXPECT_EQ(d->options(), 0);
}

TEST_F(DocumentFind, ReplaceAllReplacesEveryHitOnceAndCountsThem)
{
    // The second row has a replacement that contains the search text: "aa" must become "abab" with
    // 2 replacements, so inserted text may not be searched again. In "a xa a x" the hits are at 0,
    // 3 and 5, one of them inside a word. A single hit takes the singular "Wort", and the last row
    // leaves "Ab" and "aB" alone because case counts.
    const struct
    {
        const char *document, *find, *replacement;
        bool matchCase;
        const char *result, *message;
    } cases[] = {
        {"aa", "a", "b", false, "bb", "Insgesamt 2 Wörter ersetzt"},
        {"aa", "a", "ab", false, "abab", "Insgesamt 2 Wörter ersetzt"},
        {"a xa a x", "a", "b", false, "b xb b x", "Insgesamt 3 Wörter ersetzt"},
        {"eine Grube", "grube", "Mulde", false, "eine Mulde", "Insgesamt 1 Wort ersetzt"},
        {"Ab ab aB", "ab", "cd", true, "Ab cd aB", "Insgesamt 1 Wort ersetzt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document + std::string(" / ") + c.find);
        frmSearchRTF *d = open(u(c.document));
        d->Check1->setChecked(c.matchCase);
        replaceAll(d, u(c.find), u(c.replacement));
        EXPECT_EQ(text(), u(c.result));
        EXPECT_FALSE(d->Frame2->isHidden());
        EXPECT_EQ(d->Label3->text(), u(c.message));
        // With SEDIMO_SHOT_DIR set, each case saves its picture under the same name, so the one
        // from the last case remains.
        if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
            d->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/frmSearchRTF.png"));
        // The next case needs a new dialog: its options must be off and its replacement box hidden
        // for replaceAll() to work.
        delete d;
    }
}

TEST_F(DocumentFind, ReplaceAllWithoutAHitSaysSoAndShowsNoCount)
{
    frmSearchRTF *d = open(u("nichts davon"));
    // One answer is enough, since the first of the two clicks in replaceAll() just reveals the box
    // and does not search.
    script({u("msgbox: OK")});
    replaceAll(d, u("Grube"), u("Mulde"));
    EXPECT_EQ(lastDialogText(), u("Nichts gefunden"));
    EXPECT_TRUE(d->Frame2->isHidden());
    EXPECT_EQ(text(), u("nichts davon"));
}

TEST_F(DocumentFind, TheFirstReplaceOnlyRevealsTheBoxThenReplacesAndFindsTheNext)
{
    // The first "ab" is selected from the start, so the second click on the button has something
    // to replace without a search before it.
    frmSearchRTF *d = open(u("ab ab"), 0, 2);
    d->cmdReplace->click();
    EXPECT_FALSE(d->txtReplace->isHidden());
    EXPECT_EQ(text(), u("ab ab"));
    d->txtReplace->setText(u("xy"));
    d->cmdReplace->click(); // replaces the selected "ab", then selects the next
    EXPECT_EQ(text(), u("xy ab"));
    // "xy" is as long as "ab", so the next hit still begins at 3.
    EXPECT_EQ(selStart(), 3);
    script({u("msgbox: OK")}); // no further hit after the second
    d->cmdReplace->click();
    EXPECT_EQ(text(), u("xy xy"));
}

TEST_F(DocumentFind, RebindingKeepsTextsAndOptionsAndAClosedWindowStopsTheCommands)
{
    frmSearchRTF *d = open(u("erste Grube"));
    d->txtFind->setText(u("Grube"));
    // This click shows the replacement box and leaves the document as it is.
    d->cmdReplace->click();
    d->txtReplace->setText(u("Mulde"));
    d->Check2->setChecked(true);
    auto second = std::make_unique<frmRtf>();
    second->rtfTextControl->setPlainText(u("zweite Grube"));
    frmSearchRTF::showFor(second.get());
    EXPECT_EQ(existing(), d);
    EXPECT_EQ(d->boundForm(), second.get());
    EXPECT_EQ(d->txtReplace->text(), u("Mulde"));
    EXPECT_EQ(d->options(), RichTextSink::WholeWord);
    // The search text and the visible box are put in place by hand, so that a single click on the
    // button already replaces. The hit must be in the second window, while the first keeps its
    // "Grube".
    d->txtFind->setText(u("Grube"));
    d->txtReplace->show();
    d->cmdReplaceAll->click();
    EXPECT_EQ(second->rtfTextControl->toPlainText(), u("zweite Mulde"));
    EXPECT_EQ(text(), u("erste Grube"));
    // The bound window is gone: nothing happens, no message.
    second.reset();
    // Marked after the window is gone, so that just the two clicks that follow can add texts.
    const int before = mark();
    d->cmdFind->click();
    d->cmdReplaceAll->click();
    EXPECT_TRUE(textsSince(before).isEmpty());
}

TEST_F(DocumentFind, EscapeClosesTheDialogAndItsTopmostState)
{
    frmSearchRTF *d = open(u("Text"));
    // The guard turns null when the dialog is destroyed, which a plain pointer could not show.
    QPointer<frmSearchRTF> guard(d);
    d->Check1->setChecked(true);
    QTest::keyClick(d->txtFind, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d->boundForm(), nullptr);
    // Escape closes the dialog at once but leaves its deletion to a posted event, which is why d
    // could still be read above. No event loop runs in the test, so the deletion is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // Opened again it starts as loaded: options off.
    frmSearchRTF *again = open(u("Text"));
    // Check1 was ticked before Escape, so options of 0 show that the state did not outlive the
    // closed dialog.
    EXPECT_EQ(again->options(), 0);
}

} // namespace
