#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Lets the user choose the text and background colours of the input fields
// of a locked record. Closed with its window's close box.
class frmColorPick : public QDialog
{
    Q_OBJECT

public:
    explicit frmColorPick(QWidget *parent = nullptr);
    ~frmColorPick() override;

    void btnForeChange_Click();
    void btnBackChange_Click();

private:
    QLabel *Label1 = nullptr;
    QPushButton *btnForeChange = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *btnBackChange = nullptr;
};
