#pragma once

class DiagramModel;
class UserDialogs;

// The smoothing list of the diagram: index 0 "off", 1..6 = 1/3, 1/6, 1/9, 1/12, 1/16, 1/32 octave.
// The fraction for an index, 0 for "off" and anything outside the list.
int smoothingFraction(int listIndex);

enum class SmoothingOutcome {
    Nothing,        // "off", or an empty channel
    NotLogarithmic, // refused with "Only "x log" mode"; nothing changed
    Applied,
    Restored, // answered No: the channel is as before, and the list goes back to "off"
};

// smoothproc: smooths channel 1..6 in place (see smoothCurve), repaints and, unless `noMessage`,
// asks "Apply change? Channel: " + the channel number; No restores the channel from its copy in
// the scratch record. Only on a logarithmic x axis.
SmoothingOutcome smoothproc(DiagramModel& diagram, int channel, int listIndex, bool noMessage,
                            UserDialogs& dialogs);
