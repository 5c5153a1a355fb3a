/*
 * Chooses a round length for a map's scale bar and produces the bar twice, as pixels on an image
 * and as SVG text. Both forms take their step from scaleStepFor, given a tenth of the view's width
 * in map units, and divide it by q to get the length in pixels. Drawing also replaces the one
 * fragment kept for the whole program, so a later reader gets the bar of the view drawn last,
 * unless setScaleBarSVG has replaced it since.
 */
#include "pictures/mHelpPic_scale.h"

#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_world.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace mHelpPic {

namespace {

// The static is created at the first call. Returning a reference lets the setter write to the same
// text that the getter copies.
QString &keptFragment()
{
    static QString fragment;
    return fragment;
}

int wholePixel(double v)
{
    return int(roundHalfEven(v, 0));
}

struct StepRow
{
    double upTo; // the row holds x up to this value, both ends included
    const char *label;
    double step;
};

// A value on the border of two rows takes the row with the smaller step.
constexpr StepRow kMetric[] = {
    {0.2, "10 cm", 0.1},     {0.5, "50 cm", 0.5},        {1.5, "1 m", 1},
    {5, "5 m", 5},           {15, "10 m", 10},           {50, "50 m", 50},
    {180, "100 m", 100},     {1000, "500 m", 500},       {5000, "1 km", 1000},
    {30000, "10 km", 10000}, {200000, "100 km", 100000}, {500000, "500 km", 500000},
};
constexpr StepRow kDegrees[] = {
    {0.0025, "0.001 Grad", 0.001}, {0.15, "0.01 Grad", 0.01}, {0.2, "0.1 Grad", 0.1},
    {0.5, "0.5 Grad", 0.5},        {1, "1 Grad", 1},          {10, "10 Grad", 10},
};

// The first row whose limit reaches x wins, so a table must be sorted by rising upTo. In kMetric
// 0.2 still gives 10 cm, while 0.3 gives 50 cm.
template <size_t N> const StepRow *rowFor(const StepRow (&rows)[N], double x)
{
    // Written as a negation so that NaN is turned away together with the negative values.
    if (!(x >= 0))
        return nullptr;
    for (const StepRow &row : rows)
        if (x <= row.upTo)
            return &row;
    return nullptr;
}

QString scaleNumber(qint64 n)
{
    return QLatin1Char('"') + QString::number(n) + QLatin1Char('"');
}

} // namespace

ScaleStep scaleStepFor(double x, const QString &kind)
{
    const bool metric = kind.isEmpty() || kind == QLatin1String("projected");
    const StepRow *row = metric ? rowFor(kMetric, x) : rowFor(kDegrees, x);
    if (row)
        return {QString::fromUtf8(row->label), row->step};
    // For degrees the fallback serves widths above 10 and also negative ones.
    return metric ? ScaleStep{} : ScaleStep{QStringLiteral("100 Grad"), 100};
}

QString scaleBarSVG()
{
    return keptFragment();
}

void setScaleBarSVG(const QString &value)
{
    keptFragment() = value;
}

void drawScaleBar(QImage *dc, double q, qint32 W, qint32 H, qint16 f, const QString &kind)
{
    if (q == 0)
        return;
    const ScaleStep s = scaleStepFor(q * W / 10, kind);
    // 1 / q is pixels per map unit. With q = 0.5 and W = 1000, x is 50, the row "50 m" applies and
    // L is 100 pixels.
    const double L = (1 / q) * s.step;
    // A short bar ("1 km" over a few pixels) gets a box as wide as its label,
    // which then stands centred over the bar inside the box.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, 12 * f));
    // Measured in the font and pixel size that WriteOnDC is given below; the two must change
    // together, or the box no longer fits the label.
    const int labelWidth = QFontMetrics(font).horizontalAdvance(s.label);
    const double inner = qMax(L, double(labelWidth));
    const int left = 10 * f;
    const int right = wholePixel(inner + 10 * f + 14 * f);
    drawRectangle(dc, {QPoint(left, H - 30 * f), QPoint(right, H - 5 * f)}, 0, 0xFFFFFF, 1,
                  DrawMode::Copy);
    // The bar is centred in the box. For L = 100, f = 1 and a narrower label, the box runs from 10
    // to 124, c is 67 and the bar starts at 17.
    const double c = (left + right) / 2.0;
    const int bx = wholePixel(c - wholePixel(L) / 2.0);
    drawRectangle(dc, {QPoint(bx, H - 15 * f), QPoint(wholePixel(L + bx), H - 12 * f)}, 0, 0, 1,
                  DrawMode::Copy);
    const int labelLeft = labelWidth > L ? wholePixel(c - labelWidth / 2.0) : bx;
    WriteOnDC(dc, s.label, labelLeft, H - 18 * f, 12 * f, 0, 0, QStringLiteral("Arial"));
    // The fragment is built with factor 1 even when the drawing is enlarged, so printing does not
    // leave an enlarged bar behind.
    setScaleBarSVG(buildScaleBarSVG(q, W, H, 1, kind));
}

QString buildScaleBarSVG(double q, qint32 W, qint32 H, qint16 f, const QString &kind)
{
    if (q == 0)
        return QString();
    const ScaleStep s = scaleStepFor(q * W / 10, kind);
    const double L = (1 / q) * s.step;
    // The bracket is the box centre, (10 + L + 24) / 2, less half the bar, which gives 17 for L =
    // 100 as in the drawing. The label's width plays no part here.
    const int bx = wholePixel(f * ((L + 10 + 14 + 10) / 2 - wholePixel(L) / 2.0));
    const auto rect = [](const char *fill, const char *stroke, const QString &place) {
        return QStringList{
            QStringLiteral("<rect fill = \"%1\"").arg(QLatin1String(fill)),
            QStringLiteral("fill-opacity = \"0.9\" stroke = \"%1\"").arg(QLatin1String(stroke)),
            QStringLiteral("stroke-opacity = \"1.0\" stroke-width = \"0.5pt\""),
            place,
            QStringLiteral("<title>Maßstab</title>"),
            QStringLiteral("</rect>"),
        };
    };
    QStringList lines{QStringLiteral("<g>"), QStringLiteral("<svg>")};
    lines << rect("RGB(255,255,255)", "RGB(0,0,0)",
                  QStringLiteral("x =") + scaleNumber(10 * f) + QStringLiteral(" y=") +
                      scaleNumber(f * (H - 30)) + QStringLiteral(" width=") +
                      scaleNumber(wholePixel((L + 14) * f)) + QStringLiteral(" height=") +
                      scaleNumber(25 * f) + QLatin1Char('>'));
    lines << rect("RGB(0,0,0)", "RGB(10,10,10)",
                  QStringLiteral("x =") + scaleNumber(bx) + QStringLiteral(" y=") +
                      scaleNumber(f * (H - 15)) + QStringLiteral(" width=") +
                      scaleNumber(wholePixel(L * f)) + QStringLiteral(" height=") +
                      scaleNumber(5 * f) + QLatin1Char('>'));
    lines << QStringLiteral("<text font-family=\"Arial\" font-size=\"8pt\" x=") + scaleNumber(bx) +
                 QStringLiteral(" y=") + scaleNumber(f * (H - 18)) + QLatin1Char('>') + s.label +
                 QStringLiteral("</text></svg>");
    lines << QStringLiteral("</g>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace mHelpPic
