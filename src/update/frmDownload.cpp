/*
 * Runs the update dialog: a click on the check button downloads a small version file into a local
 * copy, and the way that download ends decides which message the user sees. Control passes from
 * cmdCheckForUpdate_Click to either VersionDownload_Finished or VersionDownload_Failed; both
 * delete the copy, let go of the download object and release the wait cursor. The helpers at the
 * top compare versions as strings of digits, so a long part cannot overflow. Closing the window
 * leads through done to Form_Unload, which drops a download that is still running.
 */
#include "frmDownload.h"

#include "clsDownload.h"
#include "core/DialogService.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"
#include "core_ui/Twips.h"
#include "core_ui/UrlOpener.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Applied twice: as the cap on the download's body and again to the size of the local copy before
// it is read.
constexpr qint64 kVersionFileLimit = 64 * 1024;

const QString &noUpdateAddressText()
{
    static const QString text = QStringLiteral("Es ist keine gültige Update-Adresse eingestellt.");
    return text;
}

// Blanks, line ends and a byte-order mark around a version text.
QString versionTrimmed(QString text)
{
    // U+FEFF is named because \s does not cover it. Only the two ends are cut; a blank inside the
    // text stays and makes validVersionText refuse it.
    static const QRegularExpression edges(QStringLiteral("^[\\s\\x{FEFF}]+|[\\s\\x{FEFF}]+$"));
    return text.remove(edges);
}

// A version part as a whole number of any length: its digits without leading zeros; a part
// that is no number counts as 0.
QString versionPartDigits(const QString &part)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(part).hasMatch())
        return QString();
    // "007" becomes "7", while "0" and "000" become empty, the same result as for a part that is
    // no number.
    qsizetype first = 0;
    while (first < part.size() && part.at(first) == QLatin1Char('0'))
        ++first;
    return part.mid(first);
}

// -1, 0 or 1 as a is below, equal to or above b, each the first three parts of a version.
int versionCompare(const QString &a, const QString &b)
{
    // A version with fewer than three parts needs no special case: value(i) past the end of the
    // list gives an empty string, which counts as 0.
    const QStringList pa = versionTrimmed(a).split(QLatin1Char('.'));
    const QStringList pb = versionTrimmed(b).split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const QString da = versionPartDigits(pa.value(i));
        const QString db = versionPartDigits(pb.value(i));
        // Without leading zeros the longer string is the larger number, so "10" beats "9" here.
        // For equal lengths the text order below is also the numeric order.
        if (da.size() != db.size())
            return da.size() < db.size() ? -1 : 1;
        if (const int c = da.compare(db); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace

frmDownload::frmDownload(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Updates"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(Twips::size(6000, 3495));

    const auto label = [this](const char *name, int left, int top) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Texts from the server are shown as they are, never as markup.
        l->setTextFormat(Qt::PlainText);
        // Only the position is set here; the size follows from adjustSize once a label has its
        // text.
        l->move(Twips::rect(left, top, 0, 0).topLeft());
        return l;
    };
    lblTitle = label("lblTitle", 225, 405);
    lblLocal = label("lblLocal", 225, 2595);
    lblCurrent = label("lblCurrent", 225, 3000);
    cmdCheckForUpdate = new QPushButton(QStringLiteral("Auf Updates überprüfen"), this);
    cmdCheckForUpdate->setObjectName(QStringLiteral("cmdCheckForUpdate"));
    cmdCheckForUpdate->setGeometry(Twips::rect(225, 1890, 1995, 375));
    btnClose = new QPushButton(QStringLiteral("schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(Twips::rect(5010, 3030, 855, 375));
    // Push buttons in a dialog are auto-default. With that switched off here, the Enter key goes
    // to the check button and does not close the window.
    btnClose->setAutoDefault(false);
    connect(cmdCheckForUpdate, &QPushButton::clicked, this, [this] { cmdCheckForUpdate_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });

    // Writes into the labels, so it must come after they have been created.
    Form_Load();
    Twips::fitCaptions(this);
}

frmDownload::~frmDownload()
{
    // After done() this is the second pass; releaseDownload then finds a null pointer and does
    // nothing.
    Form_Unload();
}

bool frmDownload::showUpdate()
{
    frmDownload window(QApplication::activeWindow());
    DialogService::instance().exec(&window);
    return false;
}

bool frmDownload::compareVersion(const QString &serverVersion, const QString &localVersion)
{
    // The local version goes first, so "below" means the server is ahead. Local "1.6.790" against
    // server "1.7" is decided at the second part, 6 < 7, and gives true; equal versions give
    // false.
    return versionCompare(localVersion, serverVersion) < 0;
}

QString frmDownload::programVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(SEDIMO_VERSION_MAJOR)
        .arg(SEDIMO_VERSION_MINOR)
        .arg(SEDIMO_VERSION_PATCH);
}

QString frmDownload::validVersionText(const QString &text)
{
    // At least one digit is required, so "..." fails, while "1..2" passes and its empty middle
    // part later counts as 0. Only the form is tested here; VersionDownload_Finished applies the
    // size limit.
    static const QRegularExpression versionForm(QStringLiteral("^[0-9.]*[0-9][0-9.]*$"));
    const QString trimmed = versionTrimmed(text);
    return versionForm.match(trimmed).hasMatch() ? trimmed : QString();
}

QString frmDownload::localCopyPath()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/current_version.txt");
}

void frmDownload::Form_Load()
{
    lblTitle->setText(QStringLiteral("Willkommen zu Sedimo-Update!\r\n\r\nMöglicherweise ist dies "
                                     "nicht mehr die aktuellste Version.\r\nSoll nach Updates "
                                     "gesucht werden?"));
    lblTitle->adjustSize();
    const QString version = programVersion();
    // The bare version is kept beside the caption, because VersionDownload_Finished compares with
    // it and the visible text carries a prefix.
    lblLocal->setProperty("tag", version);
    lblLocal->setText(QStringLiteral("Version des Programms: ") + version);
    lblLocal->adjustSize();
}

void frmDownload::cmdCheckForUpdate_Click()
{
    const QString base = Module1::Read_INI(QStringLiteral("Update"), QStringLiteral("BaseURL"));
    if (base.left(7).toLower() != QLatin1String("http://") || base.size() <= 7) {
        // Nobody has named an update server: nothing is contacted.
        DialogService::msgBox(noUpdateAddressText(), MsgStyle::Information, programTitle(), this);
        return;
    }
    // A second click drops the download before it, so two downloads never report to this window or
    // write the copy for it at once.
    releaseDownload();
    VersionDownload = new clsDownload(this);
    // Both signals are connected before DoDownload starts, so that an early result is not missed.
    connect(VersionDownload, &clsDownload::Finished, this, [this] { VersionDownload_Finished(); });
    connect(VersionDownload, &clsDownload::Failed, this,
            [this](qint32 number, const QString &text) { VersionDownload_Failed(number, text); });
    VersionDownload->setMaxBodyBytes(kVersionFileLimit);
    holdWaitCursor();
    QDir().mkpath(QFileInfo(localCopyPath()).absolutePath());
    // The file name is appended as it stands, so the BaseURL setting has to end with a slash.
    if (!VersionDownload->DoDownload(base + QStringLiteral("current_version.txt"),
                                     localCopyPath())) {
        // The client has told the user why.
        releaseDownload();
        releaseWaitCursor();
    }
}

void frmDownload::VersionDownload_Finished()
{
    const QString copy = localCopyPath();
    QString text;
    const bool fits = QFileInfo(copy).size() <= kVersionFileLimit;
    try {
        if (fits)
            text = mStringFunctions::readTextFile(copy);
    } catch (const SedimoError &) {
        text.clear(); // no copy, or none that can be read: no valid version
    }
    // Removed before any message box opens, so the copy does not stay on disk while the user
    // thinks about an answer.
    modShellKill::shellDeleteFiles(copy);
    const QString version = fits ? validVersionText(text) : QString();
    // A text that is no version is still shown in the label, so the user sees what the server
    // sent. A copy over the limit was not read and shows as empty.
    m_serverVersion = version.isEmpty() ? versionTrimmed(text) : version;
    lblCurrent->setText(QStringLiteral("Version auf dem Server: ") + m_serverVersion);
    lblCurrent->adjustSize();
    releaseDownload();
    if (version.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Ungültige Datei auf Server!"), MsgStyle::Critical,
                              programTitle(), this);
    } else if (compareVersion(version, lblLocal->property("tag").toString())) {
        const int answer = DialogService::msgBox(
            QStringLiteral(
                "Neue Version verfügbar!\r\nMöchten Sie die Homepage von Sedimo öffnen?"),
            MsgStyle::YesNo, programTitle(), this);
        if (answer == MsgResult::Yes) {
            const QString home =
                Module1::Read_INI(QStringLiteral("Update"), QStringLiteral("HomePage")).trimmed();
            if (home.isEmpty())
                DialogService::msgBox(noUpdateAddressText(), MsgStyle::Information, programTitle(),
                                      this);
            else
                UrlOpener::open(QUrl(home));
        }
    } else {
        DialogService::msgBox(QStringLiteral("Keine neue Programmversion verfügbar"),
                              MsgStyle::OKOnly, programTitle(), this);
    }
    releaseWaitCursor();
}

void frmDownload::VersionDownload_Failed(qint32 number, const QString &text)
{
    // A failed download may have left part of a file behind.
    modShellKill::shellDeleteFiles(localCopyPath());
    releaseDownload();
    DialogService::msgBox(QStringLiteral("Fehler!\r\nError: ") + QString::number(number) +
                              QStringLiteral("\r\n") + text,
                          MsgStyle::Critical, programTitle(), this);
    releaseWaitCursor();
}

void frmDownload::btnClose_Click()
{
    // Leads through QDialog::reject to done(), where the clean-up happens.
    reject();
}

void frmDownload::Form_Unload()
{
    releaseDownload();
    releaseWaitCursor();
}

void frmDownload::done(int result)
{
    // QDialog sends accept, reject and the title bar's close button through done(), so one
    // clean-up here covers them.
    Form_Unload();
    QDialog::done(result);
}

void frmDownload::holdWaitCursor()
{
    m_waitCursor.show();
}

void frmDownload::releaseWaitCursor()
{
    m_waitCursor.release();
}

void frmDownload::releaseDownload()
{
    if (VersionDownload) {
        // The finished and failed handlers call this while the download is still emitting its
        // signal, so it may only be deleted later. Disconnecting first keeps further signals from
        // reaching the window until then.
        VersionDownload->disconnect(this);
        VersionDownload->deleteLater();
    }
    VersionDownload = nullptr;
}

#include "moc_frmDownload.cpp"
