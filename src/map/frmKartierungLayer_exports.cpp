// The map window's DXF drawing of its geometries: all geometries of the
// checked kinds, or the search result the map shows.

#include "frmKartierungLayer.h"

#include "MapDxfExport.h"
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
