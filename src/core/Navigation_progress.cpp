/*
 * Links long runs to a progress window that is installed from elsewhere as a set of callbacks. The
 * callbacks and the stop flag are held once for the whole process, so all runs share one window
 * and one flag. A run announces its item count with "Max", which also clears the flag, then
 * reports positions with "Value" or steps the bar, and hides the window at the end.
 */
#include "Navigation_progress.h"

#include "ErrPtnr.h"
#include "SedimoError.h"

#include <QCoreApplication>
#include <QString>

namespace Navigation {

namespace {

ProgressWindowService &service()
{
    // Built on first use, so installing a window does not depend on the initialisation order of
    // other globals.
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
    // Never creates a window, unlike progressWindow(); a missing callback counts as no window.
    return service().loaded ? service().loaded() : nullptr;
}

} // namespace

void installProgressWindow(ProgressWindowService s)
{
    service() = std::move(s);
}

ProgressWindow &progressWindow()
{
    // A missing callback and a null result both end in the error below, so callers can use the
    // reference unchecked.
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

void showProgress()
{
    progressWindow().showAusgabe();
}

void remoteWriteProgressBar(qint32 Value, const QString &MaxOrValue, bool isImport,
                            const QString &itemText)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Sub remoteWriteProgressBar()"));
    scope.param(QStringLiteral("Value"), FieldValue(Value))
        .param(QStringLiteral("MaxOrValue"), FieldValue(MaxOrValue));
    scope.step([&] {
        if (MaxOrValue == QLatin1String("Max")) {
            // Cleared before the window is fetched, so a stop left from an earlier run is gone
            // even if progressWindow() throws.
            setStopAusgabe(false);
            ProgressWindow &w = progressWindow();
            w.setMax(Value);
            if (!itemText.isEmpty())
                w.setLabelText(itemText + QStringLiteral(" wird vorbereitet..."));
            else if (isImport)
                w.setLabelText(QStringLiteral("Import wird vorbereitet..."));
            else
                w.setLabelText(QStringLiteral("Export wird vorbereitet..."));
        } else if (MaxOrValue == QLatin1String("Value")) {
            ProgressWindow &w = progressWindow();
            // setValue returns the item count: item 3 of 20 gives "Datensatz Nr. 3 von 20 wird
            // exportiert".
            const QString n = QString::number(w.setValue(Value));
            const QString v = QString::number(Value);
            if (!itemText.isEmpty())
                w.setLabelText(itemText + QLatin1Char(' ') + v + QStringLiteral(" von ") + n
                               + QStringLiteral(" wird verarbeitet"));
            else if (isImport)
                w.setLabelText(QStringLiteral("Quelle Nr. ") + v + QStringLiteral(" von ") + n
                               + QStringLiteral(" wird importiert"));
            else
                w.setLabelText(QStringLiteral("Datensatz Nr. ") + v + QStringLiteral(" von ") + n
                               + QStringLiteral(" wird exportiert"));
        }
    });
}

void stepProgress()
{
    if (ProgressWindow *w = loadedWindow()) {
        // At 10 of 10 the bar stays put, however many further steps are reported.
        if (w->value() < w->maximum())
            w->setBarValue(w->value() + 1);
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
