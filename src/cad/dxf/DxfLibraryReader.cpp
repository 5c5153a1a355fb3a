// libsedimo_dxf.so: dxflib's reading of a drawing, handed to the program's
// sink (DxfReaderLibrary.h).
#include "cad/DxfReaderLibrary.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <type_traits>

namespace {

using DxfReaderLibrary::Data;
using DxfReaderLibrary::Item;

// Turns dxflib's callbacks into plain Data items. Callbacks not overridden here keep the adapter's
// empty bodies, so an arc, for instance, reaches the sink only as groups.
class Forwarder : public DL_CreationAdapter
{
public:
    explicit Forwarder(DxfReaderLibrary::Sink &sink) : m_sink(sink) {}

    void processCodeValuePair(unsigned int code, const std::string &value) override
    {
        m_sink.group(code, value);
    }
    void setVariableString(const std::string &key, const std::string &value, int) override
    {
        m_sink.variable(key, value);
    }
    void addLayer(const DL_LayerData &d) override
    {
        // For a layer, current() yields the layer's own colour with its sign, which the sink needs
        // to see that it is switched off.
        Data data = current();
        data.name = d.name;
        data.flags = d.flags;
        m_sink.item(Item::Layer, data);
    }
    void addBlock(const DL_BlockData &d) override
    {
        Data data = current();
        data.name = d.name;
        m_sink.item(Item::Block, data);
    }
    void endBlock() override { m_sink.item(Item::EndBlock, current()); }
    void addInsert(const DL_InsertData &d) override
    {
        Data data = current(d.ipx, d.ipy, d.ipz);
        data.name = d.name;
        data.sx = d.sx;
        data.sy = d.sy;
        data.angle = d.angle;
        m_sink.item(Item::Insert, data);
    }
    void addAttribute(const DL_AttributeData &d) override
    {
        Data data = current(d.ipx, d.ipy, d.ipz);
        data.text = d.text;
        data.tag = d.tag;
        m_sink.item(Item::Attribute, data);
    }
    void addText(const DL_TextData &d) override { text(Item::Text, d.text, d.ipx, d.ipy, d.ipz); }
    void addMText(const DL_MTextData &d) override
    {
        text(Item::MText, d.text, d.ipx, d.ipy, d.ipz);
    }
    void addLine(const DL_LineData &d) override
    {
        Data data = current(d.x1, d.y1, d.z1);
        data.x2 = d.x2;
        data.y2 = d.y2;
        data.z2 = d.z2;
        m_sink.item(Item::Line, data);
    }
    void addCircle(const DL_CircleData &d) override
    {
        Data data = current(d.cx, d.cy, d.cz);
        data.radius = d.radius;
        m_sink.item(Item::Circle, data);
    }
    // A polyline announces only its flags; its points follow as Vertex items until EndEntity, so
    // the sink has to gather them.
    void addPolyline(const DL_PolylineData &d) override
    {
        Data data = current();
        data.flags = d.flags;
        m_sink.item(Item::Polyline, data);
    }
    void addVertex(const DL_VertexData &d) override
    {
        // The bulge is not passed on: a curved segment arrives as its two end points.
        m_sink.item(Item::Vertex, current(d.x, d.y, d.z));
    }
    void endEntity() override { m_sink.item(Item::EndEntity, current()); }

private:
    // The item's layer and colour as the reader holds them, and its point.
    Data current(double x = 0, double y = 0, double z = 0)
    {
        // dxflib sets the attributes before it calls back, so this is only meaningful inside a
        // callback. Fields a caller does not fill keep Data's defaults, such as scale 1 and radius
        // 0.
        Data data;
        data.layer = getAttributes().getLayer();
        data.color = getAttributes().getColor();
        data.x = x;
        data.y = y;
        data.z = z;
        return data;
    }
    void text(Item kind, const std::string &text, double x, double y, double z)
    {
        Data data = current(x, y, z);
        data.text = text;
        m_sink.item(kind, data);
    }

    // Held by reference: the sink must outlive the forwarder, which lives only for one
    // sedimoReadDxf call.
    DxfReaderLibrary::Sink &m_sink;
};

} // namespace

// C linkage keeps the name unmangled, so that the lookup by kReaderName finds it, and default
// visibility exports it even from a build that hides symbols. The sink is dereferenced at once and
// must not be null.
extern "C" __attribute__((visibility("default"))) bool sedimoReadDxf(const char *path,
                                                                     DxfReaderLibrary::Sink *sink)
{
    // Nothing thrown leaves the library: a file it cannot read is refused.
    try {
        // The sink's own methods run inside this try too, so an exception from them also ends in
        // false. Items reported before that have already reached the sink.
        Forwarder forwarder(*sink);
        // The file variant: only it reports every group, by which the sink
        // tells the entity types apart.
        DL_Dxf dxf;
        return dxf.in(std::string(path), &forwarder);
    } catch (...) {
        return false;
    }
}

// The loader casts an untyped address to Reader, which no compiler can check there; a changed
// signature therefore has to fail here, at build time.
static_assert(std::is_same_v<decltype(&sedimoReadDxf), DxfReaderLibrary::Reader>,
              "the entry point has the loader's type");
