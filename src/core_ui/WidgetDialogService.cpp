/*
 * Turns dialog requests into modal Qt dialogs and their outcomes into plain answers. A request
 * method builds its dialog, with a parent taken from the request's owner or the active window,
 * runs it, converts the result and then adds one JSON entry to m_transcript. Message boxes are
 * built and evaluated by two static helpers, which pass a button's result along as a property on
 * the button itself. The error dialog comes back into exec() of this same object, so error() and
 * exec() share the flag m_skipNextExecRecord, which has to be set before that dialog starts.
 */
#include "WidgetDialogService.h"

#include "ErrPtnrDialog.h"
#include "FontDialog.h"
#include "Twips.h"
#include "frmInput.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// buildMessageBox writes a button's result number under this property name and messageResult reads
// it back, so both must use the same name.
const char *const ResultProperty = "sedimoResult";
// Pixels beside a window's title for the frame's icon and its three buttons.
constexpr int MessageBoxTitleRoom = 140;

// An owner that is no widget, or is null, falls back to the active window. That can be null too,
// and the dialog then has no parent.
QWidget *parentFor(QObject *owner)
{
    if (auto *w = qobject_cast<QWidget *>(owner))
        return w;
    return QApplication::activeWindow();
}

QString withoutAmpersand(QString s)
{
    s.remove(QLatin1Char('&'));
    return s;
}

QMessageBox::Icon iconOf(int style)
{
    // Only bits 4 to 6 choose the icon; other bits in the style are ignored, so 0x24 is compared
    // as 0x20.
    switch (style & 0x70) {
    case MsgStyle::Critical:
        return QMessageBox::Critical;
    case MsgStyle::Question:
        return QMessageBox::Question;
    case MsgStyle::Exclamation:
        return QMessageBox::Warning;
    case MsgStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Red sits in the lowest byte: 33023 (0x0080FF) gives red 255, green 128, blue 0. color() does the
// reverse with the user's choice.
QColor fromBgr(qint64 bgr)
{
    if (bgr < 0)
        return QColor(Qt::white);
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

} // namespace

WidgetDialogService::WidgetDialogService() = default;
WidgetDialogService::~WidgetDialogService() = default;

// The caller runs the box and must delete it, as message() does; a parent would otherwise keep it
// until its own end.
QMessageBox *WidgetDialogService::buildMessageBox(const MessageRequest &r, QWidget *parent)
{
    auto *box = new QMessageBox(iconOf(r.icon), r.title, r.text, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("msgbox"));
    // A message is plain text: a value in it (a name typed by a user, a code
    // from a web page) is shown as it stands, never read as markup.
    box->setTextFormat(Qt::PlainText);
    // A short text would make the box narrower than its title, which the window manager then
    // cuts ("Datei gesichert!" under "S… o"): the box is at least as wide as the title with
    // room for the frame's icon and buttons beside it.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        // Measured in the font of subwindow title bars: a title 100 pixels wide asks for 240
        // pixels.
        const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                   .horizontalAdvance(r.title) +
                               MessageBoxTitleRoom;
        // The spacer has no height and spans every column of a new last row, so it widens the
        // whole box without moving the text or the buttons.
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // One role for all buttons keeps them in the order given.
    for (int i = 0; i < r.buttons.size(); ++i) {
        QPushButton *b = box->addButton(r.buttons[i].caption, QMessageBox::ActionRole);
        // Object names count from 1 while defaultButton counts from 0: with defaultButton 0 the
        // button named "button1" is the default.
        b->setObjectName(QStringLiteral("button%1").arg(i + 1));
        b->setProperty(ResultProperty, r.buttons[i].result);
        if (i == r.defaultButton)
            box->setDefaultButton(b);
        // When several buttons carry cancelResult, the first of them answers the Escape key.
        if (r.buttons[i].result == r.cancelResult && !box->escapeButton())
            box->setEscapeButton(b);
    }
    return box;
}

int WidgetDialogService::messageResult(const QMessageBox *box, const MessageRequest &r)
{
    const QAbstractButton *b = box->clickedButton();
    // Valid only after the box has run. Escape counts as a click on the escape button, so it
    // normally returns through that button's property and not through this branch.
    if (!b || !b->property(ResultProperty).isValid())
        return r.cancelResult;
    return b->property(ResultProperty).toInt();
}

int WidgetDialogService::message(const MessageRequest &r)
{
    const Showing showing;
    QMessageBox *box = buildMessageBox(r, parentFor(r.owner));
    box->exec();
    const int result = messageResult(box, r);
    QJsonObject e = DialogTranscript::messageEntry(r);
    const QAbstractButton *clicked = box->clickedButton();
    // The caption has to be read before the box is deleted, because the box owns its buttons.
    // "&Ja" is recorded as "Ja".
    e.insert(QStringLiteral("answer"),
             clicked ? withoutAmpersand(clicked->text()) : DialogTranscript::cancelText());
    delete box;
    m_transcript.record(e);
    return result;
}

InputAnswer WidgetDialogService::input(const InputRequest &r)
{
    const Showing showing;
    InputBoxArgs a;
    a.prompt = r.prompt;
    a.title = r.title;
    a.defaultText = r.defaultText;
    // A position is passed on only when the request has one, so 0 stays a real coordinate,
    // distinct from "not given".
    if (r.xTwips)
        a.xPos = float(*r.xTwips);
    if (r.yTwips)
        a.yPos = float(*r.yTwips);
    a.helpFile = r.helpFile;
    a.context = r.helpContext;
    a.maxLength = r.maxLength;
    if (r.masked)
        a.passwordChar = r.maskChar;
    a.captionOK = r.captionOK;
    a.captionCancel = r.captionCancel;
    a.captionHelp = r.captionHelp;

    frmInput box(parentFor(r.owner));
    InputAnswer answer;
    answer.text = box.ShowDlg(a, [](QDialog *d) { d->exec(); });
    answer.cancelled = box.Cancelled();
    answer.positionKnown = true;
    // The box is closed but still exists here, so its last position can be read. It goes back in
    // twips, the unit the request uses.
    answer.xTwips = Twips::fromPixels(box.pos().x());
    answer.yTwips = Twips::fromPixels(box.pos().y());

    QJsonObject e = DialogTranscript::inputEntry(r);
    e.insert(QStringLiteral("answer"), DialogTranscript::inputAnswerText(r, answer));
    m_transcript.record(e);
    return answer;
}

QString WidgetDialogService::file(const FileRequest &r)
{
    const Showing showing;
    QFileDialog dlg(parentFor(r.owner), r.title, r.folder, r.filter);
    dlg.setObjectName(QStringLiteral("fileDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    const QStringList filters = dlg.nameFilters();
    // filterIndex is 1-based: 2 selects filters.at(1). With 0 or a number beyond the list the
    // dialog keeps its own initial filter.
    if (r.filterIndex > 0 && r.filterIndex <= filters.size())
        dlg.selectNameFilter(filters.at(r.filterIndex - 1));
    QString chosen;
    // Reset before the dialog runs, so a cancelled call on a reused request does not leave the
    // earlier choice standing.
    r.chosenFilter = 0;
    if (dlg.exec() == QDialog::Accepted)
        chosen = dlg.selectedFiles().value(0);
    // A filter missing from the list gives -1 + 1 = 0, the same as no choice; the second filter
    // gives 1 + 1 = 2.
    if (!chosen.isEmpty() && !r.filter.isEmpty())
        r.chosenFilter = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("file"), r);
    e.insert(QStringLiteral("answer"), chosen.isEmpty() ? DialogTranscript::cancelText() : chosen);
    if (r.chosenFilter > 0)
        e.insert(QStringLiteral("filterIndex"), r.chosenFilter);
    m_transcript.record(e);
    return chosen;
}

QString WidgetDialogService::folder(const FileRequest &r)
{
    const Showing showing;
    QFileDialog dlg(parentFor(r.owner), r.title, r.folder);
    dlg.setObjectName(QStringLiteral("folderDialog"));
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dlg.setFileMode(QFileDialog::Directory);
    QString chosen;
    if (dlg.exec() == QDialog::Accepted)
        chosen = dlg.selectedFiles().value(0);
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("folder"), r);
    e.insert(QStringLiteral("answer"), chosen.isEmpty() ? DialogTranscript::cancelText() : chosen);
    m_transcript.record(e);
    return chosen;
}

FilesAnswer WidgetDialogService::files(const FileRequest &r)
{
    const Showing showing;
    QFileDialog dlg(parentFor(r.owner), r.title, r.folder, r.filter);
    dlg.setObjectName(QStringLiteral("filesDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    FilesAnswer a;
    if (dlg.exec() == QDialog::Accepted) {
        const QStringList chosen = dlg.selectedFiles();
        if (!chosen.isEmpty()) {
            // The dialog chooses in one folder: its files' common folder.
            a.folder = QFileInfo(chosen.first()).absolutePath();
            for (const QString &f : chosen)
                a.names << QFileInfo(f).fileName();
        }
    }
    QJsonObject e = DialogTranscript::fileEntry(QStringLiteral("files"), r);
    // Folder first, then the bare names: "a.txt" and "b.txt" in "/data" are recorded as
    // "/data|a.txt|b.txt".
    e.insert(QStringLiteral("answer"), a.names.isEmpty()
                                           ? DialogTranscript::cancelText()
                                           : (QStringList{a.folder} + a.names).join(QLatin1Char('|')));
    m_transcript.record(e);
    return a;
}

qint64 WidgetDialogService::color(const QString &title, qint64 initial, QObject *owner)
{
    const Showing showing;
    QColorDialog dlg(fromBgr(initial), parentFor(owner));
    dlg.setObjectName(QStringLiteral("colorDialog"));
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    dlg.setWindowTitle(title);
    // Stays -1 on cancel, which no colour can produce, since black is 0 and white 16777215.
    qint64 chosen = -1;
    QJsonObject e = DialogTranscript::colorEntry(title);
    if (dlg.exec() == QDialog::Accepted) {
        const QColor c = dlg.selectedColor();
        chosen = c.red() + 256 * c.green() + 65536 * qint64(c.blue());
        e.insert(QStringLiteral("answer"), c.name());
    }
    m_transcript.record(e);
    return chosen;
}

std::optional<FontChoice> WidgetDialogService::font(const FontRequest &r)
{
    const Showing showing;
    FontDialog dlg(r.initial, parentFor(r.owner));
    dlg.setWindowTitle(r.title);
    QJsonObject e = DialogTranscript::fontEntry(r);
    std::optional<FontChoice> chosen;
    if (dlg.exec() == QDialog::Accepted) {
        chosen = dlg.choice();
        e.insert(QStringLiteral("answer"), DialogTranscript::fontText(*chosen));
    }
    m_transcript.record(e);
    return chosen;
}

int WidgetDialogService::error(const ErrPtnr::ErrorReport &r)
{
    const Showing showing;
    // ErrPtnrDialog::run receives this service and shows its dialog through exec(), which reads
    // the flag.
    m_skipNextExecRecord = true;
    const int answer = ErrPtnrDialog::run(r, this);
    // Cleared again in case run returned without reaching exec(); otherwise the next ordinary
    // dialog would be missing from the transcript.
    m_skipNextExecRecord = false;
    QJsonObject e = DialogTranscript::errorEntry(r);
    e.insert(QStringLiteral("answer"), answer);
    m_transcript.record(e);
    return answer;
}

QString WidgetDialogService::menu(const MenuRequest &r)
{
    const Showing showing;
    QMenu *m = qobject_cast<QMenu *>(r.menu);
    std::unique_ptr<QMenu> own;
    // Without a ready QMenu in the request, one is built from its entries. The local pointer owns
    // it until the method returns, so the chosen action is still valid while the entry is written.
    if (!m) {
        own = std::make_unique<QMenu>();
        own->setObjectName(r.objectName);
        for (const MenuEntry &entry : r.entries) {
            QAction *a = own->addAction(entry.caption);
            a->setObjectName(entry.objectName);
            a->setEnabled(entry.enabled);
        }
        m = own.get();
    }
    const QAction *chosen = m->exec(QCursor::pos());
    // The caller recognises the choice by the action's object name, so entries need distinct,
    // non-empty names; an empty result stands for a dismissed menu.
    const QString name = chosen ? chosen->objectName() : QString();
    QJsonObject e = DialogTranscript::menuEntry(r);
    e.insert(QStringLiteral("answer"), chosen ? name : DialogTranscript::cancelText());
    m_transcript.record(e);
    return name;
}

int WidgetDialogService::exec(QObject *obj)
{
    const Showing showing;
    const bool record = !m_skipNextExecRecord;
    // Read and cleared before the dialog runs, so a further dialog opened from inside it is
    // recorded normally.
    m_skipNextExecRecord = false;
    auto *dialog = qobject_cast<QDialog *>(obj);
    // Described before it runs: a dialog that deletes itself on closing is
    // gone once exec returns.
    QJsonObject e = DialogTranscript::dialogEntry(obj);
    // An object that is no QDialog shows nothing and yields 0, the same number as
    // QDialog::Rejected.
    const int rc = dialog ? dialog->exec() : 0;
    if (record) {
        e.insert(QStringLiteral("answer"), rc);
        m_transcript.record(e);
    }
    return rc;
}
