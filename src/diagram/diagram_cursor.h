#pragma once

#include "diagram/axis_mapping.h"
#include "diagram/diagram_scene.h"

#include <QString>

#include <optional>

class DiagramModel;

// The cursors of the diagram (the diagram's xyCursor): the live cursor under the mouse and the two
// positions placed by clicks, read on the cursor channel.

// A read-out: fixed-point in the user's locale with GetDigit decimals.
QString cursorValueText(double value);

// The unit of a read-out from an axis or channel unit text: "f/Hz" gives "Hz", "Vu/dB" "dB",
// "Z/Ohm" "Ω", "Phase/deg" "°"; a text without a quantity ("Hz", "%", "m/s") is the unit itself.
QString readoutUnit(const QString& unitText);
// A read-out as the window shows it: the number and its unit ("1250.0 Hz", "-45.0°"); the bare
// number without a unit, and nothing for an empty read-out.
QString readoutWithUnit(const QString& value, const QString& unit);
// The units of the x and y read-outs: the x axis's, and the cursor channel's own unit text or,
// when it has none, that of the axis it is drawn against.
QString cursorXUnit(const DiagramModel& diagram);
QString cursorYUnit(const DiagramModel& diagram);

struct CursorValues {
    double x = 0;
    double y = 0;
};

// The mouse moved to (px, py): the position, clamped to the plot, is stored and the cursor channel
// copied into the scratch record. Mode 1 reads the curve at the x of the column, mode 2 gives the x
// at which the curve reaches the y of the row (on the channel's own axis). Mode 0 gives zeros.
CursorValues moveLiveCursor(DiagramModel& diagram, const PlotRect& plot, int px, int py);
// The values at placed cursor 0 or 1 on the cursor channel (read from the scratch record, which
// moveLiveCursor or placeCursor filled).
CursorValues placedCursorValues(const DiagramModel& diagram, int k);
// A click on the plot while the measurement-values window is shown: a third click first removes
// both placed cursors and repaints (true: the window empties its read-outs); then the position is
// placed, an x value in mode 1, a y1 value in mode 2, and the diagram repainted.
bool placeCursor(DiagramModel& diagram, const PlotRect& plot, int px, int py);
// The marker of the live cursor, dotted in the cursor channel's colour: in mode 1 a tick of 40
// pixels around the current channel's curve at the mouse column (not above the plot), in mode 2 a
// line across the plot. None for an empty or hidden current channel, nor in mode 1 where the
// curve has no value.
std::optional<SceneLine> liveCursorMarker(DiagramModel& diagram, const PlotRect& plot, int px, int py);
