// The map window's "speichern..." as a picture or an SVG document: the map
// as the window shows it, in the view's pixels.

#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapSvgExport.h"
#include "core/DialogService.h"
#include "core/mHelper.h"
#include "core_ui/clsBackBuffer.h"
#include "pictures/mHelpPic_legend.h"
#include "pictures/mHelpPic_scale.h"
#include "reports/ReportFile.h"
#include "core/ErrPtnr.h"
#include "core_ui/OutputRun.h"
#include "shapes/clsShapes.h"

#include <memory>

namespace {

// The map's document under the name, then the legend of the tags beside it.
void writeSvgFiles(frmKartierungLayer &window, const MapSvgExport::Pieces &content,
                   const QString &fileName)
{
    const QSize size = window.viewSize();
    MapSvgExport::writeBytes(fileName, MapSvgExport::document(size.width(), size.height(),
                                                              window.wmsImageFile, content));
    // A legend that fails leaves the map's document written.
    const QString tags = window.txtTags();
    if (!tags.isEmpty())
        MapSvgExport::writeDocument(MapSvgExport::legendFileName(fileName),
                                    mHelpPic::createTagLegendSVG(tags));
}

} // namespace

bool frmKartierungLayer::saveMapPicture(const QString &fileName)
{
    {
        ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("frmKartierungLayer"),
                                                            QStringLiteral("saveMapPicture"));
        const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, this);
        if (!run)
            return false;
        MapSvgExport::savePicture(PictureSrc->picture(), fileName);
    }
    ReportFile::offerSavedFile(fileName, this);
    return true;
}

void frmKartierungLayer::saveMapSvg(const QString &fileName)
{
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("frmKartierungLayer"),
                                                        QStringLiteral("saveMapSvg"));
    const std::unique_ptr<OutputRun> run = OutputRun::start(scope, OutputRun::TopLevel, this);
    if (!run)
        return;
    // The drawing in thousandths of a pixel serves the document alone: the
    // geometries are drawn in pixels again however the export ends, or
    // clicks and hover would meet geometries a thousand times too large.
    // That drawing lands on the map already drawn and would double every
    // line and fill, so the map shown before and its geometry layer are
    // put back after it.
    struct NormalRedraw
    {
        frmKartierungLayer *window;
        QImage shown;
        mHelpPic::BackBufferSlot layer;
        ~NormalRedraw()
        {
            try {
                window->DrawShapes(true, false);
                window->PictureSrc->setPicture(shown);
                window->PictureSrc->commit();
                window->shapeBuffer = std::move(layer);
            } catch (...) {
                // The redraw reports its own errors; nothing may leave here.
            }
        }
    } redraw{this, PictureSrc->picture(), std::move(shapeBuffer)};
    DrawShapes(true, true);
    const MapSvgExport::ShapeTexts texts =
        mShapes ? MapSvgExport::collect(*mShapes) : MapSvgExport::ShapeTexts{};
    const int answer = DialogService::msgBox(
        QStringLiteral("Sollen die Bezeichnungen mit in das SVG geschrieben werden?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, mHelper::appTitle(), this);
    // The document is written from the pieces: a map of many thousand
    // shapes is never copied into one text.
    const QByteArray scaleBar = MapSvgExport::latin1Bytes(mHelpPic::scaleBarSVG());
    writeSvgFiles(*this, MapSvgExport::content(texts, answer == MsgResult::Yes, scaleBar),
                  fileName);
}

qint32 frmKartierungLayer::SaveSVG(const QString &content, const QString &fileName)
{
    const QByteArray bytes = MapSvgExport::latin1Bytes(content);
    writeSvgFiles(*this, {bytes}, fileName);
    return 0;
}
