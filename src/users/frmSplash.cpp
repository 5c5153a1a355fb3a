/*
 * Shows a splash window over the place where the login window last stood and paints it while the
 * caller is busy. The constructor builds the labels, then Form_Load reads the stored place from
 * the registry, has placement() turn it into pixels and has layoutControls() arrange the labels;
 * resizeEvent arranges them again. showRepair and showLoadData set the text of Label2 first and
 * end in showNow, so the new text is what gets painted.
 */
#include "frmSplash.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/NumberText.h"
#include "core/modRegistry.h"
#include "core_ui/Twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {
// The design size in twips.
constexpr int DesignWidth = 7500;
constexpr int DesignHeight = 4500;
// Where the splash lies over the login window: its centre, in twips from
// the login window's corner.
constexpr double LoginCentreX = 1935.0;
constexpr double LoginCentreY = 1027.0;
constexpr int CompanyRightMargin = 120;

// Text that does not parse as a number counts as 0, which placement() takes as no stored place, so
// an unreadable entry leads to a centred window.
double storedTwips(const QString &name)
{
    FieldValue v;
    modRegistry::readValue(QStringLiteral("HKCU"), frmSplash::loginSettingsKeyPath(), name,
                           QStringLiteral("S"), FieldValue(QString()), v);
    double d = 0;
    return NumberText::parse(v.toString(), d) ? d : 0.0;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    l->setFont(f);
    return l;
}

// The window's background picture, drawn for the size it is shown in.
QPixmap backgroundPicture(const QSize &size)
{
    // At least 1 x 1, because a painter cannot work on an empty pixmap.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0.0, QColor(0xF3, 0xEC, 0xDD));
    g.setColorAt(1.0, QColor(0xC9, 0xB2, 0x8A));
    p.fillRect(pm.rect(), g);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(qMax(1, pm.height() / 6));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x5A, 0x3E, 0x22));
    p.drawText(QRect(0, pm.height() / 8, pm.width(), pm.height() / 4), Qt::AlignCenter,
               QStringLiteral("Sedimo"));
    return pm;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Twips::size(DesignWidth, DesignHeight));

    // The labels must exist before the first resizeEvent, since layoutControls uses them; Qt holds
    // that event back until a hidden window is shown.
    ImageBack = new QLabel(this);
    ImageBack->setObjectName(QStringLiteral("ImageBack"));
    ImageBack->setScaledContents(false);

    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Programm wird geladen..."));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    lblCompany = makeLabel(this, QStringLiteral("lblCompany"), QStringLiteral("Sedimo-Projekt"));
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Grabungsdokumentation"));
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("und Fundverwaltung"));
    lblYear = makeLabel(this, QStringLiteral("lblYear"), QStringLiteral("2026"));
    for (QLabel *l : {lblCompany, Label1, Label3, lblYear})
        l->adjustSize();

    Form_Load();
}

frmSplash::~frmSplash() = default;

QString frmSplash::loginSettingsKeyPath()
{
    // The title follows Login without a separator: a title of X gives a key that ends in LoginX
    // and then Settings.
    return QStringLiteral("Software\\VB and VBA Program Settings\\Login") + programTitle()
           + QStringLiteral("\\Settings");
}

QPoint frmSplash::placement(double mainLeftTwips, double mainTopTwips, const QRect &screen,
                            const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    // Each axis starts centred and is replaced on its own. A 500 x 300 window on a 1024 x 768
    // screen at the origin gets (262, 234); with a stored left of 3000 twips, at 15 twips to the
    // pixel, x becomes 4935 / 15 - 250 = 79 while y stays 234.
    int x = screen.x() + (screen.width() - w) / 2;
    int y = screen.y() + (screen.height() - h) / 2;
    if (mainLeftTwips != 0)
        x = Twips::toPixels(mainLeftTwips + LoginCentreX) - w / 2;
    if (mainTopTwips != 0)
        y = Twips::toPixels(mainTopTwips + LoginCentreY) - h / 2;
    return QPoint(x, y);
}

void frmSplash::Form_Load()
{
    QRect screen(0, 0, 1024, 768);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    move(placement(storedTwips(QStringLiteral("MainLeft")), storedTwips(QStringLiteral("MainTop")),
                   screen, size()));
    layoutControls();
}

void frmSplash::layoutControls()
{
    // Must come first: the left edge of the lines below is taken from ImageBack's width.
    ImageBack->setGeometry(rect());
    ImageBack->setPixmap(backgroundPicture(size()));
    ImageBack->lower();
    Label2->setGeometry(0, height() / 2 - 20, width(), 40);
    // The maker's lines stand in the lower right corner, left-aligned with
    // each other.
    const int left = ImageBack->width() - CompanyRightMargin - lblCompany->width();
    // Leaves room for four lines of equal height with gaps of 2: in a window 300 high, labels 15
    // high start at 220, 237, 254 and 271.
    int top = height() - 4 * (lblCompany->height() + 2) - 12;
    for (QLabel *l : {lblCompany, Label1, Label3, lblYear}) {
        l->move(left, top);
        top += l->height() + 2;
    }
}

void frmSplash::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutControls();
}

void frmSplash::showRepair()
{
    Label2->setText(QStringLiteral("Datenbank wird komprimiert und gesichert, bitte warten..."));
    showNow();
}

void frmSplash::showLoadData()
{
    Label2->setText(QStringLiteral("Daten werden geladen.") + QLatin1Char('\n')
                    + QStringLiteral("Dieser Vorgang kann etwas länger dauern..."));
    showNow();
}

void frmSplash::showNow()
{
    show();
    raise();
    repaint();
    // Handles pending paint and window events while clicks and keys stay queued, so the user
    // cannot start another action in the middle of the caller's work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString frmSplash::statusText() const
{
    return Label2->text();
}

#include "moc_frmSplash.cpp"
