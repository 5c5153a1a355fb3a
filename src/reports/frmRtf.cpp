/*
 * Implements the rich-text box and the document window around it. Content reaches the box's
 * document in three ways: from files through RichTextFile, from the clipboard through the box's
 * overrides, and from report writers through sink(), which works on the same document. A new
 * window picks up a file name left in Navigation and loads that file. Closing during a report run
 * is put off: closeEvent only notes the wish, and setWriting carries it out when the run ends. The
 * file commands work in steps of an ErrPtnr scope and check whether the user left before they go
 * on.
 */
#include "frmRtf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/mHelper_system.h"
#include "core_ui/ChildActivation.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RichTextFile.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/RtfReader.h"
#include "core_ui/RtfWriter.h"
#include "core_ui/mHelper_print.h"
#include "frmPrint.h"
#include "mPrint.h"
#include "mPrint_richtext.h"
#include "reports/ReportContext.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDateTime>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>

namespace {

// 1440 twips per inch at 96 pixels per inch. Divisions by it drop the remainder.
constexpr int kTwipsPerPixel = 15;
// Shared by canInsertFromMimeData and insertFromMimeData, so that an RTF type that is accepted can
// also be read. The first type present is used.
const char *const kRtfMimeTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

QString windowName()
{
    return QStringLiteral("frmRtf");
}

// Loads the file into the box in rich-text mode. A malformed RTF file keeps
// what was read before the fault; the fault then goes to the error reporter
// once the caller has finished (after its caption and status).
QString loadInto(RtfTextControl *box, const QString &path)
{
    QString fault;
    RichTextFile::load(*box->document(), path, true, &fault);
    return fault;
}

void reportLoadFault(const QString &path, const QString &fault)
{
    // Throws into the step that called it. Whatever must happen despite a fault, such as setting
    // the caption, has to stand before this call.
    if (!fault.isEmpty())
        throw SedimoError(321, QStringLiteral("Ungültiges Dateiformat: ") + path +
                                   QStringLiteral(": ") + fault,
                          windowName());
}

} // namespace

// ------------------------------------------------------------------ the box

RtfTextControl::RtfTextControl(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("rtfTextControl"));
    // The box owns the document. It must be in place before the window creates its sink, which is
    // bound to this document.
    auto *doc = new RichTextDocument(this);
    setDocument(doc);
    setFont(doc->defaultFont());
    setAcceptRichText(true);
    // In this mode the value set in setRightMarginTwips counts as pixels and not as characters.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
}

QString RtfTextControl::Text() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void RtfTextControl::setText(const QString &text)
{
    // A line ends with CR LF; the document has one paragraph per line.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One line end at the close of the text ends the last line and starts no new one: "a\r\nb\r\n"
    // gives two paragraphs, and Text() then returns "a\r\nb". Of several line ends only the last
    // is dropped.
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    setPlainText(plain);
}

void RtfTextControl::setRightMarginTwips(int twips)
{
    // A tiny window can yield a negative width; it is held at 15 twips, one pixel. The twips are
    // kept unrounded: 100 is remembered as 100 and wraps at 6 pixels.
    m_wrapTw = qMax(kTwipsPerPixel, twips);
    setLineWrapColumnOrWidth(m_wrapTw / kTwipsPerPixel);
}

QVariant RtfTextControl::loadResource(int, const QUrl &)
{
    // Only the document's own pictures are shown; a name is never loaded
    // from a file or the network.
    return QVariant();
}

// Accepts what insertFromMimeData can handle; keep the two in step.
bool RtfTextControl::canInsertFromMimeData(const QMimeData *source) const
{
    for (const char *type : kRtfMimeTypes)
        if (source->hasFormat(QLatin1String(type)))
            return true;
    return source->hasImage() || source->hasText();
}

void RtfTextControl::insertFromMimeData(const QMimeData *source)
{
    QTextCursor c = textCursor();
    // RTF goes before a picture and a picture before text, and the first match ends the paste. A
    // copy that offers all three is therefore inserted once, with its formatting.
    for (const char *type : kRtfMimeTypes) {
        if (!source->hasFormat(QLatin1String(type)))
            continue;
        // The edit block makes removing the selection and inserting the RTF a single undo step.
        c.beginEditBlock();
        c.removeSelectedText();
        RtfReader::read(source->data(QLatin1String(type)), c);
        c.endEditBlock();
        setTextCursor(c);
        return;
    }
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A picture that cannot be converted to PNG inserts nothing, and text offered beside it is
        // not used instead.
        if (!image.isNull() && image.save(&buffer, "PNG")) {
            RichTextSink s(document());
            // A sink of its own is set to the caret, so the cursor of the window's m_sink is not
            // reassigned by a paste.
            s.cursor() = c;
            s.insertImage(png);
            setTextCursor(s.cursor());
        }
        return;
    }
    if (source->hasText()) {
        // Plain text only: HTML on the clipboard is never read.
        c.insertText(source->text());
        setTextCursor(c);
    }
}

QMimeData *RtfTextControl::createMimeDataFromSelection() const
{
    // Copies carry RTF and plain text; pictures travel inside the RTF.
    auto *data = new QMimeData;
    const QTextDocumentFragment fragment = textCursor().selection();
    QString plain = fragment.toPlainText();
    // U+FFFC is the placeholder character of an embedded picture and would be a stray sign in
    // plain text.
    plain.remove(QChar(0xFFFC));
    data->setText(plain);
    RichTextDocument part;
    QTextCursor(&part).insertFragment(fragment);
    // The fragment refers to its pictures without bringing their data along, so they are copied
    // before the RTF is written.
    RichTextFormat::copyPictures(*document(), part);
    data->setData(QStringLiteral("text/rtf"), RtfWriter::write(part));
    return data;
}

// ------------------------------------------------------------------ window

frmRtf::frmRtf(QWidget *parent) : QWidget(parent)
{
    setObjectName(windowName());
    setWindowTitle(QStringLiteral("Dokument"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(11400 / kTwipsPerPixel, 7275 / kTwipsPerPixel);
    rtfTextControl = new RtfTextControl(this);
    m_sink = std::make_unique<RichTextSink>(rtfTextControl->document());
    buildToolBar();
    m_activation = std::make_unique<ChildActivation>(
        this, ChildActivation::Hooks{[this] { Form_Activate(); }, [this] { Form_Deactivate(); },
                                     {}});
    // Comes last because it uses the box, the sink and the tool bar.
    Form_Load();
}

frmRtf::~frmRtf() = default;

RichTextSink &frmRtf::sink()
{
    return *m_sink;
}

frmRtf::Layout frmRtf::layoutFor(int innerWidthTw, int innerHeightTw, int statusBarTw)
{
    Layout l;
    // Example with 11400 by 7275 and a status bar of 300: the box is 11180 wide and 7275 - 520 =
    // 6755 high, and lines wrap at 10760, so the text stays narrower than the box.
    l.box = QRect(100, 500, innerWidthTw - 220, innerHeightTw - (statusBarTw + 220));
    l.wrapTw = l.box.width() - 420;
    return l;
}

void frmRtf::layoutControls()
{
    // Errors of the layout are ignored: a window too small keeps the box
    // at its smallest.
    int statusTw = 0;
    // The bar's height is in pixels and layoutFor expects twips. Without a status bar the height
    // counts as 0.
    if (auto *bar = qobject_cast<QWidget *>(Navigation::mainWindowChild(QStringLiteral("sbStatusBar"))))
        statusTw = bar->height() * kTwipsPerPixel;
    const Layout l = layoutFor(width() * kTwipsPerPixel, height() * kTwipsPerPixel, statusTw);
    tbToolBar->setGeometry(0, 0, width(), 420 / kTwipsPerPixel);
    const QRect px(l.box.x() / kTwipsPerPixel, l.box.y() / kTwipsPerPixel,
                   qMax(1, l.box.width() / kTwipsPerPixel), qMax(1, l.box.height() / kTwipsPerPixel));
    rtfTextControl->setGeometry(px);
    rtfTextControl->setRightMarginTwips(l.wrapTw);
}

void frmRtf::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        if (auto *main = qobject_cast<QWidget *>(Module1::mainWindow())) {
            if (auto *area = main->findChild<QMdiArea *>())
                resize(area->viewport()->size());
        }
    });
    scope.step([&] {
        const QString path = Navigation::showFileName();
        // No file name is waiting: the window stays an empty document with the caption "Dokument".
        if (Navigation::isEmptyValue(FieldValue(path)))
            return;
        m_sink->clear();
        // The name is used up here; otherwise the next window opened would load the same file.
        Navigation::setShowFileName(QString());
        setWindowTitle(path);
        // The failure is written into the box as text instead of being raised as an error.
        if (!Module1::isFileOk(path)) {
            rtfTextControl->setPlainText(path + QStringLiteral(" konnte nicht geladen werden!!"));
            return;
        }
        // The file is loaded while the argument is evaluated, so the readable part is already in
        // the box when the fault is thrown.
        reportLoadFault(path, loadInto(rtfTextControl, path));
    });
    scope.step([&] { layoutControls(); });
    scope.step([] { Navigation::resetStatus(); });
}

void frmRtf::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later showings neither maximise the window again nor start the activation watch a second
    // time.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Shown maximised in the window area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea())
        sub->showMaximized();
    m_activation->watch();
}

void frmRtf::Form_Activate()
{
    mHelper::setToolbarButton(15);
    Navigation::resetStatus();
    Navigation::setValueTransferEnabled(false);
}

void frmRtf::Form_Deactivate()
{
    Navigation::resetStatus();
}

void frmRtf::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmRtf::setWriting(bool writing)
{
    m_writing = writing;
    // Closing waits for the event loop, because the code of the ending run may still be on the
    // call stack. With this window as the timer's context, nothing fires if it is destroyed first.
    if (!writing && m_closeAsked)
        QTimer::singleShot(0, this, [this] { closeNow(); });
}

void frmRtf::closeNow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmRtf::closeEvent(QCloseEvent *event)
{
    if (m_writing) {
        // The writer still writes into the box: ask it to stop; the window
        // closes when the run has ended.
        m_closeAsked = true;
        Navigation::setStopAusgabe(true);
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmRtf::Form_Unload()
{
    // Closing asks nothing: a document that was not saved is lost.
    m_sink->clear();
    Navigation::resetStatus();
}

// ------------------------------------------------------------------ files

void frmRtf::FileOpen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FileOpen()"));
    QString path;
    scope.step([&] {
        FileRequest r;
        r.title = QStringLiteral("Öffnen");
        r.filter = QStringLiteral("RichTextFormatted (*.rtf);;Text (*.txt)");
        r.filterIndex = 1;
        r.owner = this;
        path = DialogService::instance().file(r);
    });
    // The document is cleared only in the next step, so cancelling leaves it as it was.
    if (scope.left() || path.isEmpty())
        return;
    scope.step([&] {
        m_sink->clear();
        // Rich-text mode whatever entry was chosen: a text file is read as text.
        const QString fault = loadInto(rtfTextControl, path);
        // The caption is also the file name that FileSave proposes.
        setWindowTitle(path);
        Navigation::resetStatus();
        reportLoadFault(path, fault);
    });
}

void frmRtf::FileSave()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FileSave()"));
    // Repeats only when the user declines to overwrite; every round starts with a fresh request.
    for (;;) {
        FileRequest r;
        QString name;
        scope.step([&] {
            r.title = QStringLiteral("Speichern");
            r.filter = QStringLiteral("Alle Dateien (*.*);;RichTextFormatted (*.rtf);;Text (*.txt)");
            r.filterIndex = 1;
            r.fileName = windowTitle();
            r.save = true;
            r.confirmOverwrite = false; // the question below is this command's own
            r.owner = this;
            name = DialogService::instance().file(r);
        });
        // Cancelled: no message, nothing changed.
        if (scope.left() || name.isEmpty())
            return;
        // Filters count from 1, so 3 is the text entry; both other entries save RTF.
        const bool plain = r.chosenFilter == 3;
        const QString ext = plain ? QStringLiteral(".txt") : QStringLiteral(".rtf");
        // The comparison is exact: "brief.doc" becomes "brief.doc.rtf", and "brief.RTF" also gets
        // ".rtf" added.
        if (name.right(4) != ext)
            name += ext;
        // Tested after the extension is added, so the question concerns the file that is really
        // written. The file dialog knows only the name as typed.
        if (Navigation::FileExists(name)) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Die Datei ") + name +
                    QStringLiteral(" existiert bereits. Möchten Sie sie überschreiben?"),
                MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Überschreiben"), this);
            if (answer != MsgResult::Yes)
                continue; // the dialog again, proposing the caption
        }
        scope.step([&] {
            RichTextFile::save(*rtfTextControl->document(), name,
                               plain ? RichTextFile::Form::Plain : RichTextFile::Form::Rtf);
        });
        return;
    }
}

void frmRtf::FilePrint()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FilePrint()"));
    QString remembered;
    int chosen = -1;
    // Read before the dialog, because "Drucken" there makes the chosen printer current.
    scope.step([&] { remembered = mPrint::currentPrinterName(); });
    // The first argument hides "Vorschau", so no finds window is passed. The answer serves only to
    // detect cancelling; as a count it has no meaning here.
    scope.step([&] { chosen = frmPrint::GetPrinter(true, false, false); });
    if (scope.left() || chosen == -1)
        return;
    if (!mHelper::isPrinterInstalled())
        return;
    scope.step([&] { mPrint::printRichText(rtfTextControl, 950, 600, 800, 600); });
    // The printer that was current before the dialog is current again.
    mPrint::setCurrentPrinterName(remembered);
}

// ------------------------------------------------------------------ reports

#include "moc_frmRtf.cpp"
