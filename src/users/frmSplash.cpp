#include "frmSplash.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// 7500 x 4500 twips.
constexpr int WidthPx = 500;
constexpr int HeightPx = 300;
} // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(WidthPx, HeightPx);
    Label2 = new QLabel(QStringLiteral("Programm wird geladen..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    Label2->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);

    // No login position is kept yet: the window stands in the middle of the
    // screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(WidthPx / 2, HeightPx / 2));
    }
}

frmSplash::~frmSplash() = default;

void frmSplash::showRepair()
{
    Label2->setText(QStringLiteral("Datenbank wird komprimiert und gesichert, bitte warten..."));
    showNow();
}

void frmSplash::showNow()
{
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString frmSplash::statusText() const
{
    return Label2->text();
}

#include "moc_frmSplash.cpp"
