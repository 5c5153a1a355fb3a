#pragma once

#include <QtGlobal>

class QString;

namespace Pictures {

// Registers the picture viewer with the window opener.
void registerWindows();

// A georeferenced picture saved in the viewer becomes a source of the
// current excavation. The source records stand above the picture code, so
// the sources folder registers the procedure that writes the row: the new
// QuelleID, 0 when no row was written.
using GeoPicSourceWriter = qint32 (*)(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                                      const QString &groesse);
void setGeoPicSourceWriter(GeoPicSourceWriter writer);

// Writes the source through the registered procedure; raises error 5 when
// none is registered, so that no picture is reported as registered that
// has no row.
qint32 addGeoPicSource(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                       const QString &groesse);

} // namespace Pictures
