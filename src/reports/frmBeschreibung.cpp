/*
 * Runs the single viewer window, which switches between a read-only text box and a picture label
 * inside a clipping pane. Both picture modes go through showPicture() and then layoutBars(), while
 * the text mode hides the picture widgets and calls layoutText(). The window title doubles as the
 * mode: resizeEvent() compares it to decide which layout to redo. The scroll bars hold no state
 * beyond their value, which moves the label the opposite way.
 */
#include "frmBeschreibung.h"

#include "BeschreibungLayout.h"
#include "core/DialogService.h"
#include "core/Navigation_context.h"
#include "core_ui/Twips.h"

#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Kept apart from the window pointer, so that setShown() can change it without creating or
// destroying the window.
bool &shownFlag()
{
    static bool on = false;
    return on;
}

// The text box's margin to every edge of the window.
constexpr int TextMarginTwips = 120;

} // namespace

frmBeschreibung::frmBeschreibung(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmBeschreibung"));
    setWindowTitle(QStringLiteral("Beschreibung"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(Twips::size(7710, 5055));
    picScroller = new QWidget(this);
    picScroller->setObjectName(QStringLiteral("picScroller"));
    picScroller->setGeometry(Twips::rect(0, 0, 7455, 4815));
    picGraphiz = new QLabel(picScroller);
    picGraphiz->setObjectName(QStringLiteral("picGraphiz"));
    picGraphiz->setScaledContents(false);
    picGraphiz->setGeometry(Twips::rect(0, 0, 8055, 5175));
    vbar = new QScrollBar(Qt::Vertical, this);
    vbar->setObjectName(QStringLiteral("vbar"));
    vbar->setGeometry(Twips::rect(7440, 0, 255, 4815));
    hbar = new QScrollBar(Qt::Horizontal, this);
    hbar->setObjectName(QStringLiteral("hbar"));
    hbar->setGeometry(Twips::rect(0, 4800, 7455, 255));
    RTFBeschreibung = new QTextEdit(this);
    RTFBeschreibung->setObjectName(QStringLiteral("RTFBeschreibung"));
    RTFBeschreibung->setReadOnly(true);
    RTFBeschreibung->setGeometry(Twips::rect(120, 120, 7575, 5055));
    // A hidden label also tells resizeEvent() that there is no picture to lay out yet.
    for (QWidget *w : {static_cast<QWidget *>(picScroller), static_cast<QWidget *>(picGraphiz),
                       static_cast<QWidget *>(vbar), static_cast<QWidget *>(hbar)})
        w->setVisible(false);
    // Dragging a thumb and stepping both move the picture against the value.
    connect(hbar, &QScrollBar::valueChanged, this,
            [this](int v) { picGraphiz->move(-v, picGraphiz->y()); });
    // A bar value of 40 puts the label's top at -40 in the pane and leaves its horizontal position
    // alone.
    connect(vbar, &QScrollBar::valueChanged, this,
            [this](int v) { picGraphiz->move(picGraphiz->x(), -v); });
    shownFlag() = true;
}

frmBeschreibung::~frmBeschreibung()
{
    shownFlag() = false;
}

// Qt deletes the window when it is closed (WA_DeleteOnClose). The QPointer turns null at that
// moment, so the next instance() builds a new window instead of returning a dangling one.
QPointer<frmBeschreibung> &frmBeschreibung::current()
{
    static QPointer<frmBeschreibung> window;
    return window;
}

frmBeschreibung *frmBeschreibung::instance()
{
    QPointer<frmBeschreibung> &w = current();
    if (!w)
        w = new frmBeschreibung;
    return w;
}

// Deletes at once, without a close event. With no window loaded the pointer is null and the delete
// does nothing.
void frmBeschreibung::unload()
{
    delete current().data();
}

bool frmBeschreibung::shown()
{
    return shownFlag();
}

void frmBeschreibung::setShown(bool on)
{
    shownFlag() = on;
}

void frmBeschreibung::showBeschreibung(const QString &text)
{
    // The title has to be set before any resize, since resizeEvent() takes this exact caption as
    // the sign of text mode.
    setWindowTitle(QStringLiteral("Beschreibung"));
    RTFBeschreibung->setPlainText(text);
    show();
    raise();
    Navigation::setGotoID(QString());
    for (QWidget *w : {static_cast<QWidget *>(picScroller), static_cast<QWidget *>(picGraphiz),
                       static_cast<QWidget *>(vbar), static_cast<QWidget *>(hbar)})
        w->setVisible(false);
    RTFBeschreibung->setVisible(true);
    layoutText();
}

// Fits the label to its pixmap, or keeps the label's size when there is none, and returns it to
// the top left corner so that the scroll position of an earlier picture does not carry over.
// Callers set the window size and the bars afterwards, from the label's size.
void frmBeschreibung::showPicture()
{
    if (!picGraphiz->pixmap().isNull())
        picGraphiz->resize(picGraphiz->pixmap().size());
    picGraphiz->move(0, 0);
    picGraphiz->setVisible(true);
    picScroller->setVisible(true);
    RTFBeschreibung->setVisible(false);
}

void frmBeschreibung::showGraphiz()
{
    setWindowTitle(QStringLiteral("Stratigrafischer Zusammenhang"));
    showPicture();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        resize(picGraphiz->width() + Twips::toPixels(300),
               picGraphiz->height() + Twips::toPixels(510));
    show();
    raise();
    // Called explicitly because a window that keeps its size gets no resize event, although a new
    // picture may need other bars.
    layoutBars();
}

bool frmBeschreibung::showPPreview()
{
    setWindowTitle(QStringLiteral("Fundzettelvorschau"));
    showPicture();
    // Read before the viewer is put into the dialog, where it is a child widget and no longer a
    // window with a state of its own.
    const bool sized = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    // The viewer runs modal inside a dialog of its name for as long as the
    // preview is shown, and is the viewer window of the run again afterwards.
    QDialog modal;
    modal.setObjectName(objectName());
    modal.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&modal);
    layout->setContentsMargins(0, 0, 0, 0);
    // As a plain child widget the viewer fills the dialog's layout; with its window flag it would
    // stay a separate window.
    setParent(&modal, Qt::Widget);
    layout->addWidget(this);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Schließen"), &modal);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, &modal, &QDialog::accept);
    // The height has a floor of 3000 twips: a picture 6000 twips high would leave 1000 after the
    // deduction, so 3000 is used, while one of 12000 gives 7000.
    if (sized)
        modal.resize(picGraphiz->width() + Twips::toPixels(500),
                     std::max(Twips::toPixels(3000), picGraphiz->height() - Twips::toPixels(5000)));
    show();
    layoutBars();
    DialogService::instance().exec(&modal);
    // The viewer must leave the dialog before the function returns. The dialog is a local object
    // and deletes its children, which would destroy the run's viewer with it. Changing the parent
    // gives it back its window flag, and it stays hidden until the next use.
    layout->removeWidget(this);
    setParent(nullptr, Qt::Window);
    hide();
    return true;
}

// Takes the geometry from BeschreibungLayout, using the window, pane and picture sizes and the
// bars' own thickness, and applies it to both bars and the pane. The picture must have its final
// size before this is called.
void frmBeschreibung::layoutBars()
{
    const BeschreibungLayout::Result r = BeschreibungLayout::layout(
        size(), picScroller->pos(), picGraphiz->size(),
        QSize(vbar->sizeHint().width(), hbar->sizeHint().height()), picScroller->size());
    const struct
    {
        QScrollBar *bar;
        const BeschreibungLayout::Bar &place;
    } bars[] = {{hbar, r.hbar}, {vbar, r.vbar}};
    for (const auto &b : bars) {
        if (b.place.shown) {
            b.bar->setGeometry(b.place.rect);
            b.bar->setRange(0, b.place.maximum);
            b.bar->setSingleStep(b.place.smallStep);
            b.bar->setPageStep(b.place.largeStep);
            b.bar->setVisible(true);
        } else {
            // Going back to 0 fires valueChanged, which moves the picture to the edge again;
            // otherwise a part scrolled out of sight could not be reached once the bar is gone.
            b.bar->setValue(0);
            b.bar->setVisible(false);
        }
    }
    picScroller->setGeometry(r.pane);
}

// Keeps the same margin on all four sides. The size is held at 0 or more, so a window narrower
// than two margins yields an empty box and not a negative width.
void frmBeschreibung::layoutText()
{
    const int m = Twips::toPixels(TextMarginTwips);
    RTFBeschreibung->setGeometry(m, m, std::max(0, width() - 2 * m),
                                 std::max(0, height() - 2 * m));
}

void frmBeschreibung::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In text mode a maximised or minimised window is laid out only while the text box is visible;
    // in any other size it is laid out regardless.
    if (windowTitle() == QLatin1String("Beschreibung")) {
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) ||
            RTFBeschreibung->isVisible())
            layoutText();
    } else if (!picGraphiz->isHidden()) {
        // isHidden() is asked instead of isVisible() because it is already false once the label
        // has been switched on, even while the window around it is not yet shown.
        layoutBars();
    }
}

#include "moc_frmBeschreibung.cpp"
