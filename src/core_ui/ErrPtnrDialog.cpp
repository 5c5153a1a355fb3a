/*
 * Shows an error report as a modal window that the user must answer, and hands the choice back as
 * a number from 0 to 3. run() creates the dialog; the constructor builds the controls, fills them
 * from the report and then shows just the answers that the report's mask allows. A click on an
 * answer stores its index in m_answer and ends the dialog, while Escape and close requests are
 * refused until then. Printing, saving and mailing leave the dialog open, and a standard exception
 * from them ends in a message box.
 */
#include "ErrPtnrDialog.h"

#include "ControlTable.h"
#include "Twips.h"
#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "mHelper_print.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QUrl>

namespace {

// Holds the one opener that all dialogs share, empty until setUrlOpener() fills it. It returns a
// reference so that the setter can assign through it and mailProtocol() can test and call it.
ErrPtnrDialog::UrlOpener &urlOpener()
{
    static ErrPtnrDialog::UrlOpener opener;
    return opener;
}

// The answer buttons are narrow and their captions long: the caption wraps
// onto two lines inside the button, as the design expects (the dialog widens
// a button whose caption would not fit even so).
QPushButton *makeButton(const QString &name, const QString &caption, const QRect &place,
                        QWidget *parent)
{
    QPushButton *b = ControlTable::wrappingButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    // None of the buttons is the default: Enter must not answer the error.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The place given here is provisional: arrangeDialog() later sets each frame's position and width,
// so of size only the height lasts, and for framFehler the width too.
QGroupBox *makeFrame(const QString &name, const QString &caption, const QRect &size,
                     QWidget *parent)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(size);
    return f;
}

QLabel *makeLabel(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Names the members of a control array by their index: "cmdContinue" and 2 give "cmdContinue(2)".
QString indexed(const char *name, int i)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

} // namespace

ErrPtnrDialog::ErrPtnrDialog(const ErrPtnr::ErrorReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ErrPtnr"));
    // A fixed border and no close, minimise or maximise box: only an answer
    // button leaves the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The order matters: fill() and arrangeDialog() use the controls that buildControls() creates,
    // and the captions are fitted once the frames and the visible answers are settled.
    buildControls();
    fill(report);
    arrangeDialog(report.contBits);
    Twips::fitCaptions(this);
}

ErrPtnrDialog::~ErrPtnrDialog() = default;

void ErrPtnrDialog::buildControls()
{
    framComment =
        makeFrame(QStringLiteral("framComment"), QString(), Twips::rect(0, 0, 9015, 1215), this);
    lblComment = makeLabel(QStringLiteral("lblComment"), QString(),
                           Twips::rect(120, 120, 8535, 975), framComment);
    lblComment->setWordWrap(true);

    framFehler = makeFrame(QStringLiteral("framFehler"), QStringLiteral("Fehlerbeschreibung:"),
                           Twips::rect(0, 0, 8775, 2295), this);
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral(" ! "),
                       Twips::rect(90, 240, 705, 900), framFehler);
    QFont big = Label1->font();
    big.setPointSize(28);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    // The order of the titles matches the lblError rows that fill() writes.
    static const char *const titles[4] = {"Fehler-Nr:", "Modul:", "Prozedur:", "Zeilen-Nr.:"};
    for (int i = 0; i < 4; ++i) {
        // Row 0 lies under the description box, which shows number and text.
        // Rows 1 to 3: the values stand a little further right than the
        // description box, so that the titles fit in this system's font.
        const QRect titlePlace = i == 0 ? Twips::rect(960, 240, 1000, 210)
                                        : Twips::rect(120, 1440 + 240 * (i - 1), 1260, 210);
        // Rows 1 to 3 start below the description box, which ends at 240 + 1095 = 1335 twips: row
        // 1 at 1440, row 2 at 1680 and row 3 at 1920, ending at 2130 inside the frame's 2295.
        const QRect valuePlace = i == 0 ? Twips::rect(2040, 240, 5085, 495)
                                        : Twips::rect(1440, 1440 + 240 * (i - 1), 7095, 210);
        lblErrTitel[i] = makeLabel(indexed("lblErrTitel", i), QString::fromUtf8(titles[i]),
                                   titlePlace, framFehler);
        lblError[i] = makeLabel(indexed("lblError", i), QString(), valuePlace, framFehler);
    }
    Text1 = new QPlainTextEdit(framFehler);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips::rect(960, 240, 7575, 1095));
    Text1->setReadOnly(true);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long lines wrap
    // The box spans 960 to 8535 twips across and 240 to 1335 down, so on top it covers both labels
    // of row 0.
    Text1->raise();

    framProtocol = makeFrame(QStringLiteral("framProtocol"), QStringLiteral("Fehlerprotokoll ..."),
                             Twips::rect(0, 0, 8775, 735), this);
    // The position in these arrays is the index that cmdProtocol_Click() switches on, so captions
    // and cases must be reordered together.
    static const char *const protocolCaptions[3] = {"&Drucken", "&Speichern", "&EMail"};
    static const int protocolLeft[3] = {240, 3720, 7200};
    for (int i = 0; i < 3; ++i) {
        cmdProtocol[i] =
            makeButton(indexed("cmdProtocol", i), QString::fromUtf8(protocolCaptions[i]),
                       Twips::rect(protocolLeft[i], 240, 1335, 375), framProtocol);
        // i is captured by value, because the click comes after the loop variable is gone.
        connect(cmdProtocol[i], &QPushButton::clicked, this, [this, i] { cmdProtocol_Click(i); });
    }

    framCallStack = makeFrame(QStringLiteral("framCallStack"), QStringLiteral("CallStack:"),
                              Twips::rect(0, 0, 8775, 2655), this);
    lstCallStack = new QListWidget(framCallStack);
    lstCallStack->setObjectName(QStringLiteral("lstCallStack"));
    lstCallStack->setGeometry(Twips::rect(240, 240, 8295, 2235));

    framContinue =
        makeFrame(QStringLiteral("framContinue"), QStringLiteral("Weiterer Programmablauf..."),
                  Twips::rect(0, 0, 8775, 855), this);
    // A caption's position is its answer code: it is the bit tested in arrangeDialog() and the
    // number run() returns. Moving a caption would change what callers get for that button, for
    // example 2 for "&Prozedur verlassen".
    static const char *const answerCaptions[4] = {"Befehl wieder&holen",
                                                  "Fortsetzen mit &nächsten Befehl",
                                                  "&Prozedur verlassen", "Programm &beenden"};
    static const int answerLeft[4] = {240, 2560, 4880, 7200};
    for (int i = 0; i < 4; ++i) {
        cmdContinue[i] = makeButton(indexed("cmdContinue", i), QString::fromUtf8(answerCaptions[i]),
                                    Twips::rect(answerLeft[i], 240, 1335, 495), framContinue);
        connect(cmdContinue[i], &QPushButton::clicked, this, [this, i] { cmdContinue_Click(i); });
    }
}

void ErrPtnrDialog::fill(const ErrPtnr::ErrorReport &r)
{
    setWindowTitle(r.windowTitle);
    lblError[0]->setText(r.label0);
    lblError[1]->setText(r.modul);
    lblError[2]->setText(r.proc);
    lblError[3]->setText(r.line);
    // The edit box gets plain "\n" line ends; the replacement works on a copy, since the report is
    // const.
    QString shown = r.text1;
    shown.replace(kCrLf, QStringLiteral("\n"));
    Text1->setPlainText(shown);
    // Clearing first makes a repeated fill replace the call trace instead of appending to it.
    lstCallStack->clear();
    lstCallStack->addItems(r.callStack);
}

QString ErrPtnrDialog::supportNotice()
{
    const QString problem = QStringLiteral("Es liegt ein Problem vor, mit dem Sie sich an den "
                                           "technischen Support von Sedimo\nwenden sollten.");
    // Without a support number set up the contact line is left out rather
    // than naming a number nobody answers.
    const QString phone = ErrPtnr::supportPhone();
    if (phone.isEmpty())
        return problem;
    return problem + QStringLiteral(" Bitte melden Sie den Fehler telefonisch unter ") + phone +
           QStringLiteral(", oder benutzen Sie die EMail-Funktion. ");
}

// Bit i of mask stands for answer i: a mask of 5 (binary 0101) shows buttons 0 and 2, and bits 4
// to 7 are ignored. At least one of the low four bits must be set, because the user can leave the
// dialog through an answer button alone. Shown buttons keep their places, so gaps stay where
// others are hidden.
void ErrPtnrDialog::arrangeDialog(quint8 mask)
{
    // Each frame is as wide as the window, the width of the error frame: the
    // notice frame's design width is a little wider, and what passed the
    // window's edge would lose its border.
    const int width = framFehler->width();
    // y adds up the frame heights. In design twips the frames start at 0, 1215, 3510, 4245 and
    // 6900, and the window ends at 7755.
    int y = 0;
    for (QGroupBox *frame : {framComment, framFehler, framProtocol, framCallStack, framContinue}) {
        frame->setVisible(true);
        frame->setGeometry(0, y, width, frame->height());
        y += frame->height();
    }
    lblComment->setText(supportNotice());
    for (QPushButton *b : cmdProtocol)
        b->setVisible(true);
    for (int i = 0; i < 4; ++i) {
        const bool shown = (mask >> i) & 1;
        cmdContinue[i]->setVisible(shown);
        cmdContinue[i]->setEnabled(shown); // a hidden answer cannot be given
    }
    setFixedSize(width, y);
    // Subtracting the window's own centre turns the screen centre into a top-left corner: (959,
    // 539) less (299, 249) puts a 600 by 500 window on a 1920 by 1080 screen at (660, 290).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// Can also be called without a click; an index out of range or an answer that the mask left out is
// ignored.
void ErrPtnrDialog::cmdContinue_Click(int index)
{
    if (index < 0 || index > 3 || !cmdContinue[index]->isEnabled())
        return;
    // The answer is stored before done(), because closeEvent() refuses a close while m_answer is
    // negative. The dialog's result code cannot replace it: 0 is also QDialog::Rejected.
    m_answer = index;
    done(index);
}

void ErrPtnrDialog::cmdProtocol_Click(int index)
{
    // No exception may leave a button's handler; the dialog stays open and
    // the user still chooses an answer.
    try {
        switch (index) {
        case 0:
            if (mHelper::isPrinterInstalled())
                printProtocol(m_report.protocol);
            break;
        case 1:
            saveProtocol();
            break;
        case 2:
            mailProtocol();
            break;
        default:
            break;
        }
    } catch (const SedimoError &e) {
        // A print job that printProtocol() could not begin or end is reported here.
        DialogService::msgBox(e.description(), MsgStyle::OKOnly | MsgStyle::Critical);
    } catch (const std::exception &e) {
        DialogService::msgBox(QString::fromUtf8(e.what()), MsgStyle::OKOnly | MsgStyle::Critical);
    }
}

// Prints line by line from the top of the paint area, with all measures in the printer's pixels.
// It takes the text as a parameter and needs no open dialog.
void ErrPtnrDialog::printProtocol(const QString &protocol)
{
    QPrinter printer;
    mHelper::useDefaultPrinter(printer);
    // Declared after the printer so that it is destroyed first, also when an exception leaves the
    // function: a painter must not outlive its device.
    QPainter p;
    if (!p.begin(&printer))
        throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("ErrPtnr"));
    const int lineHeight = p.fontMetrics().lineSpacing();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    int y = 0;
    for (const QString &line : ErrPtnr::wrapProtocolForPrint(protocol)) {
        // A line that would cross the lower edge starts a new page: with a height of 1000 and
        // lines of 60, sixteen lines fit and the seventeenth, at y = 960, moves on. The test y > 0
        // keeps a page shorter than one line from putting an empty page first.
        if (y > 0 && y + lineHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        // TextDontClip lets a line wider than its rectangle print past the edge instead of being
        // cut there.
        p.drawText(QRect(0, y, page.width(), lineHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip, line);
        y += lineHeight;
    }
    // Ending the painter finishes the print job, so a failure can still show up after the last
    // line was drawn.
    if (!p.end())
        throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("ErrPtnr"));
}

// Asks only when the file already exists, and any reply but Yes leaves it untouched.
void ErrPtnrDialog::saveProtocol()
{
    const QString f = ErrPtnr::protocolFilePath();
    if (QFileInfo::exists(f) && DialogService::msgBox(QStringLiteral("Vorhandene Datei '") + f +
                                                          QStringLiteral("' überschreiben ?"),
                                                      MsgStyle::YesNo | MsgStyle::Question,
                                                      QString(), this) != MsgResult::Yes)
        return;
    // An exception from the write skips the success message below and reaches the handlers in
    // cmdProtocol_Click().
    ErrPtnr::writeProtocolFile(m_report.protocol);
    DialogService::msgBox(QStringLiteral("Das Fehlerprotokoll wurde in die Datei '") + f +
                              QStringLiteral("' geschrieben !"),
                          MsgStyle::OKOnly, QString(), this);
}

// Unlike saveProtocol(), this writes the protocol file without asking first.
void ErrPtnrDialog::mailProtocol()
{
    ErrPtnr::writeProtocolFile(m_report.protocol);
    const QStringList notice = {
        QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm aufgerufen. Die "
                       "Fehlerbeschreibung sowie das Fehlerprotokoll"),
        QStringLiteral("wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert."),
        QString(),
        QStringLiteral("Bitte fügen Sie den Inhalt der Zwischenablage in Ihre Email ein, indem "
                       "Sie in Ihrem Email-Programm"),
        QStringLiteral("die Tasten [Strg] und [v] gleichzeitig betätigen. Alternativ können Sie "
                       "den Inhalt in die EMail"),
        QStringLiteral("einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü 'Bearbeiten' "
                       "ausführen.")};
    DialogService::msgBox(notice.join(kCrLf), MsgStyle::OKOnly, QString(), this);
    // The link carries just an address and a subject, so the protocol travels by clipboard. It is
    // put there before the mail program starts, ready to be pasted.
    if (QClipboard *cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setText(m_report.protocol);
    }
    const QUrl link(mailLink());
    if (urlOpener())
        urlOpener()(link);
    else
        QDesktopServices::openUrl(link);
}

QString ErrPtnrDialog::mailLink()
{
    // The blanks in the subject stay as they are; QUrl accepts them in its default tolerant mode
    // and encodes them as %20.
    return QStringLiteral("mailto:") + ErrPtnr::supportMail() +
           QStringLiteral("?Subject=Sedimo 1.6 Fehlermeldung");
}

// The opener stays in force for later dialogs too, until it is set again.
void ErrPtnrDialog::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

// A QDialog turns Escape into reject(). cmdContinue_Click() ends the dialog with done(), which
// does not pass through here.
void ErrPtnrDialog::reject()
{
    // Escape does not leave the error dialog.
}

// A close request can come from the system, such as Alt+F4, even without a close box; it is
// ignored until an answer is stored.
void ErrPtnrDialog::closeEvent(QCloseEvent *event)
{
    if (m_answer < 0)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

int ErrPtnrDialog::run(const ErrPtnr::ErrorReport &report, DialogService *service)
{
    // A long operation may have set the busy pointer; the user must see the
    // normal one in the dialog.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // Without an active window the parent is null and the dialog stands on its own.
    ErrPtnrDialog dlg(report, QApplication::activeWindow());
    QApplication::beep();
    (service ? *service : DialogService::instance()).exec(&dlg);
    // Leave is also the code of the button "&Prozedur verlassen", so a missing answer counts as
    // that click.
    return dlg.answer() < 0 ? int(ErrPtnr::Leave) : dlg.answer();
}

#include "moc_ErrPtnrDialog.cpp"
