#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDateTimeEdit;
class QPushButton;
class QRadioButton;

// The choice of what the diary output writes: which parts of each day and
// over which dates. Its result is the statement over tbTagebuch.
class frmTageDruck : public QDialog
{
    Q_OBJECT
public:
    explicit frmTageDruck(QWidget *parent = nullptr);

    // Shows the dialog modally; the statement, or "" when the user
    // cancelled or closed the dialog.
    static QString printWhichDate();

    // The statement for the boxes and dates as they stand now.
    QString buildStatement() const;

    void btnCmd_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *chkAusgabe[6] = {};
    QCheckBox *chkAlle = nullptr;
    QRadioButton *Option1[2] = {};
    QDateTimeEdit *DTPickerVon = nullptr;
    QDateTimeEdit *DTPickerBis = nullptr;
    QPushButton *btnCmd[2] = {};
    QString m_result;
};
