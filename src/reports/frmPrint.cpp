#include "frmPrint.h"

#include "FindsWindowPrintSource.h"
#include "core/DialogService.h"
#include "core/mHelper.h"
#include "core_ui/PrinterService.h"
#include "mPrint.h"
#include "mPrint_finds.h"
#include "mPrint_restoration.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString &countCaption()
{
    static const QString text =
        QStringLiteral("vom aktuellen Fund an                Funde drucken");
    return text;
}

void previewNotInThisVersion(const QString &what)
{
    DialogService::msgBox(what + QStringLiteral(" kann in dieser Ausgabe noch nicht angezeigt "
                                                "werden."),
                          MsgStyle::OKOnly | MsgStyle::Information, mHelper::appTitle());
}

} // namespace

frmPrint::frmPrint(bool noButtons, bool small)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(noButtons ? QStringLiteral("Drucken") : QStringLiteral("Fundzettel drucken"));
    auto *layout = new QVBoxLayout(this);
    auto *lbl = new QLabel(QStringLiteral("Drucker wählen"), this);
    lbl->setObjectName(QStringLiteral("lblDrucker"));
    layout->addWidget(lbl);
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->addItems(PrinterService::printerNames());
    cbPrinter->setCurrentIndex(cbPrinter->findText(PrinterService::currentPrinterName()));
    layout->addWidget(cbPrinter);

    // The label options belong to the label prints; none is offered yet.
    auto *frameLayout = new QFrame(this);
    frameLayout->setObjectName(QStringLiteral("FrameLayout"));
    frameLayout->setVisible(!noButtons);
    layout->addWidget(frameLayout);

    // The count line: its box stands where the caption leaves a gap for it.
    auto *countLine = new QWidget(this);
    countLine->setObjectName(QStringLiteral("FrameSeiten"));
    auto *countLayout = new QHBoxLayout(countLine);
    countLayout->setContentsMargins(0, 0, 0, 0);
    const QStringList parts = countCaption().split(QStringLiteral("                "));
    auto *lblSeiten = new QLabel(parts.value(0), countLine);
    lblSeiten->setObjectName(QStringLiteral("lblSeiten"));
    lblSeiten->setAccessibleName(countCaption());
    txtSeite = new QLineEdit(QStringLiteral("8"), countLine);
    txtSeite->setObjectName(QStringLiteral("txtSeite"));
    txtSeite->setFixedWidth(txtSeite->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto *lblSeitenEnde = new QLabel(parts.value(1), countLine);
    lblSeitenEnde->setObjectName(QStringLiteral("lblSeitenEnde"));
    countLayout->addWidget(lblSeiten);
    countLayout->addWidget(txtSeite);
    countLayout->addWidget(lblSeitenEnde);
    countLayout->addStretch();
    countLine->setVisible(small);
    lblSeiten->setVisible(small);
    txtSeite->setVisible(small);
    layout->addWidget(countLine);

    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(QStringLiteral("Vorschau"), this);
    preview->setObjectName(QStringLiteral("btnPreview"));
    preview->setVisible(!noButtons);
    auto *ok = new QPushButton(QStringLiteral("Drucken"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The preview closes the dialog with a code of its own, which the
    // transcript of a scripted run shows.
    connect(preview, &QPushButton::clicked, this, [this] {
        m_preview = true;
        done(PreviewChosen);
    });
}

int frmPrint::countAnswer() const
{
    bool numeric = false;
    const int n = txtSeite->text().trimmed().toInt(&numeric);
    // A count that is no number (or below 0) answers the label option's
    // index; none is offered yet, so 0, which prints to the end of the list.
    return numeric && n >= 0 ? n : 0;
}

int frmPrint::GetPrinter(bool noButtons, bool small, bool objList, const QVariant &objects,
                         const QString &restKat, FindsWindowPrintSource *finds)
{
    Q_UNUSED(objects)
    Q_UNUSED(restKat)
    bool preview = false;
    {
        frmPrint dialog(noButtons, small);
        const int rc = DialogService::instance().exec(&dialog);
        preview = dialog.m_preview;
        if (rc == QDialog::Accepted) {
            if (dialog.cbPrinter->currentIndex() >= 0)
                mPrint::selectPrinterByName(dialog.cbPrinter->currentText());
            return dialog.countAnswer();
        }
    }
    if (!preview)
        return -1;
    if (objList)
        previewNotInThisVersion(QStringLiteral("Die Vorschau der Objektdokumentation"));
    else if (!finds)
        previewNotInThisVersion(QStringLiteral("Die Vorschau ohne Fundfenster"));
    else if (finds->FndModus() == QLatin1String("Restaurierung"))
        mPrint::previewRestBericht(*finds, 1);
    else if (mPrint::smallLabelsChosen())
        mPrint::previewFundZettelKlein(*finds, 1, true);
    else
        mPrint::previewFundZettel3(*finds, 1);
    return -1;
}

#include "moc_frmPrint.cpp"
