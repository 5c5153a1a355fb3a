#pragma once

#include "core/DialogService.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

// The font dialog of the program: font (scalable fonts only), style, size,
// the effects strike-through and underline, and a colour of the sixteen
// standard colours, with a sample of the choice.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice &initial, QWidget *parent = nullptr);

    FontChoice choice() const;

    QFontComboBox *cboFontName = nullptr;
    QComboBox *cboFontStyle = nullptr;
    QComboBox *cboFontSize = nullptr;
    QCheckBox *chkStrikeThru = nullptr;
    QCheckBox *chkUnderline = nullptr;
    QComboBox *cboColor = nullptr;
    QLabel *lblSample = nullptr;

private:
    void showSample();
};
