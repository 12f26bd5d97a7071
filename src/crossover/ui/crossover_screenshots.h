#pragma once

#include <QStringList>

class CrossoverAssistantWindow;
class CrossoverWindow;
class DiagramWindow;

// Draws a two-way crossover's second-order low-pass with its driver in the editor, simulates it
// into channel 1 and saves the editor as crossover_editor<suffix>.png and the diagram as
// crossover_diagram<suffix>.png in `folder`. Returns the files written.
QStringList takeCrossoverScreenshots(CrossoverWindow& editor, DiagramWindow& diagram, const QString& folder,
                                     const QString& suffix);

// The sample: L1 0.82 mH in the top line, C1 10 µF to ground, the driver (8 ohm) behind them,
// joined by wires, with its design figures.
void drawSampleLowPass(CrossoverWindow& editor);

// The assistant opened from the editor with a second-order Linkwitz-Riley low-pass at 2500 Hz
// for 8 ohm entered, saved as crossover_assistant<suffix>.png.
QStringList takeAssistantScreenshot(CrossoverAssistantWindow& assistant, const QString& folder, const QString& suffix);
