#include "frmPrint.h"

#include "core/DialogService.h"
#include "mPrint.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

frmPrint::frmPrint(bool noButtons, bool small)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(noButtons ? QStringLiteral("Drucken") : QStringLiteral("Etiketten drucken"));
    auto *layout = new QVBoxLayout(this);
    auto *lbl = new QLabel(QStringLiteral("Drucker:"), this);
    lbl->setObjectName(QStringLiteral("lblDrucker"));
    layout->addWidget(lbl);
    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    cboPrinter->addItems(QPrinterInfo::availablePrinterNames());
    const QString current =
        mPrint::currentPrinterName().isEmpty() ? defaultName : mPrint::currentPrinterName();
    cboPrinter->setCurrentIndex(cboPrinter->findText(current));
    layout->addWidget(cboPrinter);

    // Label layout and preview belong to the label prints.
    auto *frameLayout = new QFrame(this);
    frameLayout->setObjectName(QStringLiteral("FrameLayout"));
    frameLayout->setVisible(!noButtons);
    layout->addWidget(frameLayout);
    auto *start = new QHBoxLayout;
    auto *lblStart = new QLabel(QStringLiteral("Start bei Etikett Nr.:"), this);
    lblStart->setObjectName(QStringLiteral("lblStartNr"));
    auto *txtStart = new QLineEdit(QStringLiteral("1"), this);
    txtStart->setObjectName(QStringLiteral("txtStartNr"));
    lblStart->setVisible(small);
    txtStart->setVisible(small);
    start->addWidget(lblStart);
    start->addWidget(txtStart);
    layout->addLayout(start);

    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(QStringLiteral("Vorschau"), this);
    preview->setObjectName(QStringLiteral("cmdVorschau"));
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
}

int frmPrint::GetPrinter(bool noButtons, bool small, bool)
{
    frmPrint dialog(noButtons, small);
    if (DialogService::instance().exec(&dialog) != QDialog::Accepted)
        return -1;
    if (dialog.cboPrinter->currentIndex() >= 0)
        mPrint::setCurrentPrinterName(dialog.cboPrinter->currentText());
    return 0;
}

#include "moc_frmPrint.cpp"
