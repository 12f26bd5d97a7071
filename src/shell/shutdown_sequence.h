#pragma once

#include <functional>
#include <vector>

class PrintActivity;
class UnsavedChanges;
class UserDialogs;

// What the shutdown sequence reaches of the running program. Hooks left empty do nothing.
struct ShutdownHooks {
    // Stores the left and top of the main window and the seven module windows and the response
    // diagram's rectangle into the configuration (in memory).
    std::function<void()> storeWindowPositions;
    // The crossover editor, the enclosure editor and the project window, asked in this order.
    std::vector<UnsavedChanges*> editors;
    const PrintActivity* printing = nullptr;
    // Brings the project window up (after a refused close).
    std::function<void()> bringUpProject;
    // Synchronises the driver database and then the article database with the remote database
    // when that is enabled and reachable.
    std::function<void()> finalSynchronisation;
    // Stops the timers of the enclosure editor and the project window.
    std::function<void()> stopTimers;
};

// The close request of the main window: window positions, unsaved changes (a Cancel keeps the
// program open), a running print (warning 302, refused), the final synchronisation, "Quit
// program?" (303). True when the program may end; writing the configuration follows the close.
bool FormCloseQuery(const ShutdownHooks& hooks, UserDialogs& dialogs);
