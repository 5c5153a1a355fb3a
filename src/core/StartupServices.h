#pragma once

#include <QString>
#include <functional>

// What the start-up needs of the program's windows and of procedures that
// live with them (the login, the splash window, the main window, the
// conversion dialog, the shape store). The window library registers them
// before Module1::Main runs; tests register stubs. A service that is not
// registered is not available: calling it through require() throws, so a
// start never passes over a step silently.
struct StartupServices
{
    // Shows the login window modally. It opens the program's connection while
    // it loads; true when a user signed in.
    std::function<bool()> login;
    // Shows the splash window without waiting and paints it; hides it again.
    std::function<void()> showSplash;
    std::function<void()> closeSplash;
    // Creates, loads and shows the main window without waiting.
    std::function<void()> showMainWindow;
    // Opens the conversion dialog for a task (1, 4 or 5) and an excavation
    // ("" = the current one); returns when the user has closed it.
    std::function<void(int task, const QString &asgID)> convertSort;
    // Builds the point shapes of stored coordinates (kind -1 = all kinds,
    // excavation 0 = all).
    std::function<bool(qint32 kind, qint32 asgID)> fillShapes;
    // Recomputes area, centroid and extent of every shape.
    std::function<void()> insertAllShpArea;
    // The one-off renaming of record-sheet sources (asks first).
    std::function<void()> replaceFhQuellNames;
    // Reads the list-layout setting of the reports.
    std::function<void()> readK4KSetting;
    // Tells the picture routines whether to write metadata into pictures.
    std::function<void(bool)> setWriteMetaDataToPic;
    // Unloads every window (before a restart).
    std::function<void()> closeAllWindows;
};

namespace Startup {

void installServices(const StartupServices &services);
StartupServices &services();

// Throws a SedimoError naming the service when it is not registered.
void requireService(bool registered, const char *name);

} // namespace Startup
