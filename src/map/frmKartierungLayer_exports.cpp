// The map window's DXF drawing of its geometries (all geometries of the
// checked kinds, or the search result the map shows) and the scan-project
// XML of its feature outlines (all of them, or those of the search result).

#include "frmKartierungLayer.h"

#include "MapDxfExport.h"
#include "MapXmlExport.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QListWidget>

#include <memory>

void frmKartierungLayer::ExportShapesToDXF(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ExportShapesToDXF(fileName As String)"));
    bool saved = false;
    {
        ReportRun run(this);
        if (run.refused())
            return;
        const int entries = std::min(layerKindLast + 1, LVDetail->count());
        QList<int> checked;
        for (int i = 0; i < entries; ++i) {
            const QListWidgetItem *item = LVDetail->item(i);
            if (item->checkState() == Qt::Checked)
                checked << item->data(Qt::UserRole).toInt();
        }
        Recordset rows;
        scope.step([&] {
            rows = Navigation::executeSQL(MapDxfExport::layerStatement(
                MapDxfExport::kindCondition(checked, entries)));
        });
        if (scope.left() || !rows.isOpen())
            return;
        saved = MapDxfExport::writeDrawing(rows, fileName, scope, this);
        rows.close();
    }
    // The question comes after the run: no wait cursor, no progress window.
    if (saved)
        ReportFile::offerSavedFile(fileName, this);
}

void frmKartierungLayer::ExportFoundShapesToDXF(const QString &fileName)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub ExportFoundShapesToDXF(fileName As String)"));
    bool saved = false;
    {
        ReportRun run(this);
        if (run.refused())
            return;
        // The search rows as the map holds them, from their first row.
        scope.step([&] {
            if (foundRs.isOpen()) {
                foundRs.setFilter(QString());
                if (!foundRs.isEOF() || !foundRs.isBOF())
                    foundRs.moveFirst();
            }
        });
        if (scope.left())
            return;
        saved = MapDxfExport::writeDrawing(foundRs, fileName, scope, this);
    }
    if (saved)
        ReportFile::offerSavedFile(fileName, this);
}

void frmKartierungLayer::ExportShapesToXML(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ExportShapesToXML(fileName As String)"));
    bool saved = false;
    {
        ReportRun run(this);
        if (run.refused())
            return;
        Recordset rows;
        scope.step([&] { rows = Navigation::executeSQL(MapXmlExport::wholeMapStatement()); });
        if (scope.left() || !rows.isOpen())
            return;
        saved = MapXmlExport::writeScanProject(rows, fileName, scope, this);
        rows.close();
    }
    if (saved)
        ReportFile::offerSavedFile(fileName, this);
}

void frmKartierungLayer::ExportFoundShapesToXML(const QString &fileName)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub ExportFoundShapesToXML(fileName As String)"));
    bool saved = false;
    {
        ReportRun run(this);
        if (run.refused())
            return;
        // The search rows keep this filter until the map draws them again.
        scope.step([&] {
            if (foundRs.isOpen()) {
                foundRs.setFilter(QString());
                foundRs.setFilter(QStringLiteral("ShapeArt = 5"));
            }
        });
        if (scope.left())
            return;
        saved = MapXmlExport::writeScanProject(foundRs, fileName, scope, this);
    }
    if (saved)
        ReportFile::offerSavedFile(fileName, this);
}
