#pragma once

#include <QDialog>
#include <QVariant>

class FindsWindowPrintSource;
class QComboBox;
class QLineEdit;

// The print dialog: the printer to print on and, for labels, how many.
class frmPrint : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog modal (through the dialog service), caption
    // "Fundzettel drucken". noButtons hides the label options and
    // "Vorschau" and sets the caption "Drucken"; small False hides the
    // count line. "Drucken" makes the printer chosen current and answers
    // the count typed (8 unless changed), or the chosen label option's
    // index when the count is no number; "Abbrechen" or closing answers -1
    // and keeps the printer. "Vorschau" closes the dialog, shows the
    // preview of the finds window's labels (by its mode and the program's
    // variant, in mode "Restaurierung" the restoration report's; the object
    // list's preview says it is not part of this version) and answers -1.
    // The dialog's result code when "Vorschau" closed it.
    static constexpr int PreviewChosen = 2;
    static int GetPrinter(bool noButtons, bool small, bool objList = false,
                          const QVariant &objects = {}, const QString &restKat = {},
                          FindsWindowPrintSource *finds = nullptr);

private:
    frmPrint(bool noButtons, bool small);
    int countAnswer() const;
    QComboBox *cbPrinter = nullptr;
    QLineEdit *txtSeite = nullptr;
    bool m_preview = false;
};
