#pragma once

#include "core/mHelpPic_thumbrule.h"
#include "pictures/mHelpPic_world.h"

#include <QPointF>
#include <QSize>
#include <QString>

// Thumbnails of picture sources, the registration of georeferenced pictures
// on the map (tbGeoPic) with their reduced copies, and the plane geometry of
// the picture viewer's georeferencing.
namespace FreeImageAdapter {
class Picture;
}

namespace mHelpPic {

// The file a source row stands for: the first existing of Pfad + Name,
// Laufwerk + Pfad + Name and the archive copy; "" when none exists.
QString fileOfSourceRow(const QString &laufwerk, const QString &pfad, const QString &name);
// True when a tbQuelle row other than exceptId stands for the file at path
// (fileOfSourceRow, compared after following links): such a file is a
// source's own and no thumbnail, reduced copy or delete of another source
// may replace or remove it.
bool isFileOfSource(const QString &path, qint32 exceptId = 0);
// True when a tbQuelle row other than exceptId has the same thumbnail name
// as storedName (a.jpg and a.png, or one file imported twice).
bool thumbSharedWithOtherSource(const QString &storedName, qint32 exceptId);

// Writes the thumbnail of the picture at fullPath into the source archive
// (Module1::quellenarchivPath) under thumbName(storedName): a JPEG of
// thumbSize from the picture reduced to 8 bits. Where the database keeps
// server copies it is also stored as the source's kind-2 copy, unless the
// source has one. storedName comes from stored, imported or exchanged rows:
// only a bare name whose thumbnail lies in the archive is taken, and never
// over a file that is itself a source's file (isFileOfSource). The new
// file replaces the old one only once it is written whole. False, with no
// message and no file touched, when anything fails.
bool CreateThumbFromFile(const QString &fullPath, const QString &storedName, qint32 quellID);

// Writes the picture into the source archive as the stored name without its
// last four characters followed by suffix ("T.jpg", "PREV_1024.jpg"),
// scaled to `side` and reduced to 8 bits, replacing an older file only once
// the new one is written whole. Returns the file written, or "" when the
// stored name is no bare name of at least four characters or the target is
// a source's own file (isFileOfSource). Save failures
// throw.
QString writeArchivePicture(const FreeImageAdapter::Picture &picture, const QString &storedName,
                            const QString &suffix, int side);

// The reduced copy of a registered picture: the suffix ("_5", "_10",
// "_100") inserted before the name's last four characters.
QString pyramidName(const QString &fullName, const QString &suffix);

// Registers the georeferenced picture in tbGeoPic for the current
// excavation's coordinate system (its EPSG; none throws 13 before anything
// is written), drawn above the system's pictures so far, at its corners on
// the map (pictureExtent), then writes its reduced copies
// (GenGeoPicPyramid). Failures reach the caller.
void addGeoPic(const QString &fullPath, const WorldArray &world, qint32 quellID, qint32 width,
               qint32 height);

// Writes the reduced copies (scales 0.5, 0.1, 0.01) of every registered
// picture of the source that exists and has no "_10" copy yet; a copy whose
// side would be 0 pixels, or whose name is a source's own file, is not
// written. Failures go to the error dialog.
// Always false.
bool GenGeoPicPyramid(qint32 quellID);

// The direction from point 1 to point 2 in degrees counted
// counter-clockwise from the positive x axis on a screen whose y axis points
// down: right 0, up 90, left 180, down 270.
float directionAngle(double x1, double y1, double x2, double y2);
// p turned about c by the angle in degrees.
QPointF rotatePoint(const QPointF &c, const QPointF &p, double angle);
double degToRad(double degrees);

} // namespace mHelpPic
