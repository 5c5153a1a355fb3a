/*
 * Checks both dialog services behind DialogService: the scripted one, which answers from text
 * lines, and the widget one, which shows real Qt windows. Scripted tests queue lines, call the
 * program's dialog functions and compare result, transcript and remaining lines. Widget tests
 * register a callback first, because the modal call blocks until that callback has closed the
 * window. Both services record a dialog as a JSON object, optionally also as a line in a file. The
 * installed service is global, so tests that replace it end with install(nullptr).
 */
#include "core/DialogService.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "core_ui/UiServices.h"
#include "core_ui/WidgetDialogService.h"
#include "core/frmMsgBox.h"
#include "core/mMsgBoxEx.h"
#include "core/Navigation_progress.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// Runs f on the next modal dialog (or pop-up menu) once it is open.
void onNextModal(std::function<void(QWidget *)> f, bool popup = false)
{
    // A modal call runs its own event loop and does not return until the window is closed, so the
    // timer has to be started before that call and fires inside its loop. If no window opens, the
    // timer goes on polling and f lands on the next window of a later test.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f, popup] {
        // Pop-up menus are not modal widgets to Qt and are found only through the separate query.
        QWidget *w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopped before f runs, because f may process events itself and the timer would then call
        // it a second time.
        timer->stop();
        // The timer is still inside its own signal here, so it can't be deleted at once.
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

// A small dialog of the program's kind: named controls, a check button that
// leaves it open and an OK button that accepts it.
class TestDialog : public QDialog
{
public:
    TestDialog()
    {
        // Script lines address the dialog and its controls by object name. The names must match
        // the lines in the tests exactly, while the captions may change freely.
        setObjectName(QStringLiteral("dlgTest"));
        setWindowTitle(QStringLiteral("Prüfen"));
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        chkAlle = new QCheckBox(this);
        chkAlle->setObjectName(QStringLiteral("chkAlle"));
        spnAnzahl = new QSpinBox(this);
        spnAnzahl->setObjectName(QStringLiteral("spnAnzahl"));
        auto *check = new QPushButton(QStringLiteral("Prüfen"), this);
        check->setObjectName(QStringLiteral("cmdCheck"));
        // Leaves the dialog open, so one exec() can use up several script lines. The counter shows
        // how many of them arrived.
        connect(check, &QPushButton::clicked, this, [this] { ++checks; });
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // Hides the dialog without accept() or reject(). Qt then ends exec() with the result
        // Rejected, which must still count as an answered dialog.
        auto *hideOnly = new QPushButton(QStringLiteral("Ausblenden"), this);
        hideOnly->setObjectName(QStringLiteral("cmdHide"));
        connect(hideOnly, &QPushButton::clicked, this, &QWidget::hide);
    }
    QLineEdit *txtName;
    QCheckBox *chkAlle;
    QSpinBox *spnAnzahl;
    int checks = 0;
};

// Reads a transcript file with one JSON object per line. allValid turns false if the file can't be
// opened or a line is no object, so a caller that ignores it can't tell a missing file from an
// empty one.
QList<QJsonObject> readJsonLines(const QString &path, bool *allValid)
{
    QFile f(path);
    QList<QJsonObject> out;
    *allValid = f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The line break after the last object leaves an empty piece at the end of the split,
        // which is no broken line.
        if (line.isEmpty())
            continue;
        QJsonParseError err;
        const QJsonDocument d = QJsonDocument::fromJson(line, &err);
        if (err.error != QJsonParseError::NoError || !d.isObject())
            *allValid = false;
        // A broken line is added too, as an empty object, so the size of the result is still the
        // number of lines.
        out.append(d.object());
    }
    return out;
}

// The five keys that a transcript entry carries whatever the kind of dialog. Others, such as
// "icon", "filter" or "lists", depend on the kind.
void expectTranscriptFields(const QJsonObject &e)
{
    for (const char *key : {"kind", "title", "text", "buttons", "answer"})
        EXPECT_TRUE(e.contains(QLatin1String(key)))
            << key << " missing in " << QJsonDocument(e).toJson().toStdString();
}

} // namespace

// Tests on this fixture use the scripted service behind the inherited script() and dialogs().
// Tests that build or install a service of their own are plain TEST cases.
class DialogsTest : public SedimoTest
{
};

TEST_F(DialogsTest, ScriptAnswersEachKindInOrder)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("mnuTest"));
    // One line per call, in the order of the calls below. A line starts with the kind it answers,
    // and a message box can be answered by caption ("Nein") or by position ("1", here "Ja").
    script({"msgbox: Nein", "msgbox: 1", "input: Grube 7", "file: /tmp/a.txt", "folder: /tmp",
            "color: #102030", "menu: mnuLoeschen"});
    EXPECT_EQ(DialogService::msgBox(QStringLiteral("Löschen?"), MsgStyle::YesNo), MsgResult::No);
    EXPECT_EQ(DialogService::msgBox(QStringLiteral("Weiter?"), MsgStyle::YesNoCancel),
              MsgResult::Yes);
    InputRequest in;
    in.prompt = QStringLiteral("Name");
    const InputAnswer a = DialogService::instance().input(in);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.text, QStringLiteral("Grube 7"));
    EXPECT_EQ(DialogService::instance().file(FileRequest()), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(DialogService::instance().folder(FileRequest()), QStringLiteral("/tmp"));
    // The colour comes back with red in the lowest byte: #102030 gives 16 + 32 * 256 + 48 * 65536
    // = 3153936.
    EXPECT_EQ(DialogService::instance().color(QStringLiteral("Farbe"), 0, nullptr),
              0x10 + 0x20 * 256 + 0x30 * 65536);
    // Each entry pairs an object name with a caption. The script and the answer use the name, so
    // captions can be reworded without touching scripts.
    MenuRequest m;
    m.entries = {{QStringLiteral("mnuNeu"), QStringLiteral("Neu")},
                 {QStringLiteral("mnuLoeschen"), QStringLiteral("Löschen")}};
    EXPECT_EQ(DialogService::instance().menu(m), QStringLiteral("mnuLoeschen"));

    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size(), 7);
    const char *kinds[] = {"msgbox", "msgbox", "input", "file", "folder", "color", "menu"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].value(QStringLiteral("kind")).toString(), QLatin1String(kinds[i]));
        expectTranscriptFields(t[i]);
        // An answered dialog has no "unscripted" key at all, it is not stored as false.
        EXPECT_FALSE(t[i].contains(QStringLiteral("unscripted")));
    }
    EXPECT_EQ(t[0].value(QStringLiteral("answer")).toString(), QStringLiteral("Nein"));
    // The call passed no title, so the program's name stands in.
    EXPECT_EQ(t[0].value(QStringLiteral("title")).toString(), QStringLiteral("Sedimo"));
    EXPECT_EQ(
        t[1].value(QStringLiteral("buttons")).toArray(),
        (QJsonArray{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
}

TEST_F(DialogsTest, FilesLineAnswersFolderAndBareNamesAndAnEmptyLineCancels)
{
    // The first part is the folder and the others are bare names. Only "|" separates them, so
    // blanks, umlauts and apostrophes in a name come through unchanged. A line with nothing after
    // the kind stands for a cancelled dialog.
    script({"files: /tmp/imp|a.jpg|b c.txt|ä'.pdf", "files: ", "files: /tmp/imp|x.txt"});
    FileRequest r;
    r.title = QStringLiteral("Datei(en) zu den Quellen hinzufügen");
    r.filter = QStringLiteral("Text (*.txt) (*.txt)");
    const FilesAnswer three = DialogService::instance().files(r);
    EXPECT_EQ(three.folder, QStringLiteral("/tmp/imp"));
    EXPECT_EQ(three.names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b c.txt"),
                                        QStringLiteral("ä'.pdf")}));
    // Cancelling leaves both folder and names empty, and the transcript says "<cancel>" instead of
    // an empty answer.
    const FilesAnswer none = DialogService::instance().files(r);
    EXPECT_TRUE(none.names.isEmpty());
    EXPECT_TRUE(none.folder.isEmpty());
    EXPECT_EQ(DialogService::instance().files(r).names, QStringList{QStringLiteral("x.txt")});

    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].value(QStringLiteral("kind")).toString(), QStringLiteral("files"));
    EXPECT_EQ(t[0].value(QStringLiteral("title")).toString(), r.title);
    EXPECT_EQ(t[0].value(QStringLiteral("filter")).toString(), r.filter);
    EXPECT_EQ(t[0].value(QStringLiteral("answer")).toString(),
              QStringLiteral("/tmp/imp|a.jpg|b c.txt|ä'.pdf"));
    EXPECT_EQ(t[1].value(QStringLiteral("answer")).toString(), QStringLiteral("<cancel>"));
}

TEST(ScriptedDialogs, CloseAnswersWithTheBoxsCloseResultAndStopSetsTheStopFlagAfterTheAnswer)
{
    // The stop flag is global in Navigation, so it is cleared before the first check.
    Navigation::setStopAusgabe(false);
    ScriptedDialogService s({"msgbox: <close>", "msgbox: Nein; stop", "msgbox: Vielleicht; stop"});
    QStringList unexpected;
    s.setUnexpectedCallback([&](const QString &w) { unexpected << w; });
    MessageRequest m;
    m.buttons = DialogService::buttonsFor(MsgStyle::YesNo);
    // Closing the box has to return exactly this value from the request, not the result of one of
    // its buttons.
    m.cancelResult = 3;
    EXPECT_EQ(s.message(m), 3);
    EXPECT_EQ(s.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("<close>"));
    EXPECT_FALSE(Navigation::stopAusgabe());
    EXPECT_EQ(s.message(m), MsgResult::No);
    EXPECT_TRUE(Navigation::stopAusgabe());
    // Cleared by hand so that the next call shows whether a line that does not fit sets it again.
    Navigation::setStopAusgabe(false);
    // A caption the box does not have sets nothing and stays for the next box.
    EXPECT_EQ(s.message(m), 3);
    EXPECT_FALSE(Navigation::stopAusgabe());
    // The whole line is kept, with its "; stop", because neither part of it was carried out.
    EXPECT_EQ(s.remaining(), QStringList{QStringLiteral("msgbox: Vielleicht; stop")});
    // Only the third call is reported. Closing a box by "<close>" is a scripted answer.
    EXPECT_EQ(unexpected.size(), 1);
}

TEST(ScriptedDialogs, MismatchingLineCancelsTheDialogAndStaysForTheNextOne)
{
    // An input line waits at the front while a message box is opened.
    ScriptedDialogService s({"input: abc"});
    QStringList unexpected;
    s.setUnexpectedCallback([&](const QString &w) { unexpected << w; });
    MessageRequest m;
    m.text = QStringLiteral("Speichern?");
    m.buttons = DialogService::buttonsFor(MsgStyle::YesNoCancel);
    EXPECT_EQ(s.message(m), MsgResult::Cancel);
    ASSERT_EQ(unexpected.size(), 1);
    // The report quotes the text of the box, so the dialog that lacks a line can be found from the
    // report alone.
    EXPECT_TRUE(unexpected[0].contains(QStringLiteral("Speichern?")));
    EXPECT_TRUE(s.transcript().last().value(QStringLiteral("unscripted")).toBool());
    EXPECT_EQ(s.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("<cancel>"));

    // The line was not used up: the input box that follows takes it.
    EXPECT_EQ(s.input(InputRequest()).text, QStringLiteral("abc"));
    EXPECT_TRUE(s.remaining().isEmpty());

    // A caption the box does not have is no answer either.
    s.addScript({"msgbox: Vielleicht"});
    EXPECT_EQ(s.message(m), MsgResult::Cancel);
    EXPECT_EQ(s.remaining(), QStringList{QStringLiteral("msgbox: Vielleicht")});

    // Past the end of the script every kind is cancelled.
    ScriptedDialogService empty;
    empty.setUnexpectedCallback([&](const QString &w) { unexpected << w; });
    // Each kind has its own sign for "cancelled": a flag for input, an empty string for file and
    // menu, and -1 for a colour, since 0 would be black.
    EXPECT_TRUE(empty.input(InputRequest()).cancelled);
    EXPECT_EQ(empty.file(FileRequest()), QString());
    EXPECT_EQ(empty.color(QString(), 0, nullptr), -1);
    EXPECT_EQ(empty.menu(MenuRequest()), QString());
    for (const QJsonObject &e : empty.transcript()) {
        EXPECT_TRUE(e.value(QStringLiteral("unscripted")).toBool());
        expectTranscriptFields(e);
    }
    // Both services report into the same list: one for the input line, one for the unknown caption
    // and four past the end of the empty script.
    EXPECT_EQ(unexpected.size(), 6);
}

TEST_F(DialogsTest, DialogLineFillsNamedControlsAndClicksTheButton)
{
    TestDialog d;
    // The part after "dialog:" names the dialog. The steps after it are separated by ";" and run
    // in order, so the click that closes the dialog has to come last.
    script({"dialog: dlgTest txtName=Grube; chkAlle=1; spnAnzahl=7; click cmdOK"});
    EXPECT_EQ(DialogService::instance().exec(&d), int(QDialog::Accepted));
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Grube"));
    // A check box takes 1 for ticked, and the spin box takes its value as a number.
    EXPECT_TRUE(d.chkAlle->isChecked());
    EXPECT_EQ(d.spnAnzahl->value(), 7);
    const QJsonObject &e = dialogs().transcript().last();
    EXPECT_EQ(e.value(QStringLiteral("kind")).toString(), QStringLiteral("dialog"));
    // For a dialog the "text" field holds the object name, as there is no message to record. The
    // window title goes into "title".
    EXPECT_EQ(e.value(QStringLiteral("text")).toString(), QStringLiteral("dlgTest"));
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("Prüfen"));
}

TEST_F(DialogsTest, DialogThatOnlyHidesItselfIsAnswered)
{
    TestDialog d;
    script({"dialog: dlgTest txtName=Grube; click cmdHide", "msgbox: OK"});
    // The hidden dialog ends with Rejected, the same result as an unanswered one. Only the missing
    // "unscripted" mark tells the two apart.
    EXPECT_EQ(DialogService::instance().exec(&d), int(QDialog::Rejected));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Grube"));
    EXPECT_FALSE(dialogs().transcript().last().value(QStringLiteral("unscripted")).toBool());
    EXPECT_EQ(dialogs().remaining(), QStringList{QStringLiteral("msgbox: OK")})
        << "the next line waits for the next dialog";
    // Uses up the line that was left over.
    DialogService::msgBox(QStringLiteral("Fertig"));
}

TEST_F(DialogsTest, DialogThatStaysOpenTakesTheNextDialogLine)
{
    TestDialog d;
    // The first two lines press the check button, which keeps the dialog open, so each time the
    // next line is fetched for the same dialog. The third one accepts it.
    script({"dialog: dlgTest txtName=a; click cmdCheck", "dialog: dlgTest click cmdCheck",
            "dialog: dlgTest txtName=b; click cmdOK", "msgbox: OK"});
    EXPECT_EQ(DialogService::instance().exec(&d), int(QDialog::Accepted));
    // Counts exactly the two presses, so no line was run twice.
    EXPECT_EQ(d.checks, 2);
    EXPECT_EQ(d.txtName->text(), QStringLiteral("b"));
    // The message box line is left for the next dialog.
    EXPECT_EQ(dialogs().remaining(), QStringList{QStringLiteral("msgbox: OK")});
    DialogService::msgBox(QStringLiteral("Fertig"));
}

TEST(ScriptedDialogs, DialogLineForAnotherDialogLeavesItUnanswered)
{
    // The line names another dialog. It must not be applied to this one, and it stays in the
    // script.
    ScriptedDialogService s({"dialog: frmAnders click cmdOK"});
    int unexpected = 0;
    s.setUnexpectedCallback([&](const QString &) { ++unexpected; });
    TestDialog d;
    // An unanswered dialog is closed as rejected, so the caller does not hang waiting for a user.
    EXPECT_EQ(s.exec(&d), int(QDialog::Rejected));
    EXPECT_EQ(unexpected, 1);
    EXPECT_TRUE(s.transcript().last().value(QStringLiteral("unscripted")).toBool());
    EXPECT_EQ(s.remaining().size(), 1);

    // A line naming a control the dialog lacks does not click either.
    ScriptedDialogService s2({"dialog: dlgTest txtFehlt=1; click cmdOK"});
    // The counter is shared with the first service, so the second failure brings it to 2. The
    // missing control stops the line before its click, and d can be run again because it was only
    // closed.
    s2.setUnexpectedCallback([&](const QString &) { ++unexpected; });
    EXPECT_EQ(s2.exec(&d), int(QDialog::Rejected));
    EXPECT_EQ(unexpected, 2);
}

TEST_F(DialogsTest, HandlerForTheDialogNameRunsInsteadOfTheScript)
{
    TestDialog d;
    int calls = 0;
    // The handler is found by the object name of the dialog and has to close the dialog itself,
    // here through the OK button. No script line is queued, so an answer can't come from the
    // script.
    dialogs().setDialogHandler(QStringLiteral("dlgTest"), [&](QDialog *dlg) {
        ++calls;
        dlg->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Pfosten"));
        dlg->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    EXPECT_EQ(DialogService::instance().exec(&d), int(QDialog::Accepted));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Pfosten"));
    // 1 is QDialog::Accepted. A handled dialog is recorded with its result just like a scripted
    // one.
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("answer")).toInt(), 1);
}

TEST_F(DialogsTest, TranscriptFileHoldsOneJsonObjectPerDialog)
{
    const QString path = dataPath(QStringLiteral("transcript.jsonl"));
    // Set before the first dialog, so that all four are written to the file.
    dialogs().setTranscriptFile(path);
    TestDialog d;
    // Quotation marks and an umlaut go in on purpose: the writer has to escape or encode them
    // without breaking the line.
    script({"msgbox: Ja", "input: \"zitiert\" ä", "file: ", "dialog: dlgTest click cmdOK"});
    DialogService::msgBox(QStringLiteral("Zeile 1\r\nZeile 2"), MsgStyle::YesNo,
                          QStringLiteral("Titel"));
    InputRequest in;
    in.title = QStringLiteral("Eingabe");
    DialogService::instance().input(in);
    DialogService::instance().file(FileRequest());
    DialogService::instance().exec(&d);

    bool valid = false;
    const QList<QJsonObject> lines = readJsonLines(path, &valid);
    EXPECT_TRUE(valid);
    ASSERT_EQ(lines.size(), 4);
    for (const QJsonObject &e : lines)
        expectTranscriptFields(e);
    // The line break in the text is escaped in JSON. Written out as it is, it would split the
    // object over two lines and the reader would find none of them valid.
    EXPECT_EQ(lines[0].value(QStringLiteral("text")).toString(),
              QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(lines[0].value(QStringLiteral("title")).toString(), QStringLiteral("Titel"));
    EXPECT_EQ(lines[1].value(QStringLiteral("answer")).toString(), QStringLiteral("\"zitiert\" ä"));
    // An empty "file:" line is recorded as an empty answer, unlike "files:", which records
    // "<cancel>".
    EXPECT_EQ(lines[2].value(QStringLiteral("answer")).toString(), QString());
    EXPECT_EQ(lines[3].value(QStringLiteral("kind")).toString(), QStringLiteral("dialog"));
}

TEST_F(DialogsTest, TranscriptNamesTheIconOfEachMessageBox)
{
    // Style values are combined by "|" from the buttons, the icon and the default button. The icon
    // has to be picked out of that sum, which the row with DefaultButton2 shows.
    const struct
    {
        int style;
        const char *icon;
    } cases[] = {
        {MsgStyle::OKOnly, "none"},
        {MsgStyle::OKOnly | MsgStyle::Critical, "critical"},
        {MsgStyle::YesNo | MsgStyle::Question, "question"},
        {MsgStyle::YesNo | MsgStyle::Exclamation | MsgStyle::DefaultButton2, "warning"},
        {MsgStyle::OKCancel | MsgStyle::Information, "information"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.icon);
        // Answering by position fits all rows, whatever captions their boxes have.
        script({"msgbox: 1"});
        DialogService::msgBox(QStringLiteral("Hinweis"), c.style);
        const QJsonObject &e = dialogs().transcript().last();
        EXPECT_EQ(e.value(QStringLiteral("kind")).toString(), QStringLiteral("msgbox"));
        EXPECT_EQ(e.value(QStringLiteral("icon")).toString(), QLatin1String(c.icon));
    }
    // A box the script does not answer names its icon as well.
    dialogs().setUnexpectedCallback([](const QString &) {});
    DialogService::msgBox(QStringLiteral("?"), MsgStyle::OKOnly | MsgStyle::Exclamation);
    EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("icon")).toString(),
              QStringLiteral("warning"));
    EXPECT_TRUE(dialogs().transcript().last().value(QStringLiteral("unscripted")).toBool());
}

TEST_F(DialogsTest, OwnButtonsAnswerByCaptionAndByNumber)
{
    // A box with one to three captions of its own, the script line that answers it and the
    // expected number, counted from 1.
    struct Case
    {
        QStringList captions;
        const char *line;
        int expected;
    } cases[] = {
        {{"Manuell", "Liste"}, "msgbox: Manuell", 1},
        {{"Manuell", "Liste"}, "msgbox: Liste", 2},
        {{"Manuell", "Liste"}, "msgbox: 2", 2},
        {{"Anzeigen", "Exportieren", "Gruppieren"}, "msgbox: Gruppieren", 3},
        {{"Anzeigen", "Exportieren", "Gruppieren"}, "msgbox: 1", 1},
        {{"Weiter"}, "msgbox: Weiter", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        script({c.line});
        // QStringList::value() gives an empty string past the end of the list, so {"Weiter"}
        // passes two empty captions. The box must leave those buttons out, as the comparison with
        // "shown" proves.
        const qint16 r = mMsgBoxEx::msgBoxOwnButtons(
            nullptr, QStringLiteral("Wie?"), QStringLiteral("Auswahl"), c.captions.value(0),
            c.captions.value(1), c.captions.value(2), MsgStyle::Question);
        EXPECT_EQ(r, c.expected);
        QJsonArray shown;
        for (const QString &cap : c.captions)
            shown.append(cap);
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("buttons")).toArray(), shown);
    }
}

TEST(ScriptedDialogs, UnansweredOwnButtonsAndFourAnswerBoxChangeNothing)
{
    auto s = std::make_unique<ScriptedDialogService>();
    // install() takes over the object. The plain pointer keeps the transcript within reach and
    // must not be used after install(nullptr).
    ScriptedDialogService *sp = s.get();
    s->setUnexpectedCallback([](const QString &) {});
    DialogService::install(std::move(s));
    // Two buttons can give 1 or 2. The 3 for an unanswered box is therefore neither of them, and a
    // caller can tell it from a choice.
    EXPECT_EQ(mMsgBoxEx::msgBoxOwnButtons(nullptr, QStringLiteral("?"), QString(),
                                          QStringLiteral("Anfang"), QStringLiteral("Ende")),
              3);
    // Here 3 is the number of "Nein", so an unanswered box overwrites nothing.
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("Überschreiben?"), QStringLiteral("Import")), 3);
    EXPECT_EQ(sp->transcript().size(), 2);
    DialogService::install(nullptr);
}

TEST_F(DialogsTest, FourAnswerBoxReturnsTheButtonNumber)
{
    // Buttons are numbered in the order shown: "Ja" 1, "Ja für alle" 2, "Nein" 3, "Nein für alle"
    // 4. The caption has to match as a whole, as "Nein" is also the start of "Nein für alle".
    script({"msgbox: Nein für alle", "msgbox: Ja für alle", "msgbox: 1"});
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("Älterer Datensatz"), QStringLiteral("Import")),
              4);
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("x"), QStringLiteral("Import")), 2);
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("x"), QStringLiteral("Import")), 1);
    const QJsonObject &e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("Import"));
    EXPECT_EQ(e.value(QStringLiteral("buttons")).toArray(),
              (QJsonArray{QStringLiteral("Ja"), QStringLiteral("Ja für alle"),
                          QStringLiteral("Nein"), QStringLiteral("Nein für alle")}));
}

// ---- the real dialogs ------------------------------------------------------

TEST(WidgetDialogs, MessageBoxKeepsCaptionOrderDefaultAndIcon)
{
    MessageRequest r;
    r.title = QStringLiteral("Import");
    r.text = QStringLiteral("Überschreiben?");
    r.buttons = {{QStringLiteral("Ja"), 1},
                 {QStringLiteral("Ja für alle"), 2},
                 {QStringLiteral("Nein"), 3},
                 {QStringLiteral("Nein für alle"), 4}};
    // Counted from 0, so this is "Nein", while the button results above and the object names
    // "button1" to "button4" count from 1.
    r.defaultButton = 2;
    r.icon = MsgStyle::Question;
    // The box is only built, not run, so it can be examined without a callback or a blocking call.
    std::unique_ptr<QMessageBox> box(WidgetDialogService::buildMessageBox(r, nullptr));
    // Positions on the screen are known only after the box has been laid out, and showing it does
    // that.
    box->show();
    QList<QPushButton *> buttons;
    for (int i = 1; i <= 4; ++i)
        buttons << box->findChild<QPushButton *>(QStringLiteral("button%1").arg(i));
    for (int i = 0; i < 4; ++i) {
        // Stops the test before the pointer is used in the next line.
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->text(), r.buttons[i].caption);
        // Compares each button with its left neighbour. QMessageBox arranges standard buttons by
        // role and platform, so the order of the request must be enforced by the service.
        if (i > 0) {
            EXPECT_LT(buttons[i - 1]->mapToGlobal(QPoint()).x(),
                      buttons[i]->mapToGlobal(QPoint()).x());
        }
    }
    EXPECT_EQ(box->defaultButton(), buttons[2]);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(box->text(), r.text);
}

// A box with a short text is still as wide as its title with the frame's buttons beside it, so
// that no window manager cuts the title.
TEST(WidgetDialogs, MessageBoxWithAShortTextIsWideEnoughForItsTitle)
{
    MessageRequest r;
    r.title = QStringLiteral("Sedimo – Datenbank sichern");
    r.text = QStringLiteral("Datei gesichert!");
    r.buttons = DialogService::buttonsFor(MsgStyle::OKOnly);
    std::unique_ptr<QMessageBox> box(WidgetDialogService::buildMessageBox(r, nullptr));
    box->show();
    // Lets pending layout and resize events run before the width is read.
    QCoreApplication::processEvents();
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(r.title);
    EXPECT_GE(box->width(), title + 100) << box->width() << " for a title of " << title;
}

// A value in a message (a code from a web page) is shown as it stands, not read as markup.
TEST(WidgetDialogs, MessageTextIsPlainEvenWhereItLooksLikeMarkup)
{
    MessageRequest r;
    // By default QMessageBox guesses the format, and text like this would be taken for rich text:
    // the tags would vanish and the image would be looked up.
    r.text = QStringLiteral("Der Fundpunkt: <b>MKZ 1</b><img src=\"x\"> wurde angelegt.");
    r.buttons = DialogService::buttonsFor(MsgStyle::OKOnly);
    std::unique_ptr<QMessageBox> box(WidgetDialogService::buildMessageBox(r, nullptr));
    box->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // The object name that Qt itself gives the text label. It is checked apart from the box,
    // because the label is what actually draws the text.
    const QList<QLabel *> labels = box->findChildren<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->textFormat(), Qt::PlainText);
    EXPECT_EQ(labels.first()->text(), r.text);
}

TEST(WidgetDialogs, EnterTakesTheDefaultAndEscapeTheCancelAnswer)
{
    WidgetDialogService w;
    const QString path = QDir::temp().filePath(QStringLiteral("sedimo_widget_transcript.jsonl"));
    // The path is the same in every run, so a file left by an earlier one is removed before lines
    // are counted.
    QFile::remove(path);
    w.setTranscriptFile(path);
    MessageRequest r;
    r.text = QStringLiteral("Speichern?");
    r.buttons = DialogService::buttonsFor(MsgStyle::YesNoCancel);
    // Counted from 0 over "Ja", "Nein", "Abbrechen": Enter therefore means "Nein", not the first
    // button.
    r.defaultButton = 1;
    r.cancelResult = MsgResult::Cancel;
    r.icon = MsgStyle::Exclamation;

    // Registered before message(), which returns only after this key has closed the box.
    onNextModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(w.message(r), MsgResult::No);
    onNextModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(w.message(r), MsgResult::Cancel);

    bool valid = false;
    const QList<QJsonObject> lines = readJsonLines(path, &valid);
    EXPECT_TRUE(valid);
    ASSERT_EQ(lines.size(), 2);
    expectTranscriptFields(lines[0]);
    // The transcript holds the caption of the button, also when a key and not a click chose it.
    EXPECT_EQ(lines[0].value(QStringLiteral("answer")).toString(), QStringLiteral("Nein"));
    EXPECT_EQ(lines[1].value(QStringLiteral("answer")).toString(), QStringLiteral("Abbrechen"));
    for (const QJsonObject &e : lines)
        EXPECT_EQ(e.value(QStringLiteral("icon")).toString(), QStringLiteral("warning"));
    QFile::remove(path);
}

TEST(WidgetDialogs, ADialogThatDeletesItselfOnClosingIsAnsweredAndRecorded)
{
    WidgetDialogService w;
    const QString path = QDir::temp().filePath(QStringLiteral("sedimo_widget_deleting.jsonl"));
    QFile::remove(path);
    w.setTranscriptFile(path);
    // QPointer becomes null when the dialog is deleted, so the test can look at it afterwards
    // without touching freed memory.
    QPointer<QDialog> dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("frmEinmal"));
    // With this attribute the dialog is gone when exec() returns. Its name must be read before
    // that and its result taken from the return value.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    onNextModal([](QWidget *box) { static_cast<QDialog *>(box)->accept(); });
    EXPECT_EQ(w.exec(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.isNull());
    bool valid = false;
    const QList<QJsonObject> lines = readJsonLines(path, &valid);
    ASSERT_EQ(lines.size(), 1);
    // The recorded name proves that it was fetched while the dialog was still alive.
    EXPECT_EQ(lines[0].value(QStringLiteral("text")).toString(), QStringLiteral("frmEinmal"));
    EXPECT_EQ(lines[0].value(QStringLiteral("answer")).toInt(), QDialog::Accepted);
    QFile::remove(path);
}

TEST(WidgetDialogs, FourAnswerBoxIgnoresEscapeAndEnterMeansJa)
{
    auto w = std::make_unique<WidgetDialogService>();
    DialogService::install(std::move(w));
    onNextModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    // The first button is the default, so Enter gives 1.
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("x"), QStringLiteral("Import")), 1);

    bool stillOpenAfterEscape = false;
    onNextModal([&](QWidget *box) {
        // Escape and the frame's close button are both tried, as they reach the box on different
        // paths. There is no cancel answer, so neither may end it.
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Gives a close that was only queued the chance to happen before the box is checked.
        QApplication::processEvents();
        stillOpenAfterEscape = box->isVisible();
        // The box has to be answered in the end, otherwise MsgBoxEX() would never return.
        box->findChild<QPushButton *>(QStringLiteral("button4"))->click();
    });
    // 4 also shows that the answer came from the button and not from the attempts to close.
    EXPECT_EQ(frmMsgBox::MsgBoxEX(QStringLiteral("x"), QStringLiteral("Import")), 4);
    EXPECT_TRUE(stillOpenAfterEscape);
    DialogService::install(nullptr);
}

TEST(WidgetDialogs, OwnDialogRunsModallyAndIsRecorded)
{
    WidgetDialogService w;
    TestDialog d;
    // Plays the user: fills the named field and presses OK, as a script line would do for the
    // scripted service.
    onNextModal([](QWidget *dlg) {
        dlg->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("x"));
        dlg->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    EXPECT_EQ(w.exec(&d), int(QDialog::Accepted));
    // One run leaves one entry, with the same fields as in the scripted service.
    ASSERT_EQ(w.transcript().size(), 1);
    EXPECT_EQ(w.transcript()[0].value(QStringLiteral("text")).toString(),
              QStringLiteral("dlgTest"));
    EXPECT_EQ(w.transcript()[0].value(QStringLiteral("answer")).toInt(), 1);
}

TEST(WidgetDialogs, ColorDialogAnswersRedGreenBlueAsBgr)
{
    WidgetDialogService w;
    onNextModal([](QWidget *dlg) {
        static_cast<QColorDialog *>(dlg)->setCurrentColor(QColor(0x11, 0x22, 0x33));
        static_cast<QDialog *>(dlg)->accept();
    });
    // #112233 comes back as 0x332211: red 0x11 is the lowest byte and blue 0x33 the highest. The
    // transcript keeps the usual red, green, blue notation.
    EXPECT_EQ(w.color(QStringLiteral("Farbe"), 0x00ffffff, nullptr), 0x332211);
    EXPECT_EQ(w.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("#112233"));
    onNextModal([](QWidget *dlg) { static_cast<QDialog *>(dlg)->reject(); });
    // Cancelling gives -1 and not the colour passed in, which is 0 here and would be a valid
    // black.
    EXPECT_EQ(w.color(QStringLiteral("Farbe"), 0, nullptr), -1);
}

TEST(WidgetDialogs, InputRequestShowsTheInputBoxAndHidesAMaskedAnswer)
{
    WidgetDialogService w;
    InputRequest r;
    r.title = QStringLiteral("Anmeldung");
    r.prompt = QStringLiteral("Kennwort");
    r.defaultText = QStringLiteral("abc");
    // The limit applies to the default text as well: "abc" is cut to "ab" before anything is
    // typed.
    r.maxLength = 2;
    QString seenPrompt;
    onNextModal([&](QWidget *dlg) {
        EXPECT_EQ(dlg->objectName(), QStringLiteral("frmInput"));
        seenPrompt = dlg->findChild<QLabel *>(QStringLiteral("lbl"))->text();
        QTest::keyClick(dlg->findChild<QLineEdit *>(QStringLiteral("txt")), Qt::Key_Return);
    });
    InputAnswer a = w.input(r);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.text, QStringLiteral("ab"));
    EXPECT_EQ(seenPrompt, QStringLiteral("Kennwort"));
    EXPECT_EQ(w.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("ab"));

    r.masked = true;
    r.maskChar = QStringLiteral("*");
    // 0 stands for no limit. Were the 2 still in force, "pw9" would come back shortened.
    r.maxLength = 0;
    onNextModal([](QWidget *dlg) {
        auto *txt = dlg->findChild<QLineEdit *>(QStringLiteral("txt"));
        // The field opens with the default text, so it is selected first and the typing replaces
        // it.
        txt->selectAll();
        QTest::keyClicks(txt, QStringLiteral("pw9"));
        QTest::keyClick(txt, Qt::Key_Return);
    });
    a = w.input(r);
    EXPECT_EQ(a.text, QStringLiteral("pw9"));
    const QJsonObject &e = w.transcript().last();
    // A masked answer must not end up readable in the transcript. The default text is left out
    // too, as it could be the same password.
    EXPECT_EQ(e.value(QStringLiteral("answer")).toString(), QStringLiteral("<masked>"));
    EXPECT_EQ(e.value(QStringLiteral("default")).toString(), QString());

    onNextModal([](QWidget *dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    a = w.input(r);
    EXPECT_TRUE(a.cancelled);
    // Cancelled, the answer is empty and does not carry the default text.
    EXPECT_EQ(a.text, QString());
}

TEST(WidgetDialogs, FileDialogAnswersTheChosenPathOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fundliste.csv"));
    // The dialog for opening accepts only files that exist. The temporary QFile closes the new
    // file at the end of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    WidgetDialogService w;
    FileRequest r;
    r.title = QStringLiteral("Datei öffnen");
    r.folder = dir.path();
    onNextModal([&](QWidget *dlg) {
        auto *fd = qobject_cast<QFileDialog *>(dlg);
        ASSERT_NE(fd, nullptr);
        // Typed into the name box as the user does: selectFile leaves the box
        // alone once it has the focus, which the shown dialog gives it when
        // it becomes active.
        auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());
        // QFileDialog declares accept() as protected, so it is called through QDialog, where it is
        // public. The call is virtual and still runs the file dialog's own checks.
        static_cast<QDialog *>(fd)->accept();
    });
    EXPECT_EQ(w.file(r), path);
    onNextModal([](QWidget *dlg) { static_cast<QDialog *>(dlg)->reject(); });
    EXPECT_EQ(w.file(r), QString());
    EXPECT_EQ(w.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("<cancel>"));
    // Accepted without a choice, the folder dialog answers with the folder it was opened in.
    onNextModal([&](QWidget *dlg) { static_cast<QDialog *>(dlg)->accept(); });
    EXPECT_EQ(w.folder(r), dir.path());
}

TEST(WidgetDialogs, FilesDialogAnswersTheFolderAndTheChosenNames)
{
    QTemporaryDir dir;
    for (const char *n : {"a.txt", "b.txt"})
        QFile(dir.filePath(QLatin1String(n))).open(QIODevice::WriteOnly);
    WidgetDialogService w;
    FileRequest r;
    r.title = QStringLiteral("Dateien");
    r.folder = dir.path();
    onNextModal([&](QWidget *dlg) {
        auto *fd = qobject_cast<QFileDialog *>(dlg);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->fileMode(), QFileDialog::ExistingFiles);
        auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Qt's notation for several files in the name box: each name in quotation marks, separated
        // by a blank.
        name->setText(QStringLiteral("\"a.txt\" \"b.txt\""));
        static_cast<QDialog *>(fd)->accept();
    });
    const FilesAnswer a = w.files(r);
    EXPECT_EQ(a.folder, QFileInfo(dir.path()).absoluteFilePath());
    QStringList names = a.names;
    // The order of the names is not part of what is checked, so they are sorted before the
    // comparison.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(w.transcript().last().value(QStringLiteral("kind")).toString(),
              QStringLiteral("files"));
    onNextModal([](QWidget *dlg) { static_cast<QDialog *>(dlg)->reject(); });
    EXPECT_TRUE(w.files(r).names.isEmpty());
    EXPECT_EQ(w.transcript().last().value(QStringLiteral("answer")).toString(),
              QStringLiteral("<cancel>"));
}

TEST(WidgetDialogs, ErrorDialogIsRecordedOnceAsAnError)
{
    WidgetDialogService w;
    ErrPtnr::ErrorReport r;
    r.windowTitle = QStringLiteral("Sedimo - Fehlermeldung");
    r.text1 = QStringLiteral("11 (Division durch Null)");
    r.modul = QStringLiteral("Module1");
    r.proc = QStringLiteral("rechne");
    onNextModal([](QWidget *dlg) {
        // The object name contains the brackets and the number, so it has to be written exactly
        // like this.
        dlg->findChild<QPushButton *>(QStringLiteral("cmdContinue(1)"))->click();
    });
    EXPECT_EQ(w.error(r), ErrPtnr::Continue);
    // The error window is a dialog itself. It must not be recorded a second time as kind "dialog".
    ASSERT_EQ(w.transcript().size(), 1);
    const QJsonObject &e = w.transcript()[0];
    EXPECT_EQ(e.value(QStringLiteral("kind")).toString(), QStringLiteral("error"));
    EXPECT_EQ(e.value(QStringLiteral("answer")).toInt(), 1);
    EXPECT_EQ(e.value(QStringLiteral("procedure")).toString(), QStringLiteral("rechne"));
}

// ---- pop-up menus ----------------------------------------------------------

namespace {
// A menu with a normal entry, one in a submenu and a disabled one. Its lambdas capture "this", so
// the object has to stay where it was created.
struct TestMenu
{
    TestMenu()
    {
        menu.setObjectName(QStringLiteral("mnuPopup"));
        neu = menu.addAction(QStringLiteral("&Neu"));
        // Scripts find an entry by this name. The caption holds an "&" for the shortcut and would
        // be a poor key.
        neu->setObjectName(QStringLiteral("mnuNeu"));
        menu.addSeparator();
        QMenu *sub = menu.addMenu(QStringLiteral("Mehr"));
        tief = sub->addAction(QStringLiteral("Tief"));
        tief->setObjectName(QStringLiteral("mnuTief"));
        aus = menu.addAction(QStringLiteral("Aus"));
        aus->setObjectName(QStringLiteral("mnuAus"));
        aus->setEnabled(false);
        for (QAction *a : {neu, tief, aus})
            QObject::connect(a, &QAction::triggered, a, [this, a] { triggered << a; });
    }
    QMenu menu;
    QAction *neu, *tief, *aus;
    // Grows with each triggered signal, so an entry that fires twice shows as a double, which the
    // returned action alone would not reveal.
    QList<QAction *> triggered;
};
} // namespace

TEST_F(DialogsTest, ScriptedPopupMenuTriggersTheNamedEntryOnce)
{
    TestMenu m;
    script({"menu: mnuTief", "menu: mnuNeu"});
    // An entry in a submenu is named directly, without the path to it.
    EXPECT_EQ(UiServices::popupMenu(&m.menu), m.tief);
    EXPECT_EQ(UiServices::popupMenu(&m.menu), m.neu);
    EXPECT_EQ(m.triggered, (QList<QAction *>{m.tief, m.neu}));
    const QJsonObject &e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("mnuPopup"));
    // Entries of submenus are listed in line with the others and the disabled one is included. The
    // separator and the submenu "Mehr" itself do not appear.
    EXPECT_EQ(e.value(QStringLiteral("buttons")).toArray(),
              (QJsonArray{QStringLiteral("mnuNeu"), QStringLiteral("mnuTief"),
                          QStringLiteral("mnuAus")}));
}

TEST_F(DialogsTest, MenuCancelDismissesThePopupWithoutAChoice)
{
    TestMenu m;
    // "<cancel>" is an answer of its own and uses up its line, unlike a line that does not fit.
    script({"menu: <cancel>", "menu: mnuNeu"});
    EXPECT_EQ(UiServices::popupMenu(&m.menu), nullptr);
    EXPECT_TRUE(m.triggered.isEmpty());
    // The line answered the menu: the next one is the next menu's.
    EXPECT_EQ(UiServices::popupMenu(&m.menu), m.neu);
    const QList<QJsonObject> &t = dialogs().transcript();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].value(QStringLiteral("kind")).toString(), QStringLiteral("menu"));
    EXPECT_EQ(t[0].value(QStringLiteral("answer")).toString(), QStringLiteral("<cancel>"));
    EXPECT_FALSE(t[0].contains(QStringLiteral("unscripted")));
    // Dismissing the menu was scripted, so nothing is reported as unexpected.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST(ScriptedDialogs, DisabledOrUnknownMenuEntryChoosesNothing)
{
    TestMenu m;
    // A disabled entry can't be chosen by a user, so the script may not choose it either: the menu
    // goes unanswered and nothing is triggered.
    auto s = std::make_unique<ScriptedDialogService>(QStringList{"menu: mnuAus"});
    ScriptedDialogService *sp = s.get();
    s->setUnexpectedCallback([](const QString &) {});
    DialogService::install(std::move(s));
    EXPECT_EQ(UiServices::popupMenu(&m.menu), nullptr);
    EXPECT_TRUE(sp->transcript().last().value(QStringLiteral("unscripted")).toBool());
    EXPECT_TRUE(m.triggered.isEmpty());
    DialogService::install(nullptr);
}

TEST(WidgetDialogs, RealPopupMenuTriggersTheChosenEntryOnce)
{
    TestMenu m;
    DialogService::install(std::make_unique<WidgetDialogService>());
    onNextModal(
        [&](QWidget *popup) {
            auto *menu = qobject_cast<QMenu *>(popup);
            // The entry is made active and confirmed by Enter, which closes the menu as a user's
            // choice would. The "true" below makes the helper look for a pop-up instead of a modal
            // window.
            menu->setActiveAction(m.neu);
            QTest::keyClick(menu, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(UiServices::popupMenu(&m.menu), m.neu);
    // popupMenu() both triggers the action and returns it. A caller that triggered the returned
    // action again would run it twice.
    EXPECT_EQ(m.triggered, QList<QAction *>{m.neu});
    DialogService::install(nullptr);
}

// ---- the program's service selection ---------------------------------------

TEST(UiServicesInstall, ScriptFromTheEnvironmentAnswersAndUnscriptedIsRemembered)
{
    QTemporaryDir dir;
    const QString scriptPath = dir.filePath(QStringLiteral("script.txt"));
    const QString transcriptPath = dir.filePath(QStringLiteral("transcript.jsonl"));
    {
        // The block closes the file before install() reads it, so the text has really been written
        // by then.
        QFile f(scriptPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comment line and the empty line are skipped, which leaves two answers.
        f.write("# Anmeldung\nmsgbox: Ja\n\ninput: Grabung Süd\n");
    }
    // install() reads the variables when it is called, so they have to be set first, and a change
    // counts only after another install().
    qputenv("SEDIMO_DIALOG_SCRIPT", scriptPath.toUtf8());
    qputenv("SEDIMO_DIALOG_TRANSCRIPT", transcriptPath.toUtf8());
    UiServices::install();
    EXPECT_NE(dynamic_cast<ScriptedDialogService *>(&DialogService::instance()), nullptr);

    EXPECT_EQ(DialogService::msgBox(QStringLiteral("?"), MsgStyle::YesNo), MsgResult::Yes);
    EXPECT_FALSE(UiServices::hadUnscriptedDialog());
    InputRequest in;
    EXPECT_EQ(DialogService::instance().input(in).text, QStringLiteral("Grabung Süd"));
    EXPECT_FALSE(UiServices::hadUnscriptedDialog());
    // The script is used up. The box has no cancel button, so the unanswered call gives "Nein",
    // while the OK and cancel box further down gives Cancel.
    EXPECT_EQ(DialogService::msgBox(QStringLiteral("Noch eine?"), MsgStyle::YesNo), MsgResult::No);
    EXPECT_TRUE(UiServices::hadUnscriptedDialog());

    bool valid = false;
    const QList<QJsonObject> lines = readJsonLines(transcriptPath, &valid);
    EXPECT_TRUE(valid);
    // Two answered dialogs and the unscripted one, which is written to the file as well.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[1].contains(QStringLiteral("unscripted")));
    EXPECT_TRUE(lines[2].value(QStringLiteral("unscripted")).toBool());

    // A script that cannot be read answers nothing: every dialog goes unscripted.
    qputenv("SEDIMO_DIALOG_SCRIPT", dir.filePath(QStringLiteral("fehlt.txt")).toUtf8());
    UiServices::install();
    // A new install() starts with the mark cleared, although the last one ended with an unscripted
    // dialog.
    EXPECT_FALSE(UiServices::hadUnscriptedDialog());
    EXPECT_EQ(DialogService::msgBox(QStringLiteral("?"), MsgStyle::OKCancel), MsgResult::Cancel);
    EXPECT_TRUE(UiServices::hadUnscriptedDialog());

    // Without a script variable the real windows are installed, even though the transcript
    // variable is still set.
    qunsetenv("SEDIMO_DIALOG_SCRIPT");
    UiServices::install();
    EXPECT_NE(dynamic_cast<WidgetDialogService *>(&DialogService::instance()), nullptr);
    EXPECT_FALSE(UiServices::hadUnscriptedDialog());
    qunsetenv("SEDIMO_DIALOG_TRANSCRIPT");
    DialogService::install(nullptr);
}

namespace {

// A dialog with one list "lstZeilen" of the given kind: rows "Grube" (ticked), "Pfosten",
// "Müll's Grube" and, in the tree, "Fläche 1" holding "Befund 7"; the rows of the tree are
// "Fläche 1", "Befund 7", "Grube", ... The list counts the box changes and clicks it reports.
enum class ListKind { ListView, ListWidget, TreeWidget };

// Offers the same rows in three kinds of list, so that one script can be run against each and the
// results compared. The tests read ticks, current row and clicks through it without knowing the
// kind.
class ListDialog : public QDialog
{
public:
    explicit ListDialog(ListKind kind)
    {
        setObjectName(QStringLiteral("dlgListen"));
        QStringList rows{QStringLiteral("Grube"), QStringLiteral("Pfosten"),
                         QString::fromUtf8("Müll's Grube")};
        if (kind == ListKind::ListWidget) {
            auto *l = new QListWidget(this);
            for (const QString &r : rows) {
                auto *item = new QListWidgetItem(r, l);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(r == rows[0] ? Qt::Checked : Qt::Unchecked);
            }
            // Connected after the rows are filled. Otherwise the ticks set while building would be
            // counted as changes.
            connect(l, &QListWidget::itemChanged, this, [this] { ++boxChanges; });
            connect(l, &QListWidget::itemClicked, this,
                    [this](QListWidgetItem *i) { clicked.append(i->text()); });
            list = l;
        } else {
            QTreeWidget *t = nullptr;
            if (kind == ListKind::ListView) {
                // Handled below as a QTreeWidget like the plain tree. The second column stays
                // empty, so rows are identified by column 0.
                auto *lv = new ListView(this);
                lv->addColumn(QStringLiteral("Zeile"), QStringLiteral("Zeile"), 2000);
                lv->addColumn(QStringLiteral("Nr"), QStringLiteral("Nr"), 600);
                t = lv;
            } else {
                t = new QTreeWidget(this);
            }
            if (kind == ListKind::TreeWidget) {
                // Put in before the common rows, which moves their numbers by two: "Grube" is row
                // 3 here instead of row 1.
                auto *area = new QTreeWidgetItem(t, {QString::fromUtf8("Fläche 1")});
                area->setFlags(area->flags() | Qt::ItemIsUserCheckable);
                area->setCheckState(0, Qt::Unchecked);
                auto *child = new QTreeWidgetItem(area, {QStringLiteral("Befund 7")});
                child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
                child->setCheckState(0, Qt::Unchecked);
                // Opens "Fläche 1" so that its child is a visible row.
                t->expandAll();
            }
            for (const QString &r : rows) {
                auto *item = new QTreeWidgetItem(t, {r});
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, r == rows[0] ? Qt::Checked : Qt::Unchecked);
            }
            // A row without a box.
            new QTreeWidgetItem(t, {QStringLiteral("Ohne Kästchen")});
            connect(t, &QTreeWidget::itemChanged, this, [this] { ++boxChanges; });
            connect(t, &QTreeWidget::itemClicked, this,
                    [this](QTreeWidgetItem *i, int) { clicked.append(i->text(0)); });
            list = t;
        }
        list->setObjectName(QStringLiteral("lstZeilen"));
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    // Gives the ticked rows from top to bottom, with the rows below a parent included for trees. A
    // row without a box reads as not ticked.
    QStringList ticked() const
    {
        QStringList out;
        if (auto *l = qobject_cast<QListWidget *>(list)) {
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->checkState() == Qt::Checked)
                    out.append(l->item(i)->text());
        } else {
            for (QTreeWidgetItemIterator it(static_cast<QTreeWidget *>(list)); *it; ++it)
                if ((*it)->checkState(0) == Qt::Checked)
                    out.append((*it)->text(0));
        }
        return out;
    }
    // Gives a text only if the current row is also selected, because in Qt a row can be current
    // without being selected.
    QString current() const
    {
        if (auto *l = qobject_cast<QListWidget *>(list))
            return l->currentItem() && l->currentItem()->isSelected() ? l->currentItem()->text()
                                                                      : QString();
        auto *t = static_cast<QTreeWidget *>(list);
        return t->currentItem() && t->currentItem()->isSelected() ? t->currentItem()->text(0)
                                                                  : QString();
    }

    QAbstractItemView *list = nullptr;
    int boxChanges = 0;
    QStringList clicked;
};

const struct
{
    ListKind kind;
    const char *name;
    // "Müll's Grube" is the third row in the flat lists. In the tree it comes after "Fläche 1",
    // "Befund 7", "Grube" and "Pfosten", so it is number 5.
    const char *third; // the third row's number
} listKinds[] = {{ListKind::ListView, "ListView", "#3"},
                 {ListKind::ListWidget, "QListWidget", "#3"},
                 {ListKind::TreeWidget, "QTreeWidget", "#5"}};

} // namespace

TEST(ScriptedDialogs, ListLinesTickUntickAndClickRowsByTextAndNumberAndTheTranscriptNamesThem)
{
    for (const auto &k : listKinds) {
        SCOPED_TRACE(k.name);
        ListDialog d(k.kind);
        // Three steps on one list: tick two rows, one by text and one by number, untick the row
        // ticked from the start, then select one.
        ScriptedDialogService s(
            {QStringLiteral("dialog: dlgListen lstZeilen=check:Pfosten|%1; "
                            "lstZeilen=uncheck:Grube; lstZeilen=select:Pfosten; click cmdOK")
                 .arg(QLatin1String(k.third))});
        QStringList unexpected;
        s.setUnexpectedCallback([&](const QString &m) { unexpected.append(m); });
        EXPECT_EQ(s.exec(&d), int(QDialog::Accepted));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
        const QStringList ticked{QStringLiteral("Pfosten"), QString::fromUtf8("Müll's Grube")};
        EXPECT_EQ(d.ticked(), ticked);
        // Two ticks and one untick make 3. Selecting a row changes no box.
        EXPECT_EQ(d.boxChanges, 3) << "each box changed once, as by a click on it";
        EXPECT_EQ(d.current(), QStringLiteral("Pfosten"));
        // Each tick, untick and selection also reports a click on its row, in the order of the
        // script, so handlers in the program's dialogs run as they do for a user.
        EXPECT_EQ(d.clicked, (QStringList{QStringLiteral("Pfosten"), QString::fromUtf8("Müll's Grube"),
                                          QStringLiteral("Grube"), QStringLiteral("Pfosten")}));

        const QJsonArray steps = s.transcript().last().value(QStringLiteral("lists")).toArray();
        ASSERT_EQ(steps.size(), 3);
        EXPECT_EQ(steps[0].toObject().value(QStringLiteral("list")).toString(),
                  QStringLiteral("lstZeilen"));
        EXPECT_EQ(steps[0].toObject().value(QStringLiteral("action")).toString(),
                  QStringLiteral("check"));
        EXPECT_EQ(steps[0].toObject().value(QStringLiteral("rows")).toArray(),
                  QJsonArray::fromStringList(ticked))
            << "a row named by its number is recorded by its text";
        // "ticked" is the state of the list after the step, not the rows the step named: "Grube"
        // was unticked and is no longer in it.
        EXPECT_EQ(steps[1].toObject().value(QStringLiteral("ticked")).toArray(),
                  QJsonArray::fromStringList(ticked));
        EXPECT_EQ(steps[2].toObject().value(QStringLiteral("action")).toString(),
                  QStringLiteral("select"));
    }
}

TEST(ScriptedDialogs, AListLineNamingARowTheListDoesNotHoldFailsTheDialog)
{
    // Each row is a list step that can't be carried out and the words its report must contain.
    // Texts are compared in full and by case, numbers start at 1, and a number past the end is
    // refused like an unknown text.
    const struct
    {
        const char *part;
        const char *reason;
    } cases[] = {
        {"lstZeilen=check:Pfosten|Grab", "holds no row \"Grab\""},
        {"lstZeilen=select:#9", "holds no row \"#9\""},
        {"lstZeilen=uncheck:#0", "holds no row \"#0\""},
        {"lstZeilen=check:grube", "holds no row \"grube\""},
        {"lstZeilen=check:Ohne Kästchen", "has no box to tick"},
        {"lstZeilen=select:Grube|Pfosten", "selects one row only"},
        {"lstZeilen=check:", "names no row"},
        {"lstZeilen=Pfosten", "takes check:, uncheck: or select:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        ListDialog d(ListKind::ListView);
        ScriptedDialogService s({QStringLiteral("dialog: dlgListen %1; click cmdOK")
                                     .arg(QString::fromUtf8(c.part))});
        QStringList unexpected;
        s.setUnexpectedCallback([&](const QString &m) { unexpected.append(m); });
        // The click follows the failed step, so the dialog is never accepted with half of its
        // input.
        EXPECT_EQ(s.exec(&d), int(QDialog::Rejected)) << "OK is never clicked";
        ASSERT_EQ(unexpected.size(), 1);
        EXPECT_TRUE(unexpected[0].contains(QString::fromUtf8(c.reason)))
            << unexpected[0].toStdString();
        EXPECT_TRUE(s.transcript().last().value(QStringLiteral("unscripted")).toBool());
        // The transcript gives the same reason as the report, so a failed run can be explained
        // from its file.
        EXPECT_TRUE(s.transcript()
                        .last()
                        .value(QStringLiteral("reason"))
                        .toString()
                        .contains(QString::fromUtf8(c.reason)));
        // In the first row "Pfosten" exists and only "Grab" does not. Still nothing is ticked, so
        // the rows are looked up before the first one is changed.
        EXPECT_EQ(d.ticked(), QStringList{QStringLiteral("Grube")}) << "no box changed";
    }
}

TEST(ScriptedDialogs, AListLineSelectsSeveralRowsOfAListThatSelectsMore)
{
    for (const auto &k : listKinds) {
        SCOPED_TRACE(k.name);
        ListDialog d(k.kind);
        // Several rows are allowed only because the list permits it. In its normal mode the same
        // step is refused with "selects one row only".
        d.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ScriptedDialogService s(
            {QStringLiteral("dialog: dlgListen lstZeilen=select:Pfosten|Grube; click cmdOK")});
        EXPECT_EQ(s.exec(&d), int(QDialog::Accepted));
        QStringList selected;
        for (const QModelIndex &i : d.list->selectionModel()->selectedRows())
            selected.append(i.data().toString());
        // Sorted because the selection model does not promise the order in which the rows were
        // named.
        selected.sort();
        EXPECT_EQ(selected, (QStringList{QStringLiteral("Grube"), QStringLiteral("Pfosten")}));
    }
}
