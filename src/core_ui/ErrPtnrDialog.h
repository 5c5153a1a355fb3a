#pragma once

#include "core/ErrPtnr.h"

#include <QDialog>
#include <QRect>
#include <functional>

class DialogService;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// The error dialog "ErrPtnr": support notice, error description, protocol
// actions (print, save, mail), call trace and the four answer buttons. It can
// only be left through a visible answer button.
class ErrPtnrDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ErrPtnrDialog(const ErrPtnr::ErrorReport &report, QWidget *parent = nullptr);
    ~ErrPtnrDialog() override;

    // Shows the dialog for a report through the dialog service (the given one,
    // else the service in force) and returns the answer 0-3; 2 when the
    // dialog ended without one.
    static int run(const ErrPtnr::ErrorReport &report, DialogService *service = nullptr);

    // The answer button pressed, -1 while none was.
    int answer() const { return m_answer; }

    // Stacks the five frames from the top, shows answer button i exactly when
    // bit i of the mask is set, and sizes the window to the frames.
    void arrangeDialog(quint8 mask);

    // The answer buttons: stores the answer and ends the dialog.
    void cmdContinue_Click(int index);
    // The protocol actions: 0 print, 1 save, 2 mail. The dialog stays open.
    void cmdProtocol_Click(int index);

    // Prints a protocol on the default printer, word-wrapped as
    // ErrPtnr::wrapProtocolForPrint gives it.
    static void printProtocol(const QString &protocol);

    // How the mail link is opened (the system's default handler); tests
    // replace it so no mail program starts. An empty opener restores it.
    using UrlOpener = std::function<bool(const QUrl &)>;
    static void setUrlOpener(UrlOpener opener);
    // "mailto:" + the support address + "?Subject=Sedimo 1.6 Fehlermeldung".
    static QString mailLink();

    // The support notice of lblComment.
    static QString supportNotice();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void fill(const ErrPtnr::ErrorReport &report);
    void saveProtocol();
    void mailProtocol();

    ErrPtnr::ErrorReport m_report;
    int m_answer = -1;

    QGroupBox *framComment = nullptr;
    QGroupBox *framFehler = nullptr;
    QGroupBox *framProtocol = nullptr;
    QGroupBox *framCallStack = nullptr;
    QGroupBox *framContinue = nullptr;
    QLabel *lblComment = nullptr;
    QLabel *lblErrTitel[4] = {};
    QLabel *lblError[4] = {};
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdProtocol[3] = {};
    QListWidget *lstCallStack = nullptr;
    QPushButton *cmdContinue[4] = {};
};
