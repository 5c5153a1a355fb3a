/*
 * Presses the buttons of a document window's tool bar and checks what happens to the text, its
 * formats, the clipboard and the buttons themselves. Most tests write the same short sample,
 * select a range of it, press keys and then read the document back by character position. Dialogs
 * are answered from a script that has to be queued before the key is pressed, and their transcript
 * is read afterwards. The last font chosen and the find dialog outlive a single window, so the
 * fixture puts the one back and deletes the other.
 */
#include "reports/frmRtf.h"

#include "core/DialogService.h"
#include "core/TextLiterals.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/RtfWriter.h"
#include "reports/frmSearchRTF.h"
#include "testsupport/FormatDump.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The keys are the object names of the actions. The result is null for a key without a button, and
// press() relies on that to choose its way.
QAction *button(frmRtf &w, const QString &key)
{
    return w.tbToolBar->findChild<QAction *>(key);
}

// Presses the button of the key, or, for a key the bar does not have,
// hands the key to the click handler as a click would.
void press(frmRtf &w, const QString &key)
{
    // Names are compared with their case, so "Fett" triggers the button while "fett" goes to the
    // handler as an unknown key.
    if (QAction *a = button(w, key))
        a->trigger();
    else
        w.tbToolBar_ButtonClick(key);
}

// "Grube Befund" with "Befund" bold, then a second paragraph.
void writeSample(frmRtf &w)
{
    // The positions used throughout follow from this text: "Grube " takes 0 to 5, "Befund" 6 to
    // 11, the paragraph end 12, and "zweite Zeile" begins at 13. The line break counts as one
    // position although it is written as two characters.
    RichTextSink &s = w.sink();
    s.selText(u("Grube "));
    s.setSelBold(true);
    s.selText(u("Befund"));
    // Bold is switched off again before the second paragraph, which would otherwise take it over.
    s.setSelBold(false);
    s.selText(u("\r\nzweite Zeile"));
}

void selectRange(frmRtf &w, int start, int length)
{
    QTextCursor c = w.rtfTextControl->textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection does not show in the box until the cursor is
    // set back.
    w.rtfTextControl->setTextCursor(c);
}

QTextCharFormat formatAt(frmRtf &w, int position)
{
    QTextCursor c(w.rtfTextControl->document());
    // charFormat() describes the character in front of the cursor, so the cursor has to stand one
    // behind the character asked for.
    c.setPosition(position + 1);
    return c.charFormat();
}

int alignmentOfFirstParagraph(frmRtf &w)
{
    // The numbers are 0 for left, 1 for right and 2 for centred, as the cases below show.
    return RichTextFormat::alignment(w.rtfTextControl->document()->begin().blockFormat());
}

QStringList pressedAlignments(frmRtf &w)
{
    // Collects the pressed buttons in a list, so that two pressed at once, or none, fail the
    // comparison as well as the wrong one.
    QStringList out;
    for (const char *key : {"Links ausrichten", "Zentrieren", "Rechts ausrichten"})
        if (button(w, u(key))->isChecked())
            out << u(key);
    return out;
}

class DocumentToolBar : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The last font is kept outside the window and changed by the scripted font dialogs, so it
        // is remembered here and restored in TearDown().
        m_font = DialogService::lastFont();
    }
    void TearDown() override
    {
        // The one find dialog goes with the test that opened it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<frmSearchRTF *>(w))
                delete d;
        DialogService::setLastFont(m_font);
        SedimoTest::TearDown();
    }
    FontChoice m_font;
};

TEST_F(DocumentToolBar, ButtonsStandInTheirOrderWithTheirTipsAndGroups)
{
    frmRtf w;
    // Separators become "|" in the joined string, so the order of the buttons and the borders of
    // their groups are compared together.
    QStringList keys;
    for (QAction *a : w.tbToolBar->actions())
        keys << (a->isSeparator() ? u("|") : a->objectName());
    EXPECT_EQ(keys.join(u(" ")),
              u("Öffnen Speichern | Drucken | Ausschneiden Kopieren Einfügen | Fett Kursiv "
                "Unterstrichen | Links ausrichten Zentrieren Rechts ausrichten | Colorize "
                "Rechtschreibung | Fonts | findWord"));
    EXPECT_EQ(button(w, u("Fonts"))->toolTip(), u("Schriftart"));
    EXPECT_EQ(button(w, u("Rechtschreibung"))->toolTip(),
              u("Rechtschreibung (Word muss installiert sein)"));
    EXPECT_EQ(button(w, u("Rechtschreibung"))->text(), u("Rechtschreibung (Word)"));
    EXPECT_EQ(button(w, u("Colorize"))->text(), u("Farbig markieren"));
    for (const char *key : {"Fett", "Kursiv", "Unterstrichen"})
        EXPECT_TRUE(button(w, u(key))->isCheckable()) << key;
    // A new window has the left button pressed, and no other of the three.
    EXPECT_EQ(pressedAlignments(w), QStringList{u("Links ausrichten")});
}

TEST_F(DocumentToolBar, EachKeyActsOnTheSelectionAsItsButtonSays)
{
    // One row is a selection, the keys pressed on it in order and the answers for the dialogs they
    // open. The check receives the window and the dump of its document from before the first key.
    struct Case
    {
        const char *name;
        int selStart, selLength;
        QStringList keys;
        QStringList script;
        std::function<void(frmRtf &, const QString &dumpBefore)> check;
    };
    // Fits just the rows that select 6 to 12, because it also expects that selection to be still
    // in place.
    const auto unchanged = [](frmRtf &w, const QString &before) {
        EXPECT_EQ(FormatDump::dump(*w.rtfTextControl->document()), before);
        EXPECT_EQ(w.rtfTextControl->textCursor().selectionStart(), 6);
        EXPECT_EQ(w.rtfTextControl->textCursor().selectionEnd(), 12);
    };
    const Case cases[] = {
        {"Fett on a bold selection makes it regular, not pressed", 6, 6, {u("Fett")}, {},
         [](frmRtf &w, const QString &) {
             // The first and the last character of "Befund" are looked at, so a change that covers
             // part of the selection would be noticed.
             EXPECT_LT(formatAt(w, 6).fontWeight(), QFont::Bold);
             EXPECT_LT(formatAt(w, 11).fontWeight(), QFont::Bold);
             EXPECT_FALSE(button(w, u("Fett"))->isChecked());
         }},
        {"Fett twice makes it bold again, pressed", 6, 6, {u("Fett"), u("Fett")}, {},
         [](frmRtf &w, const QString &) {
             EXPECT_GE(formatAt(w, 6).fontWeight(), QFont::Bold);
             EXPECT_TRUE(button(w, u("Fett"))->isChecked());
         }},
        {"Kursiv and Unterstrichen on a plain selection", 0, 5,
         {u("Kursiv"), u("Unterstrichen")}, {},
         [](frmRtf &w, const QString &) {
             // Positions 0 and 4 are the ends of "Grube"; 6 is already outside the selection and
             // has to stay upright.
             EXPECT_TRUE(formatAt(w, 0).fontItalic());
             EXPECT_TRUE(formatAt(w, 4).fontUnderline());
             EXPECT_FALSE(formatAt(w, 6).fontItalic());
             EXPECT_TRUE(button(w, u("Kursiv"))->isChecked());
             EXPECT_TRUE(button(w, u("Unterstrichen"))->isChecked());
         }},
        {"Zentrieren is 2, pressed alone", 6, 6, {u("Zentrieren")}, {},
         [](frmRtf &w, const QString &) {
             EXPECT_EQ(alignmentOfFirstParagraph(w), 2);
             EXPECT_EQ(pressedAlignments(w), QStringList{u("Zentrieren")});
         }},
        {"Rechts ausrichten is 1, pressed alone", 6, 6, {u("Zentrieren"), u("Rechts ausrichten")},
         {},
         [](frmRtf &w, const QString &) {
             // "Zentrieren" was pressed first, so its button must also have come up again.
             EXPECT_EQ(alignmentOfFirstParagraph(w), 1);
             EXPECT_EQ(pressedAlignments(w), QStringList{u("Rechts ausrichten")});
             // The other paragraph keeps its alignment.
             EXPECT_EQ(RichTextFormat::alignment(
                           w.rtfTextControl->document()->lastBlock().blockFormat()),
                       0);
         }},
        {"Links ausrichten is 0 again", 6, 6, {u("Rechts ausrichten"), u("Links ausrichten")}, {},
         [](frmRtf &w, const QString &) {
             EXPECT_EQ(alignmentOfFirstParagraph(w), 0);
             EXPECT_EQ(pressedAlignments(w), QStringList{u("Links ausrichten")});
         }},
        {"Colorize changes nothing", 6, 6, {u("Colorize")}, {}, unchanged},
        {"an unknown key does nothing", 6, 6,
         {u("fett"), u("FETT"), u("Farbe"), u("New"), QString()}, {}, unchanged},
        {"a cancelled font dialog changes nothing", 6, 6, {u("Fonts")}, {u("font: <cancel>")},
         unchanged},
        {"a scripted font applies name, size, effects and colour to the selection", 0, 5,
         {u("Fonts")}, {u("font: Liberation Serif|16|bisu|#00ff00")},
         [](frmRtf &w, const QString &) {
             // The script gives name, size, effects and colour in that order. The letters "bisu"
             // come back as bold, italic, strike-out and underline, and "#00ff00" as pure green.
             for (int i : {0, 4}) {
                 const QTextCharFormat f = formatAt(w, i);
                 EXPECT_EQ(f.fontFamilies().toStringList().value(0), u("Liberation Serif"));
                 EXPECT_DOUBLE_EQ(f.fontPointSize(), 16);
                 EXPECT_GE(f.fontWeight(), QFont::Bold);
                 EXPECT_TRUE(f.fontItalic());
                 EXPECT_TRUE(f.fontStrikeOut());
                 EXPECT_TRUE(f.fontUnderline());
                 EXPECT_EQ(f.foreground().color(), QColor(0, 255, 0));
             }
             // The rest keeps its format.
             const QTextCharFormat rest = formatAt(w, 6);
             // Bold is left out here, because "Befund" at position 6 is bold from the sample on.
             EXPECT_FALSE(rest.fontItalic());
             EXPECT_FALSE(rest.fontStrikeOut());
             EXPECT_NE(rest.fontFamilies().toStringList().value(0), u("Liberation Serif"));
         }},
        {"cut and paste give the text and its bold back; the clipboard holds RTF and text", 6, 6,
         {u("Ausschneiden")}, {},
         [](frmRtf &w, const QString &) {
             EXPECT_EQ(w.rtfTextControl->toPlainText(), u("Grube \nzweite Zeile"));
             const QMimeData *clip = QApplication::clipboard()->mimeData();
             // In a lambda the assertion leaves just this check; the loop goes on with the next
             // row.
             ASSERT_TRUE(clip->hasFormat(u("text/rtf")));
             EXPECT_TRUE(clip->data(u("text/rtf")).startsWith("{\\rtf1"));
             EXPECT_EQ(clip->text(), u("Befund"));
             w.rtfTextControl->moveCursor(QTextCursor::End);
             press(w, u("Einfügen"));
             EXPECT_EQ(w.rtfTextControl->toPlainText(), u("Grube \nzweite ZeileBefund"));
             // After the cut "Grube ", the paragraph end and "zweite Zeile" make 6 + 1 + 12 = 19
             // characters, so the pasted word begins at 19 and must be bold, while 18 is the last
             // plain character before it.
             EXPECT_GE(formatAt(w, 19).fontWeight(), QFont::Bold);
             EXPECT_LT(formatAt(w, 18).fontWeight(), QFont::Bold);
         }},
        {"Kopieren leaves the text and offers RTF and the plain text", 0, 12, {u("Kopieren")}, {},
         [](frmRtf &w, const QString &) {
             EXPECT_EQ(w.rtfTextControl->toPlainText(), u("Grube Befund\nzweite Zeile"));
             const QMimeData *clip = QApplication::clipboard()->mimeData();
             EXPECT_TRUE(clip->hasFormat(u("text/rtf")));
             // The range 0 to 12 covers plain and bold text. The text form must hold the bare
             // words, with no RTF control words in it.
             EXPECT_EQ(clip->text(), u("Grube Befund"));
             EXPECT_FALSE(clip->text().contains(u("\\rtf")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A window of its own for each row keeps formats and pressed buttons of one row out of the
        // next.
        frmRtf w;
        writeSample(w);
        selectRange(w, c.selStart, c.selLength);
        // Taken after the selection and before the first key, so any difference found later comes
        // from the keys.
        const QString before = FormatDump::dump(*w.rtfTextControl->document());
        script(c.script);
        const int from = mark();
        for (const QString &key : c.keys)
            press(w, key);
        c.check(w, before);
        // As many dialogs as answers must have been shown. An unexpected dialog breaks the count,
        // and an answer nobody asked for is left over in the script.
        EXPECT_EQ(kindsSince(from).size(), c.script.size());
        EXPECT_TRUE(dialogs().remaining().isEmpty());
    }
}

TEST_F(DocumentToolBar, PlainTextOnTheClipboardIsPastedAsItStandsEvenWhenItLooksLikeMarkup)
{
    frmRtf w;
    // The clipboard takes ownership of the data in setMimeData(), so it is made with new and not
    // deleted here.
    auto *plain = new QMimeData;
    // Set as plain text with no RTF format beside it, so the braces and control words must arrive
    // as characters.
    plain->setText(u("{\\rtf1 {\\b fett}}"));
    QApplication::clipboard()->setMimeData(plain);
    press(w, u("Einfügen"));
    EXPECT_EQ(w.rtfTextControl->toPlainText(), u("{\\rtf1 {\\b fett}}"));
    // Position 10 is the character right behind the "\b" in the text, which would not be there if
    // the paste had read it as RTF.
    EXPECT_LT(formatAt(w, 10).fontWeight(), QFont::Bold);
}

TEST_F(DocumentToolBar, TheFontDialogStartsWithTheLastChoiceNotWithTheSelection)
{
    frmRtf w;
    writeSample(w);
    selectRange(w, 6, 6); // bold "Befund"
    // The first dialog makes a choice and the second is cancelled. The second is opened just to
    // have its starting font recorded.
    script({u("font: Courier|9||#000080"), u("font: <cancel>")});
    const int from = mark();
    press(w, u("Fonts"));
    press(w, u("Fonts"));
    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size() - from, 2);
    // Recorded in the notation of the script. The empty third part means no effects, although
    // "Befund" was bold when the first dialog opened.
    EXPECT_EQ(t.at(from + 1).value(u("text")).toString(), u("Courier|9||#000080"));
    // Not bold although the selection was: the choice made holds.
    EXPECT_LT(formatAt(w, 6).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(w, 6).foreground().color(), QColor(0, 0, 128));
}

TEST_F(DocumentToolBar, FindWordOpensTheSearchWithTheSelectionOrAnEmptyField)
{
    struct Case
    {
        const char *name;
        int selStart, selLength;
        const char *find;
    } cases[] = {
        {"no selection: an empty search field", 3, 0, ""},
        {"a selected word: the word, the caret at its end", 6, 6, "Befund"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRtf w;
        writeSample(w);
        selectRange(w, c.selStart, c.selLength);
        // An old text is put in first, so that an empty field at the end must come from the button
        // and not from a new dialog.
        frmSearchRTF::instance()->txtFind->setText(u("alt"));
        press(w, u("findWord"));
        frmSearchRTF *d = frmSearchRTF::instance();
        EXPECT_EQ(d->boundForm(), &w);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->txtReplace->isHidden());
        EXPECT_TRUE(d->Label2->isHidden());
        EXPECT_EQ(d->txtFind->text(), QString::fromUtf8(c.find));
        // Bytes and characters agree here because the expected words are plain ASCII. A word with
        // an umlaut would have to be counted as characters.
        EXPECT_EQ(d->txtFind->cursorPosition(), int(qstrlen(c.find)));
        // The dialog lives on when the window of this row goes. It is hidden so that its being
        // visible in the next row shows that the button opened it.
        d->hide();
    }
}

} // namespace

namespace {

TEST_F(DocumentToolBar, AScriptedFontSurvivesSavingAsRtf)
{
    frmRtf w;
    writeSample(w);
    selectRange(w, 0, 5);
    script({u("font: Liberation Serif|16|isu|#0000ff")});
    press(w, u("Fonts"));
    RichTextDocument back;
    // Goes through RTF bytes and back into a fresh document, so anything the writer leaves out or
    // the reader does not understand is missing below.
    RtfReader::read(RtfWriter::write(*w.rtfTextControl->document()), back);
    QTextCursor c(&back);
    // Position 2 gives the format of the second letter of "Grube", inside the range that was given
    // the font.
    c.setPosition(2);
    const QTextCharFormat f = c.charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), u("Liberation Serif"));
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 16);
    EXPECT_TRUE(f.fontItalic());
    EXPECT_TRUE(f.fontStrikeOut());
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    // Position 8 lies in "Befund", behind the range 0 to 5. The sample has no strike-out of its
    // own, so finding it here would mean that the format had spread.
    c.setPosition(8);
    EXPECT_FALSE(c.charFormat().fontStrikeOut());
}

} // namespace
