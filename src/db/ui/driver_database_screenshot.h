#pragma once

#include <QString>

class DriverDatabaseWindow;

// Saves a picture of the driver window as a PNG file: shown at a readable size, grouped, with
// the first listed driver in the value editor.
void takeDriverDatabaseScreenshot(DriverDatabaseWindow& window, const QString& file);
