#pragma once

#include "core/DialogService.h"
#include "core/DialogTranscript.h"

class QMessageBox;
class QWidget;

// The real dialogs of the program: message boxes, the input box, file,
// folder and colour dialogs, the error dialog, pop-up menus and the
// program's own modal dialogs, each shown modally and, when a transcript
// file is set, written to it as the scripted service would.
class WidgetDialogService : public DialogService
{
public:
    WidgetDialogService();
    ~WidgetDialogService() override;

    void setTranscriptFile(const QString &path) { m_transcript.setFile(path); }
    const QList<QJsonObject> &transcript() const { return m_transcript.entries(); }

    int message(const MessageRequest &r) override;
    InputAnswer input(const InputRequest &r) override;
    QString file(const FileRequest &r) override;
    QString folder(const FileRequest &r) override;
    FilesAnswer files(const FileRequest &r) override;
    qint64 color(const QString &title, qint64 initial, QObject *owner) override;
    std::optional<FontChoice> font(const FontRequest &r) override;
    int error(const ErrPtnr::ErrorReport &r) override;
    QString menu(const MenuRequest &r) override;
    int exec(QObject *dialog) override;

    // The message box of a request: its captions in order, the default
    // button, the icon and the title. A box none of whose buttons answers
    // the request's cancelResult cannot be escaped or closed.
    static QMessageBox *buildMessageBox(const MessageRequest &r, QWidget *parent);
    // The answer of a box built for r after it ended: the clicked button's
    // result, cancelResult when none was clicked.
    static int messageResult(const QMessageBox *box, const MessageRequest &r);

private:
    DialogTranscript m_transcript;
    // The error dialog runs through exec(); it is recorded as an error, not
    // a second time as a dialog.
    bool m_skipNextExecRecord = false;
};
