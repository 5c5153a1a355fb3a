#include "frmAsgSucheOpt.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace {

// Document number of the excavation window.
constexpr qint16 ExcavationDocument = 4;

constexpr int OptionLeft = 240, OptionTop = 240, OptionStep = 360, OptionWidth = 3120,
              OptionHeight = 285;

} // namespace

frmAsgSucheOpt::frmAsgSucheOpt(QObject *target, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_target(target)
{
    setObjectName(QStringLiteral("frmAsgSucheOpt"));
    setModal(true);
    setWindowTitle(QStringLiteral("Gehe zu..."));
    const QString captions[OptionCount] = {Module1::ncTitel_Asg_Bez(), Module1::ncTitel_Asg_LfdNr(),
                                           Module1::ncKennzeichen(), Module1::ncGrabungsnr(),
                                           QStringLiteral("Lage")};
    const int current = target ? target->property("SearchOpt").toInt() : 0;
    for (int i = 0; i < OptionCount; ++i) {
        optSuche[i] = new QRadioButton(captions[i], this);
        optSuche[i]->setObjectName(QStringLiteral("optSuche(%1)").arg(i));
        optSuche[i]->setGeometry(
            Twips::rect(OptionLeft, OptionTop + i * OptionStep, OptionWidth, OptionHeight));
        optSuche[i]->setChecked(i == current);
        connect(optSuche[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && m_target)
                m_target->setProperty("SearchOpt", i);
        });
    }
    const int buttonTop = OptionTop + OptionCount * OptionStep + 120;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(2145, buttonTop, 1215, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(3600, buttonTop + 375 + 240));
}

frmAsgSucheOpt::frmAsgSucheOpt(QObject *findsWindow, int materialIndex, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_material(true), m_target(findsWindow)
{
    setObjectName(QStringLiteral("frmAsgSucheOpt"));
    setModal(true);
    setWindowTitle(QString::fromUtf8("Material ändern"));
    const char *captions[MaterialCount] = {"Keramik",   "Glas",  "Metall",
                                           "Organisch", "Stein", "Sonstiges"};
    for (int i = 0; i < MaterialCount; ++i) {
        optSuche[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        optSuche[i]->setObjectName(QStringLiteral("optSuche(%1)").arg(i));
        optSuche[i]->setGeometry(
            Twips::rect(OptionLeft, OptionTop + i * OptionStep, OptionWidth, OptionHeight));
        optSuche[i]->setChecked(i == materialIndex);
    }
    const int buttonTop = OptionTop + MaterialCount * OptionStep + 120;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(2145, buttonTop, 1215, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(3600, buttonTop + 375 + 240));
}

void frmAsgSucheOpt::showChangeMaterial(int index, QObject *findsWindow)
{
    ErrPtnr::Scope scope(QStringLiteral("frmAsgSucheOpt"),
                         QStringLiteral("Public Sub showChangeMaterial(ByVal index As Integer)"));
    scope.step([&] {
        frmAsgSucheOpt dialog(findsWindow, index, nullptr);
        DialogService::instance().exec(&dialog);
    });
}

void frmAsgSucheOpt::cmdOK_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdOK_Click()"));
    if (m_material) {
        int chosen = -1;
        for (int i = 0; i < MaterialCount && chosen < 0; ++i)
            if (optSuche[i]->isChecked())
                chosen = i;
        accept();
        scope.step([&] {
            if (m_target && chosen >= 0)
                QMetaObject::invokeMethod(m_target.data(), "changeMaterial", Q_ARG(int, chosen));
        });
        return;
    }
    scope.step([&] {
        if (m_target)
            QMetaObject::invokeMethod(m_target.data(), "fillAsgNr");
    });
    accept();
}

void frmAsgSucheOpt::showOptions()
{
    ErrPtnr::Scope scope(QStringLiteral("frmAsgSucheOpt"),
                         QStringLiteral("Public Sub showOptions()"));
    scope.step([&] {
        const QPointer<QWidget> window = Navigation::LoadNewDoc(ExcavationDocument);
        if (!window)
            return;
        frmAsgSucheOpt dialog(window.data());
        DialogService::instance().exec(&dialog);
    });
}

#include "moc_frmAsgSucheOpt.cpp"
