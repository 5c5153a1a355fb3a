#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A page to draw printed layouts on: the printer or the preview picture.
//
// Coordinates are in the surface's scale mode, from the top-left corner of
// the drawable area (on paper the printable area). The surface keeps a
// cursor, a font and a colour as the layouts expect: a printed text stands
// with its top at the cursor and moves the cursor to the start of the next
// line; a line or rectangle leaves the cursor at its end point.
//
// A tab inside a text advances to the next multiple of 10 mm from the
// text's start, when drawn and when measured alike.
//
// Subclasses give the device: its size in millimetres, the extent of a text
// in a font and the drawing itself, all in millimetres.
class PrintSurface
{
public:
    enum ScaleMode { Twips = 1, Pixels = 3, Millimetres = 6 };
    enum LineStyle { Solid, DashDotDot };

    struct Font
    {
        QString name = QStringLiteral("Arial");
        double size = 10; // points
        bool bold = false;
        bool operator==(const Font &o) const
        {
            return name == o.name && size == o.size && bold == o.bold;
        }
    };

    virtual ~PrintSurface();

    int scaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    double scaleWidth() const { return fromMm(widthMm()); }
    double scaleHeight() const { return fromMm(heightMm()); }

    double currentX() const { return fromMm(m_x); }
    double currentY() const { return fromMm(m_y); }
    void setCurrentX(double x) { m_x = toMm(x); }
    void setCurrentY(double y) { m_y = toMm(y); }

    const Font &font() const { return m_font; }
    void setFontName(const QString &name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool bold) { m_font.bold = bold; }
    QColor foreColor() const { return m_color; }
    void setForeColor(const QColor &c) { m_color = c; }
    LineStyle drawStyle() const { return m_style; }
    void setDrawStyle(LineStyle style) { m_style = style; }

    // Extent of a text in the current unit; the height is the number of
    // its lines (CR LF) times the font's line height.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;

    // Draws the text at the cursor; the cursor goes to X 0, one line lower.
    void print(const QString &text);
    void line(double x1, double y1, double x2, double y2);
    // The outline between two corners; the cursor goes to the second.
    void rectangle(double x1, double y1, double x2, double y2);
    // At its own size (width or height negative) or stretched.
    void paintPicture(const QImage &picture, double x, double y, double width = -1,
                      double height = -1);
    // Begins a new page: the cursor goes to the top left; the device's page
    // is begun when something is drawn next, so that a page begun and never
    // drawn on (after the last record, or a second break in a row) leaves no
    // empty sheet.
    void newPage();
    void endDoc();
    // Drops the job: nothing drawn so far reaches paper or file.
    void abort();

    // 1-based number of the page drawn on last; a page begun and not yet
    // drawn on does not count.
    int page() const { return m_page; }
    // Printer or picture: only a printer has pages.
    virtual bool isPrinter() const = 0;

    // Device side, in millimetres; public for surfaces that wrap another.
    virtual double widthMm() const = 0;
    virtual double heightMm() const = 0;
    // The whole sheet's height, its margins included; a picture has none.
    virtual double pageHeightMm() const { return heightMm(); }
    // The device's pixels per millimetre (the unit "pixels").
    virtual double pixelsPerMm() const = 0;
    virtual double rawTextWidthMm(const Font &font, const QString &text) const = 0;
    virtual double lineHeightMm(const Font &font) const = 0;
    virtual void drawTextMm(double x, double y, const Font &font, const QColor &color,
                            const QString &text) = 0;
    virtual void drawLineMm(double x1, double y1, double x2, double y2, LineStyle style,
                            const QColor &color) = 0;
    virtual void drawRectMm(double x1, double y1, double x2, double y2, LineStyle style,
                            const QColor &color) = 0;
    // width < 0: the picture at its own size.
    virtual void drawPictureMm(const QImage &picture, double x, double y, double width,
                               double height) = 0;
    virtual void newPageDevice() = 0;
    virtual void endDocDevice() = 0;
    virtual void abortDevice() = 0;

    // The width of one line of text with tabs at 10 mm steps, in mm.
    double lineWidthMm(const Font &font, const QString &line) const;

    double toMm(double v) const;
    double fromMm(double mm) const;

private:
    int m_scaleMode = Twips;
    double m_x = 0, m_y = 0;
    Font m_font;
    QColor m_color = Qt::black;
    LineStyle m_style = Solid;
    int m_page = 1;
    bool m_pagePending = false;

    void beginPendingPage();
};
