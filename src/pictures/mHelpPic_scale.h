#pragma once

#include <QString>
#include <QtGlobal>

class QImage;

// The scale bar of a map view: drawn into the view's lower left corner and
// kept as an SVG fragment for the map's SVG export.
namespace mHelpPic {

// Draws the bar for q map units per pixel on a view of W x H pixels, all
// offsets and heights times f (1 on screen, 4 when printing), and keeps the
// fragment for f = 1 (scaleBarSVG). kind "projected" or "" chooses metres,
// anything else (compared exactly) degrees. q = 0 draws nothing and keeps
// the fragment.
void drawScaleBar(QImage *dc, double q, qint32 W, qint32 H, qint16 f, const QString &kind);
// The fragment of the bar as drawScaleBar would draw it: 16 lines, each
// ended by CR LF; "" for q = 0.
QString buildScaleBarSVG(double q, qint32 W, qint32 H, qint16 f, const QString &kind);

// The fragment of the last bar drawn ("" at start).
QString scaleBarSVG();
void setScaleBarSVG(const QString &value);

// The label and the step in map units of a bar for a tenth of the view's
// width x; a metric x outside the table gives "" and 0.
struct ScaleStep
{
    QString label;
    double step = 0;
};
ScaleStep scaleStepFor(double x, const QString &kind);

} // namespace mHelpPic
