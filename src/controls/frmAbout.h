#pragma once

#include <QDialog>

class QPushButton;

// The about box of the control library.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

private:
    QPushButton *Command1 = nullptr;
};
