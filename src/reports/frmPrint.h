#pragma once

#include <QDialog>

class QComboBox;

// The print dialog: the printer to print on and, for labels, their layout.
class frmPrint : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog modal (through the dialog service). noButtons hides
    // the label-layout options and the preview button and sets the caption
    // "Drucken"; small False hides the start-number label and box. The
    // printer chosen becomes the current printer (mPrint). Returns -1 when
    // the dialog is cancelled, else 0.
    static int GetPrinter(bool noButtons, bool small, bool restauration);

private:
    frmPrint(bool noButtons, bool small);
    QComboBox *cboPrinter = nullptr;
};
