#pragma once

#include "shell/user_dialogs.h"

#include <QString>

// Copying files and folders for the imports. With `confirm` on, protected sources and existing
// targets are asked about; off copies without questions. A copy replaces the target
// atomically, so a failed copy never leaves a half-written target.

// True when the file was copied; every failure is reported through `dialogs`.
bool copyFileChecked(const QString& source, const QString& target, UserDialogs& dialogs, bool confirm);

// Copies every file of `source` (not its sub-folders, and never REGTOOL.EXE) into `target`,
// showing each file as progress. Returns the number of files copied, -1 when a folder is missing.
int copyDirectory(const QString& source, const QString& target, UserDialogs& dialogs, bool confirm);
