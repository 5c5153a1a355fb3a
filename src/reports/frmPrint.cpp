/*
 * Shows the modal print dialog and, after "Vorschau", starts the preview that belongs to the
 * caller's situation. The button handlers leave their outcome in m_result and m_preview, which
 * GetPrinter copies before the dialog is destroyed. What the object documentation's preview needs
 * is held in one static record, filled before the dialog opens and readable through the kept
 * functions. The count and the choice of preview are worked out by static functions that need no
 * dialog.
 */
#include "frmPrint.h"

#include "FindsWindowPrintSource.h"
#include "core/DialogService.h"
#include "core/GermanFormat.h"
#include "core_ui/ControlTable.h"
#include "core_ui/Twips.h"
#include "mPrint.h"
#include "mPrint_finds.h"
#include "mPrint_objdoc.h"
#include "mPrint_restoration.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using ControlTable::Kind;

// The count line's caption leaves a gap of 16 blanks where txtSeite stands;
// its two halves are labels of their own beside the box so that neither
// runs under it.
const ControlTable::Control kPrintControls[] = {
    {"Label1", "", Kind::Label, 240, 240, 1500, 195, "Drucker wählen"},
    {"cbPrinter", "", Kind::Combo, 240, 480, 3495, 330, ""},
    {"lblSeiten", "", Kind::Label, 270, 900, 1725, 195, "vom aktuellen Fund an"},
    {"txtSeite", "", Kind::Text, 2025, 855, 510, 285, ""},
    {"lblSeitenEnde", "", Kind::Label, 2595, 900, 1200, 195, "Funde drucken"},
    {"btnPrint", "", Kind::Button, 3945, 480, 975, 315, "Drucken"},
    {"btnPreview", "", Kind::Button, 3945, 900, 975, 315, "Vorschau"},
    {"btnCancel", "", Kind::Button, 3945, 1320, 975, 315, "Abbrechen"},
    {"optPrint(0)", "", Kind::Option, 240, 1860, 1455, 255, "1 Fundzettel"},
    {"optPrint(1)", "", Kind::Option, 1560, 1860, 1455, 255, "2 Fundzettel"},
    {"optPrint(2)", "", Kind::Option, 240, 2340, 1455, 255, "3 Fundzettel"},
    {"optPrint(3)", "", Kind::Option, 1560, 2340, 1455, 255, "4 Fundzettel"},
};

// The caption in one piece, given to lblSeiten as its accessible name because the visible text is
// split over two labels.
const QString &countCaption()
{
    static const QString text =
        QStringLiteral("vom aktuellen Fund an                Funde drucken");
    return text;
}

// objects and restKat belong to the last call that had objL set. A call without it changes only
// the flag, so objL has to be read first.
struct Kept
{
    bool objL = false;
    QList<qint32> objects;
    QString restKat;
};

// Created on first use and kept until the program ends; all calls share this one record.
Kept &keptForPreview()
{
    static Kept k;
    return k;
}

} // namespace

frmPrint::frmPrint(bool noButtons, bool small)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(noButtons ? QStringLiteral("Drucken") : QStringLiteral("Fundzettel drucken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(5055, 1815));
    ControlTable::Controls c;
    ControlTable::build(this, kPrintControls, c);
    cbPrinter = ControlTable::get<QComboBox>(c, QStringLiteral("cbPrinter"));
    mPrint::fillPrinterList(*cbPrinter);
    txtSeite = ControlTable::get<QLineEdit>(c, QStringLiteral("txtSeite"));
    // This text stays in place when the count line is hidden, so "Drucken" then answers 8. A
    // caller that shows no count line can only use the answer to tell it from -1.
    txtSeite->setText(QStringLiteral("8"));
    txtSeite->setAlignment(Qt::AlignRight);
    auto *lblSeiten = ControlTable::get<QLabel>(c, QStringLiteral("lblSeiten"));
    lblSeiten->setAccessibleName(countCaption());
    for (const char *name : {"lblSeiten", "txtSeite", "lblSeitenEnde"})
        c.value(QLatin1String(name))->setVisible(small);
    // The labels-per-page choice is kept for its answer only; it lies below
    // the window's edge and is never shown.
    for (int i = 0; i < 4; ++i)
        c.value(ControlTable::arrayName("optPrint", i))->setVisible(false);
    // countAnswer returns a literal 3 for text that is no number and does not read this button;
    // change the two together.
    ControlTable::get<QRadioButton>(c, ControlTable::arrayName("optPrint", 3))->setChecked(true);
    auto *preview = ControlTable::get<QPushButton>(c, QStringLiteral("btnPreview"));
    // With the button hidden m_preview stays false, so a caller passing noButtons needs no finds
    // window.
    preview->setVisible(!noButtons);
    auto *print = ControlTable::get<QPushButton>(c, QStringLiteral("btnPrint"));
    Twips::fitCaptions(this);
    connect(print, &QPushButton::clicked, this, [this] {
        // A name that matches no printer leaves the current one.
        mPrint::selectPrinterByName(cbPrinter->currentText());
        // Stored before accept(), since GetPrinter reads it as soon as the modal loop has ended.
        m_result = countAnswer(txtSeite->text());
        accept();
    });
    connect(ControlTable::get<QPushButton>(c, QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &QDialog::reject);
    // The preview runs once this dialog's own modal loop has ended: it shows
    // a window of its own and then this dialog anew for its print run. The
    // dialog ends with a code of its own, which a scripted run's transcript
    // shows.
    connect(preview, &QPushButton::clicked, this, [this] {
        // m_result keeps its -1 here; GetPrinter goes by this flag and not by the result code.
        m_preview = true;
        done(PreviewChosen);
    });
}

int frmPrint::countAnswer(const QString &typed)
{
    bool ok = false;
    // Examples: "2,5" gives 2, "3,5" gives 4 and "abc" gives 3.
    const QString rounded = GermanFormat::roundDecimal(typed.trimmed(), 0, &ok);
    if (!ok)
        return 3;
    bool whole = false;
    const qlonglong n = rounded.toLongLong(&whole);
    // The rounded text is a number but too long for 64 bits, so its sign alone picks the limit.
    if (!whole)
        return rounded.startsWith(QLatin1Char('-')) ? -32768 : 32767;
    // A count such as 40000 fits 64 bits and is cut to 32767 here.
    return int(std::clamp<qlonglong>(n, -32768, 32767));
}

frmPrint::PreviewRun frmPrint::previewRunFor(bool objL, const QString &fndModus, bool smallLabels)
{
    // Tested first, so an object list wins even in mode "Restaurierung". In the same way that mode
    // wins over small labels: (false, "Restaurierung", true) gives RestBericht.
    if (objL)
        return PreviewRun::ObjDoc;
    if (fndModus == QLatin1String("Restaurierung"))
        return PreviewRun::RestBericht;
    return smallLabels ? PreviewRun::FundZettelKlein : PreviewRun::FundZettel3;
}

bool frmPrint::keptObjL()
{
    return keptForPreview().objL;
}

QList<qint32> frmPrint::keptObjects()
{
    return keptForPreview().objects;
}

QString frmPrint::keptRestKat()
{
    return keptForPreview().restKat;
}

int frmPrint::GetPrinter(bool noButtons, bool small, bool objL, const QList<qint32> &fndIds,
                         const QString &restKat, FindsWindowPrintSource *finds)
{
    // Kept before the dialog opens, so that the preview finds the values of this call.
    keptForPreview().objL = objL;
    if (objL) {
        keptForPreview().objects = fndIds;
        keptForPreview().restKat = restKat;
    }
    bool preview = false;
    int result = -1;
    {
        // The inner block destroys the dialog before a preview opens its own window; both results
        // are copied out first.
        frmPrint dialog(noButtons, small);
        DialogService::instance().exec(&dialog);
        preview = dialog.m_preview;
        result = dialog.m_result;
    }
    if (!preview)
        return result;
    const bool objDoc = keptForPreview().objL;
    // The previews are the finds window's: every caller that shows "Vorschau" names it.
    if (!finds)
        return -1;
    switch (previewRunFor(objDoc, finds ? finds->FndModus() : QString(),
                          mPrint::smallLabelsChosen())) {
    case PreviewRun::ObjDoc: {
        qint16 zoom = 1;
        mPrint::PreviewObjDoc(*finds, keptForPreview().objects, keptForPreview().restKat, zoom);
        break;
    }
    case PreviewRun::RestBericht:
        mPrint::previewRestBericht(*finds, 1);
        break;
    case PreviewRun::FundZettelKlein:
        mPrint::previewFundZettelKlein(*finds, 1, true);
        break;
    case PreviewRun::FundZettel3:
        mPrint::previewFundZettel3(*finds, 1);
        break;
    }
    // After a preview the caller is told the same as after "Abbrechen" and does not print itself;
    // printing is then the preview's business.
    return -1;
}

#include "moc_frmPrint.cpp"
