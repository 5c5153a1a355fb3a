#include "FindSpotsWindows.h"

#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "frmFuPu.h"
#include "frmFndStKoord.h"
#include "frmFndStelle.h"
#include "frmFndStelleZr.h"

namespace FindSpots {

void registerWindows()
{
    // The find-spot register (document 8 in the find-spot mode).
    Navigation::registerWindow(QStringLiteral("frmFndStelle"),
                               [](qint16) { return new frmFndStelle; });
    // The city variant's register of find spots and monuments (document 8
    // there).
    Navigation::registerWindow(QStringLiteral("frmFndStelleZr"),
                               [](qint16) { return new frmFndStelleZr; });
    // The coordinate dialog of a find spot (document 20, modal).
    Navigation::registerWindow(QStringLiteral("frmFndStKoord"),
                               [](qint16) { return new frmFndStKoord; });
    // The find-point registry window has no document number: the main
    // window, the excavation window and the global search show its pages.
    Navigation::registerWindow(QStringLiteral("frmFuPu"), [](qint16) { return frmFuPu::create(); });
    RegistryPages::install([](const QUrl &url) { return frmFuPu::showPage(url); });
}

} // namespace FindSpots
