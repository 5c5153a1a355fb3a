#pragma once

#include "controls/quivora_export.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class PropertyBag;
class QLabel;

enum class tiBackStyle : qint16 { Transparent = 0, Opaque = 1 };

// A picture at the top-left corner in which one colour, the mask colour, is transparent:
// there the window behind shows through and receives the mouse. The picture is never
// scaled, and the control never changes its size to fit it.
//
// Colours are 32-bit values: with the top bit set the low byte names a system colour
// (0x8000000F is the face colour of buttons), otherwise red is in the low byte.
class QUIVORA_EXPORT TransparentImage : public QWidget
{
    Q_OBJECT

public:
    static constexpr quint32 defaultMaskColor = 0xFFFFFFFFu;
    static constexpr quint32 defaultBackColor = 0x8000000Fu;

    explicit TransparentImage(QWidget *parent = nullptr);
    ~TransparentImage() override;

    // The picture is also the mask picture; a null pixmap means no picture.
    void setPicture(const QPixmap &picture);
    QPixmap Picture() const;

    quint32 MaskColor() const { return m_maskColor; }
    void setMaskColor(quint32 value);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 value);
    tiBackStyle BackStyle() const { return m_backStyle; }
    void setBackStyle(tiBackStyle value);

    // Shows the about box modally; each call makes a new one.
    void DisplayAbout();

    // The host hands over the values it keeps ("MaskColor", "BackColor", "BackStyle",
    // "Picture") when it loads the control, and takes them back when it saves it.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

signals:
    // Tells the host that a persisted property changed, by its persisted name.
    void PropertyChanged(const QString &propertyName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateTransparency();

    QLabel *Picture1 = nullptr;
    QPixmap m_maskPicture;
    QImage m_maskedPicture; // the picture with its transparent pixels cleared
    quint32 m_maskColor = defaultMaskColor;
    quint32 m_backColor = defaultBackColor;
    tiBackStyle m_backStyle = tiBackStyle::Transparent;
};
