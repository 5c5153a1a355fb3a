// The previews of imported sources: a picture for each source file that
// came with the exchange, or none where it cannot be read.
#include "frmImEx.h"

#include "frmImEx_sources.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelpPic_thumbrule.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"
#include "pictures/FreeImageAdapter.h"
#include "sources/mDBHelper_previews.h"

#include <QSize>

namespace {

// The picture, or none when the file is missing or no picture the library
// reads: such a source gets no preview and no message.
FreeImageAdapter::Picture pictureOrNone(const QString &path)
{
    if (!Navigation::FileExists(path))
        return {};
    try {
        return FreeImageAdapter::load(path);
    } catch (const SedimoError &) {
        return {};
    }
}

} // namespace

void frmImEx::saveQuellPreviews(const QString &memberFolder, const QString &pictureFolder,
                                qint16 side)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Public Sub saveQuellPreviews(strXMLPath As String, "
                                        "strPicPath As String, iSize As Integer)"));
    const QString member = frmImEx::memberPath(memberFolder, QStringLiteral("Quellen.xml"));
    if (member.isEmpty() || side < 1)
        return;
    Recordset rows;
    if (!scope.step([&] { rows = RowsetXml::open(member); }))
        return;
    const int nameAt = getFieldIndex(QStringLiteral("Name"), rows);
    const QString dir = mStringFunctions::addBackslash(pictureFolder);
    if (rows.fieldCount() == 0 || rows.isEOF())
        return;
    for (rows.moveFirst(); !rows.isEOF() && !scope.left(); rows.moveNext()) {
        if (rows.field(0).isNull() || rows.field(0).isEmpty())
            continue;
        const qint32 id = qint32(rows.field(0).toLongLong());
        bool hasPreview = true;
        scope.step([&] {
            hasPreview = !Navigation::getSQLResult(QStringLiteral("QuellID"),
                                                   QStringLiteral("tbQuellData"),
                                                   QStringLiteral("Kind = 1 AND QuellID = ") +
                                                       QString::number(id))
                              .isEmpty();
        });
        if (hasPreview)
            continue;
        const QString name = nameAt < 0 ? QString() : rows.field(nameAt).toString();
        QString base;
        FreeImageAdapter::Picture picture;
        // The name comes from the member file and files are joined from it
        // and deleted: only a bare name is taken.
        if (!scope.step([&] {
                mDBHelper::checkBareFileName(name);
                if (name.size() < 4)
                    throw SedimoError::invalidArgument(QStringLiteral("frmImEx"));
                base = name.left(name.size() - 4);
                picture = pictureOrNone(dir + name);
            }) ||
            picture.isNull())
            continue;
        const QString preview = dir + base + QStringLiteral("PREV_1024.jpg");
        const QSize size = mDBHelper::sizeForSide(picture.width(), picture.height(), side);
        const bool written = scope.step([&] { mDBHelper::writePreview(picture, size, preview); });
        picture.reset();
        if (!written)
            continue;
        mDBHelper::addBLOB(preview, id, mDBHelper::BlobPreview);
        // Only the file written here goes; the pictures and thumbnails stay.
        modShellKill::shellDeleteFiles(preview);
        const QString thumbnail = dir + mHelpPic::thumbName(name);
        if (Navigation::FileExists(thumbnail))
            mDBHelper::addBLOB(thumbnail, id, mDBHelper::BlobThumbnail);
    }
}
