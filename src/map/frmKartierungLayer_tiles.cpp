// The map tile export: releasing the right mouse button over "speichern..."
// saves the web-map background of a typed rectangle as a grid of pictures
// with world files in the data folder.

#include "frmKartierungLayer.h"

#include "MapCanvas.h"
#include "MapTiles.h"
#include "WmsRequest.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_files.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core/modShellKill.h"
#include "core_ui/WaitCursor.h"
#include "http/HTTP.h"
#include "http/Header.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Watches the button without consuming anything: a right-button release queues the export, and the
// event still goes on to the button.
class ReleaseFilter : public QObject
{
public:
    explicit ReleaseFilter(frmKartierungLayer *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // Button numbers as btnBildSpeichern_MouseUp expects them: 1 left, 2 right, 4 for the
            // others.
            const int button = m->button() == Qt::RightButton  ? 2
                               : m->button() == Qt::LeftButton ? 1
                                                               : 4;
            if (button == 2) {
                // Copied out now, because the event no longer exists when the queued call runs.
                const QPoint at = m->position().toPoint();
                // The export runs after the release has been delivered.
                QMetaObject::invokeMethod(
                    m_window, [w = m_window, at] { w->btnBildSpeichern_MouseUp(2, 0, at.x(), at.y()); },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmKartierungLayer *m_window;
};

} // namespace

void frmKartierungLayer::installTileExportTrigger()
{
    // installEventFilter takes no ownership; the window, as the filter's parent, deletes it.
    btnBildSpeichern->installEventFilter(new ReleaseFilter(this));
}

void frmKartierungLayer::btnBildSpeichern_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/)
{
    if (button == 2)
        exportMapTiles();
}

// Asks for seven values in turn, has them checked as a whole and then saves tile by tile. A tile
// that fails is counted and the export goes on; it ends early only when the error scope is left.
void frmKartierungLayer::exportMapTiles()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub exportMapTiles()"));
    static const char *const prompts[] = {"Name der Karten", "Kachelgröße", "XMin-Wert",
                                          "XMax-Wert",       "YMin-Wert",   "YMax-Wert",
                                          "Kachellänge"};
    QStringList answers;
    for (int i = 0; i < 7; ++i) {
        // Only the tile size, the second question, comes with a proposal.
        const QString answer = modInputForm::InputBoxEx(
            QString::fromUtf8(prompts[i]), std::nullopt,
            i == 1 ? std::optional<QString>(QStringLiteral("2048")) : std::nullopt);
        // The box answers "" for cancel: past the name that ends the export.
        if (i > 0 && answer.isEmpty())
            return;
        answers << answer;
    }
    // The answers are passed by position, so the order of the prompts must match what fromAnswers
    // reads. An empty name gets past the loop above and is judged here.
    const MapTiles::TileGrid grid = MapTiles::TileGrid::fromAnswers(answers);
    if (grid.status == MapTiles::TileGrid::Cancelled)
        return;
    if (grid.status != MapTiles::TileGrid::Ok) {
        DialogService::msgBox(QStringLiteral("Bitte eine gültige Zahl eingeben!"),
                              MsgStyle::OKOnly, mHelper::appTitle(), this);
        return;
    }
    // Without a server no tile can be fetched: said once, nothing requested.
    if (cbMapLayer->currentText().isEmpty()) {
        DialogService::msgBox(QStringLiteral("Kein Layer definiert!"), MsgStyle::OKOnly);
        return;
    }
    qint64 failed = 0;
    bool left = false;
    grid.forEachTile([&](qint64 x, qint64 y) {
        // Stays false if the step breaks off, so an error counts as a failed tile just like a
        // refused one.
        bool saved = false;
        scope.step([&] {
            // saveMapTile takes the right and upper edges, hence x and y plus the tile length.
            saved = saveMapTile(MapTiles::tileBaseName(grid.name, x, y), qint32(x),
                                qint32(x + grid.length), qint32(y + grid.length),
                                qint32(grid.size));
        });
        if (!saved)
            ++failed;
        left = scope.left();
        // False ends the walk over the grid once the scope has been left.
        return !left;
    });
    if (left)
        return;
    QString text = QStringLiteral("Kacheln gespeichert");
    if (failed > 0)
        text += QStringLiteral("\r\n") + QString::number(failed) + QStringLiteral(" von ") +
                QString::number(grid.count()) +
                QStringLiteral(" Kacheln konnten nicht gespeichert werden.");
    DialogService::msgBox(text, MsgStyle::OKOnly);
}

// Fetches one square tile and writes the picture, then its world file. It returns true only when
// both steps have been passed.
bool frmKartierungLayer::saveMapTile(const QString &baseName, qint32 x, qint32 xPlusL,
                                     qint32 yPlusL, qint32 size)
{
    edit.dragRect = MapDragRect();
    // Computed in 64 bits, since the difference of two 32-bit values can exceed their range. The
    // lower edge follows from the square shape: x 500000, xPlusL 501000 and yPlusL 5601000 give a
    // length of 1000 and y = 5600000.
    const qint64 length = qint64(xPlusL) - x;
    const qint64 y = qint64(yPlusL) - length;
    if (cbMapLayer->currentText().isEmpty()) {
        DialogService::msgBox(QStringLiteral("Kein Layer definiert!"), MsgStyle::OKOnly);
        return false;
    }
    curMapLayer = getMapLayerByName(cbMapLayer->currentText());
    wmsUrl = curMapLayer.URL;
    wmsGrey = curMapLayer.Graustufe;
    wmsLayerNames = getCheckedLayerNames();
    MapView::Box box;
    box.minX = double(x);
    box.minY = double(y);
    box.maxX = double(xPlusL);
    box.maxY = double(yPlusL);
    QString url;
    // Without a client no address is built and the tile goes the way of a failed fetch.
    const bool requestable =
        wmsClient && WmsRequest::getMapUrl(curMapLayer, wmsLayerNames, box, size, size, &url);
    WaitCursor busy;
    bool fetched = false;
    if (requestable) {
        lastRequestUrl = url;
        // Clears what an earlier tile left behind, so that LastErrorNumber below speaks of this
        // request alone.
        wmsClient->ClearError();
        wmsClient->setMaxResponseBytes(WmsRequest::maxAnswerBytes(size, size));
        const qint32 status = wmsClient->OpenURL(url, QString(), QString());
        // A WMS 1.1.1 server answers an error with 200 and an XML report:
        // only a picture is a tile.
        const std::shared_ptr<Header> type = wmsClient->ResponseHeaderByName(
            QStringLiteral("Content-Type"));
        // A missing Content-Type also fails. "image/png" passes, an XML type does not.
        fetched = wmsClient->LastErrorNumber() == 0 && status == 200 && type &&
                  type->Value().trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    }
    if (!fetched) {
        mHelpPic::clearMapPicture(PictureSrc, mapPicture);
        return false;
    }
    const QString picture = mHelper::dataFolder() + QLatin1Char('/') + baseName +
                            QLatin1Char('.') + MapTiles::pictureExtension(curMapLayer);
    // A picture of the same name from an earlier export is removed before the new one is saved,
    // but only after the fetch has succeeded.
    if (Navigation::FileExists(picture))
        modShellKill::shellDeleteFiles(picture, false, false, false, false, false, nullptr);
    if (!wmsClient->SaveToFile(picture)) {
        DialogService::msgBox(QStringLiteral("Kann Bild nicht speichern"), MsgStyle::OKOnly);
        return false;
    }
    // Written last, so no world file appears for a picture that could not be saved. Length over
    // size is the ground width of a pixel: 1000 units on 2000 pixels make 0.5.
    mStringFunctions::writeTextFile(MapTiles::worldFileText(x, y, length, size),
                                    MapTiles::worldFileName(picture));
    return true;
}
