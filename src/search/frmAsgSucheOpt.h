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

    // Material mode: the six material classes of the finds window, the
    // option index preselected; OK moves the window's single find
    // (its changeMaterial) into the class set.
    static void showChangeMaterial(int index, QObject *findsWindow);
    static constexpr int MaterialCount = 6;

private:
    frmAsgSucheOpt(QObject *findsWindow, int materialIndex, QWidget *parent);
    void cmdOK_Click();
    bool m_material = false;

    QPointer<QObject> m_target;
    QRadioButton *optSuche[MaterialCount] = {};
    QPushButton *cmdOK = nullptr;
};
