#include "controls/TransparentImage.h"

#include "controls/PropertyBag.h"
#include "controls/frmAbout.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

namespace {

// Twips of a newly placed control, at 15 twips to the pixel.
constexpr int newWidth = 3840 / 15;
constexpr int newHeight = 2610 / 15;

// The system colours a colour value can name, by index, as the palette gives them.
QColor systemColor(quint32 index, const QPalette &palette)
{
    struct Entry
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static const Entry table[] = {
        {QPalette::Active, QPalette::Mid},             // 0 scroll bar
        {QPalette::Active, QPalette::Window},          // 1 desktop
        {QPalette::Active, QPalette::Highlight},       // 2 active caption
        {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
        {QPalette::Active, QPalette::Window},          // 4 menu
        {QPalette::Active, QPalette::Base},            // 5 window
        {QPalette::Active, QPalette::Shadow},          // 6 window frame
        {QPalette::Active, QPalette::WindowText},      // 7 menu text
        {QPalette::Active, QPalette::Text},            // 8 window text
        {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
        {QPalette::Active, QPalette::Button},          // 10 active border
        {QPalette::Inactive, QPalette::Button},        // 11 inactive border
        {QPalette::Active, QPalette::Dark},            // 12 application workspace
        {QPalette::Active, QPalette::Highlight},       // 13 highlight
        {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
        {QPalette::Active, QPalette::Button},          // 15 button face
        {QPalette::Active, QPalette::Dark},            // 16 button shadow
        {QPalette::Disabled, QPalette::Text},          // 17 grey text
        {QPalette::Active, QPalette::ButtonText},      // 18 button text
        {QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
        {QPalette::Active, QPalette::Light},           // 20 button highlight
        {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 22 3D light
        {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
        {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    };
    if (index >= std::size(table))
        return QColor();
    return palette.color(table[index].group, table[index].role);
}

// An invalid colour for a value of neither form: such a mask colour matches no pixel,
// which is what the default 0xFFFFFFFF does.
QColor colorOf(quint32 value, const QPalette &palette)
{
    if ((value & 0xFFFF0000u) == 0x80000000u)
        return systemColor(value & 0xFFFFu, palette);
    if ((value & 0xFF000000u) != 0)
        return QColor();
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// A stored colour is a number or a text in the form "&H" hex digits "&".
quint32 colorValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            text = text.mid(2);
            if (text.endsWith(QLatin1Char('&')))
                text.chop(1);
            return text.toUInt(nullptr, 16);
        }
        return static_cast<quint32>(text.toLongLong());
    }
    return static_cast<quint32>(value.toLongLong());
}

QPixmap pictureValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QPixmap)
        return value.value<QPixmap>();
    if (value.typeId() == QMetaType::QImage)
        return QPixmap::fromImage(value.value<QImage>());
    if (value.typeId() == QMetaType::QByteArray) {
        QPixmap pixmap;
        pixmap.loadFromData(value.toByteArray());
        return pixmap;
    }
    return QPixmap();
}

// The pixels that are not fully transparent, as rows of runs.
QRegion opaqueRegion(const QImage &image)
{
    QList<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && qAlpha(line[x]) == 0)
                ++x;
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) != 0)
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    if (!runs.isEmpty())
        region.setRects(runs.constData(), int(runs.size()));
    return region;
}

} // namespace

TransparentImage::TransparentImage(QWidget *parent) : QWidget(parent), Picture1(new QLabel(this))
{
    setObjectName(QStringLiteral("TransparentImage"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(0, 0);
    Picture1->hide();
    resize(newWidth, newHeight);
    updateTransparency();
}

TransparentImage::~TransparentImage() = default;

void TransparentImage::setPicture(const QPixmap &picture)
{
    Picture1->move(0, 0);
    if (picture.isNull())
        Picture1->clear();
    else
        Picture1->setPixmap(picture);
    m_maskPicture = Picture1->pixmap();
    updateTransparency();
    emit PropertyChanged(QStringLiteral("Picture"));
}

QPixmap TransparentImage::Picture() const
{
    return Picture1->pixmap();
}

void TransparentImage::setMaskColor(quint32 value)
{
    m_maskColor = value;
    updateTransparency();
    emit PropertyChanged(QStringLiteral("MaskColor"));
}

void TransparentImage::setBackColor(quint32 value)
{
    m_backColor = value;
    update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void TransparentImage::setBackStyle(tiBackStyle value)
{
    m_backStyle = value;
    updateTransparency();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void TransparentImage::DisplayAbout()
{
    frmAbout about(window());
    about.exec();
}

void TransparentImage::ReadProperties(const PropertyBag &bag)
{
    setMaskColor(
        colorValue(bag.ReadProperty(QStringLiteral("MaskColor"), QStringLiteral("&HFFFFFFFF&"))));
    setBackColor(
        colorValue(bag.ReadProperty(QStringLiteral("BackColor"), QStringLiteral("&H8000000F&"))));
    const auto style =
        static_cast<qint16>(bag.ReadProperty(QStringLiteral("BackStyle"), 0).toLongLong());
    setBackStyle(style == 1 ? tiBackStyle::Opaque : tiBackStyle::Transparent);
    setPicture(pictureValue(bag.ReadProperty(QStringLiteral("Picture"))));
}

void TransparentImage::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("MaskColor"), m_maskColor, defaultMaskColor);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, defaultBackColor);
    bag.WriteProperty(QStringLiteral("BackStyle"), int(m_backStyle), 0);
    const QPixmap picture = Picture();
    bag.WriteProperty(QStringLiteral("Picture"),
                      picture.isNull() ? QVariant() : QVariant(picture.toImage()));
}

void TransparentImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backStyle == tiBackStyle::Opaque) {
        const QColor back = colorOf(m_backColor, palette());
        if (back.isValid())
            painter.fillRect(rect(), back);
        if (!m_maskPicture.isNull())
            painter.drawPixmap(0, 0, m_maskPicture);
    } else if (!m_maskedPicture.isNull()) {
        painter.drawImage(0, 0, m_maskedPicture);
    }
}

void TransparentImage::resizeEvent(QResizeEvent *event)
{
    Picture1->move(0, 0);
    QWidget::resizeEvent(event);
}

void TransparentImage::changeEvent(QEvent *event)
{
    // A mask colour that names a system colour follows the palette.
    if (event->type() == QEvent::PaletteChange)
        updateTransparency();
    QWidget::changeEvent(event);
}

void TransparentImage::updateTransparency()
{
    m_maskedPicture = QImage();
    if (!m_maskPicture.isNull()) {
        QImage image = m_maskPicture.toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor mask = colorOf(m_maskColor, palette());
        if (mask.isValid()) {
            const QRgb key = mask.rgb() & RGB_MASK;
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if ((line[x] & RGB_MASK) == key)
                        line[x] = 0;
                }
            }
        }
        m_maskedPicture = image;
    }

    // A widget mask both clips the painting and lets the mouse fall through to what
    // lies behind. An empty mask would mean "no mask" to Qt, so a control with nothing
    // to show lets every mouse event through instead.
    if (m_backStyle == tiBackStyle::Opaque) {
        clearMask();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else {
        const QRegion region = opaqueRegion(m_maskedPicture);
        if (region.isEmpty())
            clearMask();
        else
            setMask(region);
        setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
    }
    update();
}

#include "moc_TransparentImage.cpp"
