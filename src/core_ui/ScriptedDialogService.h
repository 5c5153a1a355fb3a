#pragma once

#include "core/DialogService.h"
#include "core/DialogTranscript.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QJsonArray;

// Answers every dialog from a script, in order (see DialogService.h for the
// line forms), and keeps a transcript. Used by the tests and by the real
// program when SEDIMO_DIALOG_SCRIPT is set.
class ScriptedDialogService : public DialogService
{
public:
    explicit ScriptedDialogService(const QStringList &script = {});
    ~ScriptedDialogService() override;

    // Appends lines to the script (blank lines and lines starting with "#"
    // are skipped).
    void addScript(const QStringList &lines);
    // Reads a script file (UTF-8, one line per dialog).
    static QStringList readScriptFile(const QString &path);

    // Instead of a "dialog:" line, a handler fills the named dialog's
    // controls and presses its button; an empty handler removes it.
    using DialogHandler = std::function<void(QDialog *)>;
    void setDialogHandler(const QString &objectName, DialogHandler handler);

    // Called with a short description for every dialog the script does not
    // cover (tests turn it into a failure).
    void setUnexpectedCallback(std::function<void(const QString &)> cb);
    // Writes each transcript entry as a JSON line to this file (appending).
    void setTranscriptFile(const QString &path);

    const QList<QJsonObject> &transcript() const { return m_transcript.entries(); }
    const QStringList &unexpected() const { return m_unexpected; }
    QStringList remaining() const { return m_script; }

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

    // Applies one "dialog:" line's body ("<objectName> a=1; b=x; click btn")
    // to a dialog; false (with a reason) when the line does not fit it. A
    // part "wait <ms>" keeps the dialog shown and painted that long. The
    // steps on list rows (check:, uncheck:, select:) are appended to
    // *listSteps, as the transcript's "lists" shows them.
    static bool applyDialogLine(QDialog *dialog, const QString &body, QString *why,
                                QJsonArray *listSteps = nullptr);

private:
    // Shows the real box of a request for so many milliseconds.
    static void showMessageFor(const MessageRequest &r, int ms);
    // Takes the next line when it is of the given kind; its value in *value.
    bool take(const QString &kind, QString *value);
    void record(QJsonObject entry, bool unscripted);
    void unscriptedDialog(QJsonObject entry, const QString &what);

    QStringList m_script;
    QHash<QString, DialogHandler> m_handlers;
    std::function<void(const QString &)> m_unexpectedCb;
    DialogTranscript m_transcript;
    QStringList m_unexpected;
};
