#include "Navigation_opener.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "ChildActivation.h"
#include "Navigation_forms.h"
#include "RecordForm.h"
#include "core/SedimoError.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <limits>

namespace {

const QString &moduleName()
{
    static const QString name = QStringLiteral("Navigation");
    return name;
}

enum class Search {
    ByCaller, // with the caller's reopen flag
    Fixed,    // always with reopen False: an open window only comes forward
    None,     // never looked for
};

struct Document
{
    qint16 number;
    const char *windowClass; // null for number 8, whose class depends on the mode
    Search search;
    bool newInstance; // a fresh window per opening instead of the shared one
    bool modal;
};

constexpr Document kDocuments[] = {
    {1, "frmFndGruppen", Search::ByCaller, false, false},
    {2, "frmBild", Search::None, true, false},
    {3, "frmBfn", Search::ByCaller, false, false},
    {4, "frmAsgEingabe", Search::Fixed, false, false},
    {5, "frmBauPhaseEingabe", Search::ByCaller, false, false},
    {6, "frmBfnAngabe", Search::Fixed, false, true},
    {7, "frmBfnKomplex", Search::ByCaller, false, false},
    {8, nullptr, Search::Fixed, false, false},
    {9, "frmUserEingabe", Search::Fixed, false, true},
    {11, "frmQuelle", Search::ByCaller, false, false},
    {13, "frmStrat", Search::Fixed, false, true},
    {14, "frmBfnKompZu", Search::Fixed, false, true},
    {15, "frmBaubezug", Search::Fixed, false, true},
    {16, "frmRtf", Search::None, true, false},
    {17, "frmQuellenBezug", Search::Fixed, false, true},
    {20, "frmFndStKoord", Search::Fixed, false, true},
    {22, "frmStammDaten", Search::Fixed, false, true},
    {26, "frmSearchReplace", Search::None, false, true},
    {27, "frmSchnitt", Search::ByCaller, false, false},
    {28, "frmFlaeche", Search::ByCaller, true, false},
    {29, "frmTagebuch", Search::ByCaller, false, false},
    {30, "frmSchnittZuordnung", Search::Fixed, false, true},
    {31, "frmFlaecheZuordnung", Search::Fixed, false, true},
    {32, "frmMitarbeiter", Search::Fixed, false, false},
    {33, "frmFotoBuch", Search::ByCaller, false, false},
    {34, "frmMaZuordnung", Search::Fixed, false, true},
    {35, "frmACADShow", Search::None, false, false},
    {36, "frmImEx", Search::None, false, true},
    {37, "frmStammFormFunktion", Search::Fixed, false, true},
    {38, "frmSchnittKompZu", Search::Fixed, false, true},
    {39, "frmSucheGlobal", Search::Fixed, true, false},
    {40, "frmSucheGlobal", Search::Fixed, true, false},
    {41, "frmSucheGlobal", Search::Fixed, true, false},
    {42, "frmSucheGlobal", Search::Fixed, true, false},
    {43, "frmKartierungLayer", Search::Fixed, false, false},
    {44, "frmMuseum", Search::ByCaller, false, false},
    {45, "frmSucheGlobal", Search::Fixed, true, false},
};

const Document *documentOf(qint16 number)
{
    for (const Document &d : kDocuments) {
        if (d.number == number)
            return &d;
    }
    return nullptr;
}

QString windowClassOf(const Document &d)
{
    if (d.windowClass)
        return QString::fromLatin1(d.windowClass);
    // Number 8: the city variant wins over the find-spot mode.
    if (Module1::isZr())
        return QStringLiteral("frmFndStelleZr");
    if (Module1::isFndStMode())
        return QStringLiteral("frmFndStelle");
    return QString();
}

// The caption of a row from the terms in force; for number 2 without the
// picture-window number.
QString captionOf(qint16 number)
{
    const QString verwaltung = QStringLiteral(" Verwaltung ");
    const QString zuordnung = QStringLiteral(" Zuordnung ");
    switch (number) {
    case 1: return QStringLiteral("Fund Verwaltung ");
    case 2: return QStringLiteral("Bildanzeige ");
    case 3: return QStringLiteral("Befund Verwaltung ");
    case 4: return Module1::ncAusgrabungsbezeichnung() + verwaltung;
    case 5: return Module1::ncNamePhase() + verwaltung;
    case 6: return QStringLiteral("Befundangabe");
    case 7: return Module1::ncNameKomplex() + verwaltung;
    case 8: return QStringLiteral("Fundstellen Verwaltung ");
    case 9: return QStringLiteral("User Verwaltung ");
    case 11: return QStringLiteral("Quellen Verwaltung ");
    case 13: return QStringLiteral("Stratigraphischer Bezug ");
    case 14: return Module1::ncNameKomplex() + zuordnung;
    case 15: return Module1::ncNamePhase() + zuordnung;
    case 17: return QStringLiteral("Quellen Zuordnung ");
    case 20: return QStringLiteral("Koordinaten");
    case 22: return QStringLiteral("Fundstammdaten Eingabe ");
    case 26: return QStringLiteral("Suchen und ersetzen ");
    case 27: return QStringLiteral("Lageverwaltung ");
    case 28:
        return Module1::ncFlaeche() + QStringLiteral("- und ") + Module1::ncProfil()
               + QStringLiteral("verwaltung ");
    case 29: return QStringLiteral("Grabungstagebuch ");
    case 30: return Module1::ncSchnitt() + zuordnung;
    case 31:
        return Module1::ncFlaeche() + QStringLiteral("-/") + Module1::ncProfil()
               + QStringLiteral("zuordnung ");
    case 32: return QStringLiteral("Mitarbeiterverwaltung ");
    case 33: return QStringLiteral("Fotobuch ");
    case 34: return QStringLiteral("Mitarbeiter Zuordnung ");
    case 37: return QStringLiteral("Form- und Funktionsstammdaten Eingabe ");
    case 38: return Module1::ncNameKomplex() + zuordnung;
    case 39: return QStringLiteral("Befund-Recherche ");
    case 40: return QStringLiteral("Fund-Recherche ");
    case 41: return QStringLiteral("Einzelfund-Recherche ");
    case 42: return QStringLiteral("Quellen-Recherche ");
    case 43: return QStringLiteral("Kartierung ");
    case 44: return QStringLiteral("Museum ");
    case 45: return QStringLiteral("Objekt-Recherche ");
    default: return QString(); // 16, 35, 36 keep their own caption
    }
}

bool keepsOwnCaption(qint16 number)
{
    return number == 16 || number == 35 || number == 36;
}

// Marks a window closed when it is closed (a dialog also when it finishes),
// and open again when it is shown. A closed window is on its way out (it
// unloads on closing) and is never handed out again as the shared instance,
// even while its deletion is still pending.
class CloseWatch : public QObject
{
public:
    static constexpr const char *Property = "sedimoOpenerClosed";

    static CloseWatch &instance()
    {
        static CloseWatch watch;
        return watch;
    }

    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            // A finishing dialog's close event never reaches filters.
            QObject::connect(dialog, &QDialog::finished, this,
                             [dialog] { dialog->setProperty(Property, true); });
        }
    }

    static bool isClosed(const QWidget *w)
    {
        return w->property(Property).toBool() && !w->isVisible();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            watched->setProperty(Property, true);
        else if (event->type() == QEvent::Show)
            watched->setProperty(Property, false);
        return false;
    }
};

struct OpenerState
{
    QHash<QString, Navigation::WindowFactory> factories;
    QHash<QString, QPointer<QWidget>> shared; // per window class with one instance
    qint32 pictureCount = 0;
};

OpenerState &state()
{
    static OpenerState s;
    return s;
}

QWidget *mainWidget()
{
    return qobject_cast<QWidget *>(Module1::mainWindow());
}

QMdiArea *mainArea()
{
    QWidget *main = mainWidget();
    return main ? main->findChild<QMdiArea *>() : nullptr;
}

// The window with exactly this caption that the search brought to the front
// last, walking the windows as the search does: the main window's record
// windows in their order, then the other visible windows.
QWidget *frontWindowWithCaption(const QString &caption)
{
    QWidget *found = nullptr;
    for (const Navigation::OpenWindow &w : Navigation::openWindows()) {
        if (w.content && w.content->windowTitle() == caption)
            found = w.content;
    }
    return found;
}

// The hover preview of lists must not stay over a window that opens.
void closeHoverPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmThumb") && w->isVisible())
            w->close();
    }
}

void showModeless(QWidget *w)
{
    if (QMdiArea *area = mainArea()) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        if (!sub || sub->mdiArea() != area)
            sub = area->addSubWindow(w); // the sub-window unloads on closing
        QWidget *frame = area->window();
        w->show();
        sub->show();
        // The frame is inactive when the window asked something while it
        // opened, and when it opens right after a dialog (a file chooser, a
        // date dialog) whose closing has not handed the activation back to
        // the frame yet. On its return the area would bring back the child
        // that was active before: the new window must stay in front. While
        // a modal dialog is still open, the frame waits for its end.
        if (!frame->isActiveWindow()) {
            ChildActivation::activateOnFrameReturn(sub);
            if (!QApplication::activeModalWidget())
                frame->activateWindow();
        } else {
            ChildActivation::forgetFrameReturn(area);
        }
        sub->raise();
        area->setActiveSubWindow(sub);
        return;
    }
    // Without the main window (tools, tests) the window stands alone.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
}

void showModal(QWidget *w)
{
    auto *dialog = qobject_cast<QDialog *>(w);
    if (!dialog)
        throw SedimoError::typeMismatch(moduleName());
    QWidget *main = mainWidget();
    if (main && dialog->parentWidget() != main)
        dialog->setParent(main, dialog->windowFlags());
    QPointer<QDialog> guard(dialog);
    DialogService::instance().exec(dialog);
    // A dialog that closed (finished) is unloaded; one that only hid itself
    // stays loaded and is shown again by the next opening. Not through
    // WA_DeleteOnClose: QDialog::exec would delete it even when it only hid.
    if (guard && CloseWatch::isClosed(guard))
        guard->deleteLater();
}

} // namespace

namespace Navigation {

void registerWindow(const QString &windowClass, WindowFactory factory)
{
    if (factory)
        state().factories.insert(windowClass, std::move(factory));
    else
        state().factories.remove(windowClass);
}

QString documentWindowClass(qint16 number)
{
    const Document *d = documentOf(number);
    return d ? windowClassOf(*d) : QString();
}

QString documentCaption(qint16 number)
{
    return documentOf(number) ? captionOf(number) : QString();
}

bool hasDocumentWindow(qint16 number)
{
    const QString cls = documentWindowClass(number);
    return !cls.isEmpty() && state().factories.contains(cls);
}

QPointer<QWidget> LoadNewDoc(qint16 i, bool reopen)
{
    ErrPtnr::Scope scope(moduleName(), QStringLiteral("Sub LoadNewDoc(i As Integer)"));
    scope.param(QStringLiteral("i"), FieldValue(int(i)));

    scope.step([] { closeHoverPreview(); });

    const Document *doc = documentOf(i);
    if (!doc)
        return nullptr;
    const QString windowClass = windowClassOf(*doc);
    if (windowClass.isEmpty())
        return nullptr; // find spots are not kept in this mode
    const WindowFactory factory = state().factories.value(windowClass);
    if (!factory) {
        // Every window of the program registers its factory at start: one without is a
        // fault of the program, for the error report, and nothing that only looks like the
        // window opens.
        const QString caption = captionOf(i).trimmed();
        scope.step([&] {
            throw SedimoError(429, QStringLiteral("Für das Fenster \"%1\" (%2) ist keine "
                                                  "Fensterfabrik registriert.")
                                       .arg(caption.isEmpty() ? windowClass : caption, windowClass));
        });
        return nullptr;
    }

    QString caption;
    scope.step([&] { caption = captionOf(i); });

    QPointer<QWidget> window;
    bool broughtForward = false;
    if (doc->search != Search::None) {
        scope.step([&] {
            const bool unload = doc->search == Search::ByCaller && reopen;
            // Closing the old window activates the one behind it, which
            // would take the pending record id as its own: the id waits
            // until the old window is gone.
            const QString pendingID = unload ? gotoID() : QString();
            if (unload)
                setGotoID(QString());
            const bool there = checkIsThere(caption, unload);
            if (unload)
                setGotoID(pendingID);
            if (there) {
                window = frontWindowWithCaption(caption);
                broughtForward = true;
            }
        });
    }
    if (broughtForward)
        return scope.left() ? nullptr : window;

    if (i == 2) {
        scope.step([&] {
            if (state().pictureCount == std::numeric_limits<qint32>::max())
                throw SedimoError::overflow(moduleName());
            ++state().pictureCount;
            caption += QString::number(state().pictureCount);
        });
    }

    scope.step([&] {
        if (!doc->newInstance) {
            QPointer<QWidget> &shared = state().shared[windowClass];
            if (shared && !CloseWatch::isClosed(shared)) {
                window = shared;
                return;
            }
            shared = nullptr;
        }
        QWidget *w = factory(i);
        if (!w)
            return; // the window refused to open and has said why
        CloseWatch::instance().watch(w);
        window = w;
        if (!doc->newInstance)
            state().shared[windowClass] = w;
    });

    if (!window)
        return nullptr;
    // A record window's load work runs before it takes its caption and is
    // shown (a shared instance loaded already).
    scope.step([&] {
        if (auto *form = dynamic_cast<RecordForm *>(window.data()))
            form->load();
    });

    if (!keepsOwnCaption(i)) {
        scope.step([&] {
            if (!window)
                throw SedimoError::objectNotSet(moduleName());
            window->setWindowTitle(caption);
        });
    }

    scope.step([&] {
        if (!window)
            throw SedimoError::objectNotSet(moduleName());
        if (doc->modal)
            showModal(window);
        else
            showModeless(window);
    });
    return scope.left() ? nullptr : window;
}

QPointer<QWidget> openDocumentWindow(qint16 i)
{
    const Document *doc = documentOf(i);
    if (!doc)
        return nullptr;
    const QString windowClass = windowClassOf(*doc);
    if (windowClass.isEmpty())
        return nullptr;
    const QPointer<QWidget> shared = state().shared.value(windowClass);
    return shared && !CloseWatch::isClosed(shared) ? shared : nullptr;
}

void lockMainMenus(bool lock)
{
    QObject *main = Module1::mainWindow();
    if (!main)
        return;
    for (const char *name : {"mnuDateneingabe", "mnuSuchen", "mnuWindow", "mnuAusgabe"}) {
        if (auto *menu = main->findChild<QMenu *>(QLatin1String(name))) {
            menu->setEnabled(!lock);
            menu->menuAction()->setEnabled(!lock);
        }
    }
}

void showChildWindow(QWidget *w)
{
    if (w)
        showModeless(w);
}

qint32 pictureWindowCount()
{
    return state().pictureCount;
}

void resetOpenerForTests()
{
    for (const QPointer<QWidget> &w : std::as_const(state().shared)) {
        if (w)
            delete w.data();
    }
    state() = OpenerState();
}

} // namespace Navigation
