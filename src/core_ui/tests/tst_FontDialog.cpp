/*
 * Follows a font choice through the scripted service, the static calls of DialogService and the
 * real FontDialog. DialogService keeps the last choice for the whole process, so the fixture saves
 * it and puts it back. A modal dialog blocks its caller, so the widget test arranges its actions
 * with onNextModal before it asks for the font. Results are checked both as FontChoice values and
 * as the text written to the transcript.
 */
#include "core_ui/FontDialog.h"

#include "core/DialogService.h"
#include "core/DialogTranscript.h"
#include "core/TextLiterals.h"
#include "core_ui/ScriptedDialogService.h"
#include "core_ui/WidgetDialogService.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QPixmap>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QJsonObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class FontRequests : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Read after the base SetUp and put back before the base TearDown, so the change stays
        // within the test.
        m_saved = DialogService::lastFont();
    }
    void TearDown() override
    {
        DialogService::setLastFont(m_saved);
        SedimoTest::TearDown();
    }
    FontChoice m_saved;
};

TEST_F(FontRequests, ScriptLinesGiveTheFontOrCancelAndTheNextDialogStartsWithTheLastChoice)
{
    // A known start, since the first dialog must show the last choice whatever earlier tests left
    // there.
    DialogService::setLastFont({u("Arial"), 11, false, false, false, false, 0});
    struct Case
    {
        const char *line;
        bool chosen;
        // Colours have red in the lowest byte: #ff0000 is 0x0000ff and #102030 is 0x302010.
        FontChoice font;
        // The transcript writes a normal form: effects in lower case and fixed order, colour
        // always given. "10.5|US" is thus recorded as "10.5|su|#000000".
        const char *answer;
    } cases[] = {
        {"font: Arial|12|bi|#ff0000", true, {u("Arial"), 12, true, true, false, false, 0x0000ff},
         "Arial|12|bi|#ff0000"},
        // The colour left out is black; letters in any order and case.
        {"font: Liberation Serif|10.5|US", true,
         {u("Liberation Serif"), 10.5, false, false, true, true, 0}, "Liberation Serif|10.5|su|#000000"},
        {"font: Courier|9||#102030", true, {u("Courier"), 9, false, false, false, false, 0x302010},
         "Courier|9||#102030"},
        {"font: <cancel>", false, {}, "<cancel>"},
        {"font: ", false, {}, "<cancel>"},
        // Not a font: no size, an unknown effect, a colour that is none.
        {"font: Arial|x|b", false, {}, "<cancel>"},
        {"font: Arial|12|bz", false, {}, "<cancel>"},
        {"font: Arial|12|b|red", false, {}, "<cancel>"},
    };
    // Follows the choice that the service should remember, through chosen and cancelled cases
    // alike.
    FontChoice last = DialogService::lastFont();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        script({u(c.line)});
        // Taken before the dialog, so this index is where the dialog's entry lands.
        const int from = mark();
        const std::optional<FontChoice> f = DialogService::fontDialog();
        ASSERT_EQ(f.has_value(), c.chosen);
        if (c.chosen) {
            EXPECT_TRUE(*f == c.font) << DialogTranscript::fontText(*f).toStdString();
        }
        const QJsonObject e = dialogs().transcript().at(from);
        EXPECT_EQ(e.value(u("kind")).toString(), u("font"));
        EXPECT_EQ(e.value(u("title")).toString(), u("Schriftart"));
        // The dialog opened with the last choice; a cancel leaves it.
        EXPECT_EQ(e.value(u("text")).toString(), DialogTranscript::fontText(last));
        EXPECT_EQ(e.value(u("answer")).toString(), QString::fromUtf8(c.answer));
        if (c.chosen)
            last = *f;
        EXPECT_TRUE(DialogService::lastFont() == last);
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_F(FontRequests, AnUnscriptedFontDialogIsCancelledAndRecordedAsUnexpected)
{
    // A separate service that is not installed keeps the unexpected request out of the fixture's
    // own list.
    ScriptedDialogService own;
    FontRequest r;
    r.title = u("Schriftart");
    EXPECT_FALSE(own.font(r).has_value());
    ASSERT_EQ(own.unexpected().size(), 1);
    EXPECT_TRUE(own.transcript().last().value(u("unscripted")).toBool());
}

// Runs f on the next modal dialog once it is shown.
void onNextModal(std::function<void(QWidget *)> f)
{
    // Polls every 10 ms, because the dialog opens only after this function has returned. The
    // lambda holds its own copy of f for the same reason.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopped before f runs, so f is called once even if it processes events. deleteLater is
        // needed because this code runs in the timer's own signal.
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

TEST_F(FontRequests, TheWidgetDialogOpensWithTheGivenFontAndAnswersTheControls)
{
    WidgetDialogService w;
    FontRequest r;
    r.title = u("Schriftart");
    r.initial = {u("Liberation Sans"), 14, true, false, true, false, 0x0000ff};
    FontChoice shown;
    onNextModal([&](QWidget *dlg) {
        // The cast is unchecked and relies on the font dialog being the active modal window.
        auto *d = static_cast<FontDialog *>(dlg);
        // Copied before the controls change, so the test can check what the dialog opened with.
        shown = d->choice();
        // How the dialog looks, for a look when asked.
        const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
        if (!shots.isEmpty())
            d->grab().save(shots + u("/font_dialog.png"));
        // One style entry sets both bold and italic: the font came in bold and leaves italic and
        // not bold.
        d->cboFontStyle->setCurrentIndex(1); // Kursiv
        d->cboFontSize->setCurrentText(u("9"));
        d->chkStrikeThru->setChecked(false);
        d->chkUnderline->setChecked(true);
        d->cboColor->setCurrentIndex(d->cboColor->findText(u("Blau")));
        d->accept();
    });
    // Blocks until the callback accepts the dialog; until then the captured locals stay alive.
    const std::optional<FontChoice> f = w.font(r);
    EXPECT_EQ(shown.size, 14);
    EXPECT_TRUE(shown.bold);
    EXPECT_TRUE(shown.strikeThru);
    EXPECT_EQ(shown.color, 0x0000ff);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->size, 9);
    EXPECT_TRUE(f->italic);
    EXPECT_FALSE(f->bold);
    EXPECT_FALSE(f->strikeThru);
    EXPECT_TRUE(f->underline);
    // Blue sits in the highest of the three colour bytes.
    EXPECT_EQ(f->color, 0xff0000);
    EXPECT_EQ(w.transcript().last().value(u("kind")).toString(), u("font"));
    EXPECT_EQ(w.transcript().last().value(u("answer")).toString(), DialogTranscript::fontText(*f));

    onNextModal([](QWidget *dlg) { static_cast<QDialog *>(dlg)->reject(); });
    EXPECT_FALSE(w.font(r).has_value());
    EXPECT_EQ(w.transcript().last().value(u("answer")).toString(), u("<cancel>"));
}

} // namespace
