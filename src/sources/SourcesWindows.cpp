#include "SourcesWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmQuelle.h"

namespace Sources {

void registerWindows()
{
    // The source window (document 11).
    Navigation::registerWindow(QStringLiteral("frmQuelle"), [](qint16) { return new frmQuelle; });
}

} // namespace Sources
