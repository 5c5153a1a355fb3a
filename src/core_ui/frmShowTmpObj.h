#pragma once

#include <QWidget>

class ListView;
class QComboBox;
class QPushButton;

// "Temporäre Liste anzeigen": shows one of the three temporary lists, removes
// single records from it through the list's pop-up menu and deletes a whole
// list. A modeless tool window.
class frmShowTmpObj : public QWidget
{
    Q_OBJECT
public:
    explicit frmShowTmpObj(QWidget *parent = nullptr);

    // The list kind of a drop-down text: "Einzelfunde" 1, "Fundnummern" 2,
    // "Befunde" 3; 0 for anything else.
    static qint16 kindOfText(const QString &text);

    // Shows the records of the kind's list, with no row selected.
    void fillList(qint16 kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deleteList();
    void showRowMenu();

    QComboBox *CBauswahl = nullptr;
    ListView *LVResult = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *btnExit = nullptr;
};
