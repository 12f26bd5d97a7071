#pragma once

class QApplication;

// Brings the desktop program up in the documented order, runs the message loop and writes the
// configuration at the end. Returns the exit code of the loop, which ends once the main window's
// close has been confirmed, whatever other windows are open.
//
// Hidden for the tools: with CORVANA_SCREENSHOTS set to a folder the program saves pictures of
// its windows there (names followed by CORVANA_SCREENSHOT_SUFFIX) and ends without writing the
// configuration.
int runCorvana(QApplication& app);
