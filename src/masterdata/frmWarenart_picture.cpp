// The picture of the ware-type dialog's record: chosen by a click on the
// picture, kept in the source archive under its file name, with a JPEG
// thumbnail beside it by the archive's thumbnail rule.
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ImageView.h"
#include "core_ui/cFileOpenSave.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/cJpeg.h"
#include "pictures/mHelpPic_world.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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
        // The stored row is read again by its key: the dialog's statement
        // of a new record selects no row at all.
        if (Module1::dbKind() == 0) {
            rs.resync(AffectRecords::Current);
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
    const QSize size =
        mHelpPic::thumbSize(leadShowPic->pictureWidth(), leadShowPic->pictureHeight());
    // The control shows the reduced picture from now on.
    FreeImageAdapter::Picture reduced = FreeImageAdapter::convertTo24Bits(
        FreeImageAdapter::rescale(FreeImageAdapter::fromQImage(leadShowPic->picture()),
                                  size.width(), size.height(), FreeImageAdapter::Filter::Bicubic));
    leadShowPic->setPicture(FreeImageAdapter::toQImage(reduced), 24);
    leadShowPic->setFit(true);
    leadShowPic->repaintNow();
    if (picFileName.size() < 4)
        throw SedimoError::invalidArgument(objectName());
    // An existing thumbnail stays as it is (the encoder never replaces one);
    // an empty or unreadable one, as a write cut off leaves it, counts as
    // missing and is written again.
    const QString thumb = Module1::quellenarchivPath + mHelpPic::thumbName(picFileName);
    const QFileInfo existing(thumb);
    if (existing.isFile() && (existing.size() == 0 || QImageReader(thumb).read().isNull()) &&
        !QFile::remove(thumb))
        throw SedimoError::fileAccess(thumb, objectName());
    cJpeg jpeg;
    jpeg.SampleHDC(leadShowPic->picture(), size.width(), size.height(), 0, 0);
    jpeg.SaveFile(thumb);
}
