#pragma once

#include <QImage>
#include <QScrollArea>

class QMouseEvent;

// A picture in a scrolling view with two display modes: 3 fits the whole
// picture into the view (aspect kept), 4 shows it at the zoom factor in
// percent, with scroll bars where it is larger than the view. The picture is
// drawn from the loaded file only where it is visible, so a large picture
// zoomed in costs no more than the view's area. A click anywhere in the view
// is reported; a raised frame (appearance 1) marks the view the caller
// selected, a flat one (0) the others.
class ZoomPictureView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int FitMode = 3;
    static constexpr int ZoomMode = 4;

    explicit ZoomPictureView(QWidget *parent = nullptr);

    // Reads a picture file; a null picture when it cannot be read. Safe to
    // call on another thread, so that two large pictures decode at once.
    static QImage readPicture(const QString &path);
    // Shows a picture read before (a null one empties the view).
    void setPicture(const QImage &picture);
    // Shows nothing.
    void clearPicture();
    const QImage &picture() const { return m_image; }
    bool hasPicture() const { return !m_image.isNull(); }

    int displayMode() const { return m_mode; }
    void setDisplayMode(int mode);
    float zoomFactor() const { return m_zoom; }
    void setZoomFactor(float percent);
    int appearance() const { return m_appearance; }
    void setAppearance(int appearance);

    // Lays the picture out again for the mode and factor in force, keeping
    // the point in the middle of the view in the middle.
    void repaintPicture();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    class Canvas;
    Canvas *m_canvas;
    QImage m_image;
    int m_mode = FitMode;
    float m_zoom = 100.0f;
    int m_appearance = 0;
};
