#pragma once

#include <QString>

// The geodata exports of search results (GML, shapefile, DXF): the
// geometries of the kind ("Bfn", "Fnd", "EFnd", "All") restricted by the two
// conditions. This edition does not contain the writers yet: each call says
// so, writes no file and answers False.
namespace mExportDB {

// What a command names before it asks for a geodata file while the writers
// are missing (with PendingWritersAnnounced).
QString geodataExportName();

bool createGMLQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());
bool createSHPQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());
bool createDXFQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter = QString());

} // namespace mExportDB
