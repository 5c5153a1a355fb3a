#include "SourcesWindows.h"

#include "core_ui/Navigation_opener.h"
#include "frmBild.h"
#include "frmQuelle.h"
#include "frmQuellenBezug.h"

namespace Sources {

void registerWindows()
{
    // The source window (document 11).
    Navigation::registerWindow(QStringLiteral("frmQuelle"), [](qint16) { return new frmQuelle; });
    // The source link dialog (document 17), modal over the source window.
    Navigation::registerWindow(QStringLiteral("frmQuellenBezug"),
                               [](qint16) { return new frmQuellenBezug; });
    // The picture viewer (document 2): a fresh one per opening, loaded before it is shown.
    Navigation::registerWindow(QStringLiteral("frmBild"), [](qint16) {
        auto *w = new frmBild;
        w->Form_Load();
        return w;
    });
}

} // namespace Sources
