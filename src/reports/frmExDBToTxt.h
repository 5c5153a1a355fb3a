#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Funde & Befunde in Dateien schreiben": writes the finds, the features
// and the excavations of all or the current excavation into one folder as
// pages, text files, XML files, sheets of Export.xlsx and Export.mdb; a
// second button writes the whole database as SQL insert scripts.
class frmExDBToTxt : public QDialog
{
public:
    explicit frmExDBToTxt(QWidget *parent = nullptr);

    // Shows the dialog modally.
    static void showDialog(QWidget *parent = nullptr);

    // The delimiter of the text files from the field's text: every "TAB"
    // a tab character, an empty result a tab.
    static QString delimiterOf(const QString &text);

private:
    void btnWrite_Click();
    void cmdWriteSQL_Click();

    QCheckBox *m_table[2] = {};
    QRadioButton *m_asg[2] = {};
    QCheckBox *m_format[5] = {};
    QLineEdit *m_delimiter = nullptr;
    QPushButton *m_cancel = nullptr;
};
