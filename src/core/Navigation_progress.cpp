#include "Navigation_progress.h"

#include "SedimoError.h"

#include <QCoreApplication>

namespace Navigation {

namespace {

ProgressWindowService &service()
{
    static ProgressWindowService s;
    return s;
}

bool &stopFlag()
{
    static bool stop = false;
    return stop;
}

ProgressWindow *loadedWindow()
{
    return service().loaded ? service().loaded() : nullptr;
}

} // namespace

void installProgressWindow(ProgressWindowService s)
{
    service() = std::move(s);
}

ProgressWindow &progressWindow()
{
    ProgressWindow *w = service().load ? service().load() : nullptr;
    if (!w)
        throw SedimoError(5, QStringLiteral("Das Fortschrittsfenster ist nicht verfügbar."),
                          QStringLiteral("Navigation"));
    return *w;
}

bool stopAusgabe()
{
    return stopFlag();
}

void setStopAusgabe(bool value)
{
    stopFlag() = value;
}

void stepProgress()
{
    if (ProgressWindow *w = loadedWindow()) {
        if (w->value() < w->maximum())
            w->setValue(w->value() + 1);
    }
    QCoreApplication::processEvents();
    // The stop button may have unloaded the window while events ran.
    if (ProgressWindow *w = loadedWindow())
        w->repaintNow();
}

void hideProgress()
{
    if (service().unload && loadedWindow())
        service().unload();
}

} // namespace Navigation
