/*
 * Shows a small modal set of radio buttons beside the mouse pointer and passes the choice to the
 * window that asked for it. The three static show functions go through run(), which builds the
 * dialog for one choice and executes it. The target is reached only by name, through its SearchOpt
 * property and invokable methods, so renaming one of those breaks the link without a compile
 * error. In the two key modes a click writes the property and OK triggers the refill; in the
 * material mode nothing is sent before OK.
 */
#include "frmAsgSucheOpt.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace {

// Documents of the windows that open the pop-up for their key.
constexpr qint16 OptExcavationDoc = 4;
constexpr qint16 OptMuseumDoc = 44;

// Twips. The sixth option ends at 90 + 5 * 294 + 240 = 1800, just above the OK button's top of
// 1950 in the material mode; a further option or a larger step needs new heights in setupFor().
constexpr int OptionLeft = 180, OptionTop = 90, OptionStep = 294, OptionWidth = 2085,
              OptionHeight = 240, DesignWidth = 2415, OkLeft = 1530, OkWidth = 825,
              OkHeight = 285;

} // namespace

// A caption's position is the value the target receives, as SearchOpt or as the argument of
// changeMaterial, so reordering the captions changes what a choice means.
frmAsgSucheOpt::Setup frmAsgSucheOpt::setupFor(Mode mode)
{
    switch (mode) {
    case Mode::Material:
        return {QString::fromUtf8("Material ändern"), 2685,
                {QStringLiteral("Keramik"), QStringLiteral("Glas"), QStringLiteral("Metall"),
                 QStringLiteral("Organisch"), QStringLiteral("Stein"), QStringLiteral("Sonstiges")},
                1950};
    case Mode::ExcavationKey:
        return {QStringLiteral("Gehe zu..."), 2355,
                {Module1::ncTitel_Asg_Bez(), Module1::ncTitel_Asg_LfdNr(), Module1::ncKennzeichen(),
                 Module1::ncGrabungsnr(), QStringLiteral("Lage")},
                1590};
    case Mode::MuseumSort:
        return {QStringLiteral("Sortierung ändern"), 1710,
                {QStringLiteral("Objektbezeichnung"), QStringLiteral("Inventarnummer"),
                 QStringLiteral("weitere Inv.-Nr.")},
                1000};
    }
    return {};
}

// With an available area of 1920 x 1040 at the origin, a 160 x 120 window and the pointer at
// (1900, 100), the raw position (1900, -35) becomes (1760, 0). The outer max() wins when the
// window is larger than the area, so its left and top edges stay visible.
QPoint frmAsgSucheOpt::placeAtPointer(const QPoint &pointer, const QSize &window,
                                      const QRect &available)
{
    QPoint p(pointer.x(), pointer.y() - window.height() - 15);
    // Near an edge the pop-up would open off the screen, where its only
    // button cannot be reached while it blocks the program.
    if (available.isValid()) {
        p.setX(std::max(available.left(),
                        std::min(p.x(), available.left() + available.width() - window.width())));
        p.setY(std::max(available.top(),
                        std::min(p.y(), available.top() + available.height() - window.height())));
    }
    return p;
}

frmAsgSucheOpt::frmAsgSucheOpt(Mode mode, QObject *target, int preselected)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_mode(mode), m_target(target)
{
    setObjectName(QStringLiteral("frmAsgSucheOpt"));
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    // The pointer is read before anything is set up.
    const QPoint pointer = QCursor::pos();
    const Setup setup = setupFor(mode);
    setWindowTitle(setup.caption);
    // All six buttons are created in every mode, because btnOK_Click() walks the whole array; the
    // surplus ones are only hidden.
    for (int i = 0; i < OptionCount; ++i) {
        optSearch[i] = new QRadioButton(this);
        optSearch[i]->setObjectName(QStringLiteral("optSearch(%1)").arg(i));
        optSearch[i]->setGeometry(
            Twips::rect(OptionLeft, OptionTop + i * OptionStep, OptionWidth, OptionHeight));
        const bool shown = i < setup.captions.size();
        optSearch[i]->setText(shown ? setup.captions.at(i) : QString());
        optSearch[i]->setVisible(shown);
        connect(optSearch[i], &QRadioButton::clicked, this, [this, i] { optSearch_Click(i); });
    }
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(Twips::rect(OkLeft, setup.okTopTw, OkWidth, OkHeight));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(DesignWidth, setup.heightTw));
    m_pointer = pointer;
    // The frame is not known yet, so this first placement uses the bare window size; showEvent()
    // corrects it.
    placeBesidePointer(size());
    // Selecting the caller's current option counts as its click.
    if (preselected >= 0 && preselected < setup.captions.size()) {
        // setChecked() does not emit clicked, so the handler is called by hand. An index outside
        // the captions, such as -1, leaves every option unselected.
        optSearch[preselected]->setChecked(true);
        optSearch_Click(preselected);
    }
}

void frmAsgSucheOpt::placeBesidePointer(const QSize &outer)
{
    // A pointer on no screen falls back to the primary one; without that either, the empty
    // rectangle switches the clamping off.
    const QScreen *screen = QGuiApplication::screenAt(m_pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    move(placeAtPointer(m_pointer, outer, screen ? screen->availableGeometry() : QRect()));
}

void frmAsgSucheOpt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window manager tells the frame's size only after the window is
    // shown: then the frame's lower edge goes above the pointer.
    for (int ms : {0, 50, 200})
        QTimer::singleShot(ms, this, [this] {
            const QSize outer = frameGeometry().size();
            // An outer size equal to the inner one means the frame is still unreported.
            // m_placedWith keeps the later timers from moving the window again for the same frame.
            if (outer != size() && outer != m_placedWith) {
                m_placedWith = outer;
                placeBesidePointer(outer);
            }
        });
}

void frmAsgSucheOpt::optSearch_Click(int index)
{
    if (m_mode != Mode::Material && m_target)
        m_target->setProperty("SearchOpt", index);
}

void frmAsgSucheOpt::btnOK_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnOK_Click()"));
    scope.step([&] {
        // This leaves only the lambda: accept() below still closes the dialog when the target has
        // been destroyed meanwhile.
        if (!m_target)
            return;
        if (m_mode == Mode::ExcavationKey) {
            QMetaObject::invokeMethod(m_target.data(), "fillAsgNr");
        } else if (m_mode == Mode::Material) {
            for (int i = 0; i < OptionCount; ++i) {
                if (optSearch[i]->isChecked()) {
                    QMetaObject::invokeMethod(m_target.data(), "changeMaterial", Q_ARG(int, i));
                    break;
                }
            }
        } else {
            QMetaObject::invokeMethod(m_target.data(), "fillMusObjNr");
        }
    });
    accept();
}

void frmAsgSucheOpt::run(Mode mode, QObject *target, int preselected)
{
    frmAsgSucheOpt dialog(mode, target, preselected);
    DialogService::instance().exec(&dialog);
}

void frmAsgSucheOpt::showChangeMaterial(int Index, QObject *findsWindow)
{
    ErrPtnr::Scope scope(QStringLiteral("frmAsgSucheOpt"),
                         QStringLiteral("Public Sub showChangeMaterial(ByVal index As Integer)"));
    scope.step([&] { run(Mode::Material, findsWindow, Index); });
}

void frmAsgSucheOpt::showOptions()
{
    ErrPtnr::Scope scope(QStringLiteral("frmAsgSucheOpt"),
                         QStringLiteral("Public Sub showOptions()"));
    scope.step([&] {
        // The pop-up is skipped if no window comes back. A window without a SearchOpt value yields
        // 0, which preselects the first option.
        const QPointer<QWidget> window = Navigation::LoadNewDoc(OptExcavationDoc);
        if (window)
            run(Mode::ExcavationKey, window.data(), window->property("SearchOpt").toInt());
    });
}

void frmAsgSucheOpt::showMuseumSortOptions(int optIndex)
{
    ErrPtnr::Scope scope(QStringLiteral("frmAsgSucheOpt"),
                         QStringLiteral("Public Sub showMuseumSortOptions(optIndex As Integer)"));
    scope.step([&] {
        const QPointer<QWidget> window = Navigation::LoadNewDoc(OptMuseumDoc);
        if (window)
            run(Mode::MuseumSort, window.data(), optIndex);
    });
}

#include "moc_frmAsgSucheOpt.cpp"
