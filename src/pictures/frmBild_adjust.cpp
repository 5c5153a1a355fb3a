// The viewer's display adjustments: zoom, brightness, contrast, rotation,
// reset, and the history that brings an adjusted look back after a reload.

#include "frmBild.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_status.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_world.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace {

const char *const kBildZoomEntries[] = {" 10 %", " 25 %", " 50 %", " 75 %",
                                        "100 %", "150 %", "200 %"};

// The zoom percentage to the nearest multiple of ten, halves to the even
// multiple (25 gives 20, 35 gives 40).
double bildTens(float percent)
{
    return std::nearbyint(double(percent) / 10.0) * 10.0;
}

// A single-precision number as the status bar shows it: up to seven
// significant digits, decimal comma.
QString bildSingle(float value)
{
    return QString::number(double(value), 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void frmBild::brightness(qint32 value, bool refresh, bool replaying)
{
    adjustStep(0, value, refresh, replaying);
}

void frmBild::contrast(qint32 value, bool refresh, bool replaying)
{
    adjustStep(1, value, refresh, replaying);
}

// One brightness (kind 0) or contrast (kind 1) step, recorded unless it is
// replayed; a failed change of the picture still records its step.
void frmBild::adjustStep(qint16 kind, qint32 value, bool refresh, bool replaying)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Public Sub ") +
                  (kind == 0 ? QStringLiteral("brightness") : QStringLiteral("contrast")) +
                  QStringLiteral("(Value As Long, refresh As Boolean, "
                                 "replaying As Boolean)"));
    scope.step([&] {
        if (kind == 0)
            lead1Tool->changeBrightness(qint16(value));
        else
            lead1Tool->changeContrast(qint16(value));
    });
    scope.step([&] {
        if (refresh)
            lead1Tool->repaintNow();
    });
    scope.step([&] {
        if (replaying)
            return;
        clsBCType step;
        step.setBCType(kind);
        step.setVal(value);
        bcHistory.append(step);
    });
}

void frmBild::Rotate(qint32 angle, bool refresh, bool replaying)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub Rotate(angle As Long, refresh As Boolean, "
                                        "replaying As Boolean)"));
    scope.step([&] { lead1Tool->rotate(angle, 5, QColor(255, 0, 255)); });
    scope.step([this] { showZoom(); });
    scope.step([&] {
        if (refresh)
            lead1Tool->repaintNow();
    });
    scope.step([&] {
        if (!replaying)
            rotationSum -= angle;
    });
}

void frmBild::zoomIn()
{
    // The step starts from the zoom the picture is drawn at, the fitted one
    // included: it is read before fitting is switched off.
    const float now = lead1Tool->zoom();
    lead1Tool->setFit(false);
    lead1Tool->setZoom(float(bildTens(now) + 10.0));
    writePositionStatus();
    showZoom();
    lead1Tool->repaintNow();
}

void frmBild::zoomOut()
{
    const float now = lead1Tool->zoom();
    lead1Tool->setFit(false);
    if (now > 10.0f) {
        lead1Tool->setZoom(float(std::max(10.0, bildTens(now) - 10.0)));
        writePositionStatus();
        showZoom();
    }
    lead1Tool->repaintNow();
}

void frmBild::fillZoomList()
{
    if (CBZoom->count() > 0)
        return;
    for (const char *entry : kBildZoomEntries)
        CBZoom->addItem(QLatin1String(entry));
}

void frmBild::CBZoom_Click()
{
    const QString typed = CBZoom->currentText();
    if (CBZoom->findText(typed, Qt::MatchExactly) >= 0)
        zoomTo(typed);
}

void frmBild::CBZoom_KeyUp(int keyCode)
{
    if (keyCode != 13)
        return;
    QString typed = CBZoom->currentText();
    typed.remove(QLatin1Char('%'));
    typed.replace(QLatin1Char('.'), QLatin1Char(','));
    if (GermanFormat::parseDecimal(typed))
        zoomTo(CBZoom->currentText());
}

// The typed or chosen text as the new zoom; a typed decimal point counts as
// the decimal comma. The text of the list stays as it is.
void frmBild::zoomTo(const QString &typed)
{
    QString text = typed;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.remove(QLatin1Char('%'));
    lead1Tool->setFit(false);
    lead1Tool->setZoomText(text);
    writePositionStatus();
    lead1Tool->repaintNow();
}

bool frmBild::eventFilter(QObject *watched, QEvent *e)
{
    if ((watched == CBZoom || watched == CBZoom->lineEdit()) && e->type() == QEvent::KeyRelease) {
        // The key handler ignores every error of its own.
        try {
            CBZoom_KeyUp(ImageView::keyCodeOf(static_cast<QKeyEvent *>(e)->key()));
        } catch (const std::exception &) {
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmBild::Reset()
{
    if (currentFile.isEmpty())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub Reset()"));
    scope.step([this] { lead1Tool->setAutoRepaint(false); });
    scope.step([this] { clearHistory(); });
    scope.step([this] { mHelpPic::loadPicWithFreeImage(currentFile, lead1Tool); });
    scope.step([this] { lead1Tool->setFit(true); });
    scope.step([this] {
        lead1Tool->repaintNow();
        lead1Tool->setAutoRepaint(true);
    });
    scope.step([this] { showZoom(); });
}

void frmBild::clearHistory()
{
    rotationSum = 0;
    bcHistory.clear();
    // The reference points belong to the picture and its turn.
    geoPoints.fill(POINTAPI_D());
}

void frmBild::replayHistory()
{
    // One repaint at the end, whatever the steps would show meanwhile.
    const bool autoRepaint = lead1Tool->autoRepaint();
    lead1Tool->setAutoRepaint(false);
    Rotate(-rotationSum, false, true);
    const QList<clsBCType> steps = bcHistory;
    for (const clsBCType &step : steps) {
        if (step.BCType() == 0)
            brightness(step.Val(), false, true);
        else if (step.BCType() == 1)
            contrast(step.Val(), false, true);
    }
    lead1Tool->repaintNow();
    lead1Tool->setAutoRepaint(autoRepaint);
}

void frmBild::showZoom()
{
    CBZoom->setEditText(
        GermanFormat::number(mHelpPic::roundHalfEven(double(lead1Tool->zoom()), 2)) +
        QStringLiteral(" %"));
}

void frmBild::writePositionStatus()
{
    Navigation::setStatusText(1, QStringLiteral("Position  X: 0  Y: 0") +
                                     QStringLiteral("  Zoomfaktor: ") +
                                     bildSingle(lead1Tool->zoom()) + QStringLiteral(" %"));
}
