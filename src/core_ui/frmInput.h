#pragma once

#include "core/modInputForm.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class PasswordLineEdit;

// The program's input box: a prompt, one entry line, "OK", "Abbrechen" and
// an optional "Hilfe" button. Its properties are the fallbacks ShowDlg uses
// for every argument that is not passed.
class frmInput : public QDialog
{
    Q_OBJECT

public:
    explicit frmInput(QWidget *parent = nullptr);
    ~frmInput() override;

    QString Prompt() const { return m_prompt; }
    void setPrompt(const QString &v) { m_prompt = v; }
    QString Title() const { return m_title; }
    void setTitle(const QString &v) { m_title = v; }
    // The preset text; after an accepted dialog, the answer.
    QString Value() const { return m_value; }
    void setValue(const QString &v) { m_value = v; }
    // At most one character: the set operation keeps the first.
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString &v) { m_passwordChar = v.left(1); }
    // 0 = no limit; a negative value is refused with error 380 and the old
    // value stays.
    qint32 MaxLength() const { return m_maxLength; }
    void setMaxLength(qint32 v);
    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString &v) { m_helpFile = v; }
    qint32 HelpContext() const { return m_helpContext; }
    void setHelpContext(qint32 v) { m_helpContext = v; }
    // "" = keep the button's own caption.
    QString CaptionOK() const { return m_captionOK; }
    void setCaptionOK(const QString &v) { m_captionOK = v; }
    QString CaptionCancel() const { return m_captionCancel; }
    void setCaptionCancel(const QString &v) { m_captionCancel = v; }
    QString CaptionHelp() const { return m_captionHelp; }
    void setCaptionHelp(const QString &v) { m_captionHelp = v; }
    // Window position in twips; unset = centred on the screen. ShowDlg
    // stores the last position of a centred box back.
    std::optional<float> Xpos() const { return m_xpos; }
    void setXpos(std::optional<float> v) { m_xpos = v; }
    std::optional<float> Ypos() const { return m_ypos; }
    void setYpos(std::optional<float> v) { m_ypos = v; }
    // True when the last dialog ended by cancel.
    bool Cancelled() const { return m_cancelled; }

    // Shows the box modally through the dialog service and returns the
    // answer, or "" when it was cancelled.
    QString ShowDlg(const InputBoxArgs &args = {});
    // The same with the modal run given by the caller (the real dialog
    // service runs the box itself when it answers an input request).
    using Runner = std::function<void(QDialog *)>;
    QString ShowDlg(const InputBoxArgs &args, const Runner &run);

    // True while a dialog runs that was given a mask character.
    bool isMaskedEntry() const;

    // Shows a help file's topic; the default passes the file to the desktop.
    using HelpHandler = std::function<void(const QString &file, qint32 context)>;
    static void setHelpHandler(HelpHandler handler);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Design size and places, in twips.
    static constexpr int DesignWidth = 5430, DesignHeight = 1785;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool handleF1();

    QLabel *lbl = nullptr;
    PasswordLineEdit *txt = nullptr;
    QLineEdit *txtInvisible = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

    QString m_prompt, m_title, m_value, m_passwordChar, m_helpFile;
    qint32 m_maxLength = 0;
    qint32 m_helpContext = 0;
    QString m_captionOK, m_captionCancel, m_captionHelp;
    std::optional<float> m_xpos, m_ypos;
    bool m_cancelled = false;
    // The help topic of the running dialog.
    QString m_dlgHelpFile;
    qint32 m_dlgHelpContext = 0;
};
