#pragma once

#include <QList>
#include <QString>

struct MapEditState;

// Which row of the pointer tables a press, a move or a release of the map
// canvas falls into: the first row whose condition holds. Widget-free, so
// every combination is tested without a window. Buttons: 1 left, 2 right.
// The modifier value (1 Shift, 2 Ctrl, 4 Alt, added) is compared whole: 3
// means Shift and Ctrl without Alt.
namespace MapPointerDispatch {

enum class PressRow {
    A, // Ctrl + right with a pick pending: hand the coordinate over
    B, // Shift + left while drawing: place a vertex
    C, // Ctrl + Shift + right in drawing mode on a geometry: bind it
    D, // Ctrl + left: zoom rectangle
    E, // Ctrl + Shift + left: selection rectangle
    F, // Ctrl + right: copy the position
    G, // right on a geometry: context menu
    H, // left, nothing armed: left click on the map
    I, // left otherwise: start panning
    J, // nothing
};

enum class MoveRow {
    Filtered, // same position (and the view did not move): not handled
    M1,       // panning drag
    M2,       // vertex drag preview
    M3,       // geometry drag preview
    M4,       // rubber band
    M5,       // drawing with Shift held
    M6,       // any other move
};

enum class ReleaseRow {
    U1, // zoom rectangle ends
    U2, // selection rectangle ends
    U3, // vertex drag ends: write the vertex
    U4, // geometry drag ends: move the geometry
    U5, // measuring point
    U6, // nothing more
};

// What the rows read besides the editing state: the window's properties and
// the create button.
struct Context
{
    QString anlegenCaption = QStringLiteral("Anlegen"); // cmdShapeAnlegen's caption
    bool anlegenEnabled = false;
    int gettingCoordinate = 0;
    int mapMode = 1; // 1 viewing, 2 drawing
    bool fndInfoShown = false;
    bool viewMoved = false;
};

PressRow classifyPress(int button, int shift, const MapEditState &s, const Context &c);
MoveRow classifyMove(int button, int shift, double x, double y, const MapEditState &s,
                     const Context &c);
ReleaseRow classifyRelease(const MapEditState &s);

// A drag preview follows only a move that changed both axes since the last
// handled one (M2, M3).
bool previewFollows(double x, double y, const MapEditState &s);

// A rubber band from its anchor to the pointer, rounded to whole pixels.
struct Band
{
    int Left, Top, Right, Bottom;
};
Band bandTo(const MapEditState &s, double x, double y);

// A rectangle drag that is at most 10 pixels in height or width is ignored
// (zoom); the selection needs both extents of at least 11 pixels.
bool bandLargeEnough(int left, int top, int right, int bottom);

// A geometry under the pointer as the drawing mode weighs it: its kind and
// its size on the canvas (the area it encloses; 0 for a point or a line).
struct Hit
{
    int kind = 0;
    double size = 0;
};

// Which of the geometries under the pointer (in drawing order) the drawing
// mode takes: one of the kind chosen for drawing before any other, then the
// smallest, of equals the one drawn last. So a feature inside an excavation
// outline is reached whichever of them is current. -1 when there is none.
int chooseHit(const QList<Hit> &hits, int chosenKind);

const char *name(PressRow row);
const char *name(MoveRow row);
const char *name(ReleaseRow row);

} // namespace MapPointerDispatch
