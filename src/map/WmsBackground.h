#pragma once

#include <QString>

class HTTP;
class MapCanvas;
struct MapLayerEntry;
class QSize;
namespace mHelpPic {
class MapPicture;
}

// The background of a map view from its web map service, as both map
// windows fetch it: one GetMap request, its answer kept in the data folder's
// cache file and shown on the canvas.
namespace WmsBackground {

struct Outcome
{
    // The answer counted: no transport error and status 200.
    bool downloaded = false;
    // The service gave no complete answer within the client's time limit.
    bool timedOut = false;
    // The answer was saved and shown as the background.
    bool loaded = false;
    // The cache file shown ("" unless loaded).
    QString cacheFile;
};

// Sends url through client (answers longer than a picture of canvas's size
// could be are refused). An answer that counts replaces the cache file
// "SGK_TMP." + MapLayerFile::pictureExtension(layer) in the data folder and
// becomes the background of canvas and picture (8-bit grey with grey);
// one that cannot be saved or read as a picture says "Kann Bild nicht
// speichern" and leaves the background as it was. Nothing else is shown.
Outcome fetch(HTTP &client, const QString &url, const MapLayerEntry &layer, const QSize &canvas,
              bool grey, MapCanvas *box, mHelpPic::MapPicture &picture);

} // namespace WmsBackground
