/*
 * Drives document windows through saving, loading, layout, activation, printing, pasting and long
 * output runs. Where a command opens dialogs, the answers are queued first, the command is called,
 * and the transcript of what was shown is compared afterwards. The tests on runs share one writer
 * that adds numbered entries and asks between them whether to go on, and a common check that the
 * window and the application are back to normal. The progress window, the PDF target and the
 * current printer are shared by the whole process, so the fixture resets them after each test.
 */
#include "reports/frmRtf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/Module1_state.h"
#include "core/mHelper_system.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/mHelper_print.h"
#include "reports/DocumentRun.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mPrint.h"
#include "testsupport/ScopedTestPrinter.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPrinterInfo>
#include <QFile>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Other events run first, since they may themselves ask for a deletion. The deletions are then
// delivered separately, because processEvents() called from a test leaves them pending.
void flushDeferredDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looked up by object name among the top-level widgets. A hidden progress window does not count,
// so null means that none is on screen.
QWidget *visibleProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u("frmAusgabeStop") && w->isVisible())
            return w;
    return nullptr;
}

class DocumentWindowTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // Makes the progress window available to the runs; TearDown() takes it out again with an
        // empty handler.
        frmAusgabeStop::install();
    }
    void TearDown() override
    {
        // The order matters: the window is hidden and pending deletions are delivered while it is
        // still installed, and the installation is undone after that.
        Navigation::hideProgress();
        flushDeferredDeletes();
        Navigation::installProgressWindow({});
        // An empty name ends the redirection to a PDF file, and an empty printer name in the next
        // line clears the choice.
        mHelper::setPrintToPdfForTests(QString());
        mPrint::setCurrentPrinterName(QString());
        SedimoTest::TearDown();
    }
    // The file dialogs of the last dialogs shown.
    static QList<QJsonObject> fileDialogsSince(int from)
    {
        QList<QJsonObject> out;
        const QList<QJsonObject> &t = dialogs().transcript();
        // The argument is an index into the transcript, taken as its size before the dialogs were
        // shown.
        for (int i = from; i < t.size(); ++i)
            if (t.at(i).value(u("kind")).toString() == u("file"))
                out << t.at(i);
        return out;
    }
};

// ------------------------------------------------------------------ save

TEST_F(DocumentWindowTest, SaveNamesTheFileByTheChosenFilterEntry)
{
    // The entry counts from 1 as in the dialog's filter list: in these rows 1 and 2 write RTF and
    // 3 writes text. The extension of the entry is added even behind another one, so "a.txt" with
    // entry 2 becomes "a.txt.rtf", while "b.txt" with entry 3 already ends as it should and stays.
    struct Case
    {
        const char *name;
        int entry;
        const char *written;
    } cases[] = {
        {"bericht", 1, "bericht.rtf"},
        {"bericht", 3, "bericht.txt"},
        {"X.RTF", 1, "X.RTF.rtf"},
        {"a.txt", 2, "a.txt.rtf"},
        {"b.txt", 3, "b.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRtf w;
        // The text mixes umlauts with "ł", which Windows-1252 cannot hold, so the text file shows
        // whether Unicode survives.
        w.sink().selText(u("Grube äöü\r\nł"));
        script({u("file: ") + dataPath(u(c.name)) + u(" | ") + QString::number(c.entry)});
        w.FileSave();
        const QByteArray bytes = readBytes(dataPath(u(c.written)));
        ASSERT_FALSE(bytes.isEmpty());
        // A text file begins with the UTF-8 byte order mark EF BB BF, separates lines with CR LF
        // and gets one more CR LF after the last line. Of an RTF file just the opening is
        // compared.
        if (u(c.written).endsWith(u(".txt")))
            EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFGrube \xC3\xA4\xC3\xB6\xC3\xBC\r\n\xC5\x82\r\n"));
        else
            EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
        // The caption stays as it was.
        EXPECT_EQ(w.windowTitle(), u("Dokument"));
    }
}

TEST_F(DocumentWindowTest, SavingOverAFileAsksAndNoShowsTheDialogAgainWithTheCaption)
{
    frmRtf w;
    w.setWindowTitle(u("Fundkatalog"));
    w.sink().selText(u("neu"));
    const QString target = dataPath(u("a.rtf"));
    // The file must exist beforehand, or no question would be asked. Its content "alt" also shows
    // at the end whether it was really replaced.
    writeBytes(target, "alt");
    const int from = mark();
    const int transcriptFrom = int(dialogs().transcript().size());
    // "Nein" must lead back to the file dialog and not end the command, so the script holds the
    // pair of file dialog and question twice. The name already ends in ".rtf" and stays as it is
    // with entry 2.
    script({u("file: ") + target + u(" | 2"), u("msgbox: Nein"), u("file: ") + target + u(" | 2"),
            u("msgbox: Ja")});
    w.FileSave();
    const QString question =
        u("Die Datei ") + target + u(" existiert bereits. Möchten Sie sie überschreiben?");
    EXPECT_EQ(textsSince(from).count(question), 2);
    const QList<QJsonObject> files = fileDialogsSince(transcriptFrom);
    ASSERT_EQ(files.size(), 2);
    for (const QJsonObject &f : files) {
        EXPECT_EQ(f.value(u("title")).toString(), u("Speichern"));
        // The window's caption is offered as the file name, on the second showing as on the first.
        EXPECT_EQ(f.value(u("fileName")).toString(), u("Fundkatalog"));
    }
    for (const QJsonObject &e : dialogs().transcript().mid(transcriptFrom))
        if (e.value(u("kind")).toString() == u("msgbox")) {
            EXPECT_EQ(e.value(u("title")).toString(), u("Überschreiben"));
            EXPECT_EQ(e.value(u("icon")).toString(), u("warning"));
        }
    EXPECT_TRUE(readBytes(target).startsWith("{\\rtf1"));
}

TEST_F(DocumentWindowTest, ACancelledSaveShowsNothingAndWritesNothing)
{
    frmRtf w;
    w.sink().selText(u("Text"));
    const int from = mark();
    // An answer without a path stands for a cancelled file dialog.
    script({u("file: ")});
    w.FileSave();
    EXPECT_EQ(kindsSince(from), QStringList{u("file")});
    // The data directory holds no file at the start, so one left by a half-done save under any
    // name would be noticed.
    EXPECT_TRUE(QDir(dataDir()).entryList(QDir::Files).isEmpty());
}

// ------------------------------------------------------------------ load and open

TEST_F(DocumentWindowTest, ShowFileNameLoadsTheFileOrSaysItCouldNotBeLoaded)
{
    const QString path = dataPath(u("quelle.rtf"));
    writeBytes(path, "{\\rtf1 {\\b Befund} 12\\par}");
    // The name is handed over through shared state, and the window picks it up while it is being
    // constructed.
    Navigation::setShowFileName(path);
    {
        frmRtf w;
        EXPECT_EQ(w.windowTitle(), path);
        EXPECT_EQ(w.rtfTextControl->toPlainText(), u("Befund 12"));
        // The window must clear the name it has used, or the next window to open would load the
        // same file again.
        EXPECT_EQ(Navigation::showFileName(), QString());
    }
    const QString missing = dataPath(u("fehlt.txt"));
    Navigation::setShowFileName(missing);
    frmRtf w;
    EXPECT_EQ(w.windowTitle(), missing);
    // A file that cannot be read raises no dialog: the message becomes the content of the
    // document, and the caption still names the path.
    EXPECT_EQ(w.rtfTextControl->toPlainText(), missing + u(" konnte nicht geladen werden!!"));
    EXPECT_EQ(Navigation::showFileName(), QString());
    // Without a file name the window opens empty.
    frmRtf empty;
    EXPECT_EQ(empty.windowTitle(), u("Dokument"));
    EXPECT_EQ(empty.rtfTextControl->toPlainText(), QString());
}

TEST_F(DocumentWindowTest, OpenReadsUtf8And1252TextAndRtfWhateverItsName)
{
    // The encoding is judged by the bytes. "\xfc" followed by "be" is not valid UTF-8, so that
    // file is read as Windows-1252, where "\x80" is the euro sign. The RTF row has a ".txt" name
    // and is still read as RTF. The literals are split after "\xbc" and "\xfc" because "b" and "e"
    // are hex digits and would be drawn into the escape.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"utf8.txt", "Gr\xc3\xbc" "be \xc5\x82\r\nzwei", "Grübe ł\nzwei"},
        {"ansi.txt", "Gr\xfc" "be \x80", "Grübe €"},
        {"rtf.txt", "{\\rtf1 {\\i kursiv}\\par}", "kursiv"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRtf w;
        // Text already in the window has to be gone after opening, not joined to the file's.
        w.sink().selText(u("vorher"));
        writeBytes(dataPath(u(c.name)), c.bytes);
        const int transcriptFrom = int(dialogs().transcript().size());
        script({u("file: ") + dataPath(u(c.name))});
        w.FileOpen();
        EXPECT_EQ(w.rtfTextControl->toPlainText().toStdString(), std::string(c.text));
        EXPECT_EQ(w.windowTitle(), dataPath(u(c.name)));
        // value(0) gives an empty object when no file dialog was shown, so the comparisons below
        // fail instead of reading past the end.
        const QJsonObject dialog = fileDialogsSince(transcriptFrom).value(0);
        EXPECT_EQ(dialog.value(u("title")).toString(), u("Öffnen"));
        EXPECT_EQ(dialog.value(u("filter")).toString(), u("RichTextFormatted (*.rtf);;Text (*.txt)"));
    }
    // A malformed file: what was read before the fault, and the fault reported.
    {
        frmRtf w;
        // The file ends inside the open bold group. The text up to there must be kept, the error
        // is shown once and answered by the script, and the caption names the file all the same.
        writeBytes(dataPath(u("kaputt.rtf")), "{\\rtf1 Anfang\\par {\\b fett");
        const int from = mark();
        script({u("file: ") + dataPath(u("kaputt.rtf")), u("error: 1")});
        w.FileOpen();
        EXPECT_EQ(w.rtfTextControl->toPlainText(), u("Anfang\nfett"));
        EXPECT_EQ(w.windowTitle(), dataPath(u("kaputt.rtf")));
        EXPECT_EQ(kindsSince(from), (QStringList{u("file"), u("error")}));
    }
    // Cancelled: the document stays.
    frmRtf w;
    w.sink().selText(u("bleibt"));
    script({u("file: ")});
    w.FileOpen();
    EXPECT_EQ(w.rtfTextControl->toPlainText(), u("bleibt"));
    EXPECT_EQ(w.windowTitle(), u("Dokument"));
}

// ------------------------------------------------------------------ layout

TEST(DocumentWindowLayout, BoxFillsTheWindowBelowTheToolBarAndWrapsShortOfItsWidth)
{
    // All sizes are in twips. The width loses 220 and the height 220 plus the status bar: 15000 -
    // 220 = 14780 and 9000 - 300 - 220 = 8480. The wrap is 420 less than the box, here 14780 - 420
    // = 14360. The calculation needs no window, hence a plain TEST without the fixture.
    struct Case
    {
        int w, h, status;
        QRect box;
        int wrap;
    } cases[] = {
        {11400, 7275, 0, QRect(100, 500, 11180, 7055), 10760},
        {15000, 9000, 300, QRect(100, 500, 14780, 8480), 14360},
    };
    for (const Case &c : cases) {
        const frmRtf::Layout l = frmRtf::layoutFor(c.w, c.h, c.status);
        EXPECT_EQ(l.box, c.box);
        EXPECT_EQ(l.wrapTw, c.wrap);
    }
}

TEST_F(DocumentWindowTest, AResizeLaysOutTheBoxAgainAndRewrapsIt)
{
    frmRtf w;
    // At 15 twips to the pixel, 600 by 400 pixels are 9000 by 6000 twips. Whole-number division
    // drops the rest, so the box is 8780 / 15 = 585 pixels wide.
    w.resize(600, 400);
    w.show();
    EXPECT_EQ(w.rtfTextControl->geometry(), QRect(100 / 15, 500 / 15, (9000 - 220) / 15, (6000 - 220) / 15));
    EXPECT_EQ(w.rtfTextControl->rightMarginTwips(), 9000 - 220 - 420);
    w.resize(800, 500);
    // 800 pixels are 12000 twips, which leaves 11360 for the text. The box wraps at the same width
    // in pixels, 11360 / 15 = 757.
    EXPECT_EQ(w.rtfTextControl->rightMarginTwips(), 12000 - 220 - 420);
    EXPECT_EQ(w.rtfTextControl->lineWrapColumnOrWidth(), (12000 - 220 - 420) / 15);
}

TEST_F(DocumentWindowTest, BecomingTheActiveChildPressesButton15AndShowsMaximised)
{
    QList<int> pressed;
    // The handler before is kept and set back at the end, since this one refers to the local list
    // and must not be called once the test is over.
    const mHelper::ToolbarButtonHandler old =
        mHelper::setToolbarButtonHandler([&pressed](int n) { pressed << n; });
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto *first = new frmRtf;
    // The sub-window becomes the owner of the document window and the area the owner of the
    // sub-window, so neither is deleted here.
    QMdiSubWindow *firstSub = area.addSubWindow(first);
    firstSub->show();
    area.setActiveSubWindow(firstSub);
    EXPECT_TRUE(firstSub->isMaximized());
    EXPECT_EQ(pressed, QList<int>{15});
    auto *other = new QWidget;
    QMdiSubWindow *otherSub = area.addSubWindow(other);
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    // Going to another child and back must press the button a second time, so it hangs on each
    // activation and not on the first showing.
    area.setActiveSubWindow(firstSub);
    EXPECT_EQ(pressed, (QList<int>{15, 15}));
    mHelper::setToolbarButtonHandler(old);
}

// The value-transfer menu is switched off through the shell's registered
// switch, whatever class the main window is: the window knows no main window.
TEST_F(DocumentWindowTest, BecomingTheActiveChildSwitchesValueTransferOffThroughTheSharedSwitch)
{
    // The list is static so that the lambda can reach it without a capture. It is cleared because
    // it keeps its content when the test is repeated in one process.
    static QList<bool> switched;
    switched.clear();
    Navigation::setValueTransferSwitch([](QObject *, bool on) {
        switched << on;
        return true;
    });
    QMainWindow main;
    // The main window set here is a local object, so the earlier one is put back before this one
    // is destroyed.
    QObject *before = Module1::mainWindow();
    Module1::setMainWindow(&main);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QMdiSubWindow *sub = area.addSubWindow(new frmRtf);
    sub->show();
    area.setActiveSubWindow(sub);
    Module1::setMainWindow(before);
    Navigation::setValueTransferSwitch(nullptr);
    // Exactly one call is expected, and it must switch off.
    EXPECT_EQ(switched, QList<bool>{false});
}

// ------------------------------------------------------------------ print

TEST_F(DocumentWindowTest, PrintCancelledPrintsNothingAndWithoutPrinterSaysSo)
{
    frmRtf w;
    w.sink().selText(u("Seite eins"));
    const QString pdf = dataPath(u("doc.pdf"));
    // Printing goes to this file, so its presence tells whether anything was printed.
    mHelper::setPrintToPdfForTests(pdf);
    mPrint::setCurrentPrinterName(u("Vorher"));
    script({u("dialog: frmPrint click btnCancel")});
    w.FilePrint();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(mPrint::currentPrinterName(), u("Vorher"));

    // The dialog chooses another printer; afterwards the one before is current.
    dialogs().setDialogHandler(u("frmPrint"), [](QDialog *d) {
        // Changes the current printer while the dialog is open, as a user's choice would.
        // FilePrint() has to put "Vorher" back after printing.
        mPrint::setCurrentPrinterName(u("Anderer"));
        d->findChild<QPushButton *>(u("btnPrint"))->click();
    });
    w.FilePrint();
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(mPrint::currentPrinterName(), u("Vorher"));
    // Removes the handler, so that the print dialog further down is answered by the script again.
    dialogs().setDialogHandler(u("frmPrint"), {});

    // No printer at all (this machine has none): the message, nothing printed.
    QFile::remove(pdf);
    mHelper::setPrintToPdfForTests(QString());
    // The rest holds just on a machine without a printer. Skipping leaves the test here, and
    // TearDown() still resets the printer name.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    const int from = mark();
    // Without a printer a message comes before the dialog and two more after it. The script must
    // be used up completely, so one message fewer would fail too.
    script({u("msgbox: OK"), u("dialog: frmPrint click btnPrint"), u("msgbox: OK"), u("msgbox: OK")});
    w.FilePrint();
    EXPECT_TRUE(textsSince(from).contains(u("Sie haben keinen Drucker installiert.")));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// ------------------------------------------------------------------ tool bar

TEST_F(DocumentWindowTest, ToolBarKeysRunTheirCommands)
{
    frmRtf w;
    auto action = [&](const char *key) {
        return w.tbToolBar->findChild<QAction *>(QString::fromUtf8(key));
    };
    // Asserted rather than expected, because the rest of the test uses the actions without asking
    // whether they exist.
    for (const char *key : {"Öffnen", "Speichern", "Drucken", "findWord", "Ausschneiden",
                            "Kopieren", "Einfügen", "Fett", "Kursiv", "Unterstrichen",
                            "Links ausrichten", "Zentrieren", "Rechts ausrichten", "Colorize",
                            "Rechtschreibung", "Fonts"})
        ASSERT_NE(action(key), nullptr) << key;
    for (const char *key : {"findWord", "Fonts"})
        EXPECT_TRUE(action(key)->isEnabled()) << key;
    // The spell check opens its dialog on the document's box.
    EXPECT_TRUE(action("Rechtschreibung")->isEnabled());
    EXPECT_EQ(action("Rechtschreibung")->toolTip(),
              u("Rechtschreibung (Word muss installiert sein)"));
    QString checkedTitle;
    // Notes the caption and rejects the dialog at once, since trigger() would otherwise wait in
    // it.
    dialogs().setDialogHandler(u("frmCheck"), [&](QDialog *d) {
        checkedTitle = d->windowTitle();
        d->reject();
    });
    w.sink().selText(u("Wortt "));
    action("Rechtschreibung")->trigger();
    dialogs().setDialogHandler(u("frmCheck"), {});
    EXPECT_EQ(checkedTitle, u("Rechtschreibprüfung"));
    // Starts over with a single word, so that the first fragment of the first paragraph is the one
    // made bold.
    w.sink().clear();
    w.sink().selText(u("Wort"));
    QTextCursor c = w.rtfTextControl->textCursor();
    c.select(QTextCursor::Document);
    w.rtfTextControl->setTextCursor(c);
    action("Fett")->trigger();
    EXPECT_TRUE(action("Fett")->isChecked());
    EXPECT_EQ(w.rtfTextControl->document()->begin().begin().fragment().charFormat().fontWeight(),
              QFont::Bold);
    action("Zentrieren")->trigger();
    EXPECT_EQ(RichTextFormat::alignment(w.rtfTextControl->document()->begin().blockFormat()), 2);
    action("Rechts ausrichten")->trigger();
    EXPECT_EQ(RichTextFormat::alignment(w.rtfTextControl->document()->begin().blockFormat()), 1);
    // The file commands show their dialogs.
    const ScopedTestPrinter printer;
    const int transcriptFrom = int(dialogs().transcript().size());
    // Both file dialogs are cancelled and the print dialog is left by its button, so the commands
    // show themselves by the order of their titles alone.
    script({u("file: "), u("file: "), u("dialog: frmPrint click btnCancel")});
    action("Öffnen")->trigger();
    action("Speichern")->trigger();
    action("Drucken")->trigger();
    QStringList titles;
    for (const QJsonObject &e : dialogs().transcript().mid(transcriptFrom))
        titles << e.value(u("title")).toString();
    EXPECT_EQ(titles, (QStringList{u("Öffnen"), u("Speichern"), u("Drucken")}));
}

TEST_F(DocumentWindowTest, PasteTakesRtfPicturesAndTextButNeverHtml)
{
    frmRtf w;
    // RTF and HTML are offered together, as word processors do. The RTF must win and nothing of
    // the HTML may appear.
    QMimeData rtf;
    rtf.setData(u("text/rtf"), "{\\rtf1 {\\b fett}}");
    rtf.setHtml(u("<img src=\"/etc/hostname\">html"));
    w.rtfTextControl->insertFromMimeData(&rtf);
    EXPECT_EQ(w.rtfTextControl->toPlainText(), u("fett"));
    QMimeData html;
    html.setHtml(u("<b>html</b>"));
    // HTML with nothing else beside it is refused altogether, not even taken as plain text.
    EXPECT_FALSE(w.rtfTextControl->canInsertFromMimeData(&html));
    QMimeData picture;
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.setImageData(image);
    w.rtfTextControl->insertFromMimeData(&picture);
    // A picture stands in the text as the single character U+FFFC, the object replacement
    // character.
    EXPECT_TRUE(w.rtfTextControl->toPlainText().endsWith(QChar(0xFFFC)));

    // Copied and pasted by the tool bar: bold text and the picture again.
    w.rtfTextControl->selectAll();
    w.tbToolBar->findChild<QAction *>(u("Kopieren"))->trigger();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(u("text/rtf")))
        << QApplication::clipboard()->mimeData()->formats().join(u(",")).toStdString();
    // selectAll() left everything selected. Moving to the end drops the selection, so the paste
    // adds to the content and does not replace it.
    w.rtfTextControl->moveCursor(QTextCursor::End);
    w.tbToolBar->findChild<QAction *>(u("Einfügen"))->trigger();
    EXPECT_EQ(w.rtfTextControl->toPlainText(),
              u("fett") + QChar(0xFFFC) + u("fett") + QChar(0xFFFC));
    const QTextBlock b = w.rtfTextControl->document()->begin();
    int pictures = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        // Counts a picture when its bytes can still be fetched from the document. The U+FFFC alone
        // would also be there for a picture whose data was lost on the way through the clipboard.
        if (f.isImageFormat())
            pictures += !RichTextFormat::pictureBytes(*w.rtfTextControl->document(),
                                                      f.toImageFormat())
                              .isEmpty();
        else
            EXPECT_EQ(f.fontWeight(), QFont::Bold);
    }
    EXPECT_EQ(pictures, 2);
}

// ------------------------------------------------------------------ runs

// A report writer as the catalogues are written: one entry per record and
// the stop protocol between records. -1 when the run was refused.
int writeEntries(frmRtf &doc, int count, const std::function<void(int)> &afterEntry = {},
                 Recordset *rs = nullptr)
{
    ErrPtnr::Scope scope(u("frmRtf"), u("Function writeEntries() As Long"));
    // The run ends when this pointer is destroyed, so the preparations are undone on every way
    // out: at the end, after a stop and when an exception passes through. It is declared after the
    // scope and therefore goes before it.
    const std::unique_ptr<DocumentRun> run = DocumentRun::start(scope, doc);
    if (!run)
        return -1;
    // The run closes the recordset when it ends, so the writer does not have to do so on any of
    // its ways out.
    if (rs)
        run->ownRecordset(*rs);
    run->setCount(count);
    int written = 0;
    for (int n = 1; n <= count; ++n) {
        doc.sink().selText(QStringLiteral("Eintrag %1\r\n").arg(n));
        // Counted before asking whether to go on, so an entry during which the stop came still
        // counts: a stop at entry 10 returns 10.
        ++written;
        // The hook runs between writing an entry and the check for a stop, which lets a test close
        // the window or throw at a known entry.
        if (afterEntry)
            afterEntry(n);
        // False means that the run was stopped. Events are handled during a run as well, which is
        // how the stop button and the timer of a test get their turn.
        if (!run->next(n))
            break;
    }
    return written;
}

// The entries written so far: during a run the box shows a stand-in, the
// writers write into the window's document.
int entriesIn(frmRtf &doc)
{
    // Reads through the sink and not from the box, so the number is right during a run as well as
    // after it.
    return int(doc.sink().plainText().count(u("Eintrag")));
}

void expectRunUndone(const frmRtf *doc)
{
    // Without a window just the state of the whole application is checked: progress window, wait
    // cursor and active run.
    if (doc) {
        EXPECT_TRUE(doc->rtfTextControl->isEnabled());
        EXPECT_TRUE(doc->rtfTextControl->isUndoRedoEnabled());
        EXPECT_FALSE(doc->isWriting());
    }
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(OutputRun::active());
}

TEST_F(DocumentWindowTest, AStoppedRunKeepsItsEntriesAndUndoesItsPreparations)
{
    frmRtf doc;
    frmRtf other;
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("ID"), QMetaType::Int);
    // Opened here so that its being closed at the end can be put down to the run.
    rs.open();
    bool sawPreparations = false;
    int refusedResult = 0;
    const int from = mark();
    script({u("msgbox: OK")});
    QTimer poll;
    // With an interval of 0 the timer fires whenever events are handled, so it sees the document
    // while writeEntries() is still at work.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int n = entriesIn(doc);
        // refusedResult turns from 0 to -1 in here, so the attempt is made once even if the timer
        // fires again at five entries.
        if (n == 5 && refusedResult == 0) {
            sawPreparations = !doc.rtfTextControl->isEnabled() && visibleProgressWindow() &&
                              QApplication::overrideCursor() &&
                              !doc.rtfTextControl->isUndoRedoEnabled();
            // A second output from another window meanwhile is refused.
            refusedResult = writeEntries(other, 3);
        }
        // Presses the real stop button. The entry that is already written stays, and the writer
        // returns 10 of 40.
        if (n == 10)
            if (QWidget *p = visibleProgressWindow())
                p->findChild<QPushButton *>(u("btnStopAusgabe"))->click();
    });
    poll.start();
    EXPECT_EQ(writeEntries(doc, 40, {}, &rs), 10);
    poll.stop();
    EXPECT_EQ(entriesIn(doc), 10);
    EXPECT_TRUE(sawPreparations);
    EXPECT_EQ(refusedResult, -1);
    EXPECT_EQ(other.rtfTextControl->toPlainText(), QString());
    // The refusal is the one message of the whole test; stopping a run must not show another.
    EXPECT_EQ(textsSince(from),
              QStringList{u("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie beendet "
                            "ist, oder stoppen Sie sie.")});
    EXPECT_FALSE(rs.isOpen());
    expectRunUndone(&doc);
}

TEST_F(DocumentWindowTest, ClosingTheWindowMidRunStopsTheRunAndClosesAfterIt)
{
    QMdiArea area;
    area.resize(800, 600);
    auto *doc = new frmRtf;
    // Both guards turn null on destruction, which tells a window closed late from one closed too
    // early.
    QPointer<QMdiSubWindow> sub = area.addSubWindow(doc);
    QPointer<frmRtf> alive(doc);
    area.show();
    int written = writeEntries(*doc, 40, [&](int n) {
        // The close request comes in the middle of the writer's loop. It may just stop the run
        // there, since the writer goes on using the window until it returns.
        if (n == 10)
            sub->close();
    });
    EXPECT_EQ(written, 10);
    ASSERT_TRUE(alive); // nothing was destroyed while the writer wrote
    expectRunUndone(alive);
    // Two rounds, because the closing put off during the run can itself leave deletions behind
    // that the next round delivers.
    flushDeferredDeletes();
    flushDeferredDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(sub.isNull());
    // The stop flag does not belong to the window and outlives it, so it is lowered for whatever
    // runs afterwards.
    Navigation::setStopAusgabe(false);

    // An idle window closes at once, unasked.
    auto *idle = new frmRtf;
    QPointer<QMdiSubWindow> idleSub = area.addSubWindow(idle);
    idle->sink().selText(u("ungespeichert"));
    idleSub->show();
    // close() returns true when the window accepts. The unsaved text must raise no question, and
    // none is scripted.
    EXPECT_TRUE(idleSub->close());
    flushDeferredDeletes();
    EXPECT_TRUE(idleSub.isNull());
}

TEST_F(DocumentWindowTest, AnEmbeddedRunNestsInsideTheOuterOne)
{
    frmRtf doc;
    {
        ErrPtnr::Scope scope(u("frmRtf"), u("Sub nestedRuns()"));
        // Held in an inner block, so that the end of the outer run can be checked on the window
        // that is still there.
        const std::unique_ptr<DocumentRun> outer = DocumentRun::start(scope, doc);
        ASSERT_NE(outer, nullptr);
        {
            // While a run is active an ordinary start is refused; the embedded kind joins the
            // active run instead. Its end at the closing brace must leave the box locked and the
            // progress window open.
            const std::unique_ptr<DocumentRun> inner =
                DocumentRun::start(scope, doc, OutputRun::Embedded);
            EXPECT_NE(inner, nullptr);
            doc.sink().selText(u("Fund 1\r\n"));
        }
        // The outer run goes on: still guarded.
        EXPECT_FALSE(doc.rtfTextControl->isEnabled());
        EXPECT_TRUE(OutputRun::active());
        EXPECT_NE(visibleProgressWindow(), nullptr);
    }
    // With the outer run ended, the box itself shows the text that was written through the sink.
    EXPECT_EQ(doc.rtfTextControl->toPlainText(), u("Fund 1\n"));
    expectRunUndone(&doc);
}

TEST_F(DocumentWindowTest, AnErrorLeftMidRunUndoesThePreparations)
{
    frmRtf doc;
    // Answers the error dialog that the scope shows for the exception below.
    script({u("error: 2")});
    {
        ErrPtnr::Scope scope(u("frmRtf"), u("Public Function Probe() As Boolean"));
        // step() catches what is thrown inside it and marks the scope as left, so the test goes on
        // behind it.
        scope.step([&] {
            writeEntries(doc, 40, [](int n) {
                if (n == 10)
                    throw SedimoError(5, u("Ungültiger Prozeduraufruf"), u("frmRtf"));
            });
        });
        EXPECT_TRUE(scope.left());
    }
    // An error undoes the preparations but not the text: the ten entries stay in the document.
    EXPECT_EQ(entriesIn(doc), 10);
    expectRunUndone(&doc);
}

} // namespace
