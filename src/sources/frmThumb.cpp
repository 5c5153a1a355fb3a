#include "sources/frmThumb.h"

#include "core_ui/Navigation_listtips.h"
#include "core/db/Navigation_quellname.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The longest side of a thumbnail in pixels.
constexpr int ThumbSide = 160;

QPointer<frmThumb> &instance()
{
    static QPointer<frmThumb> w;
    return w;
}

// The picture of a source's file on this computer; null when there is none
// or it cannot be read. Web addresses are not fetched for a hover.
QImage sourcePicture(qint32 id)
{
    if (id <= 0)
        return {};
    const QString path = Navigation::getQuellFullName(id, false, true);
    if (path.trimmed().isEmpty() || path.startsWith(QLatin1String("http")))
        return {};
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

frmThumb::frmThumb() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmThumb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("picThumb"));
    m_pic->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pic);
}

bool frmThumb::shown()
{
    return instance() && instance()->isVisible();
}

qint32 frmThumb::lastNr()
{
    return instance() ? instance()->m_lastNr : 0;
}

void frmThumb::showPic(qint32 id, float, float)
{
    const QImage image = sourcePicture(id);
    if (image.isNull()) {
        unload();
        return;
    }
    if (!instance())
        instance() = new frmThumb;
    instance()->showImage(id, image);
}

void frmThumb::showPicFE(qint32, float, float)
{
    unload();
}

void frmThumb::unload()
{
    if (instance())
        instance()->close();
}

void frmThumb::install()
{
    Navigation::ThumbPopup popup;
    popup.lastNr = [] { return lastNr(); };
    popup.showPic = [](qint32 id, float x, float y) { showPic(id, x, y); };
    popup.showPicFE = [](qint32 id, float x, float y) { showPicFE(id, x, y); };
    Navigation::installThumbPopup(popup);
}

void frmThumb::showImage(qint32 id, const QImage &image)
{
    m_pic->setPixmap(QPixmap::fromImage(
        image.scaled(ThumbSide, ThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    adjustSize();
    // Beside the mouse, kept on the screen it is on.
    QPoint at = QCursor::pos() + QPoint(16, 16);
    if (const QScreen *screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        at.setX(qMin(at.x(), area.right() - width()));
        at.setY(qMin(at.y(), area.bottom() - height()));
    }
    move(at);
    m_lastNr = id;
    show();
    raise();
}

#include "moc_frmThumb.cpp"
