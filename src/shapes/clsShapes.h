#pragma once

#include "IShape.h"
#include "brunakt_export.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// The ordered collection of shapes of a layer set: drawn, hit-tested and
// written in the order added (positions from 1). It shares the shapes with
// its caller; the same shape may be added twice.
class BRUNAKT_EXPORT clsShapes
{
public:
    using ShapeRef = std::shared_ptr<IShape>;
    using const_iterator = std::vector<ShapeRef>::const_iterator;

    clsShapes();
    ~clsShapes();
    clsShapes(const clsShapes &) = delete;
    clsShapes &operator=(const clsShapes &) = delete;

    qint32 Count() const;
    // Positions outside 1 to Count fail with "subscript out of range" and
    // leave the collection unchanged.
    ShapeRef Item(qint32 inIdx) const;
    void Add(const ShapeRef &inNew);
    void Add(ShapeRef &&inNew);
    // Room for count shapes in all, so that adding them allocates once.
    void Reserve(qint32 count);
    void Remove(qint32 inIdx);
    // The enumeration over the shapes in order.
    const_iterator begin() const { return m_shapes.cbegin(); }
    const_iterator end() const { return m_shapes.cend(); }

    // Draws the shapes that pass the filter (0 stands for any kind or type).
    void Draw(QPainter *inDC, qint16 ShapeType = 0, qint32 ShapeKind = 0, bool LineOnly = false);
    // For each filter (type and kind, 0 for any, as Draw takes them) the
    // shapes that pass it, in order: several drawings of the same shapes
    // walk the collection once.
    std::vector<std::vector<IShape *>>
    Select(const std::vector<std::pair<qint16, qint32>> &filters) const;
    // Draws shapes (of Select) as Draw does, but only the picture's rows
    // from top to bottom, to which the painter is clipped: the bands of a
    // picture may be drawn on threads of their own at once, each with a
    // painter of its own on the same pixels. Returns how many were drawn:
    // those before the first that cannot be drawn so (IShape::DrawInBand),
    // which with the rest is left to DrawFrom on the whole picture.
    static std::size_t DrawBand(QPainter *inDC, qint32 top, qint32 bottom,
                                const std::vector<IShape *> &shapes, bool LineOnly);
    // Draws shapes (of Select) from the one at first on, as Draw does.
    static void DrawFrom(QPainter *inDC, const std::vector<IShape *> &shapes, std::size_t first,
                         bool LineOnly);
    // Element 0: CR LF before each shape's own text. Element 1: one label line
    // per shape that is not an inner contour (type 5), at its first vertex.
    std::array<QString, 2> getSVG(qint32 ShapeType = 0);
    // The same texts shape by shape, in order: take gets the shape's own text
    // (without the CR LF before it) and its label line (empty for an inner
    // contour). A document of many thousand shapes need not hold them as one
    // text.
    void forEachSVG(qint32 ShapeType,
                    const std::function<void(const QString &shape, const QString &label)> &take);
    // Sets (not adds) every shape's anchor.
    void Offset(qint32 inX, qint32 inY);
    // The first shape with that id and its position; none and -1 otherwise.
    ShapeRef getShapeByShapeID(qint32 ShapeID, qint32 &ColIndex) const;
    // The ShapeID of the earliest added shape that is hit, or 0.
    qint32 HitTest(qint32 inX, qint32 inY);

private:
    std::vector<ShapeRef> m_shapes;
};
