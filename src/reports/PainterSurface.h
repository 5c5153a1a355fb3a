#pragma once

#include "PrintSurface.h"

#include <QPainter>

class QPaintDevice;
class QPrinter;

// The print surface on a printer or on a picture.
//
// On a printer the job opens at the first drawing (a run that draws
// nothing sends nothing); the printable area is the drawable area. On a
// picture (the preview) the surface draws on a white image of 96 dpi that
// keeps what is drawn; it has no pages.
class PainterSurface : public PrintSurface
{
public:
    explicit PainterSurface(QPrinter &printer);
    // A white picture of this size in twips at 96 dpi.
    PainterSurface(int widthTwips, int heightTwips);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    // The picture drawn so far (preview); null on a printer.
    QImage picture();
    // True once the printer's job has been opened.
    bool jobOpen() const { return m_painter.isActive() && m_printer; }

    bool isPrinter() const override { return m_printer != nullptr; }
    double widthMm() const override;
    double heightMm() const override;
    double pageHeightMm() const override { return m_pageHeightMm; }
    double pixelsPerMm() const override { return m_perMm; }
    double rawTextWidthMm(const Font &font, const QString &text) const override;
    double lineHeightMm(const Font &font) const override;
    void drawTextMm(double x, double y, const Font &font, const QColor &color,
                    const QString &text) override;
    void drawLineMm(double x1, double y1, double x2, double y2, LineStyle style,
                    const QColor &color) override;
    void drawRectMm(double x1, double y1, double x2, double y2, LineStyle style,
                    const QColor &color) override;
    void drawPictureMm(const QImage &picture, double x, double y, double width,
                       double height) override;
    void newPageDevice() override;
    void endDocDevice() override;
    void abortDevice() override;

    // The platform font of a surface font (Arial resolves to its metric twin).
    static QFont qtFont(const Font &font);

private:
    QPaintDevice *device() const;
    QPainter &painter();
    void usePen(LineStyle style, const QColor &color);

    QPrinter *m_printer = nullptr;
    QImage m_image;
    QPainter m_painter;
    double m_perMm = 1;
    double m_widthMm = 0, m_heightMm = 0, m_pageHeightMm = 0;
    bool m_aborted = false;
};
