#pragma once

#include <QStringList>

class DiagramWindow;
class EqualizerWindow;

// A two-way speaker's measured response (made up, deterministic) fitted automatically and
// refined; saved as equalizer<suffix>.png: the equalizer window beside the diagram with the
// measurement (channel 5), the target line (6) and the equalised result (1). Returns the files
// written.
QStringList takeEqualizerScreenshot(EqualizerWindow& window, DiagramWindow& diagram, const QString& folder,
                                    const QString& suffix);
