#pragma once

// The update window: asks the update address of the settings ([Update] BaseURL) for the
// current version text and, when it is newer than the running program, offers to open the
// home page ([Update] HomePage) in the browser. Nothing else is fetched, run or installed.

#include "core_ui/WaitCursor.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class clsDownload;

class frmDownload : public QDialog
{
    Q_OBJECT

public:
    explicit frmDownload(QWidget *parent = nullptr);
    ~frmDownload() override;

    // Shows the window modally; False whatever the user did in it.
    static bool showUpdate();
    // True when the server's version (major, minor, revision, whole numbers; missing or
    // other parts 0, parts after the third ignored) is higher than the local one.
    static bool compareVersion(const QString &serverVersion, const QString &localVersion);
    // The running program's version, each part without leading zeros ("1.6.790").
    static QString programVersion();
    // A server's version text without blanks, line ends and a byte-order mark; empty when
    // it is not digits and points or longer than 64 KiB.
    static QString validVersionText(const QString &text);
    // The local copy of the version file: Tmp/current_version.txt of the data folder.
    static QString localCopyPath();

    void Form_Load();
    void cmdCheckForUpdate_Click();
    void VersionDownload_Finished();
    void VersionDownload_Failed(qint32 number, const QString &text);
    void btnClose_Click();
    void Form_Unload();

    // Whether the window holds the hourglass pointer now.
    bool holdsWaitCursor() const { return m_waitCursor.isShown(); }

    QLabel *lblTitle = nullptr;
    QPushButton *cmdCheckForUpdate = nullptr;
    QLabel *lblLocal = nullptr;
    QLabel *lblCurrent = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void done(int result) override;

private:
    void holdWaitCursor();
    void releaseWaitCursor();
    void releaseDownload();

    QPointer<clsDownload> VersionDownload;
    QString m_serverVersion;
    WaitCursor m_waitCursor{WaitCursor::Later};
};
