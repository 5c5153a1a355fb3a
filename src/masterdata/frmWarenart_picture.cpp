// The picture of the ware-type dialog's record: chosen by a click on the
// picture, kept in the source archive under its file name, with a JPEG
// thumbnail beside it whose longer side is 200 pixels.
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/cFileOpenSave.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/cJpeg.h"
#include "pictures/mHelpPic_world.h"

#include <QFile>

namespace {

// The record's table and picture column by mode.
QString warenartPictureTable(qint16 formTyp)
{
    return formTyp == 1   ? QStringLiteral("tbWarenart")
           : formTyp == 2 ? QStringLiteral("tbRestBearbSchritte")
                          : QStringLiteral("tbFndEigenschaftenBild");
}

QString warenartPictureColumn(qint16 formTyp)
{
    return formTyp == 1   ? QStringLiteral("WarenartPicPath")
           : formTyp == 2 ? QStringLiteral("RestSchrittPicPath")
                          : QStringLiteral("EigenschaftPicPath");
}

} // namespace

QSize frmWarenart::thumbSize(int width, int height)
{
    double w = width, h = height;
    if (w > h) {
        h = h / (w / 200);
        w = 200;
    } else {
        w = w / (h / 200);
        h = 200;
    }
    return QSize(int(mHelpPic::roundHalfEven(w, 0)), int(mHelpPic::roundHalfEven(h, 0)));
}

void frmWarenart::leadShowPic_Click()
{
    // A record with an edit in progress keeps its picture.
    if (!rs.isOpen() || rs.editMode() != EditMode::None || formTyp < 1 || formTyp > 3)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub leadShowPic_Click()"));
    QString chosen;
    QString name;
    bool go = false;
    scope.step([&] {
        if (DialogService::msgBox(QStringLiteral("Möchten Sie ein Bild zuordnen?"),
                                  MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Bild"),
                                  this) != MsgResult::Yes)
            return;
        cFileOpenSave dialog;
        dialog.setFilter(
            QStringLiteral("Alle Bilddateien |*.bmp;*.tif;*.jpg;*.png;*.psd;*.gif; |") +
            QStringLiteral("Bitmap (*.bmp)|*.bmp|") + QStringLiteral("Tiff (*.tif)|*.tif|") +
            QStringLiteral("JPEG (*.jpg)|*.jpg|") + QStringLiteral("PNG (*.png)|*.png|") +
            QStringLiteral("Photoshop (*.psd)|*.psd|") + QStringLiteral("GIF (*.gif)|*.gif|"));
        dialog.setDialogTitle(QStringLiteral("Bild aussuchen"));
        dialog.setFilename(QString());
        // A cancel ends the choice without a word.
        if (!dialog.FileShowSave(true) || dialog.Filename().isEmpty())
            return;
        chosen = dialog.Filename();
        name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
        go = true;
    });
    if (!go)
        return;
    scope.step([&] { rs.setValue(warenartPictureColumn(formTyp), FieldValue(name)); });
    scope.step([&] {
        // An archive file of that name is kept: the record then shows it.
        const QString target = Module1::quellenarchivPath + name;
        if (!Navigation::FileExists(target) && !QFile::copy(chosen, target))
            throw SedimoError::fileAccess(target, objectName());
    });
    scope.step([&] { picFileName = name; });
    scope.step([&] { rs.update(); });
    scope.step([&] {
        if (Module1::dbKind() == 0) {
            rs.resync(AffectRecords::All);
        } else {
            const FieldValue guid = rs.field(QStringLiteral("mGUID"));
            rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") +
                                            warenartPictureTable(formTyp) +
                                            QStringLiteral(" WHERE mGUID = ?"),
                                        {guid.toVariant()});
        }
    });
    scope.step([&] { leseDaten(); });
    scope.step([&] { CreateThumb(); });
}

void frmWarenart::CreateThumb()
{
    const QSize size = thumbSize(leadShowPic->pictureWidth(), leadShowPic->pictureHeight());
    // The control shows the reduced picture from now on.
    FreeImageAdapter::Picture reduced = FreeImageAdapter::convertTo24Bits(
        FreeImageAdapter::rescale(FreeImageAdapter::fromQImage(leadShowPic->picture()),
                                  size.width(), size.height(), FreeImageAdapter::Filter::Bicubic));
    leadShowPic->setPicture(FreeImageAdapter::toQImage(reduced), 24);
    leadShowPic->setFit(true);
    leadShowPic->repaintNow();
    if (picFileName.size() < 4)
        throw SedimoError::invalidArgument(objectName());
    cJpeg jpeg;
    jpeg.SampleHDC(leadShowPic->picture(), size.width(), size.height(), 0, 0);
    // An existing thumbnail stays as it is (the encoder never replaces one).
    jpeg.SaveFile(Module1::quellenarchivPath + picFileName.left(picFileName.size() - 4) +
                  QStringLiteral("T.jpg"));
}
