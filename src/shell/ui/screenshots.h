#pragma once

#include <QString>
#include <QStringList>

class DesktopShell;

// Saves pictures of the program's windows as PNG files into `folder` (created when missing),
// each name followed by `suffix` ("main_window_de.png"): the main window, the settings dialog,
// the information box, the response diagram with the two shipped sample crossovers and their
// sum, and the diagram with two cursors beside the measurement-values window. Returns the files written; a
// file that could not be written is left out and named in `error`.
QStringList takeScreenshots(DesktopShell& shell, const QString& folder, const QString& suffix,
                            QString* error = nullptr);
