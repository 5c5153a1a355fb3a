// The viewer's open and save-as dialogs.

#include "frmBild.h"

#include "core/OutputFile.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/modShellKill.h"
#include "core_ui/ImageView.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_load.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Opening shows a picture the user picks and drops what belonged to the one before; saving writes
// the shown picture to a file the user names. Both ask through DialogService and do their work in
// steps of an ErrPtnr scope, returning early when the scope has been left. geoPoints[6] links the
// two: opening sets it to zero, and a nonzero x on saving marks a georeferenced picture, which has
// its measuring lines cleared first and its world file written last.
const QString kBildFileTitle = QStringLiteral("Geben Sie bitte den Namen des Bildes ein.");

frmBild::ClearMeasurement &bildClearMeasurement()
{
    // A local static is built at the first call, so the function can be set or asked for at any
    // time, whatever the order in which globals are built.
    static frmBild::ClearMeasurement step;
    return step;
}

// The endings a picture can be saved with.
bool bildSavableEnding(const QString &fileName)
{
    // The ending is the part after the last dot, in lower case: "Plan.TIF" gives "tif" and passes,
    // while "Plan.tiff", "Plan.jpeg" and a name without an ending do not.
    const QString ending = QFileInfo(fileName).suffix().toLower();
    return ending == QLatin1String("png") || ending == QLatin1String("jpg") ||
           ending == QLatin1String("tif") || ending == QLatin1String("bmp");
}

} // namespace

frmBild::ClearMeasurement frmBild::setClearMeasurement(ClearMeasurement step)
{
    // The earlier function goes back to the caller, who can install it again later.
    ClearMeasurement old = std::move(bildClearMeasurement());
    bildClearMeasurement() = std::move(step);
    return old;
}

void frmBild::btnOpen_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnOpen_Click()"));
    // This runs before the dialog, so a cancelled dialog still leaves the old picture freshly
    // loaded, fitted and without its adjustments.
    scope.step([this] { Reset(); });
    QString chosen;
    scope.step([&] {
        FileRequest r;
        r.title = kBildFileTitle;
        r.filter = QStringLiteral("Alle Bilddateien (*.bmp *.tif *.jpg *.png *.psd *.gif);;"
                                  "Bitmap (*.bmp);;Tiff (*.tif);;JPEG (*.jpg);;PNG (*.png);;"
                                  "Photoshop (*.psd);;GIF (*.gif)");
        r.owner = this;
        chosen = DialogService::instance().file(r);
    });
    if (scope.left())
        return;
    if (chosen.isEmpty()) {
        if (!currentFile.isEmpty())
            lockButtons(false);
        return;
    }
    scope.step([&] {
        // If this throws, the rest of the step is skipped: name and title stay with the earlier
        // picture.
        showPicture(chosen);
        currentFile = chosen;
        setWindowTitle(QStringLiteral("BildAnzeige: ") + currentFile);
        outsideList = true;
    });
    // A picture from outside the list stores no calibration.
    scope.step([this] { calibration = calibrationFallback(); });
    scope.step([this] { readWorld(); });
    scope.step([this] { lead1Tool->repaintNow(); });
    scope.step([this] {
        clearHistory();
        lockButtons(false);
        showZoom();
        geoPoints[6] = POINTAPI_D();
    });
}

void frmBild::SavePicAs()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub SavePicAs()"));
    QString target;
    scope.step([&] {
        FileRequest r;
        r.title = kBildFileTitle;
        r.filter = QStringLiteral("Alle Bilddateien (*.png *.tif *.jpg *.bmp);;PNG (*.png);;"
                                  "Tiff (*.tif);;JPEG (*.jpg);;Bitmap (*.bmp)");
        r.save = true;
        r.owner = this;
        target = DialogService::instance().file(r);
    });
    if (scope.left() || target.isEmpty())
        return;
    // The ending decides the format: look at it before anything on disk
    // changes.
    if (!bildSavableEnding(target)) {
        DialogService::msgBox(
            QStringLiteral("Das Bild kann nur als png, jpg, tif oder bmp gespeichert werden."));
        return;
    }
    const auto failed = [&target] {
        DialogService::msgBox(QStringLiteral("Das Bild konnte nicht gespeichert werden: ") +
                              target);
    };
    // Measuring lines drawn for the georeferencing are not part of the
    // picture.
    scope.step([this] {
        // The function installed by wireMeasuring reloads the file and replays the history, so the
        // lines go while the turn and geoPoints stay as they were.
        if (geoPoints[6].x != 0.0 && bildClearMeasurement())
            bildClearMeasurement()(this);
    });
    if (scope.left())
        return;
    if (!lead1Tool->hasPicture()) {
        failed();
        return;
    }
    // Written beside the target first: a failed write leaves the old file
    // where it was, and only a written picture sends it to the recycle bin.
    try {
        NamedOutputFile file(target, OutputFile::Earlier::ToTrash, QStringLiteral("frmBild"));
        FreeImageAdapter::save(FreeImageAdapter::fromQImage(lead1Tool->picture()),
                               file.temporaryPath());
        file.commit();
    } catch (const std::exception &) {
        failed();
        return;
    }
    // Reached only after the commit, so a failed save writes no world file.
    scope.step([&] {
        if (geoPoints[6].x != 0.0)
            writeGeoRef(target);
    });
}
