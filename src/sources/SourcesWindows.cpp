#include "SourcesWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmQuelle.h"
#include "frmQuellenBezug.h"
#include "mDBHelper_pdf.h"
#include "pictures/PicturesWindows.h"

namespace Sources {

void registerWindows()
{
    // The source window (document 11).
    Navigation::registerWindow(QStringLiteral("frmQuelle"), [](qint16) { return new frmQuelle; });
    // The source link dialog (document 17), modal over the source window.
    Navigation::registerWindow(QStringLiteral("frmQuellenBezug"),
                               [](qint16) { return new frmQuellenBezug; });
    // A georeferenced picture saved in the viewer becomes a source.
    Pictures::setGeoPicSourceWriter(&mDBHelper::addGeoPicToQuellen);
}

} // namespace Sources
