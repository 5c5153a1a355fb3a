#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core_ui/frmInput.h"
#include "core_ui/mHelper_password.h"
#include "core/modInputForm.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>

namespace {

// Keeps the last input request and answers it as told.
class RecordingService final : public DialogService
{
public:
    // The most recent request only; each input() call overwrites it, so a test has to look at it
    // before it asks again.
    InputRequest last;
    int message(const MessageRequest &r) override { return r.cancelResult; }
    InputAnswer input(const InputRequest &r) override
    {
        // The request is kept before the default-built answer goes back. InputBoxEx turns that
        // answer into an empty string, which the request test relies on.
        last = r;
        return InputAnswer();
    }
    // From here on the answers are fixed and ignore their request, because the tests look only at
    // what input() received.
    QString file(const FileRequest &) override { return QString(); }
    QString folder(const FileRequest &) override { return QString(); }
    qint64 color(const QString &, qint64, QObject *) override { return -1; }
    int error(const ErrPtnr::ErrorReport &) override { return ErrPtnr::Leave; }
    QString menu(const MenuRequest &) override { return QString(); }
    int exec(QObject *) override { return 0; }
};

// Finds a widget below the dialog by object name and type. A wrong name or type is recorded as a
// failure, but the null pointer is still returned: EXPECT_NE does not leave the function, and
// ASSERT_NE needs one that returns void.
template <typename T> T *child(QDialog *d, const char *name)
{
    T *c = d->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

class InputBoxTest : public SedimoTest
{
protected:
    void TearDown() override
    {
        // The handler belongs to the class and outlives any single window. The help test installs
        // a lambda that refers to its own locals, so it has to go before the next test could call
        // it. TearDown also runs after a failed ASSERT.
        frmInput::setHelpHandler({});
        SedimoTest::TearDown();
    }
};

// ---- modInputForm::InputBoxEx through the dialog service -------------------

TEST_F(InputBoxTest, InputBoxExAnswersFromTheScript)
{
    // The optionals keep an argument not passed apart from one passed as 0 or empty. The order of
    // the rows counts: the transcript is read by index afterwards, so the row with the answer ab
    // (index 1) and the cancelled one (index 5) must keep their places.
    struct Case
    {
        const char *name;
        std::optional<QString> defaultText;
        std::optional<qint32> maxLength;
        const char *line;
        QString expected;
    } cases[] = {
        {"Enter takes the preset", QStringLiteral("Grube"), std::nullopt, "input: <enter>",
         QStringLiteral("Grube")},
        {"preset cut to the limit", QStringLiteral("abc"), 2, "input: <enter>",
         QStringLiteral("ab")},
        {"limit 5 of eight", QStringLiteral("abcdefgh"), 5, "input: <enter>",
         QStringLiteral("abcde")},
        {"given limit 0 keeps the whole preset", QStringLiteral("abcdefgh"), 0, "input: <enter>",
         QStringLiteral("abcdefgh")},
        {"negative limit sets none", QStringLiteral("abcdefgh"), -4, "input: <enter>",
         QStringLiteral("abcdefgh")},
        {"cancel gives empty", QStringLiteral("Grube"), std::nullopt, "input: <cancel>", QString()},
        {"typed text replaces the preset", QStringLiteral("Grube"), std::nullopt,
         "input: Pfostenloch", QStringLiteral("Pfostenloch")},
        {"typed text is cut to the limit", QString(), 3, "input: Pfostenloch",
         QStringLiteral("Pfo")},
    };
    const QString path = dataPath(QStringLiteral("dialogs.jsonl"));
    dialogs().setTranscriptFile(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script({c.line});
        InputBoxArgs a;
        a.prompt = QStringLiteral("Befundnummer");
        a.title = QStringLiteral("Neuer Befund");
        a.defaultText = c.defaultText;
        a.maxLength = c.maxLength;
        EXPECT_EQ(modInputForm::InputBoxEx(a), c.expected);
    }
    // The transcript holds one JSON object per line in the order of the calls, so the index of a
    // line is the index of its row in the table.
    const QList<QByteArray> lines = readBytes(path).split('\n');
    ASSERT_GE(lines.size(), 2);
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second.value(QStringLiteral("kind")).toString(), QStringLiteral("input"));
    EXPECT_EQ(second.value(QStringLiteral("title")).toString(), QStringLiteral("Neuer Befund"));
    EXPECT_EQ(second.value(QStringLiteral("text")).toString(), QStringLiteral("Befundnummer"));
    // This row had the preset abc and the limit 2. The transcript must show the cut text the
    // caller got, not the preset.
    EXPECT_EQ(second.value(QStringLiteral("answer")).toString(), QStringLiteral("ab"));
    // The caller gets an empty string for a cancelled box, but the transcript writes a marker of
    // its own, so there a cancel differs from an empty answer.
    const QJsonObject cancelled = QJsonDocument::fromJson(lines[5]).object();
    EXPECT_EQ(cancelled.value(QStringLiteral("answer")).toString(), QStringLiteral("<cancel>"));
}

TEST_F(InputBoxTest, MaskedInputReturnsTheTextButTheTranscriptHidesIt)
{
    const QString path = dataPath(QStringLiteral("dialogs.jsonl"));
    dialogs().setTranscriptFile(path);
    // The first answer is typed, the second accepts the preset with Enter, so both ways a password
    // can leave the box are checked against the transcript.
    script({"input: Geheim!1", "input: <enter>"});
    InputBoxArgs a;
    a.prompt = QStringLiteral("Master-Passwort");
    a.defaultText = QStringLiteral("altesPasswort");
    a.passwordChar = QStringLiteral("*");
    EXPECT_EQ(modInputForm::InputBoxEx(a), QStringLiteral("Geheim!1"));
    EXPECT_EQ(modInputForm::InputBoxEx(a), QStringLiteral("altesPasswort"));
    const QByteArray written = readBytes(path);
    // Two line ends for two dialogs show that the entries were written at all; otherwise the
    // searches below would also pass on an empty file.
    EXPECT_EQ(written.count('\n'), 2);
    EXPECT_FALSE(written.contains("Geheim"));
    EXPECT_FALSE(written.contains("altesPasswort"));
    EXPECT_TRUE(written.contains("<masked>"));
}

TEST(InputBoxRequest, ArgumentsNotPassedFallBackToANewBox)
{
    auto svc = std::make_unique<RecordingService>();
    // The plain pointer is taken before the move, since svc is empty once install() has received
    // the service.
    RecordingService *s = svc.get();
    DialogService::install(std::move(svc));

    // Only the prompt is passed. The positions must arrive without a value rather than as 0,
    // because 0 would be a real place on the screen.
    modInputForm::InputBoxEx(QStringLiteral("Frage"));
    EXPECT_EQ(s->last.prompt, QStringLiteral("Frage"));
    EXPECT_EQ(s->last.title, QString());
    EXPECT_EQ(s->last.defaultText, QString());
    EXPECT_FALSE(s->last.masked);
    EXPECT_EQ(s->last.maxLength, 0);
    EXPECT_FALSE(s->last.helpVisible);
    EXPECT_FALSE(s->last.xTwips.has_value());
    EXPECT_FALSE(s->last.yTwips.has_value());

    InputBoxArgs a;
    a.passwordChar = QStringLiteral("#+"); // only the first character counts
    a.helpFile = QStringLiteral("   ");    // blanks are no help file
    a.xPos = 1500.0f;
    a.captionOK = QStringLiteral("Übernehmen");
    EXPECT_EQ(modInputForm::InputBoxEx(a), QString());
    EXPECT_TRUE(s->last.masked);
    EXPECT_EQ(s->last.maskChar, QStringLiteral("#"));
    EXPECT_FALSE(s->last.helpVisible);
    // The float from the arguments arrives as a whole number. No y was given, and the x alone must
    // not bring one with it.
    EXPECT_EQ(s->last.xTwips, 1500);
    EXPECT_FALSE(s->last.yTwips.has_value());
    EXPECT_EQ(s->last.captionOK, QStringLiteral("Übernehmen"));

    // An empty mask character passed is still masked entry.
    InputBoxArgs b;
    // Setting the argument to an empty string differs from leaving it out, as the first call did
    // with masked coming out false.
    b.passwordChar = QString();
    b.helpFile = QStringLiteral("hilfe.chm");
    b.context = 17;
    modInputForm::InputBoxEx(b);
    EXPECT_TRUE(s->last.masked);
    EXPECT_TRUE(s->last.helpVisible);
    EXPECT_EQ(s->last.helpContext, 17);
    // Takes the recording service out again, so that no later test reaches it by way of
    // DialogService.
    DialogService::install(nullptr);
}

// ---- the frmInput window ----------------------------------------------------

TEST_F(InputBoxTest, DialogLineTypesIntoTheEntryUnderItsLimit)
{
    frmInput frm;
    // The steps run as written: txt gets Neu, which the limit of 2 cuts to Ne, then cmdOK closes
    // the box. The text replaces the preset abc and is not added to it.
    script({"dialog: frmInput txt=Neu; click cmdOK"});
    InputBoxArgs a;
    a.defaultText = QStringLiteral("abc");
    a.maxLength = 2;
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("Ne"));
    EXPECT_FALSE(frm.Cancelled());
    EXPECT_EQ(frm.Value(), QStringLiteral("Ne"));
}

TEST_F(InputBoxTest, ShownBoxHoldsPromptPresetAndCentredPlace)
{
    frmInput frm;
    // The handler runs inside ShowDlg while the window is open. This flag proves that it ran; if
    // it were never called, the expectations inside it would be skipped unnoticed.
    bool inspected = false;
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        inspected = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Koordinateneingabe"));
        EXPECT_EQ(
            child<QLabel>(d, "lbl")->text(),
            QStringLiteral("Geben Sie bitte den Rechts- und Hochwert mit Komma getrennt ein"));
        auto *txt = child<QLineEdit>(d, "txt");
        // The preset 0.00,0.00 is cut to five characters before it is shown. What is left is
        // selected as a whole, so the first key typed replaces it.
        EXPECT_EQ(txt->text(), QStringLiteral("0.00,"));
        EXPECT_EQ(txt->maxLength(), 5);
        EXPECT_EQ(txt->selectedText(), QStringLiteral("0.00,"));
        EXPECT_EQ(txt->echoMode(), QLineEdit::Normal);
        // isHidden() asks whether the widget itself was hidden, which does not depend on its
        // window being on screen as isVisible() would.
        EXPECT_TRUE(child<QPushButton>(d, "cmdHelp")->isHidden());
        EXPECT_TRUE(child<QLineEdit>(d, "txtInvisible")->isHidden());
        EXPECT_TRUE(child<QPushButton>(d, "cmdOK")->isDefault());
        EXPECT_EQ(child<QPushButton>(d, "cmdOK")->text(), QStringLiteral("OK"));
        EXPECT_EQ(child<QPushButton>(d, "cmdCancel")->text(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(txt->geometry(), QRect(7, 92, 345, 20));
        EXPECT_EQ(d->size(), QSize(362, 119));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred means equal gaps on opposite sides. An odd remainder cannot be halved, so a
        // difference of 1 is allowed: on a screen 801 wide, 439 pixels remain beside the 362 of
        // the box, 219 and 220.
        const int leftGap = d->pos().x(), rightGap = screen.width() - d->pos().x() - d->width();
        const int topGap = d->pos().y(), bottomGap = screen.height() - d->pos().y() - d->height();
        EXPECT_LE(std::abs(leftGap - rightGap), 1);
        EXPECT_LE(std::abs(topGap - bottomGap), 1);
        // The line edit leaves Return to the dialog, which presses its default button, checked
        // above to be cmdOK.
        QTest::keyClick(txt, Qt::Key_Return);
    });
    InputBoxArgs a;
    a.prompt = QStringLiteral("Geben Sie bitte den Rechts- und Hochwert mit Komma getrennt ein");
    a.title = QStringLiteral("Koordinateneingabe");
    a.defaultText = QStringLiteral("0.00,0.00");
    a.maxLength = 5;
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("0.00,"));
    EXPECT_TRUE(inspected);
    // The centred place is stored back for the next dialog of this window.
    ASSERT_TRUE(frm.Xpos().has_value());
    // ASSERT rather than EXPECT, because the optionals are dereferenced next.
    ASSERT_TRUE(frm.Ypos().has_value());
    // The properties count 15 units to a pixel, so a window at x 300 stores 4500.
    EXPECT_EQ(*frm.Xpos(), float(frm.pos().x() * 15));
    EXPECT_EQ(*frm.Ypos(), float(frm.pos().y() * 15));
}

TEST_F(InputBoxTest, GivenPositionPlacesTheBoxAndIsNotStoredBack)
{
    frmInput frm;
    // The place comes from two sources: y from the property, x from the argument below. Divided by
    // 15, 1500 and 3000 give the pixel position 100, 200.
    frm.setYpos(3000.0f);
    QPoint shownAt;
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        shownAt = d->pos();
        d->accept();
    });
    InputBoxArgs a;
    a.xPos = 1500.0f;
    frm.ShowDlg(a);
    EXPECT_EQ(shownAt, QPoint(100, 200));
    // The passed x serves this one call and must not turn into the property. Ypos() keeps the
    // value set before, as nothing had to be centred.
    EXPECT_FALSE(frm.Xpos().has_value());
    EXPECT_EQ(frm.Ypos(), 3000.0f);
}

TEST_F(InputBoxTest, EveryWayOfCancellingAnswersEmpty)
{
    // The three ways reach the dialog differently: through a button, through a key in the entry
    // and through closing the window. All must end in the same result.
    const std::pair<const char *, std::function<void(QDialog *)>> ways[] = {
        {"button", [](QDialog *d) { child<QPushButton>(d, "cmdCancel")->click(); }},
        {"escape", [](QDialog *d) { QTest::keyClick(child<QLineEdit>(d, "txt"), Qt::Key_Escape); }},
        {"close box", [](QDialog *d) { d->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.first);
        // A new window for each way, so that Cancelled() and Value() cannot be left over from the
        // one before.
        frmInput frm;
        // The property differs from the preset passed below. After a cancel Value() must still be
        // vorher, so neither the shown Grube nor the empty answer was stored.
        frm.setValue(QStringLiteral("vorher"));
        dialogs().setDialogHandler(QStringLiteral("frmInput"), way.second);
        InputBoxArgs a;
        a.defaultText = QStringLiteral("Grube");
        EXPECT_EQ(frm.ShowDlg(a), QString());
        EXPECT_TRUE(frm.Cancelled());
        EXPECT_EQ(frm.Value(), QStringLiteral("vorher"));
    }
}

TEST_F(InputBoxTest, PropertiesStandInForArgumentsNotPassed)
{
    frmInput frm;
    // ShowDlg() without arguments takes texts and limit from these properties. Vorgabe under the
    // limit 3 is shown and answered as Vor.
    frm.setPrompt(QStringLiteral("Eigene Frage"));
    frm.setTitle(QStringLiteral("Eigener Titel"));
    frm.setValue(QStringLiteral("Vorgabe"));
    frm.setMaxLength(3);
    frm.setCaptionOK(QStringLiteral("Los"));
    frm.setCaptionCancel(QStringLiteral("Halt"));
    QString seenOK, seenCancel, seenText, seenTitle;
    // The same handler serves both ShowDlg calls, so the seen texts belong to the latest one. The
    // label stays the same in the second call, where no prompt is passed and the property still
    // counts.
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        seenOK = child<QPushButton>(d, "cmdOK")->text();
        seenCancel = child<QPushButton>(d, "cmdCancel")->text();
        seenText = child<QLineEdit>(d, "txt")->text();
        seenTitle = d->windowTitle();
        EXPECT_EQ(child<QLabel>(d, "lbl")->text(), QStringLiteral("Eigene Frage"));
        d->accept();
    });
    EXPECT_EQ(frm.ShowDlg(), QStringLiteral("Vor"));
    EXPECT_EQ(seenOK, QStringLiteral("Los"));
    EXPECT_EQ(seenCancel, QStringLiteral("Halt"));
    EXPECT_EQ(seenTitle, QStringLiteral("Eigener Titel"));
    EXPECT_EQ(frm.Value(), QStringLiteral("Vor")); // the answer becomes the preset

    // Passed arguments win: an empty caption passed keeps the design caption,
    // a limit of 0 passed sets none.
    InputBoxArgs a;
    a.captionOK = QString();
    a.captionCancel = QStringLiteral("Zurück");
    // The property still holds 3. If the passed 0 were taken for not passed, the answer would be
    // cut to lan.
    a.maxLength = 0;
    a.defaultText = QStringLiteral("lange Vorgabe");
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("lange Vorgabe"));
    EXPECT_EQ(seenOK, QStringLiteral("OK"));
    EXPECT_EQ(seenCancel, QStringLiteral("Zurück"));
}

TEST(frmInputProperties, NegativeMaxLengthIsRefusedAndTheOldValueStays)
{
    frmInput frm;
    frm.setMaxLength(12);
    try {
        frm.setMaxLength(-1);
        // Reached only when the setter accepts -1; without this line a missing error would go
        // unnoticed here.
        ADD_FAILURE() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(frm.MaxLength(), 12);
    // 0 is still accepted, so the refusal starts below it and a limit can be taken off again.
    frm.setMaxLength(0);
    EXPECT_EQ(frm.MaxLength(), 0);

    frm.setPasswordChar(QStringLiteral("#*"));
    EXPECT_EQ(frm.PasswordChar(), QStringLiteral("#"));
}

TEST_F(InputBoxTest, MaskedEntryKeepsTypedKeysOutOfTheBox)
{
    frmInput frm;
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        auto *txt = child<QLineEdit>(d, "txt");
        EXPECT_TRUE(frm.isMaskedEntry());
        EXPECT_EQ(txt->echoMode(), QLineEdit::Password);
        EXPECT_EQ(txt->text().size(), 3); // the preset shows as three mask characters
        // The first key replaces the whole selected preset, later ones are added at the caret.
        QTest::keyClicks(txt, QStringLiteral("Gr"));
        QTest::sendKeyEvent(QTest::Click, txt, Qt::Key_Adiaeresis, QStringLiteral("ä"),
                            Qt::NoModifier);
        QTest::keyClicks(txt, QStringLiteral("ber7"));
        // Seven keys, G r ä b e r 7, give seven asterisks and none of the typed characters.
        // Backspace then takes the 7 from the box and from the hidden text, which leaves Gräber.
        EXPECT_EQ(txt->text(), QStringLiteral("*******"));
        QTest::keyClick(txt, Qt::Key_Backspace);
        child<QPushButton>(d, "cmdOK")->click();
    });
    InputBoxArgs a;
    a.defaultText = QStringLiteral("alt"); // selected as a whole, so typing replaces it
    a.passwordChar = QStringLiteral("*");
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("Gräber"));
    EXPECT_FALSE(frm.isMaskedEntry()); // only while that dialog ran
    // The closed window keeps no password in its entry.
    const auto *txt = frm.findChild<PasswordLineEdit *>(QStringLiteral("txt"));
    ASSERT_NE(txt, nullptr);
    // Both places have to be empty once ShowDlg has returned: tag() held the real text and text()
    // gave away its length.
    EXPECT_TRUE(txt->tag().isEmpty());
    EXPECT_TRUE(txt->text().isEmpty());

    // Untouched, the masked preset is the answer.
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [](QDialog *d) { d->accept(); });
    // No key is sent, so the answer can only be the preset passed again. Gräber from the call
    // before must not come back.
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("alt"));

    // A masked preset longer than the limit is cut like the box.
    a.maxLength = 2;
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("al"));
}

TEST_F(InputBoxTest, DialogLineFillsAMaskedEntry)
{
    frmInput frm;
    // The line fills the same txt as in an open box. In masked entry the text must reach the
    // hidden value, as ShowDlg answers with the real text.
    script({"dialog: frmInput txt=s3cret; click cmdOK"});
    InputBoxArgs a;
    a.passwordChar = QStringLiteral("*");
    EXPECT_EQ(frm.ShowDlg(a), QStringLiteral("s3cret"));
}

TEST_F(InputBoxTest, HelpButtonAndF1ShowTheGivenTopic)
{
    // One entry per help call, as file and context. The handler fills this local list by
    // reference.
    QList<std::pair<QString, qint32>> shown;
    frmInput::setHelpHandler([&](const QString &f, qint32 c) { shown.append({f, c}); });
    frmInput frm;
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        auto *help = child<QPushButton>(d, "cmdHelp");
        EXPECT_FALSE(help->isHidden());
        EXPECT_EQ(help->text(), QStringLiteral("Hilfe?"));
        // Three ways to the help: F1 in the entry, F1 on a button and a click on cmdHelp. They
        // account for the three entries expected below.
        QTest::keyClick(child<QLineEdit>(d, "txt"), Qt::Key_F1);
        QTest::keyClick(child<QPushButton>(d, "cmdOK"), Qt::Key_F1);
        help->click();
        EXPECT_TRUE(child<QLineEdit>(d, "txt")->text().isEmpty()); // F1 typed nothing
        d->accept();
    });
    InputBoxArgs a;
    a.helpFile = QStringLiteral("/opt/sedimo/hilfe.chm");
    a.context = 4711;
    a.captionHelp = QStringLiteral("Hilfe?");
    frm.ShowDlg(a);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], std::make_pair(QStringLiteral("/opt/sedimo/hilfe.chm"), qint32(4711)));

    // Without a help file the button is hidden and F1 does nothing.
    shown.clear();
    dialogs().setDialogHandler(QStringLiteral("frmInput"), [&](QDialog *d) {
        EXPECT_TRUE(child<QPushButton>(d, "cmdHelp")->isHidden());
        QTest::keyClick(child<QLineEdit>(d, "txt"), Qt::Key_F1);
        d->accept();
    });
    // The same window with no argument set: the help file of the call before must not carry over.
    frm.ShowDlg(InputBoxArgs());
    EXPECT_TRUE(shown.isEmpty());
}

// ---- the masked password box ------------------------------------------------

namespace {
struct MaskedBox
{
    explicit MaskedBox(const QString &real)
    {
        box.setMaskedEntry(true);
        box.setMaskChar(QStringLiteral("*"));
        box.setValue(real);
    }
    PasswordLineEdit box;
};
} // namespace

TEST(PasswordBox, DeleteAndBackspaceEditTagAndBoxAlike)
{
    // The cursor counts the gaps between characters, 0 before a and 4 after d. At 2 in abcd,
    // Backspace takes the b and leaves acd, Delete takes the c and leaves abd.
    struct Case
    {
        const char *name;
        int cursor;
        Qt::Key key;
        QString tag;
    } cases[] = {
        {"Delete at the start removes the first", 0, Qt::Key_Delete, QStringLiteral("bcd")},
        {"Delete at the end removes nothing", 4, Qt::Key_Delete, QStringLiteral("abcd")},
        {"Backspace at the start removes nothing", 0, Qt::Key_Backspace, QStringLiteral("abcd")},
        {"Backspace in the middle removes the one before", 2, Qt::Key_Backspace,
         QStringLiteral("acd")},
        {"Delete in the middle removes the one after", 2, Qt::Key_Delete, QStringLiteral("abd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MaskedBox m(QStringLiteral("abcd"));
        m.box.setCursorPosition(c.cursor);
        QTest::keyClick(&m.box, c.key);
        EXPECT_EQ(m.box.tag(), c.tag);
        // Equal length is the rule that holds the box together: a caret position in the box is
        // used as a position in tag(), so a difference would make the next key edit the wrong
        // character.
        EXPECT_EQ(m.box.text().size(), c.tag.size());
        EXPECT_EQ(m.box.value(), c.tag);
    }
}

TEST(PasswordBox, SelectionIsReplacedOrRemoved)
{
    MaskedBox m(QStringLiteral("abcd"));
    m.box.setSelection(1, 2);
    QTest::keyClick(&m.box, Qt::Key_X);
    EXPECT_EQ(m.box.tag(), QStringLiteral("axd"));
    // Characters that came from setValue() stand in the box as blanks, a typed one as an asterisk.
    // Here a and d are blanks around the x.
    EXPECT_EQ(m.box.text(), QStringLiteral(" * "));

    // Covers the a and the x of axd, so only d is left.
    m.box.setSelection(0, 2);
    QTest::keyClick(&m.box, Qt::Key_Backspace);
    EXPECT_EQ(m.box.tag(), QStringLiteral("d"));
    EXPECT_EQ(m.box.text().size(), 1);

    m.box.selectAll();
    QTest::keyClick(&m.box, Qt::Key_Delete);
    EXPECT_EQ(m.box.tag(), QString());
    EXPECT_EQ(m.box.text(), QString());
}

TEST(PasswordBox, PasteIsRefusedAndTheClipboardKept)
{
    QClipboard *cb = QGuiApplication::clipboard();
    cb->setText(QStringLiteral("Zwischenablage"));
    MaskedBox m(QStringLiteral("pw"));
    // Either shortcut would bring in text that did not come as single typed characters, and the
    // tag would no longer match the box.
    QTest::keyClick(&m.box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&m.box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(m.box.tag(), QStringLiteral("pw"));
    EXPECT_EQ(m.box.text().size(), 2);
    EXPECT_EQ(cb->text(), QStringLiteral("Zwischenablage"));

    // The context menu with its paste entry is not offered either.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                m.box.mapToGlobal(QPoint(2, 2)));
    // A line edit opens its context menu as a popup, so no active popup means that no menu came.
    QApplication::sendEvent(&m.box, &menuEvent);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Outside masked entry the box pastes as any other.
    PasswordLineEdit plain;
    // The same key and clipboard in an open box. That this works shows that the refusal above
    // comes from masked entry and not from the way the key is sent.
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain.text(), QStringLiteral("Zwischenablage"));
    EXPECT_EQ(plain.value(), plain.text());
}

TEST(PasswordBox, EditsTheTagCannotFollowAreRefused)
{
    // The braces matter: with round brackets this line would declare a function instead of a box.
    MaskedBox m{QString()};
    QTest::keyClicks(&m.box, QStringLiteral("abc"));
    // These three change more than one character at the caret or bring back an earlier text. In an
    // ordinary line edit they would take effect and leave the tag behind.
    QTest::keyClick(&m.box, Qt::Key_Z, Qt::ControlModifier);         // undo
    QTest::keyClick(&m.box, Qt::Key_Backspace, Qt::ControlModifier); // delete word
    QTest::keyClick(&m.box, Qt::Key_X, Qt::ControlModifier);         // cut
    EXPECT_EQ(m.box.tag(), QStringLiteral("abc"));
    EXPECT_EQ(m.box.text(), QStringLiteral("***"));
}

TEST(PasswordBox, FullBoxTakesNoFurtherCharacterIntoTheTag)
{
    MaskedBox m{QString()};
    m.box.setMaxLength(3);
    // The d finds the box full. If the tag took it all the same, it would hold four characters
    // against three asterisks.
    QTest::keyClicks(&m.box, QStringLiteral("abcd"));
    EXPECT_EQ(m.box.tag(), QStringLiteral("abc"));
    EXPECT_EQ(m.box.text(), QStringLiteral("***"));
    // Replacing a selection in a full box still works.
    m.box.setSelection(0, 1);
    // One character goes and one comes, so the length stays 3. The test for a full box therefore
    // has to take the selection into account.
    QTest::keyClick(&m.box, Qt::Key_Z);
    EXPECT_EQ(m.box.tag(), QStringLiteral("zbc"));
}

TEST(PasswordBox, KeyHelpersEditTheTagAtTheCaret)
{
    PasswordLineEdit box;
    box.setMaskedEntry(true);
    box.setValue(QStringLiteral("ab"));
    box.setCursorPosition(1);
    // The helper changes key in place: the X goes into the tag at the caret, and key comes back as
    // 42, the asterisk, for the box to show.
    qint32 key = 'X';
    mHelper::passwordKeyPress(&box, key);
    EXPECT_EQ(key, 42);
    EXPECT_EQ(box.tag(), QStringLiteral("aXb"));
    key = 13; // Enter: passed on, tag unchanged
    mHelper::passwordKeyPress(&box, key);
    EXPECT_EQ(key, 13);
    // The helper was called directly, so the caret still stands at 1. The character after it in
    // aXb is the X, and ab is left.
    mHelper::passwordKeyDown(&box, 46, 0);
    EXPECT_EQ(box.tag(), QStringLiteral("ab"));
    mHelper::passwordKeyDown(&box, 86, 2);
    EXPECT_EQ(box.tag(), QStringLiteral("ab"));
}
