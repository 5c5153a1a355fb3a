/*
 * Offers one function per geometry format; each packs its arguments into a single text with
 * geodataCall, hands it to pendingWriter together with a label for the format, and returns that
 * function's result unchanged.
 */
#include "exchange/mExportDB_geodata.h"

#include "reports/mExportDB_lists.h"

namespace mExportDB {

namespace {

// The order of the parts is fixed, and an empty argument keeps its place between the bars:
// createGMLQuery with "a", "b", "c" and an empty second filter gives "createGMLQuery|a|b|c|". The
// name is read as Latin-1, which the plain ASCII names passed below satisfy.
QString geodataCall(const char *name, const QString &filter, const QString &kind,
                    const QString &fileName, const QString &secondFilter)
{
    return QLatin1String(name) + QLatin1Char('|') + filter + QLatin1Char('|') + kind +
           QLatin1Char('|') + fileName + QLatin1Char('|') + secondFilter;
}

} // namespace

QString geodataExportName()
{
    return QStringLiteral("Export der Geometrien als GML, Shapefile oder DXF");
}

bool createGMLQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    return pendingWriter(geodataCall("createGMLQuery", filter, kind, fileName, secondFilter),
                         QStringLiteral("GML-Export"));
}

bool createSHPQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    return pendingWriter(geodataCall("createSHPQuery", filter, kind, fileName, secondFilter),
                         QStringLiteral("Shapefile-Export"));
}

bool createDXFQuery(const QString &filter, const QString &kind, const QString &fileName,
                    const QString &secondFilter)
{
    return pendingWriter(geodataCall("createDXFQuery", filter, kind, fileName, secondFilter),
                         QStringLiteral("DXF-Export"));
}

} // namespace mExportDB
