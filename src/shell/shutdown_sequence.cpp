/*
 * Runs the main window's close checks in a fixed order through optional hooks and returns false as
 * soon as one refuses.
 */
#include "shell/shutdown_sequence.h"

#include "shell/print_activity.h"
#include "shell/shell_texts.h"
#include "shell/unsaved_changes.h"
#include "shell/user_dialogs.h"

namespace {

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

bool FormCloseQuery(const ShutdownHooks& hooks, UserDialogs& dialogs)
{
    call(hooks.storeWindowPositions);
    for (UnsavedChanges* editor : hooks.editors) {
        // Null entries are skipped, and the first editor that refuses stops the rest.
        if (editor && !editor->confirmDropChanges())
            return false;
    }
    if (hooks.printing && hooks.printing->isPrinting()) {
        dialogs.warning(GetText(texts::PrinterStillActive), UserDialogs::Button::Abort);
        call(hooks.bringUpProject);
        return false;
    }
    // Synchronisation runs before the quit question, so it has already happened when the user then
    // answers No.
    call(hooks.finalSynchronisation);
    if (!dialogs.askYesNo(GetText(texts::QuitProgram))) {
        call(hooks.bringUpProject);
        return false;
    }
    call(hooks.stopTimers);
    dialogs.processEvents();
    return true;
}
