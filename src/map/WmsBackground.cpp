/*
 * Takes one background download through a chain of checks: the answer must arrive with status 200,
 * reach the cache file with some content, and load as a picture; the outcome's flags record how
 * far it got.
 */
#include "WmsBackground.h"

#include "MapCanvas.h"
#include "MapLayerFile.h"
#include "WmsRequest.h"
#include "core/DialogService.h"
#include "core/mHelper.h"
#include "http/HTTP.h"
#include "pictures/mHelpPic_load.h"

#include <QFile>
#include <QFileInfo>
#include <QSize>

namespace WmsBackground {

Outcome fetch(HTTP &client, const QString &url, const MapLayerEntry &layer, const QSize &canvas,
              bool grey, MapCanvas *box, mHelpPic::MapPicture &picture)
{
    Outcome out;
    // An error left by an earlier request on the same client would otherwise be read below as this
    // one's.
    client.ClearError();
    client.setMaxResponseBytes(WmsRequest::maxAnswerBytes(canvas.width(), canvas.height()));
    const qint32 status = client.OpenURL(url, QString(), QString());
    out.downloaded = client.LastErrorNumber() == 0 && status == 200;
    out.timedOut = client.LastErrorNumber() == HTTP::errTimeout;
    if (!out.downloaded)
        return out;
    const QString tmpFile = mHelper::dataFolderBs() + QStringLiteral("SGK_TMP.")
                            + MapLayerFile::pictureExtension(layer);
    if (QFileInfo::exists(tmpFile))
        QFile::remove(tmpFile);
    const bool saved = client.SaveToFile(tmpFile);
    // A file of length 0 counts as not saved, so the canvas is not cleared for it and the message
    // appears.
    if (saved && QFileInfo(tmpFile).size() > 0) {
        try {
            box->cls();
            mHelpPic::loadMapPicture(tmpFile, box, grey, picture);
            out.loaded = true;
            out.cacheFile = tmpFile;
        } catch (const std::exception &) {
            out.loaded = false;
        }
    }
    if (!out.loaded)
        DialogService::msgBox(QStringLiteral("Kann Bild nicht speichern"), MsgStyle::OKOnly);
    return out;
}

} // namespace WmsBackground
