#pragma once

#include <QString>
#include <QStringList>

class DiagramWindow;
class UserDialogs;

// Pictures of the response diagram for the documentation: the crossover files are simulated way
// by way into channels 1, 2, ... and their phase-correct sum into channel 6; then the window is
// saved as "response_diagram<suffix>.png", and with two x cursors placed (at 1 kHz and 5 kHz,
// the live cursor at 2.5 kHz) as "response_diagram_cursors<suffix>.png" together with the
// measurement-values window as "measurement_values<suffix>.png". Returns the files written; a
// failure is named in `error`.
QStringList takeDiagramScreenshots(DiagramWindow& window, const QStringList& crossoverFiles,
                                   const QString& folder, const QString& suffix, UserDialogs& dialogs,
                                   QString* error = nullptr);

// The two shipped sample crossovers (woofer low-pass and tweeter high-pass) in the data folder.
QStringList sampleCrossoverFiles();
