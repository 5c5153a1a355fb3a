/*
 * Builds a fixed-size information dialog entirely in code. The constructor creates and lays out
 * the widgets, then calls Form_Load to fill in the texts. Afterwards the dialog reacts to its two
 * buttons and, through an event filter, to a click on the second picture. The system-information
 * button looks up a program in the registry, starts it detached from this process and shows a
 * message if that fails. Nothing is kept between calls except the widgets themselves.
 */
#include "frmAbout.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core_ui/Twips.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_log.h"
#include "core/SedimoError.h"
#include "core/modRegistry.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr quint32 HKeyLocalMachine = 0x80000002u;
// The design size in twips.
constexpr int AboutWidth = 7410;
constexpr int AboutHeight = 4080;

const QString kProduct = QStringLiteral("Sedimo");

// Turns a numeric root handle into the short name that modRegistry is given. A handle outside the
// list, such as 0x80000004, gives an empty text, which GetKeyValue reports as a failure without
// touching the registry.
QString rootLocation(quint32 root)
{
    switch (root) {
    case 0x80000000u: return QStringLiteral("HKCR");
    case 0x80000001u: return QStringLiteral("HKCU");
    case 0x80000002u: return QStringLiteral("HKLM");
    case 0x80000003u: return QStringLiteral("HKU");
    case 0x80000005u: return QStringLiteral("HKCC");
    case 0x80000006u: return QStringLiteral("HKDD");
    default: return QString();
    }
}

QPixmap productPicture(const QSize &size, const QString &text)
{
    QPixmap pm(size);
    pm.fill(QColor(0xC9, 0xB2, 0x8A));
    QPainter p(&pm);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // A third of the height leaves room around the text: 64 pixels give a font of 21, 40 give 13.
    // The lower bound of 1 is there because Qt accepts only a pixel size above zero.
    f.setPixelSize(qMax(1, size.height() / 3));
    p.setFont(f);
    p.setPen(QColor(0x5A, 0x3E, 0x22));
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

QFrame *makeLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // At 96 dots per inch, where 15 twips make one pixel, 7410 by 4080 twips are 494 by 272
    // pixels.
    setFixedSize(Twips::size(AboutWidth, AboutHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(productPicture(QSize(64, 64), QStringLiteral("S")));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(productPicture(QSize(120, 40), kProduct));
    // The picture leads to the maker's web site only where one is set up.
    if (!ErrPtnr::makerWebAddress().isEmpty())
        Picture2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events and eventFilter
    // picks out the mouse release.
    Picture2->installEventFilter(this);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lbSoftInfo = new QLabel(this);
    lbSoftInfo->setObjectName(QStringLiteral("lbSoftInfo"));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System-Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Without this the button would become the default one on receiving the focus, and Enter would
    // start the system information instead of pressing OK.
    cmdSysInfo->setAutoDefault(false);

    auto *head = new QHBoxLayout;
    head->addWidget(Picture1, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblDescription);
    head->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Picture2);
    buttons->addStretch();
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmdOK);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head, 1);
    main->addWidget(makeLine(this, QStringLiteral("Line1")));
    main->addWidget(lbSoftInfo);
    main->addWidget(makeLine(this, QStringLiteral("Line2")));
    main->addLayout(buttons);

    // OK is also the cancel button: Escape closes through reject().
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    // Has to stay last, because it writes into labels created above.
    Form_Load();
}

frmAbout::~frmAbout() = default;

// Pads the revision with zeros to at least three digits: 2, 1, 7 ends in "2.1.007". A longer
// revision is not cut, so 1234 appears in full.
QString frmAbout::versionLine(int major, int minor, int revision)
{
    return QStringLiteral("Version:           ") + QString::number(major) + QLatin1Char('.')
           + QString::number(minor) + QLatin1Char('.')
           + QStringLiteral("%1").arg(revision, 3, 10, QLatin1Char('0'));
}

void frmAbout::Form_Load()
{
    try {
        // StartSysInfo reuses this window title as the title of its message.
        setWindowTitle(QStringLiteral("Info ") + kProduct);
        lblTitle->setText(kProduct);
        lblDescription->setText(
            QStringLiteral("Softwareunterstützung zur Verwaltung, Organisation, Dokumentation und "
                           "Auswertung archäologischer Untersuchungen.")
            + QStringLiteral("\n\n")
            + QStringLiteral("Dieses Programm verwendet die FreeImage Open Source Image Library "
                             "unter der FreeImage Public License, Version 1.0."));
        // The Oracle provider line needs an Oracle connection, which this
        // version cannot open: the file database and PostgreSQL show none.
        lbSoftInfo->setText(versionLine(SEDIMO_VERSION_MAJOR, SEDIMO_VERSION_MINOR,
                                        SEDIMO_VERSION_PATCH)
                            + QLatin1Char('\n') + QStringLiteral("GetUI: ")
                            + Module1::uiModeText());
    } catch (const SedimoError &e) {
        // The error is logged and goes no further. Form_Load runs inside the constructor, so an
        // exception leaving it would prevent the window from being created; this way it opens with
        // the texts set so far.
        Module1::protokollException(e, QStringLiteral("Form_Load"), false);
    }
}

bool frmAbout::GetKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef,
                           QString &keyVal)
{
    // Cleared before anything can fail, so a caller never sees an old value after a false result.
    keyVal.clear();
    const QString location = rootLocation(keyRoot);
    if (location.isEmpty())
        return false;
    FieldValue v;
    // A result of 0 means the value was read; anything else counts as not available.
    if (modRegistry::readValue(location, keyName, subKeyRef, QStringLiteral("S"),
                               FieldValue(QString()), v)
        != 0)
        return false;
    keyVal = v.toString();
    // A QString can hold zero characters in its middle, and registry text may carry its terminator
    // along. Everything from the first one on is dropped, otherwise a file path built from the
    // value would not match.
    const qsizetype nul = keyVal.indexOf(QChar(0));
    if (nul >= 0)
        keyVal.truncate(nul);
    return true;
}

void frmAbout::StartSysInfo()
{
    // Two registry places are tried in order. The second is used only when the first value cannot
    // be read, not when the program it names fails to start; that case goes straight to the
    // message.
    bool started = false;
    QString path;
    if (GetKeyValue(HKeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        // This value is taken as the complete program path. Program and arguments are passed
        // separately, so blanks in the path need no quotes.
        started = QProcess::startDetached(path, {});
    } else if (GetKeyValue(HKeyLocalMachine,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), path)) {
        // Here the value is only the folder, so the program name is appended. The file is checked
        // first, and nothing is started if it is missing.
        const QString program = path + QStringLiteral("/MSINFO32.EXE");
        started = QFileInfo(program).isFile() && QProcess::startDetached(program, {});
    }
    if (!started)
        DialogService::msgBox(
            QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar."),
            MsgStyle::OKOnly, windowTitle(), this);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture2 && event->type() == QEvent::MouseButtonRelease) {
        const QString web = ErrPtnr::makerWebAddress();
        if (!web.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(web));
        // The release is consumed even when no address is set up; all other events go on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_frmAbout.cpp"
