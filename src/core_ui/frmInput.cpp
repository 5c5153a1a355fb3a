/*
 * Runs a reusable input box whose settings come from the call's arguments or, where these are
 * missing, from the form's properties. ShowDlg fills the controls, places the window, hands it to
 * a runner that blocks until it closes, then reads the answer and empties the entry. Whether there
 * is an answer depends on m_cancelled, which ShowDlg clears and reject sets. F1 and the help
 * button lead to one handler shared by all instances.
 */
#include "frmInput.h"

#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "Twips.h"
#include "mHelper_password.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// These captions serve twice: for building the buttons and as the last fallback each time ShowDlg
// sets the captions.
const QString &designOK()
{
    static const QString s = QStringLiteral("OK");
    return s;
}
const QString &designCancel()
{
    static const QString s = QStringLiteral("Abbrechen");
    return s;
}
const QString &designHelp()
{
    static const QString s = QStringLiteral("Hilfe");
    return s;
}

void showHelpWithDesktop(const QString &file, qint32)
{
    // The desktop's viewer opens the help file at its start; a topic number
    // has no meaning to it.
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// One handler for the whole program, created on first use. It starts empty, and cmdHelp_Click then
// uses the desktop.
frmInput::HelpHandler &helpHandler()
{
    static frmInput::HelpHandler h;
    return h;
}

// Step 8 of a dialog: a given argument that is not empty replaces the
// caption; without the argument, a non-empty property does.
QString captionFor(const std::optional<QString> &arg, const QString &property,
                   const QString &design)
{
    // An empty argument skips the property: with the property "Weiter", passing "" gives the
    // design caption, while passing nothing gives "Weiter".
    if (arg)
        return arg->isEmpty() ? design : *arg;
    return property.isEmpty() ? design : property;
}

} // namespace

frmInput::frmInput(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmInput"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(Twips::size(DesignWidth, DesignHeight));

    lbl = new QLabel(QStringLiteral("Prompt"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setGeometry(Twips::rect(105, 150, 4050, 1170));
    lbl->setWordWrap(true);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The window's Arial font passes down to the label and buttons; the entry line gets its own
    // font.
    QFont dialogFont(QStringLiteral("Sans Serif"));
    dialogFont.setPointSizeF(8.25);
    txt = new PasswordLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setGeometry(Twips::rect(105, 1380, 5175, 300));
    txt->setFont(dialogFont);

    txtInvisible = new QLineEdit(this);
    txtInvisible->setObjectName(QStringLiteral("txtInvisible"));
    txtInvisible->setGeometry(txt->geometry());
    txtInvisible->hide();

    cmdOK = new QPushButton(designOK(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(4290, 150, 990, 345));
    // Enter in the entry line therefore confirms the dialog.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(designCancel(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::rect(4290, 555, 990, 345));
    cmdHelp = new QPushButton(designHelp(), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setGeometry(Twips::rect(4290, 960, 990, 345));

    setTabOrder(txt, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    connect(cmdOK, &QPushButton::clicked, this, &frmInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInput::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmInput::cmdHelp_Click);

    // The window sees F1 before its controls do.
    for (QWidget *w : {static_cast<QWidget *>(txt), static_cast<QWidget *>(cmdOK),
                       static_cast<QWidget *>(cmdCancel), static_cast<QWidget *>(cmdHelp)})
        w->installEventFilter(this);
}

frmInput::~frmInput() = default;

void frmInput::setMaxLength(qint32 v)
{
    if (v < 0)
        throw SedimoError::invalidProperty(QStringLiteral("frmInput"));
    m_maxLength = v;
}

bool frmInput::isMaskedEntry() const
{
    return txt->isMaskedEntry();
}

// Replaces the handler for all input boxes; an empty one brings back the desktop viewer.
void frmInput::setHelpHandler(HelpHandler handler)
{
    helpHandler() = std::move(handler);
}

QString frmInput::ShowDlg(const InputBoxArgs &args)
{
    return ShowDlg(args, [](QDialog *d) { DialogService::instance().exec(d); });
}

// The runner must return only after the dialog has closed, because the answer and position are
// read right after it.
QString frmInput::ShowDlg(const InputBoxArgs &a, const Runner &run)
{
    m_cancelled = false;

    m_dlgHelpFile = a.helpFile.value_or(m_helpFile);
    m_dlgHelpContext = a.context.value_or(m_helpContext);
    cmdHelp->setVisible(!m_dlgHelpFile.trimmed().isEmpty());

    lbl->setText(a.prompt.value_or(m_prompt));

    // The presence of the argument decides, so even an empty one turns masking on.
    const bool masked = a.passwordChar.has_value();
    txt->setMaskedEntry(masked);
    txt->setMaskChar(masked ? a.passwordChar->left(1) : m_passwordChar);

    // A masked preset goes to the hidden store and the box shows one filler
    // per character; that holds for the property's preset as well, or an
    // untouched masked box would answer "" while it showed characters.
    int limit = 0;
    if (!a.maxLength)
        limit = m_maxLength;
    else if (*a.maxLength > 0)
        limit = *a.maxLength;
    // An argument of 0 or less lifts the property's limit: with the property at 10, passing 0
    // gives 32767 and passing nothing gives 10. It has to be set before the value, which is cut to
    // it.
    txt->setMaxLength(limit > 0 ? limit : 32767);
    txt->setTag(QString());
    txt->setValue(a.defaultText.value_or(m_value)); // cut to the limit
    txt->selectAll();

    // Each dialog starts from the captions as designed.
    cmdCancel->setText(captionFor(a.captionCancel, m_captionCancel, designCancel()));
    cmdHelp->setText(captionFor(a.captionHelp, m_captionHelp, designHelp()));
    cmdOK->setText(captionFor(a.captionOK, m_captionOK, designOK()));

    setWindowTitle(a.title.value_or(m_title));

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenTwips = screen ? screen->geometry().size() * Twips::PerPixel : QSize();
    std::optional<float> left = a.xPos ? a.xPos : m_xpos;
    std::optional<float> top = a.yPos ? a.yPos : m_ypos;
    // Only a missing argument lets the final position be stored, so a box the user has moved
    // reopens there, while a position passed in leaves the property alone.
    const bool storeLeft = !a.xPos, storeTop = !a.yPos;
    // Centring is done in twips: a window of 5430 on a screen of 28800 starts at (28800 - 5430) /
    // 2 = 11685.
    if (!left)
        left = float((screenTwips.width() - Twips::fromPixels(width())) / 2);
    if (!top)
        top = float((screenTwips.height() - Twips::fromPixels(height())) / 2);
    move(Twips::toPixels(double(*left)), Twips::toPixels(double(*top)));

    QWidget *const oldParent = parentWidget();
    auto *owner = qobject_cast<QWidget *>(a.ownerForm);
    if (owner && owner != oldParent)
        setParent(owner, windowFlags());

    run(this);

    QString answer;
    // After a cancel the result stays empty and m_value keeps its former text, ready as the next
    // preset.
    if (!m_cancelled) {
        answer = txt->value();
        m_value = answer;
    }
    if (storeLeft)
        m_xpos = float(Twips::fromPixels(pos().x()));
    if (storeTop)
        m_ypos = float(Twips::fromPixels(pos().y()));

    // Unloading the window: the entry, a password in its store included, is
    // not kept beyond the dialog.
    hide();
    txt->setTag(QString());
    txt->clear();
    txt->setMaskedEntry(false);
    // Returns to the former parent, so that the temporary owner does not delete this form along
    // with its children.
    if (owner && owner != oldParent)
        setParent(oldParent, windowFlags());
    return answer;
}

void frmInput::cmdOK_Click()
{
    accept();
}

void frmInput::cmdCancel_Click()
{
    reject();
}

void frmInput::cmdHelp_Click()
{
    if (helpHandler())
        helpHandler()(m_dlgHelpFile, m_dlgHelpContext);
    else
        showHelpWithDesktop(m_dlgHelpFile, m_dlgHelpContext);
}

// The cancel button, Esc and the close box all end here, so this is the one place that marks the
// dialog as cancelled.
void frmInput::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

void frmInput::closeEvent(QCloseEvent *e)
{
    // The close box cancels; the window itself stays until ShowDlg ends.
    if (isVisible())
        reject();
    // Refusing the event keeps Qt from closing the window itself; reject has already ended the
    // dialog. A close event for a window no longer visible does not turn an accepted entry into a
    // cancelled one.
    e->ignore();
}

// Reports the key as handled even when the help button is hidden, so F1 goes no further.
bool frmInput::handleF1()
{
    if (!cmdHelp->isHidden())
        cmdHelp_Click();
    return true;
}

void frmInput::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        handleF1();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Catches F1 on the four controls that have this filter installed; keyPressEvent handles it when
// the key reaches the window itself.
bool frmInput::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1)
        return handleF1();
    return QDialog::eventFilter(watched, e);
}

#include "moc_frmInput.cpp"
