/*
 * Keeps one ClsDxf behind free functions, so callers share a single output without passing a
 * writer around. Opening puts a new writer into the slot; an entity call fetches it, throws unless
 * its output is open, sets colour and layer on it and then draws; closing takes it out and saves.
 */
#include "mHelpPic_dxf.h"

#include "geodata/ClsDxf.h"
#include "core/SedimoError.h"

#include <QVariant>

#include <memory>

namespace mHelpPic {

namespace {

std::unique_ptr<ClsDxf> &writer()
{
    static std::unique_ptr<ClsDxf> stored;
    return stored;
}

SedimoError outOfRange()
{
    return SedimoError::outOfRange(QStringLiteral("mHelpPic"));
}

// The stored writer with an open output, for the entity routines.
ClsDxf &openWriter()
{
    ClsDxf *w = writer().get();
    if (!w || !w->XOpen())
        throw outOfRange();
    return *w;
}

void entity(ClsDxf &w, const QString &layer, qint16 colour)
{
    // The variant has to carry a qint16: ClsDxf writes the colour group for that type alone, so a
    // qint32 would lose the colour.
    w.Color = QVariant::fromValue(colour);
    w.Layer = layer;
}

} // namespace

void openDxf(const QString &fileName)
{
    // A writer left open by a caller that stopped is dropped: its file is
    // not saved.
    writer() = std::make_unique<ClsDxf>();
    writer()->DXFFilename = fileName;
    writer()->setXOpen(true);
}

void closeDxf()
{
    // Moved out before the close, so the slot is empty even when saving throws.
    std::unique_ptr<ClsDxf> w = std::move(writer());
    if (!w)
        throw outOfRange();
    w->setXOpen(false);
}

void dxfText(const QString &text, DxfFixed x, DxfFixed y, DxfFixed z, const QString &layer,
             qint16 colour)
{
    ClsDxf &w = openWriter();
    w.TextHeight = DxfFixed::fromRaw(DxfFixed::Scale / 10);
    entity(w, layer, colour);
    w.XText(text, x, y, z);
}

void dxfPoint(DxfFixed x, DxfFixed y, DxfFixed z, const QString &layer, qint16 colour)
{
    ClsDxf &w = openWriter();
    entity(w, layer, colour);
    w.XPoint(x, y, z);
}

void dxfPolyline(const QVector<DxfFixed> &x, const QVector<DxfFixed> &y,
                 const QVector<DxfFixed> &z, const QString &layer, qint16 colour, bool closed)
{
    ClsDxf &w = openWriter();
    // Checked before the first point is added, so a throw leaves no half-built vertex list in the
    // writer.
    if (x.isEmpty() || y.size() < x.size() || z.size() < x.size())
        throw outOfRange();
    entity(w, layer, colour);
    for (int i = 0; i < x.size(); ++i)
        w.XPointAdd(x.at(i), y.at(i), z.at(i));
    if (closed)
        w.XPointAdd(x.first(), y.first(), z.first());
    w.XPline(closed ? 1 : 0);
}

bool dxfStored()
{
    return writer() != nullptr;
}

void discardDxf()
{
    writer().reset();
}

} // namespace mHelpPic
