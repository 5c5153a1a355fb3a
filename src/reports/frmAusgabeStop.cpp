#include "frmAusgabeStop.h"

#include "core_ui/Twips.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The loaded instance; cleared as soon as it is closed, so that the runs see
// no window any more even before Qt has deleted it.
QPointer<frmAusgabeStop> &current()
{
    static QPointer<frmAusgabeStop> window;
    return window;
}

} // namespace

frmAusgabeStop::frmAusgabeStop(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // No close box: the window goes away through its button or the run.
    setObjectName(QStringLiteral("frmAusgabeStop"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(QStringLiteral("Ausgabe"));
    setFixedSize(Twips::toPixels(3465), Twips::toPixels(1755));

    auto *layout = new QVBoxLayout(this);
    lblExport = new QLabel(this);
    lblExport->setObjectName(QStringLiteral("lblExport"));
    layout->addWidget(lblExport, 0, Qt::AlignLeft);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setFixedWidth(Twips::toPixels(3255));
    ProgressBar->setRange(0, 100);
    // A fresh bar stands at 0, so the first step shows 1.
    ProgressBar->setValue(0);
    btnStopAusgabe = new QPushButton(QStringLiteral("Ausgabe stoppen"), this);
    btnStopAusgabe->setObjectName(QStringLiteral("btnStopAusgabe"));
    btnStopAusgabe->setDefault(true);
    layout->addWidget(ProgressBar, 0, Qt::AlignHCenter);
    layout->addWidget(btnStopAusgabe, 0, Qt::AlignHCenter);

    connect(btnStopAusgabe, &QPushButton::clicked, this, [this] { btnStopAusgabe_Click(); });
}

frmAusgabeStop::~frmAusgabeStop() = default;

void frmAusgabeStop::install()
{
    ProgressWindowService s;
    s.load = []() -> ProgressWindow * {
        // Owned by a modal dialog running the output (the export dialog):
        // the dialog blocks the input of every other window, so a window of
        // the main window's could not be stopped.
        if (!current()) {
            QWidget *owner = QApplication::activeModalWidget();
            current() = new frmAusgabeStop(
                owner ? owner : qobject_cast<QWidget *>(Module1::mainWindow()));
        }
        return current().data();
    };
    s.loaded = []() -> ProgressWindow * { return current().data(); };
    s.unload = [] {
        if (current())
            current()->close();
    };
    Navigation::installProgressWindow(s);
}

void frmAusgabeStop::showAusgabe()
{
    showWith(QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe stoppen"));
}

void frmAusgabeStop::showWith(const QString &caption, const QString &stopCaption)
{
    setWindowTitle(caption);
    btnStopAusgabe->setText(stopCaption);
    show();
}

void frmAusgabeStop::showQuellenImportStopp()
{
    showWith(QStringLiteral("Quellenimport"), QStringLiteral("Import stoppen"));
}

void frmAusgabeStop::showCreateThumb()
{
    showWith(QStringLiteral("Thumbnails erstellen"), QStringLiteral("Erstellung beenden"));
}

void frmAusgabeStop::showAsgDelete(int maximum)
{
    setWindowTitle(QStringLiteral("Löschen"));
    setMaximum(maximum);
    btnStopAusgabe->setText(QStringLiteral("Löschvorgang stoppen"));
    show();
}

int frmAusgabeStop::maximum() const
{
    return ProgressBar->maximum();
}

void frmAusgabeStop::setMaximum(int maximum)
{
    // The minimum stays 0, and a value beyond a lowered maximum is held at
    // it (the bar would otherwise fall back to "no progress").
    const int max = qMax(0, maximum);
    const int v = ProgressBar->value();
    ProgressBar->setRange(0, max);
    ProgressBar->setValue(qBound(0, v, max));
}

int frmAusgabeStop::value() const
{
    return ProgressBar->value();
}

void frmAusgabeStop::setBarValue(int value)
{
    ProgressBar->setValue(qBound(0, value, ProgressBar->maximum()));
}

void frmAusgabeStop::setMax(int count)
{
    m_count = count;
    if (count < 1) {
        // No scale to divide by: a busy bar instead of a position.
        m_scale = 0.0;
        ProgressBar->setRange(0, 0);
        return;
    }
    m_scale = 100.0 / count;
    setMaximum(100);
}

int frmAusgabeStop::setValue(int value)
{
    if (m_count >= 1 && ProgressBar->maximum() > 0) {
        // Held within the bar before rounding: a position beyond the count
        // stands at the end, not past it.
        const double pos = qBound(0.0, value * m_scale, double(ProgressBar->maximum()));
        setBarValue(int(std::lround(pos)));
    }
    return m_count;
}

void frmAusgabeStop::setLabelText(const QString &text)
{
    lblExport->setText(text);
    lblExport->adjustSize();
    // A line longer than the window ("Quelle Nr. 4999 von 5000 wird
    // importiert") widens it rather than being cut; it never narrows again.
    const QMargins m = layout()->contentsMargins();
    const int need = lblExport->sizeHint().width() + m.left() + m.right();
    if (need > width())
        setFixedWidth(need);
}

void frmAusgabeStop::repaintNow()
{
    repaint();
}

void frmAusgabeStop::closeEvent(QCloseEvent *event)
{
    if (current() == this)
        current() = nullptr;
    QWidget::closeEvent(event);
}

void frmAusgabeStop::keyPressEvent(QKeyEvent *event)
{
    // The stop button is default and cancel button at once: Enter and
    // Escape both press it.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnStopAusgabe->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmAusgabeStop::showEvent(QShowEvent *event)
{
    // Centred on the window that owns it.
    if (QWidget *owner = parentWidget()) {
        const QRect r = owner->window()->frameGeometry();
        move(r.center() - rect().center());
    }
    QWidget::showEvent(event);
}

void frmAusgabeStop::changeEvent(QEvent *event)
{
    // The run's window may take the focus away (the imports show each
    // picture); the stop button must stay in sight, so the window comes to
    // the front again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        raise();
    QWidget::changeEvent(event);
}

void frmAusgabeStop::btnStopAusgabe_Click()
{
    // Only the flag: the run sees it at its next check and ends itself.
    Navigation::setStopAusgabe(true);
    close();
}

#include "moc_frmAusgabeStop.cpp"
