#pragma once

#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_world.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class Connection;
class QImage;
class Recordset;
class clsShapes;

// The drawing of the stored geometries onto the map picture, without
// widgets: the statement that fetches every vertex of the geometries in
// view as pixel positions, the shape objects built from its rows, and the
// passes that paint them with the layer opacity, the point symbols on top
// and the labels last.
namespace MapRenderer {

// The symbol font of the map's point geometries (SymbolFont::mapFamily) and
// the character codes of its symbols.
inline const QString kSymbolFont = QStringLiteral("Sedimo_Sym");
enum SymbolCode : qint16 {
    SymFindSpot = 102,
    SymFeature = 109,
    SymFind = 111,
    SymExcavation = 113,
};

// Fill of a feature outline in the map mode.
constexpr qint32 kFeatureFill = 251 + 256 * 243 + 65536 * 208;
// Line colour of an inner contour in the drawing mode: almost black, as 0
// would mean "no colour" to some painters.
constexpr qint32 kInnerContourDrawLine = 5;
// Kinds from this number on are not geometries (picture frames).
constexpr qint32 kFrameKind = 100;

// Everything one drawing depends on.
struct RenderState
{
    mHelpPic::WorldArray world;
    QSize canvas;
    double pixelSize = 0;
    // The kind codes of the checked kind entries, and how many kind entries
    // the list has (all checked needs no kind filter).
    QVector<int> checkedKinds;
    int kindCount = 0;
    // Label flags by kind (index 1 to 11).
    QVector<bool> labelKinds = QVector<bool>(12, false);
    bool innerContours = false; // "Binnenkonturen" checked
    bool checkShowMe = false;
    int mapMode = 1;           // 1 map mode, 2 drawing mode
    bool foundShown = false;   // the search-result layer is drawn
    bool svgMode = false;      // thousandths of pixels, nothing drawn
    int dbKind = 0;            // 1: the explicit-column statement
    int symbolSize = 14;
    int symbolFactor = 1;
    quint8 opacity = 180;
    int textSize = 14;
    qint32 editShapeID = 0;
    // The database has the index over the geometries' extents
    // (hasExtentIndex): the window's fetch takes the view's geometries
    // from it.
    bool extentIndex = false;
};

// The group display list taken apart: the tags the drawing colours are
// rebuilt for, and whether grey shapes are left out.
struct TagSetup
{
    bool wanted = false; // tags given in map mode: the colours are rebuilt
    QStringList tags;
    QString greyFilter;
    bool tagMode = false; // set by the caller once the attribute table exists
};
TagSetup tagSetup(const QString &txtTags, int mapMode);

// A number as statement text: up to 15 significant digits, "." always.
QString sqlNumber(double value);

// The area filter for the pixel size (map mode, no search layer, no SVG).
QString areaFilter(const RenderState &state);

// The drawing statement; empty when no kind is checked (then nothing is
// fetched).
QString buildStatement(const RenderState &state, const TagSetup &tags);

// Appends the shape objects of the statement's rows, geometry by geometry
// in row order, to shapes. Geometries of kinds without a layer colour and
// the edited geometry are left out.
void buildShapes(Recordset &rs, const RenderState &state, bool tagMode, clsShapes &shapes);

// The statement the window runs: the rows of buildStatement (same filters),
// with the vertices in map coordinates and in no particular order. The
// database only selects and joins; the pixel positions and the order are
// computed by buildFetchedShapes, which is several times faster than the
// database's rounding and sorting of every vertex row. The join names
// tbShapes first: without table statistics the file database would
// otherwise walk every stored vertex and look its geometry up.
QString fetchStatement(const RenderState &state, const TagSetup &tags);

// fetchStatement as the connection runs it (Navigation::executeSQLAsGiven):
// translated, and on PostgreSQL with the view's box looked up in the GiST
// index of the extents, which the file database's dialect has no form for.
QString fetchSql(const RenderState &state, const TagSetup &tags, const Connection &c);
// A range of a file database's fetch read in two walks at once instead of
// one lookup of the vertices for each geometry: the statement of the
// geometries alone (fetchSql's columns before the vertices', its filters,
// in the order of their ids), empty where fetchSql is not fetchStatement's
// form without group mode; and the walk of the vertex rows (id, number, x,
// y) of the ids ?1 to ?2 in the order the fetch reads each geometry's.
// fetchSql's columns from kFetchVertexColumn on are the walk's from 1 on.
QString geometryStatement(const QString &fetchSql);
extern const char *const kVertexWalk;
constexpr int kFetchVertexColumn = 10;

// Whether the program's database holds the index over the geometries'
// extents (an older one before its start-up step does not).
bool hasExtentIndex();

// While it lives, the program's server session has room for the fetch's
// hash of a full view's geometries (the default work memory of 4 MB sends
// 120,000 of them to disk); the server's setting comes back after. Nothing
// on the file database.
class FetchSession
{
public:
    FetchSession();
    ~FetchSession();
    FetchSession(const FetchSession &) = delete;
    FetchSession &operator=(const FetchSession &) = delete;

    // The statements of the setting, for the fetches that send them
    // themselves: for the session, for one transaction, and the reset.
    static const char *setting();
    static const char *settingLocal();
    static const char *reset();

private:
    std::shared_ptr<Connection> m_conn;
};
// The rows of fetchStatement, read forward, each column as a recordset of
// the statement would hand it on (Recordset::number and Recordset::text).
class FetchRows
{
public:
    virtual ~FetchRows() = default;
    // Moves to the next row (the first at the first call); false after the
    // last.
    virtual bool next() = 0;
    // False, with value 0, for Null and Empty.
    virtual bool number(int column, double &value) = 0;
    virtual void text(int column, QString &value) = 0;
};

// The shapes of fetchStatement's rows, equal to buildShapes over
// buildStatement's: each vertex rounded to a whole pixel half to even on
// its 15 significant digits, as the statement's Round does, the geometries
// ordered by group order (group mode), kind, area descending and id, the
// vertices by their number. Every row is read before the first shape is
// added.
void buildFetchedShapes(FetchRows &rows, const RenderState &state, bool tagMode,
                        clsShapes &shapes);

// The shapes of one part of fetchStatement's rows, made on any thread, each
// geometry's rows all in one part: every row is read here, the shapes are
// made in drawing order. A failure while reading is thrown; one while
// making a shape is kept with the shape it stopped at and thrown when
// addFetchedParts comes to it.
class FetchedPart
{
public:
    FetchedPart();
    ~FetchedPart();
    FetchedPart(FetchedPart &&) noexcept;
    FetchedPart &operator=(FetchedPart &&) noexcept;
    struct Data;

private:
    std::unique_ptr<Data> d;
    friend FetchedPart buildFetchedPart(FetchRows &, const RenderState &, bool);
    friend void addFetchedParts(std::vector<FetchedPart> &, clsShapes &);
};
FetchedPart buildFetchedPart(FetchRows &rows, const RenderState &state, bool tagMode);
// Adds the parts' shapes to the collection in the drawing order of all
// their rows together, as buildFetchedShapes over those rows does (up to
// the first shape that failed, whose failure is thrown).
void addFetchedParts(std::vector<FetchedPart> &parts, clsShapes &shapes);
// The same over a recordset of the statement, from its current row.
void buildFetchedShapes(Recordset &rs, const RenderState &state, bool tagMode, clsShapes &shapes);
// Round(v, 0) of the statements: half to even on 15 significant digits.
double wholePixel(double v);

// Paints the collection onto the picture: the fills and lines through the
// window's back buffer blended once with the opacity, then the symbols
// unblended (group mode: every shape once, in collection order). In SVG
// mode the picture is only taken into the buffer.
void drawShapes(clsShapes &shapes, QImage *picture, const RenderState &state, bool tagMode,
                mHelpPic::BackBufferSlot &slot);

// The search-result layer: the geometries of the result rows (one row per
// vertex, a geometry's rows together, the first column its key) whose
// bounding box meets the view widened by 5 pixels, in red, appended to
// shapes in row order. Profile lines are not shown. A Null in a numeric
// column is error 94.
void buildFoundShapes(Recordset &rs, const RenderState &state, clsShapes &shapes);
// The result red and its darker fill.
constexpr qint32 kFoundRed = 250 + 256 * 50 + 65536 * 50;
constexpr qint32 kFoundDarkRed = 210 + 256 * 10 + 65536 * 10;

// Writes the labels of the shapes whose kind's label entry is checked.
void drawLabels(const clsShapes &shapes, QImage *picture, const QVector<bool> &labelKinds,
                int textSize, int factor);

} // namespace MapRenderer
