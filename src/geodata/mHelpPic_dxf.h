#pragma once

#include "geodata/DxfFixed.h"

#include <QString>
#include <QVector>

// The module's one DXF output: a procedural face on the DXF writer ClsDxf.
// openDxf once, then texts, points and polylines in any mix, each with its
// own layer and colour number, then closeDxf, which saves the file.
namespace mHelpPic {

// A new writer for the file (an earlier one is dropped without saving its
// file); it starts its output at once and asks nothing.
void openDxf(const QString &fileName);
// Ends the output, saves the file and lets the writer go. Throws
// SedimoError 9 when no writer is stored.
void closeDxf();
// A TEXT entity at (x, y, z) of height 0.1.
void dxfText(const QString &text, DxfFixed x, DxfFixed y, DxfFixed z, const QString &layer,
             qint16 colour);
// A POINT entity.
void dxfPoint(DxfFixed x, DxfFixed y, DxfFixed z, const QString &layer, qint16 colour);
// A POLYLINE of the vertices in order; closed repeats the first vertex at
// the end and sets the closed flag. The entity routines throw SedimoError 9
// without an open writer, for an empty x, or for y or z shorter than x.
void dxfPolyline(const QVector<DxfFixed> &x, const QVector<DxfFixed> &y,
                 const QVector<DxfFixed> &z, const QString &layer, qint16 colour, bool closed);
// A writer is stored (opened and not yet closed or dropped).
bool dxfStored();
// Drops a stored writer without saving its file (a run left after an error).
void discardDxf();

} // namespace mHelpPic
