#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class FindsWindowPrintSource;
class QComboBox;
class QLineEdit;

// The print dialog: the printer to print on and, for labels, how many.
class frmPrint : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog modal (through the dialog service), caption
    // "Fundzettel drucken"; every call builds it anew. noButtons hides
    // "Vorschau" and sets the caption "Drucken"; small shows the count line.
    // "Drucken" makes the printer named in cbPrinter current (an unknown name
    // keeps the current one) and answers countAnswer(txtSeite); "Abbrechen"
    // or the close box answer -1 and keep the printer. "Vorschau" ends the
    // dialog, then starts the preview run previewRunFor chooses, and answers
    // -1. objL, the object list (the FndIDs of the rows) and restKat are kept
    // until the next call.
    // The dialog's result code when "Vorschau" ended it.
    static constexpr int PreviewChosen = 2;
    static int GetPrinter(bool noButtons, bool small, bool objL = false,
                          const QList<qint32> &fndIds = {}, const QString &restKat = {},
                          FindsWindowPrintSource *finds = nullptr);

    // What the last call kept for the object documentation's preview.
    static bool keptObjL();
    static QList<qint32> keptObjects();
    static QString keptRestKat();

    // The count typed: a German number rounded half to even, held within
    // -32768...32767 (a negative count prints nothing); 3, the checked
    // labels-per-page option, when it is no number.
    static int countAnswer(const QString &typed);

    enum class PreviewRun { ObjDoc, RestBericht, FundZettelKlein, FundZettel3 };
    // The preview "Vorschau" starts, in this order: the object
    // documentation's, the restoration report's in mode "Restaurierung",
    // the small labels' when the program prints small labels, else the
    // full-page label's.
    static PreviewRun previewRunFor(bool objL, const QString &fndModus, bool smallLabels);

private:
    frmPrint(bool noButtons, bool small);
    QComboBox *cbPrinter = nullptr;
    QLineEdit *txtSeite = nullptr;
    int m_result = -1;
    bool m_preview = false;
};
