#pragma once

#include <string>

// The drawing reader is a library of its own (libsedimo_dxf.so, the one
// user of dxflib), opened at the first drawing read, so that a start does
// not load dxflib. The library reports what dxflib reads of a file to a
// sink of the program's, in plain values: it takes nothing from the
// program, and the program nothing of dxflib.
namespace DxfReaderLibrary {

// What the reader reports besides the groups, in the file's order.
enum class Item {
    Layer,     // name, flags; color < 0: switched off
    Block,     // name
    EndBlock,
    Insert,    // name, point, sx, sy, angle
    Attribute, // text, tag, point
    Text,      // text, point
    MText,     // text, point
    Line,      // point, point2
    Circle,    // point, radius
    Polyline,  // flags
    Vertex,    // point
    EndEntity,
};

struct Data
{
    // The layer and colour the file gives the item (for a layer: its own).
    std::string layer;
    int color = 256;
    std::string name, text, tag;
    double x = 0, y = 0, z = 0, x2 = 0, y2 = 0, z2 = 0;
    double sx = 1, sy = 1, angle = 0, radius = 0;
    int flags = 0;
};

class Sink
{
public:
    virtual ~Sink() = default;
    // Every group of the file as read (code 0 starts an entity).
    virtual void group(unsigned int code, const std::string &value) = 0;
    // A header variable with a text value.
    virtual void variable(const std::string &name, const std::string &value) = 0;
    virtual void item(Item kind, const Data &data) = 0;
};

// The library's entry point: reads the file at path (in the local 8-bit
// encoding) into sink; false when the file cannot be read.
using Reader = bool (*)(const char *path, Sink *sink);
inline constexpr const char *kReaderName = "sedimoReadDxf";
inline constexpr const char *kLibraryFile = "libsedimo_dxf.so";

} // namespace DxfReaderLibrary
