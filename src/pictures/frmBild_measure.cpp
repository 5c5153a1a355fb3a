// Measuring on the shown picture: distances, the scale of a drawing, the
// calibration of a picture from a known length, the lines drawn into the
// picture and the read-out of colour and position under the mouse.

#include "frmBild.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/db/Navigation_quellname.h"
#include "core/mHelper.h"
#include "core_ui/ImageView.h"
#include "core_ui/LineDDA.h"
#include "core_ui/Navigation_status.h"
#include "pictures/mHelpPic_load.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <cmath>

namespace {

// Marker colours (0x00BBGGRR).
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kMagenta = 0xFF00FF;
// Blue is in the high byte, so blue and green together make cyan here.
constexpr quint32 kCyan = 0xFFFF00;

// Whole pixels, a half going to the even neighbour.
double roundEven(double v)
{
    return std::nearbyint(v);
}

void markPoint(ImageView *view, double x, double y, quint32 around)
{
    // The cross of five pixels is set in the picture itself, so btnMessDel_Click has to load the
    // file again to remove it.
    view->setPixel(x, y, kBlue);
    view->setPixel(x + 1, y, around);
    view->setPixel(x - 1, y, around);
    view->setPixel(x, y + 1, around);
    view->setPixel(x, y - 1, around);
}

// The scale number of a drawing: a number other than 0, else none (0).
qint32 scaleNumber(const QString &typed)
{
    bool ok = false;
    const double n = GermanFormat::toDouble(typed.trimmed(), &ok);
    if (!ok || n == 0.0)
        return 0;
    // An entry such as 0,4 passes the test for zero but rounds to 0, which the caller treats like
    // no scale at all. 2,5 gives 2.
    return qint32(roundEven(n));
}

// Enter in the distance box, and files dropped on the picture that are no
// picture: the view would refuse them silently.
class MeasureWatch : public QObject
{
public:
    // The watched controls are kept apart from the window: their own
    // destruction still sends events while the window is half destroyed.
    explicit MeasureWatch(frmBild *w)
        : QObject(w), m_w(w), m_distance(w->txtDistanz), m_view(w->lead1Tool)
    {
    }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_distance && e->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(e);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                try {
                    m_w->txtDistanz_KeyPress(13);
                } catch (const std::exception &) {
                }
                // The key press ends here and does not reach the text box.
                return true;
            }
        }
        if (watched == m_view && e->type() == QEvent::Drop) {
            const QList<QUrl> urls = static_cast<QDropEvent *>(e)->mimeData()->urls();
            // Anything but a local file is left to the view; only the first of several dropped
            // files is looked at.
            if (urls.isEmpty() || !urls.first().isLocalFile())
                return false;
            // True swallows the drop, so the view never gets a file that was refused.
            return m_w->refuseDroppedFile(urls.first().toLocalFile());
        }
        return false;
    }

private:
    frmBild *m_w;
    // Both pointers are only compared with the watched object and never followed, which keeps them
    // usable while the window is being destroyed.
    const QObject *m_distance;
    const QObject *m_view;
};

} // namespace

QString frmBild::distanceText(double cm)
{
    // Kilometres are the default for whatever falls into neither range below: 50 stays 50 cm, 250
    // becomes 2.5 m and 250000 becomes 2.5 km. The unit is chosen before rounding, so 99.999 is
    // still shown in cm, as 100.
    double shown = cm / 100000.0;
    QString suffix = QStringLiteral(" km");
    if (cm >= 0.0 && cm < 100.0) {
        shown = cm;
        suffix = QStringLiteral(" cm");
    } else if (cm >= 100.0 && cm < 100000.0) {
        shown = cm / 100.0;
        suffix = QStringLiteral(" m");
    }
    return GermanFormat::number(mHelpPic::roundHalfEven(shown, 2), 2) + suffix;
}

void frmBild::wireMeasuring()
{
    connect(btnMessen, &QPushButton::clicked, this, [this] { btnMessen_Click(); });
    connect(btnMessDel, &QPushButton::clicked, this, [this] { btnMessDel_Click(); });
    // clicked is emitted for the user's clicks but not for setChecked, so code that changes a box
    // has to call its handler itself.
    connect(chkSum, &QCheckBox::clicked, this, [this] { chkSum_Click(); });
    connect(chkGeoRef, &QCheckBox::clicked, this, [this] { chkGeoRef_Click(); });
    connect(lead1Tool, &ImageView::mouseDown, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseDown(b, s, x, y); });
    connect(lead1Tool, &ImageView::mouseUp, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseUp(b, s, x, y); });
    connect(lead1Tool, &ImageView::mouseMove, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseMove(b, s, x, y); });
    connect(lead1Tool, &ImageView::keyDown, this,
            [this](int k, int s) { lead1Tool_KeyDown(k, s); });
    connect(lead1Tool, &ImageView::keyUp, this, [this](int k, int s) { lead1Tool_KeyUp(k, s); });
    connect(lead1Tool, &ImageView::fileDropped, this,
            [this](const QString &name) { lead1Tool_FileDropped(name); });
    // The window is the parent and deletes the filter.
    auto *watch = new MeasureWatch(this);
    txtDistanz->installEventFilter(watch);
    lead1Tool->installEventFilter(watch);
    // A georeferenced picture is saved without the drawing on it.
    static const bool installed = [] {
        // Installed once per program, by the first window wired; the window to clear comes in as
        // the argument, so one function serves them all.
        setClearMeasurement([](frmBild *w) { w->btnMessDel_Click(); });
        return true;
    }();
    Q_UNUSED(installed);
}

void frmBild::resetKoord()
{
    // Both start values at zero mean that no first point is set; lead1Tool_MouseDown tests for
    // exactly this.
    startX = 0.0;
    startY = 0.0;
    lead1Tool->update();
}

void frmBild::btnMessen_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnMessen_Click()"));
    if (currentFile.isEmpty())
        return;
    messen = !messen;
    if (messen) {
        // The caption names the mode the next click switches to, not the present one.
        btnMessen->setText(QStringLiteral("Pan"));
        chkGeoRef->setEnabled(true);
    } else {
        btnMessen->setText(QStringLiteral("Messen"));
        lead1Tool->setMousePointer(ImageView::Pointer::Default);
        // Georeferencing lives on the measuring clicks, so leaving the measuring mode switches it
        // off too.
        chkGeoRef->setEnabled(false);
        chkGeoRef->setChecked(false);
        chkGeoRef_Click();
    }
}

void frmBild::chkGeoRef_Click()
{
    geoRefActive = chkGeoRef->isChecked();
}

// Ctrl with the right button copies a coordinate, and the right button otherwise drops the
// measurement under way. Any other button sets points: the first click stores the start, the
// second draws the line, adds up the distance and, when georeferencing, asks for the second map
// coordinate and turns the picture. Between the two clicks the state lives in startX, startY and
// geoPoints.
void frmBild::lead1Tool_MouseDown(int button, int shift, double x, double y)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub lead1Tool_MouseDown(Button As Integer, "
                                              "Shift As Integer, x As Single, y As Single)"));
    // The comparison is exact: with Shift held as well as Ctrl, the click falls through to the
    // next branch and clears the measurement.
    if (button == ImageView::RightButton && shift == ImageView::CtrlKey) {
        scope.step([&] {
            const QPointF p = lead1Tool->toPicture(QPointF(x, y), true);
            double px = p.x();
            double py = p.y();
            // px and py go in as picture coordinates and are overwritten with the map coordinates.
            mHelpPic::calcCoordinate(px, py, worldFile);
            // The comma separates the two copied values, so their decimals need a point:
            // 12.5,7.25.
            const auto three = [](double v) {
                return GermanFormat::roundedShortest(v, 3).replace(QLatin1Char(','),
                                                                   QLatin1Char('.'));
            };
            QClipboard *clip = QGuiApplication::clipboard();
            clip->clear();
            clip->setText(three(px) + QLatin1Char(',') + three(py));
        });
        return;
    }
    if (button == ImageView::RightButton) {
        scope.step([this] {
            resetKoord();
            lead1Tool->repaintNow();
            distanceSum = 0.0;
        });
        return;
    }
    txtDistanz->clear();
    if (currentFile.isEmpty())
        return;
    // Ctrl or the space bar suspends measuring for this click, and no point is set.
    if (!messen || (shift & ImageView::CtrlKey) || spaceDown) {
        lead1Tool->setMousePointer(ImageView::Pointer::Custom);
        return;
    }
    geoRefActive = chkGeoRef->isChecked();
    lead1Tool->setAutoRepaint(false);
    const QPointF p = lead1Tool->toPicture(QPointF(x, y));
    if (startX == 0.0 && startY == 0.0) {
        // First point: its marker shows with the next repaint.
        scope.step([&] {
            // The start is kept unrounded; the distance and the line round it when they use it.
            startX = p.x();
            startY = p.y();
            markPoint(lead1Tool, startX, startY, kMagenta);
        });
        scope.step([&] {
            if (!geoRefActive)
                return;
            geoPoints[0] = POINTAPI_D{startX, startY};
            // A cancelled coordinate also drops the first point, so the next click starts afresh.
            if (!askReference(geoPoints[1]))
                resetKoord();
        });
        return;
    }
    scope.step([this] {
        // Zero means no calibration is known yet. The stored value is then used, or 1 if none is
        // stored, which makes one pixel count as one centimetre.
        if (calibration != 0.0)
            return;
        const QString stored =
            Module1::Read_INI(QStringLiteral("Calibration"), QStringLiteral("Wert"));
        calibration = stored.isEmpty() ? 1.0 : GermanFormat::toDouble(stored);
    });
    const double x2 = roundEven(p.x());
    const double y2 = roundEven(p.y());
    scope.step([&] { markPoint(lead1Tool, x2, y2, kCyan); });
    scope.step([&] {
        if (!chkSum->isChecked())
            distanceSum = 0.0;
        // Both ends are rounded first: from (10.4, 20.6) to (13, 25) is measured from (10, 21),
        // which gives 5 pixels.
        const double pixels =
            std::sqrt(std::pow(x2 - roundEven(startX), 2) + std::pow(y2 - roundEven(startY), 2));
        const qint32 n = scaleNumber(txtmasstab->text());
        // With a calibration of 0.5, a scale number of 50 and 200 pixels, this adds 50 * 100 =
        // 5000 cm, shown as 50 m. Without a scale number the factor is 1.
        distanceSum = (n != 0 ? n : 1) * (calibration * pixels) + distanceSum;
        txtDistanz->setText(distanceText(distanceSum));
    });
    scope.step([&] {
        // With both flags off, DrawLine2 inverts pixels without saving them, so this line stays in
        // the picture.
        store = false;
        follow = false;
        PixelCounter = 1;
        DrawArrow45(float(startX), float(startY), float(x2), float(y2), 10.0f);
    });
    bool turn = false;
    scope.step([&] {
        if (geoRefActive) {
            geoPoints[2] = POINTAPI_D{x2, y2};
            // The turn itself waits for a later step, as the line and its repaint still use the
            // coordinates of the unturned picture. A cancel leaves turn false.
            turn = askReference(geoPoints[3]);
        } else {
            QPainter *painter = lead1Tool->beginPaint();
            if (painter) {
                // A fresh device context: the viewer's font, black on white.
                QFont font(QStringLiteral("Liberation Sans"));
                font.setPixelSize(11);
                painter->setFont(font);
                const QString text = QStringLiteral("Distanz: ") + txtDistanz->text();
                // The middle of the line is the upper left corner of the text, not its centre: for
                // (10, 20) to (30, 60) the box starts at (20, 40).
                const QPoint at(int(roundEven((x2 + startX) / 2)),
                                int(roundEven((y2 + startY) / 2)));
                const QRect box(at, QFontMetrics(font).size(Qt::TextSingleLine, text));
                painter->fillRect(box, Qt::white);
                painter->setPen(Qt::black);
                painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
            }
            lead1Tool->endPaint();
        }
        lead1Tool->repaintNow();
    });
    scope.step([&] {
        if (turn)
            turnNorthUp();
    });
    scope.step([&] {
        if (chkSum->isChecked()) {
            // When summing, the end of this line is the start of the next, so each further click
            // adds one leg.
            startX = x2;
            startY = y2;
        } else {
            resetKoord();
        }
    });
}

void frmBild::lead1Tool_MouseUp(int, int, double, double)
{
    // While measuring, lead1Tool_MouseMove sets the pointer.
    if (!messen)
        lead1Tool->setMousePointer(ImageView::Pointer::Default);
}

void frmBild::lead1Tool_KeyDown(int keyCode, int)
{
    if (keyCode == 32)
        spaceDown = true;
}

void frmBild::lead1Tool_KeyUp(int keyCode, int)
{
    if (keyCode == 32)
        spaceDown = false;
}

void frmBild::lead1Tool_FileDropped(const QString &fullName)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub lead1Tool_FileDropped(FileName As String)"));
    currentFile = fullName;
    setWindowTitle(QStringLiteral("BildAnzeige: ") + fullName);
    // The world file is looked up by currentFile, so the name has to be set before.
    scope.step([this] { mHelpPic::readWorldFile(currentFile, worldFile, calibration); });
    // This keeps txtDistanz_KeyPress from storing a calibration in the list for a picture that did
    // not come from it.
    outsideList = true;
    clearHistory();
    lockButtons(false);
    lead1Tool->repaintNow();
}

void frmBild::chkSum_Click()
{
    if (!chkSum->isChecked()) {
        resetKoord();
        lead1Tool->repaintNow();
    }
    // The sum starts again from zero whether the box was switched on or off.
    distanceSum = 0.0;
}

bool frmBild::refuseDroppedFile(const QString &fullName)
{
    QImageReader reader(fullName);
    // The content counts and not the ending, so a picture with a wrong ending is still accepted.
    reader.setDecideFormatFromContent(true);
    if (reader.canRead())
        return false;
    DialogService::msgBox(QStringLiteral("Die Datei ") + fullName +
                              QStringLiteral(" kann nicht als Bild gelesen werden."),
                          MsgStyle::OKOnly | MsgStyle::Exclamation, mHelper::appTitle());
    return true;
}

bool frmBild::showsCurrentRow() const
{
    // A field can be read only while the recordset stands on a row.
    if (!rsBilder.isOpen() || rsBilder.isEOF() || rsBilder.isBOF())
        return false;
    const QString listed = Navigation::getQuellFullName(
        rsBilder.field(QStringLiteral("QuelleID")).toLong(), false, false);
    // The empty name is ruled out first, since Qt leaves the comparison of two empty QFileInfo
    // objects undefined.
    return !listed.isEmpty() && QFileInfo(listed) == QFileInfo(currentFile);
}

void frmBild::txtDistanz_KeyPress(int keyCode)
{
    if (keyCode != 13)
        return;
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Private Sub txtDistanz_KeyPress(KeyAscii As Integer)"));
    bool ok = false;
    const double typed = GermanFormat::toDouble(txtDistanz->text().trimmed(), &ok);
    // Without a measured distance there is nothing to calibrate against. The word written after a
    // success is no number either, so another Enter does nothing.
    if (!ok || typed == 0.0 || distanceSum <= 0.0)
        return;
    // Dividing by the old calibration leaves pixels times scale number: a sum of 100 at 0.5 is
    // 200, and a typed 400 then gives a calibration of 2.
    scope.step([&] { calibration = typed / (distanceSum / calibration); });
    // A failed browsing step leaves the list on a row whose picture is not
    // the one measured: its calibration must not go there.
    if (!outsideList && showsCurrentRow()) {
        scope.step([this] {
            rsBilder.setValue(QStringLiteral("QuellCalib"), FieldValue(calibration));
            rsBilder.setValue(QStringLiteral("QuellCalibNew"), FieldValue(1));
            rsBilder.setValue(QStringLiteral("LastChange"),
                              FieldValue(Navigation::lastChangeNow()));
            rsBilder.update();
            if (Module1::dbKind() != 2)
                rsBilder.resync(AffectRecords::Current);
            txtDistanz->setText(QStringLiteral("Kalibriert"));
        });
        return;
    }
    DialogService::msgBox(
        QStringLiteral("Sie haben entweder die Quellen gefiltert oder ein Bild außerhalb der "
                       "Datenbank geladen.\nDas Bild kann so nicht kalibiriert werden."),
        MsgStyle::OKOnly, mHelper::appTitle());
}

// The lines are part of the picture's pixels, so they go by loading the file again. Zoom and
// scroll position are noted first and put back, and replayHistory repeats the turn and the
// brightness and contrast steps without recording them a second time.
void frmBild::btnMessDel_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnMessDel_Click()"));
    const ImageView::Pointer pointer = lead1Tool->mousePointer();
    lead1Tool->setMousePointer(ImageView::Pointer::Hourglass);
    lead1Tool->setAutoRepaint(false);
    const bool fit = lead1Tool->isFit();
    const float zoom = lead1Tool->zoom();
    const QPoint scroll = lead1Tool->scrollPosition();
    scope.step([this] { mHelpPic::loadPicWithFreeImage(currentFile, lead1Tool); });
    scope.step([&] {
        lead1Tool->setFit(fit);
        // A fitted picture gets its zoom from the view; a fixed value is put back only without
        // fitting.
        if (!fit)
            lead1Tool->setZoom(zoom);
    });
    txtDistanz->clear();
    resetKoord();
    scope.step([this] { replayHistory(); });
    // The turn replayed may change the picture's size: scroll afterwards.
    if (!fit)
        lead1Tool->setScrollPosition(scroll);
    lead1Tool->repaintNow();
    lead1Tool->setAutoRepaint(true);
    lead1Tool->setMousePointer(pointer);
}

// ------------------------------------------------------------------- line walks

quint32 frmBild::calcInvertedColor(quint32 color)
{
    // 0xFF00FF becomes 0x00FF00. White becomes 0 and 0 stays 0, so inverting twice does not bring
    // white back; undoing a line needs the saved pixels.
    return color > 0 ? 0xFFFFFFu - color : 0u;
}

void frmBild::splitColor(quint32 color, int &red, int &green, int &blue)
{
    // Red is the lowest byte: 0xFF0000 gives red 0, green 0 and blue 255.
    red = int(color & 0xFF);
    green = int((color >> 8) & 0xFF);
    blue = int((color >> 16) & 0xFF);
}

// One pixel of a line is handled in one of three ways: follow with store saves and inverts it,
// follow alone puts the saved colour back, and without follow it is inverted for good.
// PixelCounter ties a pixel to its saved colour, so callers set it to 1 before each walk.
bool frmBild::DrawLine2(qint32 XS, qint32 YS)
{
    lead1Tool->setAutoRepaint(false);
    if (follow && store) {
        // The counter starts at 1, so index 0 stays unused and the list needs one entry more than
        // the counter. It grows as needed and is not shortened here.
        if (savedPixels.size() < PixelCounter + 1)
            savedPixels.resize(PixelCounter + 1);
        const quint32 was = lead1Tool->pixel(XS, YS);
        savedPixels[PixelCounter] = was;
        lead1Tool->setPixel(XS, YS, calcInvertedColor(was));
    } else if (follow) {
        // A pixel without a saved colour is left as it is.
        if (PixelCounter < savedPixels.size())
            lead1Tool->setPixel(XS, YS, savedPixels[PixelCounter]);
    } else {
        lead1Tool->setPixel(XS, YS, calcInvertedColor(lead1Tool->pixel(XS, YS)));
    }
    ++PixelCounter;
    return true;
}

void frmBild::followLine(qint32 x, qint32 y)
{
    // The line follows the mouse only once a first point is set.
    if (!messen || !(startX > 0.0) || !(startY > 0.0))
        return;
    const QPointF p = lead1Tool->toPicture(QPointF(x, y));
    const qint32 xs = qint32(roundEven(startX));
    const qint32 ys = qint32(roundEven(startY));
    const qint32 xe = qint32(roundEven(p.x()));
    const qint32 ye = qint32(roundEven(p.y()));
    follow = true;
    store = true;
    PixelCounter = 1;
    // The first walk draws the line for the repaint; the second puts the picture's own pixels
    // back, so no trace of the moving line is left in it.
    Module1::lineDDA(xs, ys, xe, ye, Module1::lineDDACallback(this));
    lead1Tool->repaintNow();
    store = false;
    PixelCounter = 1;
    // The ends and their order must match the first walk, or the counter would assign saved
    // colours to the wrong pixels.
    Module1::lineDDA(xs, ys, xe, ye, Module1::lineDDACallback(this));
    follow = false;
}

void frmBild::DrawArrow45(float x1, float y1, float x2, float y2, float size)
{
    const auto walk = [this](double ax, double ay, double bx, double by) {
        Module1::lineDDA(qint32(roundEven(ax)), qint32(roundEven(ay)), qint32(roundEven(bx)),
                         qint32(roundEven(by)), Module1::lineDDACallback(this));
    };
    // A summed path is drawn without arrow heads, as its legs join.
    const bool head = !chkSum->isChecked();
    walk(x1, y1, x2, y2);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction, and the divisions below would be by zero.
    if (length == 0.0f || !head)
        return;
    const float ux = dx / length;
    const float uy = dy / length;
    // The two barbs lean back 45 degrees on either side: for a line from (0, 0) to (100, 0) and
    // size 10 they end at (90, 10) and (90, -10).
    walk(x2, y2, x2 + size * (-uy - ux), y2 + size * (ux - uy));
    walk(x2, y2, x2 + size * (uy - ux), y2 + size * (-ux - uy));
}

void frmBild::lead1Tool_MouseMove(int, int, double x, double y)
{
    if (currentFile.isEmpty())
        return;
    try {
        if (messen) {
            lead1Tool->setMousePointer(ImageView::Pointer::Cross);
            // followLine has put the pixels back when it returns, so the colour read below is the
            // picture's own and not that of the line.
            followLine(qint32(roundEven(x)), qint32(roundEven(y)));
        }
        const QPointF p = lead1Tool->toPicture(QPointF(x, y), true);
        int r = 0, g = 0, b = 0;
        // Outside the picture the view's background shows.
        const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < lead1Tool->pictureWidth() &&
                            p.y() < lead1Tool->pictureHeight();
        // QColor's rgb value has red in the high byte, while splitColor expects it in the low one,
        // hence the conversion for the background.
        splitColor(inside ? lead1Tool->pixel(p.x(), p.y())
                          : ImageView::toBgr(lead1Tool->backColor().rgb()),
                   r, g, b);
        Navigation::setStatusText(2,
                                  QStringLiteral("Farbe  R: %1 G: %2 B: %3").arg(r).arg(g).arg(b));
        Navigation::setStatusText(
            1, mHelpPic::calcCoordinateAndShow(p.x(), p.y(), worldFile) +
                   QStringLiteral("  Zoomfaktor: ") +
                   GermanFormat::number(mHelpPic::roundHalfEven(double(lead1Tool->zoom()), 2)) +
                   QStringLiteral(" %"));
    } catch (const std::exception &) {
        // A read-out never stops the program.
    }
}
