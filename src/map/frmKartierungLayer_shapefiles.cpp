// The map window's export commands: the save dialog and its dispatch, and
// the shapefile sets of the geometry kinds.

#include "frmKartierungLayer.h"

#include "MapShapefileExport.h"
#include "core/DialogService.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/mHelper.h"
#include "core/SedimoError.h"
#include "core_ui/cFileOpenSave.h"
#include "core/ErrPtnr.h"
#include "core_ui/OutputRun.h"

#include <QListWidget>

#include <memory>

namespace {

bool runKind(int kind, const QString &fileName)
{
    const std::optional<ShpLayerSpec> spec = shpLayerSpec(kind, Module1::isZr());
    return spec && runShpLayer(*spec, fileName);
}

} // namespace

void frmKartierungLayer::btnBildSpeichern_Click()
{
    saveMapAs();
}

void frmKartierungLayer::saveMapAs()
{
    cFileOpenSave dialog;
    dialog.setDialogTitle(QStringLiteral("Geben Sie bitte den Namen der Datei ein."));
    dialog.setFilter(QStringLiteral("Esri Shape-Format (*.shp)|*.shp|") +
                     QStringLiteral("PNG (*.png)|*.png|") + QStringLiteral("Tiff (*.tif)|*.tif|") +
                     QStringLiteral("JPEG (*.jpg)|*.jpg|") + QStringLiteral("Svg (*.svg)|*.svg|"));
    dialog.setFilterIndex(2);
    dialog.setInitialDir(mHelper::dataFolderBs());
    if (!dialog.FileShowSave(false))
        return;
    const QString name = dialog.Filename();
    if (name.trimmed().isEmpty())
        return;
    const QString ending = name.right(3).toLower();
    // An old file of the chosen name is replaced only by a finished new one:
    // each writer moves it to the trash just before its file takes the
    // place. The shapefile sets have names of their own.
    try {
        if (ending == QLatin1String("shp")) {
            SaveSHP(name);
        } else if (ending == QLatin1String("dxf")) {
            if (foundShown)
                ExportFoundShapesToDXF(name);
            else
                ExportShapesToDXF(name);
        } else if (ending == QLatin1String("xml")) {
            if (foundShown)
                ExportFoundShapesToXML(name);
            else
                ExportShapesToXML(name);
        } else if (ending == QLatin1String("png") || ending == QLatin1String("jpg") ||
                   ending == QLatin1String("tif")) {
            saveMapPicture(name);
        } else if (ending == QLatin1String("svg")) {
            saveMapSvg(name);
        }
    } catch (const SedimoError &) {
        // The save ends without a message of its own; the old file stays.
    }
}

void frmKartierungLayer::SaveSHP(const QString &fileName)
{
    bool allEnded = true;
    {
        // One output: the writers run embedded in it, each with its own count.
        ErrPtnr::Scope scope =
            ErrPtnr::Scope::withoutEntry(QStringLiteral("frmKartierungLayer"), QStringLiteral("SaveSHP"));
        const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, this);
        if (!run)
            return;
        const int kinds = std::min(layerKindLast + 1, LVDetail->count());
        for (int i = 0; i < kinds; ++i) {
            const QListWidgetItem *item = LVDetail->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            if (!saveSingleSHP(fileName, item->data(Qt::UserRole).toInt()))
                allEnded = false;
        }
    }
    // A writer left after an error has not saved its set.
    if (allEnded)
        DialogService::msgBox(QStringLiteral("Die Dateien wurden gespeichert."), MsgStyle::OKOnly,
                              mHelper::appTitle(), this);
}

bool frmKartierungLayer::saveSingleSHP(const QString &fileName, qint32 kind)
{
    switch (kind) {
    case 1:
        return SHP_saveBDPoly(fileName);
    case 4:
        return SHP_SavePlanumPoly(fileName);
    case 5:
        return SHP_SaveBfnPoly(fileName);
    case 8:
        return SHP_saveBfnPoint(fileName);
    case 9:
        return SHP_saveFndPoint(fileName);
    case 10:
        return SHP_saveEFndPoint(fileName);
    case 2:
        return SHP_saveAsgPoly(fileName);
    case 3:
        return SHP_saveSchnittPoly(fileName);
    case 6:
        return SHP_saveFndStPoint(fileName);
    case 7:
        return SHP_saveAsgPoint(fileName);
    default:
        return true;
    }
}

bool frmKartierungLayer::SHP_saveBDPoly(const QString &fileName)
{
    return runKind(1, fileName);
}

bool frmKartierungLayer::SHP_saveAsgPoly(const QString &fileName)
{
    return runKind(2, fileName);
}

bool frmKartierungLayer::SHP_saveSchnittPoly(const QString &fileName)
{
    return runKind(3, fileName);
}

bool frmKartierungLayer::SHP_saveFndStPoint(const QString &fileName)
{
    return runKind(6, fileName);
}

bool frmKartierungLayer::SHP_saveAsgPoint(const QString &fileName)
{
    return runKind(7, fileName);
}

bool frmKartierungLayer::SHP_SavePlanumPoly(const QString &fileName)
{
    return runKind(4, fileName);
}

bool frmKartierungLayer::SHP_SaveBfnPoly(const QString &fileName)
{
    return runKind(5, fileName);
}

bool frmKartierungLayer::SHP_saveBfnPoint(const QString &fileName)
{
    return runKind(8, fileName);
}

bool frmKartierungLayer::SHP_saveFndPoint(const QString &fileName)
{
    return runKind(9, fileName);
}

bool frmKartierungLayer::SHP_saveEFndPoint(const QString &fileName)
{
    return runKind(10, fileName);
}
