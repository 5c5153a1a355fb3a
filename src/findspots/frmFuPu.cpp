/*
 * Runs the single registry window: an embedded web view with two buttons that lead to the
 * excavation window. showPage() creates the window on demand through create(), which attaches the
 * view, connects its frameRead signal and only then loads the home address. From there each frame
 * the view reports goes through readHiddenData(), which checks its origin, parses the entry, links
 * it and sets whether the first button may be used. The entry kept in the members is what that
 * button later looks up. Closing the window forgets it, so that the next showPage() builds
 * another.
 */
#include "frmFuPu.h"

#include "FuPuHiddenData.h"
#include "FuPuLink.h"
#include "registry/IRegistryView.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core_ui/ChildActivation.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/Twips.h"
#include "shell/Module1_menus.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

constexpr int kFuPuViewRoom = 1000;   // twips below the view
// With the view ending 1000 twips above the bottom, this leaves a gap of 100 twips between view
// and buttons, and 600 twips under buttons 300 high.
constexpr int kFuPuButtonsUp = 900;   // twips from the bottom to the buttons
constexpr int kFuPuButtonWidth = 1935;
constexpr int kFuPuButtonHeight = 300;

// The one place that remembers the window. It returns a reference so that showPage() and
// closeEvent() can assign to it, and the QPointer turns null by itself when the window is deleted.
QPointer<frmFuPu> &theFuPuWindow()
{
    static QPointer<frmFuPu> window;
    return window;
}

// The registry's address when it is one a browser may go to.
QUrl fuPuHome()
{
    // An empty result stands for "no usable address" in the whole window: an ftp address, one
    // without a host or one that strict parsing rejects all end up the same as a blank setting.
    const QUrl url(Module1::fupuPath().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

// The excavation window in front, positioned on asgID when one is given.
void fuPuOpenExcavation(bool reopen, const QString &asgID)
{
    // The window is reached only by the method name "geheZu", so renaming that method or changing
    // its qint32 argument still compiles but no longer positions anything. Text that is not a
    // number arrives there as 0.
    const QPointer<QWidget> excavation = Navigation::LoadNewDoc(4, reopen);
    if (excavation && !asgID.isEmpty())
        QMetaObject::invokeMethod(excavation.data(), "geheZu", Q_ARG(qint32, asgID.toInt()));
}

} // namespace

// The window is built first because the view needs it as its parent, so the constructor gets a
// null view and the member is filled in afterwards. The address is read once here and given to
// both; a changed setting takes effect with the next window.
frmFuPu *frmFuPu::create()
{
    const QUrl home = fuPuHome();
    auto *w = new frmFuPu(nullptr, home);
    w->FuPu = IRegistryView::create(home, w);
    if (!w->FuPu) {
        // The reason text is kept outside the window, so it can still be read after the delete.
        delete w;
        RegistryPages::sayUnavailable(IRegistryView::whyNoView());
        return nullptr;
    }
    w->FuPu->setObjectName(QStringLiteral("FuPu"));
    // This must precede Form_Load(), which starts the first navigation, so that no frame is
    // reported before someone listens. With the window as context, the connection ends when the
    // window is destroyed.
    connect(w->FuPu, &IRegistryView::frameRead, w,
            [w](const QString &origin, const QString &html) { w->readHiddenData(origin, html); });
    w->Form_Load();
    return w;
}

frmFuPu::frmFuPu(IRegistryView *view, const QUrl &home)
    : m_home(home), FuPu(view)
{
    setObjectName(QStringLiteral("frmFuPu"));
    setWindowTitle(QStringLiteral("Pundara"));
    // The window is still hidden here, so Qt holds the resize event back until it is shown.
    // Form_Resize() uses the label and buttons without a null check and relies on that.
    resize(Twips::size(15240, 10350));
    lblNoAddress = new QLabel(noAddressText(), this);
    lblNoAddress->setObjectName(QStringLiteral("lblNoAddress"));
    lblNoAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNoAddress->setMargin(8);
    lblNoAddress->hide();
    cmdTestFrames = new QPushButton(QString::fromUtf8("Gehe zu der Maßnahme"), this);
    cmdTestFrames->setObjectName(QStringLiteral("cmdTestFrames"));
    cmdTestFrames->setGeometry(Twips::rect(120, 10000, kFuPuButtonWidth, kFuPuButtonHeight));
    cmdTestFrames->setEnabled(false);
    cmdToSedimo = new QPushButton(QStringLiteral("zu Sedimo"), this);
    cmdToSedimo->setObjectName(QStringLiteral("cmdToSedimo"));
    // The first button ends at 120 + 1935 = 2055 twips, which leaves 105 twips before this one.
    // The tops given here are provisional, as Form_Resize() sets them from the window's height.
    cmdToSedimo->setGeometry(Twips::rect(2160, 10000, kFuPuButtonWidth, kFuPuButtonHeight));
    connect(cmdTestFrames, &QPushButton::clicked, this, [this] { cmdTestFrames_Click(); });
    connect(cmdToSedimo, &QPushButton::clicked, this, [this] { cmdToSedimo_Click(); });
    // The first caption may need more than the room up to its neighbour at this platform's
    // font: the neighbour moves aside by what it lacks, so that it can grow whole.
    if (const int lacking = Twips::captionShortfall(cmdTestFrames); lacking > 0)
        cmdToSedimo->move(cmdToSedimo->x() + lacking, cmdToSedimo->y());
    Twips::fitCaptions(this);
    m_activation = std::make_unique<ChildActivation>(
        this, ChildActivation::Hooks{[this] { Form_Activate(); }, {}, {}});
}

frmFuPu::~frmFuPu() = default;

QString frmFuPu::noAddressText()
{
    return QString::fromUtf8("Es ist keine gültige Adresse des Fundpunktregisters eingestellt.");
}

frmFuPu *frmFuPu::openWindow()
{
    return theFuPuWindow().data();
}

// The result tells whether a window exists, not whether a page was loaded: without a registry
// address the window still opens with its notice, Navigate() does nothing and this returns true. A
// new window first asks for the home address in Form_Load() and is then sent on to the given one.
bool frmFuPu::showPage(const QUrl &url)
{
    QPointer<frmFuPu> &window = theFuPuWindow();
    if (!window) {
        window = create();
        if (!window)
            return false;
    }
    Navigation::showChildWindow(window);
    window->setFocus();
    if (!url.isEmpty())
        window->Navigate(url);
    return true;
}

void frmFuPu::Navigate(const QUrl &url)
{
    // Without a registry address nothing is shown, nor read.
    if (m_home.isEmpty() || !FuPu)
        return;
    FuPu->navigate(url);
}

void frmFuPu::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        const bool hasAddress = !m_home.isEmpty();
        lblNoAddress->setVisible(!hasAddress);
        FuPu->setVisible(hasAddress);
        // The view was added after the constructor ran, so it gets its place here, before the
        // first page is requested.
        Form_Resize();
        if (hasAddress)
            FuPu->navigate(m_home);
    });
}

void frmFuPu::Form_Activate()
{
    Module1::showFuPuMenus();
}

// For the initial 15240 by 10350 twips the view is 9350 high and the buttons start at 9450. At a
// height of 600 the view shrinks to 0, while the button top becomes -300, since only the view is
// clamped.
frmFuPu::Layout frmFuPu::layoutFor(int widthTwips, int heightTwips)
{
    Layout l;
    l.view = QRect(0, 0, widthTwips, std::max(0, heightTwips - kFuPuViewRoom));
    const int top = heightTwips - kFuPuButtonsUp;
    l.cmdTestFrames = QRect(120, top, kFuPuButtonWidth, kFuPuButtonHeight);
    l.cmdToSedimo = QRect(2160, top, kFuPuButtonWidth, kFuPuButtonHeight);
    return l;
}

// Pixels are turned into twips for the layout and back again, so the distances stay the same at
// different screen resolutions.
void frmFuPu::Form_Resize()
{
    const Layout l = layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()));
    const QRect view = Twips::toPixels(l.view);
    if (FuPu)
        FuPu->setGeometry(view);
    lblNoAddress->setGeometry(view);
    // The buttons keep their lefts and widths (fitted to their captions).
    cmdTestFrames->move(cmdTestFrames->x(), Twips::toPixels(l.cmdTestFrames.top()));
    cmdToSedimo->move(cmdToSedimo->x(), Twips::toPixels(l.cmdToSedimo.top()));
}

void frmFuPu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmFuPu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again after each hide, so the watch is started only when none is running.
    if (!m_activation->isWatching())
        m_activation->watch();
    if (m_maximized)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Set only once a sub-window was really found: a show without such a parent leaves the
        // maximizing for a later one, and a size the user chose after the first time is kept.
        m_maximized = true;
        sub->showMaximized();
    }
}

// The test for an empty home is needed besides the origin comparison: originOf() gives "null" for
// an empty address, which would match the "null" of a blank frame.
void frmFuPu::readHiddenData(const QString &origin, const QString &html)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub readHiddenData()"));
    // Disabled before any check, so a page that is refused, holds no entry or has no excavation
    // cannot leave the button active for the previous entry. The stored entry itself is replaced
    // only after a successful parse.
    cmdTestFrames->setEnabled(false);
    // Only a page of the registry itself may link excavations or hand them
    // to the user; a blank frame ("null") or another site may not.
    if (m_home.isEmpty() || origin != IRegistryView::originOf(m_home))
        return;
    const std::optional<FuPuHiddenData> entry = FuPuHiddenData::parse(html);
    if (!entry)
        return;
    m_sMKZ = entry->code;
    m_lId = entry->id;
    m_sQuelle = entry->source;

    // Stays empty when the lookup finds nothing or fails without ending the method. The button
    // then remains disabled, and for a new entry the excavation window opens without being
    // positioned.
    QString asgID;
    if (!scope.step([&] { FuPuLink::link(*entry); }) && scope.left())
        return;
    if (!scope.step([&] { asgID = FuPuLink::linkedExcavation(entry->source, entry->id); }) &&
        scope.left())
        return;
    if (!asgID.isEmpty())
        cmdTestFrames->setEnabled(true);

    // A reload of the page that announced the new entry names it again.
    if (!entry->isNew || !FuPuLink::firstMeetingOfNewEntry(entry->source, entry->id))
        return;
    // Reached once linking and lookup are done, so the excavation found above can be passed along.
    // From here on the result of each step is ignored: a failing step does not by itself keep the
    // following ones from being tried.
    scope.step([&] { FuPuLink::takeOver(*entry, Navigation::aktUserID(), asgID); });
    scope.step([&] {
        DialogService::msgBox(
            QStringLiteral("Der Fundpunkt: ") + entry->code + QStringLiteral(" wurde angelegt.") +
                QStringLiteral("\r\n") +
                QString::fromUtf8("In Sedimo wurde für den Fundpunkt eine Massnahme angelegt, die "
                                  "Sie für andere Benutzer zur Bearbeitung freigeben können."),
            MsgStyle::OKOnly);
    });
    scope.step([&] { Module1::showProgramMenus(); });
    scope.step([&] {
        Navigation::checkIsThere(Module1::ncAusgrabungsbezeichnung() + QStringLiteral(" Verwaltung "),
                                 true);
    });
    scope.step([&] { fuPuOpenExcavation(false, asgID); });
}

// The excavation is looked up again at each click instead of being remembered from the page, so a
// link removed in the meantime opens nothing.
void frmFuPu::cmdTestFrames_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdTestFrames_Click()"));
    if (m_sMKZ.isEmpty())
        return;
    QString asgID;
    scope.step([&] { asgID = FuPuLink::linkedExcavation(m_sQuelle, m_lId); });
    if (asgID.isEmpty())
        return;
    scope.step([&] { Module1::showProgramMenus(); });
    scope.step([&] { fuPuOpenExcavation(true, asgID); });
}

void frmFuPu::cmdToSedimo_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdToSedimo_Click()"));
    scope.step([&] { Module1::showProgramMenus(); });
    scope.step([&] { fuPuOpenExcavation(false, QString()); });
}

void frmFuPu::closeEvent(QCloseEvent *event)
{
    // The event is handled first, and the window forgotten before the excavation window opens, so
    // a showPage() from then on does not get the closing window. The comparison keeps the entry of
    // another instance intact.
    QWidget::closeEvent(event);
    // The next showing opens a fresh window.
    if (theFuPuWindow() == this)
        theFuPuWindow() = nullptr;
    // Only the user's close goes back to the program; the program's own
    // closes (its exit among them) do nothing further.
    if (Navigation::closingByProgram())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_QueryUnload(Cancel As Integer, "
                                              "UnloadMode As Integer)"));
    scope.step([&] { Module1::showProgramMenus(); });
    scope.step([&] { fuPuOpenExcavation(false, QString()); });
}

#include "moc_frmFuPu.cpp"
