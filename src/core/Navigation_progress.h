#pragma once

#include <QtGlobal>

#include <functional>

class QString;

// The progress window of long runs (deleting a whole excavation, output
// runs, imports) as the procedures of core see it: a bar whose maximum and
// value the run sets, and a stop button that only sets the shared stop flag.
// The window itself belongs to the window library; it installs itself here
// at start, and tests install a stand-in.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;
    // Caption "Ausgabe", stop button "Ausgabe stoppen"; shows the window
    // without blocking. Bar and text line stay as they are.
    virtual void showAusgabe() = 0;
    // Caption "Löschen", the bar's maximum, stop button "Löschvorgang
    // stoppen"; shows the window without blocking.
    virtual void showAsgDelete(int maximum) = 0;
    // The bar in its own units, for runs that step it one by one.
    virtual int maximum() const = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual int value() const = 0;
    virtual void setBarValue(int value) = 0;
    // The item count of a run that reports positions: the bar then runs
    // from 0 to 100 whatever the count. A count below 1 has no scale; the
    // bar then only shows that something is going on.
    virtual void setMax(int count) = 0;
    // Puts the bar at item `value` of the count; returns the count.
    virtual int setValue(int value) = 0;
    // The text line above the bar (what is being done, in words).
    virtual void setLabelText(const QString &text) = 0;
    // Paints the window now (the run does not return to the event loop).
    virtual void repaintNow() = 0;
    // Caption "Quellenimport", stop button "Import stoppen"; shows the window
    // without blocking. A stand-in without captions shows its general form.
    virtual void showQuellenImportStopp() { showAusgabe(); }
    // Caption "Thumbnails erstellen", stop button "Erstellung beenden";
    // shows the window without blocking.
    virtual void showCreateThumb() { showAusgabe(); }
};

struct ProgressWindowService
{
    // The window, loaded (created, not yet shown) when it is not.
    std::function<ProgressWindow *()> load;
    // The loaded window; nullptr when none is loaded.
    std::function<ProgressWindow *()> loaded;
    // Closes and destroys the loaded window; nothing when none is loaded.
    std::function<void()> unload;
};

namespace Navigation {

// Installs the progress window of the run (the window library at start,
// tests with a stand-in). An empty service uninstalls it.
void installProgressWindow(ProgressWindowService service);

// The progress window, loaded when it is not. Throws SedimoError when no
// progress window is installed: a run that must offer its stop button does
// not go on without one.
ProgressWindow &progressWindow();

// The stop flag of long runs: the stop button sets it, the runs test it
// between their steps and clear it at their end.
bool stopAusgabe();
void setStopAusgabe(bool value);

// Shows the progress window for an output run ("Ausgabe"). Neither the
// stop flag nor the bar is reset.
void showProgress();

// With "Max" (exactly so written): clears the stop flag, gives the window
// the item count `Value` and writes the preparation text. With "Value":
// puts the bar at item `Value` and writes which item of how many is being
// worked on. Any other word does nothing. `itemText` names the items
// ("Bild", "Zeile"); empty, the text speaks of records, or of sources when
// `isImport` is set. Errors go to the error reporter.
void remoteWriteProgressBar(qint32 Value, const QString &MaxOrValue, bool isImport = false,
                            const QString &itemText = QString());

// Advances the bar by one while it is below its maximum, then lets pending
// window events run (a click on the stop button arrives this way) and
// repaints the window. Without a loaded window only the events run.
void stepProgress();

// Unloads the progress window; nothing when it is not loaded.
void hideProgress();

} // namespace Navigation
