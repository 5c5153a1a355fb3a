// The map window's DXF drawing of its geometries (all geometries of the
// checked kinds, or the search result the map shows) and the scan-project
// XML of its feature outlines (all of them, or those of the search result).

#include "frmKartierungLayer.h"

#include "MapDxfExport.h"
#include "MapXmlExport.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "reports/ReportFile.h"
#include "core_ui/OutputRun.h"

#include <QListWidget>

#include <functional>
#include <memory>

namespace {

// One map file export: the rows inside the file form of the output run
// (none: the run ends), written by `write`; the closing question comes
// after the run, without the wait cursor and the progress window.
void runMapFileExport(frmKartierungLayer *window, ErrPtnr::Scope &scope, const QString &fileName,
                      const std::function<Recordset *()> &rows,
                      const std::function<bool(Recordset &)> &write)
{
    bool saved = false;
    {
        const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, window);
        if (!run)
            return;
        Recordset *r = nullptr;
        scope.step([&] { r = rows(); });
        if (scope.left() || !r)
            return;
        saved = write(*r);
    }
    if (saved)
        ReportFile::offerSavedFile(fileName, window);
}

} // namespace

void frmKartierungLayer::ExportShapesToDXF(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ExportShapesToDXF(fileName As String)"));
    Recordset own;
    runMapFileExport(
        this, scope, fileName,
        [&]() -> Recordset * {
            const int entries = std::min(layerKindLast + 1, LVDetail->count());
            QList<int> checked;
            for (int i = 0; i < entries; ++i) {
                const QListWidgetItem *item = LVDetail->item(i);
                if (item->checkState() == Qt::Checked)
                    checked << item->data(Qt::UserRole).toInt();
            }
            own = Navigation::executeSQL(MapDxfExport::layerStatement(
                MapDxfExport::kindCondition(checked, entries)));
            return own.isOpen() ? &own : nullptr;
        },
        [&](Recordset &rows) { return MapDxfExport::writeDrawing(rows, fileName, scope, this); });
}

void frmKartierungLayer::ExportFoundShapesToDXF(const QString &fileName)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub ExportFoundShapesToDXF(fileName As String)"));
    runMapFileExport(
        this, scope, fileName,
        [&]() -> Recordset * {
            // The search rows as the map holds them, from their first row.
            if (foundRs.isOpen()) {
                foundRs.setFilter(QString());
                if (!foundRs.isEOF() || !foundRs.isBOF())
                    foundRs.moveFirst();
            }
            return &foundRs;
        },
        [&](Recordset &rows) { return MapDxfExport::writeDrawing(rows, fileName, scope, this); });
}

void frmKartierungLayer::ExportShapesToXML(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub ExportShapesToXML(fileName As String)"));
    Recordset own;
    runMapFileExport(
        this, scope, fileName,
        [&]() -> Recordset * {
            own = Navigation::executeSQL(MapXmlExport::wholeMapStatement());
            return own.isOpen() ? &own : nullptr;
        },
        [&](Recordset &rows) {
            return MapXmlExport::writeScanProject(rows, fileName, scope, this);
        });
}

void frmKartierungLayer::ExportFoundShapesToXML(const QString &fileName)
{
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub ExportFoundShapesToXML(fileName As String)"));
    runMapFileExport(
        this, scope, fileName,
        [&]() -> Recordset * {
            // The search rows keep this filter until the map draws them again.
            if (foundRs.isOpen()) {
                foundRs.setFilter(QString());
                foundRs.setFilter(QStringLiteral("ShapeArt = 5"));
            }
            return &foundRs;
        },
        [&](Recordset &rows) {
            return MapXmlExport::writeScanProject(rows, fileName, scope, this);
        });
}
