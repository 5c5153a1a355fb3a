#pragma once

#include <QtGlobal>

class QSize;
class QString;
namespace FreeImageAdapter {
class Picture;
}

// The preview and thumbnail copies of picture sources on a server database
// (tbQuellData), made from the picture files of an import.
namespace mDBHelper {

// The size of a picture's preview: the longest side 1024 pixels, the other
// in proportion, rounded half to even (a square picture counts as tall);
// pictures whose sides are both at most 1024 pixels keep their size. No
// side becomes smaller than one pixel.
QSize previewSize(int width, int height);
// The size of a picture whose longer side becomes side pixels, the other in
// proportion, rounded half to even (a square picture counts as tall);
// smaller pictures are enlarged. No side becomes smaller than one pixel.
QSize sizeForSide(int width, int height, int side);

// A file name from imported data that files are joined from and deleted by:
// throws error 52 unless it is a bare file name (ArchivePaths::isBareName).
void checkBareFileName(const QString &name);
// Writes the picture as a preview JPEG at path: rescaled bicubic to size
// where it differs, reduced to 8 bits per pixel. Throws SedimoError.
void writePreview(const FreeImageAdapter::Picture &picture, const QSize &size,
                  const QString &path);

// Makes and stores the preview (kind 1) and thumbnail (kind 2) copies of
// source quellID unless it has a preview copy already; nothing where the
// database keeps no server copies (mDBHelper::keepsServerCopies). With archive the
// picture is the source's located file (Navigation::getQuellFullName, quiet)
// and ready-made files are taken from the source archive, where nothing is
// deleted; without archive the picture is folder + fileName and the files
// stored from the folder are deleted afterwards, each only once its copy is
// in the table. A preview other than a JPEG within 1024 x 1024 pixels is
// written as folder + the name without its last four characters +
// "PREV_1024.jpg", stored and deleted.
//
// fileName comes from imported data: only a bare file name is taken (no
// separator, no "..", not empty), and every file stored or deleted must lie
// directly in the folder or the archive; anything else is refused through
// the error dialog before a file is touched. Registers with the error
// reporter; the outcome is seen in the table and the folder.
void SavePicsToOracle(const QString &folder, const QString &fileName, qint32 quellID,
                      bool archive);

} // namespace mDBHelper
