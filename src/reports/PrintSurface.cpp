/*
 * Turns print commands in the caller's unit into device calls in millimetres. The cursor is stored
 * in millimetres and converted on the way in and out, so a change of scale mode does not move it.
 * Drawing first calls beginPendingPage(), which carries out a page break that newPage() only
 * noted. Measuring and printing split lines and step tabs by the same helpers, which keeps
 * measured and printed widths in agreement.
 */
#include "PrintSurface.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTabStepMm = 10;
constexpr double kMmPerTwip = 25.4 / 1440;

QStringList linesOf(const QString &text)
{
    // Only CR LF separates lines. An empty text still yields one empty line and so counts one line
    // height.
    return text.split(QStringLiteral("\r\n"));
}

// Where the text after a tab starts, from the text's start.
double nextTabStop(double at)
{
    // A position on a stop moves on to the next one: 10 gives 20, and 23 gives 30. The 1e-9 makes
    // a value that rounding left just below 10 count as 10.
    return (std::floor(at / kTabStepMm + 1e-9) + 1) * kTabStepMm;
}

} // namespace

PrintSurface::~PrintSurface() = default;

void PrintSurface::setScaleMode(int mode)
{
    // A mode other than the three known ones falls back to twips.
    m_scaleMode = mode == Pixels || mode == Millimetres ? mode : Twips;
}

double PrintSurface::toMm(double v) const
{
    switch (m_scaleMode) {
    case Millimetres:
        return v;
    case Pixels:
        return v / pixelsPerMm();
    default:
        return v * kMmPerTwip;
    }
}

double PrintSurface::fromMm(double mm) const
{
    switch (m_scaleMode) {
    case Millimetres:
        return mm;
    case Pixels:
        return mm * pixelsPerMm();
    default:
        return mm / kMmPerTwip;
    }
}

double PrintSurface::lineWidthMm(const Font &font, const QString &line) const
{
    if (!line.contains(QLatin1Char('\t')))
        return rawTextWidthMm(font, line);
    const QStringList parts = line.split(QLatin1Char('\t'));
    double at = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        at += rawTextWidthMm(font, parts[i]);
        // The last part is followed by no stop. Parts 4 and 3 mm wide around one tab give 4, then
        // 10, then 13.
        if (i + 1 < parts.size())
            at = nextTabStop(at);
    }
    return at;
}

double PrintSurface::textWidth(const QString &text) const
{
    double widest = 0;
    for (const QString &line : linesOf(text))
        widest = std::max(widest, lineWidthMm(m_font, line));
    return fromMm(widest);
}

double PrintSurface::textHeight(const QString &text) const
{
    return fromMm(lineHeightMm(m_font) * linesOf(text).size());
}

void PrintSurface::print(const QString &text)
{
    const double lineHeight = lineHeightMm(m_font);
    for (const QString &line : linesOf(text)) {
        if (!line.contains(QLatin1Char('\t'))) {
            // An empty line draws nothing and leaves a pending page pending, yet the cursor still
            // moves down.
            if (!line.isEmpty()) {
                beginPendingPage();
                drawTextMm(m_x, m_y, m_font, m_color, line);
            }
        } else {
            const QStringList parts = line.split(QLatin1Char('\t'));
            double at = 0;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (!parts[i].isEmpty()) {
                    beginPendingPage();
                    drawTextMm(m_x + at, m_y, m_font, m_color, parts[i]);
                }
                at += rawTextWidthMm(m_font, parts[i]);
                if (i + 1 < parts.size())
                    at = nextTabStop(at);
            }
        }
        // Back to the left edge and not to the starting X, so only the first line of a text keeps
        // its indent.
        m_x = 0;
        m_y += lineHeight;
    }
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    beginPendingPage();
    drawLineMm(toMm(x1), toMm(y1), toMm(x2), toMm(y2), m_style, m_color);
    m_x = toMm(x2);
    m_y = toMm(y2);
}

void PrintSurface::rectangle(double x1, double y1, double x2, double y2)
{
    beginPendingPage();
    drawRectMm(toMm(x1), toMm(y1), toMm(x2), toMm(y2), m_style, m_color);
    m_x = toMm(x2);
    m_y = toMm(y2);
}

void PrintSurface::paintPicture(const QImage &picture, double x, double y, double width,
                                double height)
{
    beginPendingPage();
    // A negative size is a marker and not a length, so it is passed on as -1 without conversion.
    if (width < 0 || height < 0)
        drawPictureMm(picture, toMm(x), toMm(y), -1, -1);
    else
        drawPictureMm(picture, toMm(x), toMm(y), toMm(width), toMm(height));
}

void PrintSurface::newPage()
{
    m_pagePending = true;
    m_x = 0;
    m_y = 0;
}

void PrintSurface::beginPendingPage()
{
    if (!m_pagePending)
        return;
    m_pagePending = false;
    newPageDevice();
    ++m_page;
}

void PrintSurface::endDoc()
{
    m_pagePending = false;
    endDocDevice();
    // Page and cursor start over for the next job, while font, colour and unit stay as set.
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void PrintSurface::abort()
{
    m_pagePending = false;
    abortDevice();
    m_page = 1;
    m_x = 0;
    m_y = 0;
}
