#pragma once

#include <QIcon>

// The pictures of the main window's module buttons, drawn in code (module numbers 0..6).
QIcon moduleIcon(int module);
