#pragma once

#include <QString>

// Asks the desktop to open a file, folder or web address with its usual program.
bool runProgram(const QString& target);
// Opens a file only when it exists; reports whether it did.
bool openFileIfExists(const QString& path);

// Waits the given milliseconds while pending window messages run, as long loops do so that
// progress indicators move.
void waitProcessingEvents(int milliseconds);
