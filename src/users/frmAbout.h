#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about window of the help menu: product name, description, version
// lines and the way to the system-information program.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    // Starts the system-information program named in the registry; a
    // message when there is none or it cannot be started.
    void StartSysInfo();
    // Reads a registry value as text (root: the handle of a registry
    // location, 0x80000002 for the machine's settings). True when it could
    // be read; value is "" otherwise.
    static bool GetKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef,
                            QString &keyVal);

    // The version line: "Version:" and eleven blanks, then major.minor.revision
    // with the revision in three digits.
    static QString versionLine(int major, int minor, int revision);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    QLabel *Picture1;
    QLabel *Picture2;
    QLabel *lblTitle;
    QLabel *lblDescription;
    QLabel *lbSoftInfo;
    QLabel *lblVersion;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
};
