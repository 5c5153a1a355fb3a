/*
 * Builds a small fixed-size dialog whose Close button accepts it, ending a modal exec. Sizes are
 * written as twips divided by 15 to give pixels, for example 5490 / 15 = 366 wide.
 */
#include "controls/frmAbout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Command1(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("TransparentImage " QUIVORA_VERSION));
    setFixedSize(5490 / 15, 1230 / 15);

    auto *text = new QLabel(QStringLiteral("Ein Bild, in dem eine Farbe durchsichtig ist:\n"
                                           "dort scheint das Fenster dahinter durch und\n"
                                           "erhält auch die Mausklicks."),
                            this);
    text->setObjectName(QStringLiteral("lblInfo"));
    text->setGeometry(8, 6, width() - 16, 48);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(3840 / 15, 840 / 15, 1575 / 15, 315 / 15);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Centres on the parent's screen, or on the primary one without a parent. On a 1920 by 1080
    // screen at the origin, (959, 539) minus (182, 40) puts the corner at (777, 499).
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

#include "moc_frmAbout.cpp"
