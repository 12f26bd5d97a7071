#pragma once

class QApplication;

// Brings the desktop program up in the documented order, runs the message loop and writes the
// configuration at the end. Returns the exit code of the loop.
int runCorvana(QApplication& app);
