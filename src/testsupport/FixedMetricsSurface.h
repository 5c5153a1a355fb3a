#pragma once

#include "reports/PrintSurface.h"

// A print surface with metrics a test can count on: every character 2 mm
// wide (or as set), every line 4 mm high, whatever the font; a page of the given size
// in millimetres. It draws nothing; wrap it in a RecordingSurface to see
// what was drawn.
class FixedMetricsSurface : public PrintSurface
{
public:
    FixedMetricsSurface(double widthMm = 200, double heightMm = 287, bool printer = true)
        : m_width(widthMm), m_height(heightMm), m_printer(printer)
    {
    }

    int pages() const { return m_pages; }
    void setCharWidthMm(double mm) { m_charWidth = mm; }
    bool ended() const { return m_ended; }

    bool isPrinter() const override { return m_printer; }
    double widthMm() const override { return m_width; }
    double heightMm() const override { return m_height; }
    double pixelsPerMm() const override { return 1; }
    double rawTextWidthMm(const Font &, const QString &text) const override
    {
        return m_charWidth * text.size();
    }
    double lineHeightMm(const Font &) const override { return 4; }
    void drawTextMm(double, double, const Font &, const QColor &, const QString &) override {}
    void drawLineMm(double, double, double, double, LineStyle, const QColor &) override {}
    void drawRectMm(double, double, double, double, LineStyle, const QColor &) override {}
    void drawPictureMm(const QImage &, double, double, double, double) override {}
    void newPageDevice() override { ++m_pages; }
    void endDocDevice() override { m_ended = true; }
    void abortDevice() override {}

private:
    double m_width, m_height;
    double m_charWidth = 2;
    bool m_printer;
    int m_pages = 1;
    bool m_ended = false;
};
