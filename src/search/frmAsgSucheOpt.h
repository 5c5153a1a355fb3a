#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;
class QRadioButton;

// The modal "Gehe zu..." dialog of the excavation window: which key the
// window's go-to list shows (name, running number, file mark, excavation
// numbers or location). Choosing an option sets the window's SearchOpt at
// once; OK refills the window's go-to list and closes.
class frmAsgSucheOpt : public QDialog
{
    Q_OBJECT
public:
    // target: the excavation window (its SearchOpt and fillAsgNr).
    explicit frmAsgSucheOpt(QObject *target, QWidget *parent = nullptr);

    // Shows the dialog for the excavation window.
    static void showOptions();

    static constexpr int OptionCount = 5;

private:
    void cmdOK_Click();

    QPointer<QObject> m_target;
    QRadioButton *optSuche[OptionCount] = {};
    QPushButton *cmdOK = nullptr;
};
