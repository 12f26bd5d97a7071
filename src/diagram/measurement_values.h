#pragma once

#include "diagram/axis_mapping.h"

#include <QString>

#include <cstdint>

class CurveMathematics;
class DiagramModel;
class UserDialogs;

// The read-outs of the measurement-values window (Tmessw): the live cursor, the two placed
// cursors, their differences, and the lowest and highest level of the cursor channel. An empty
// text means no value. Everything here works on the diagram's xyCursor; the window only shows
// the texts and forwards its buttons.
struct MeasurementReadouts {
    QString labelx, labely;   // live cursor
    QString labelx1, labely1; // cursor 1
    QString labelx2, labely2; // cursor 2
    QString labeldx, labeldy; // cursor 2 minus cursor 1
};

// What ZeigeInfo shows besides the cursor read-outs.
struct ChannelInfo {
    int channel = 1;
    bool panelWhite = false; // the channel is visible and holds points; else the panel is grey
    std::int32_t color = 0;  // window background: the channel colour
    QString caption;         // "3 <Woofer>"
    QString rangeText;       // "Cursor 1/2", "Total" or "Channel empty"
    QString labelmin;
    QString labelmax;
};

class MeasurementValues {
public:
    explicit MeasurementValues(DiagramModel& diagram) : m_diagram(diagram) {}

    MeasurementReadouts labels;
    // The step of a linear x axis; every diagram reset sets it to a tenth of the axis span.
    double xlinstep = 50.0;
    // Nothing is read while the window is hidden.
    bool windowVisible = false;

    // Empties the eight cursor read-outs.
    void Reset();
    // The cursor channel becomes the current channel; range, min and max over it.
    ChannelInfo ZeigeInfo();
    // Fills the read-outs for the mouse at (px, py) and the placed cursors.
    void CalcCursor(const PlotRect& plot, int px, int py);

    // Channel step buttons: 6 follows on 1 and 1 on 6. The read-outs are refreshed at the last
    // mouse position.
    ChannelInfo increaseChannel(const PlotRect& plot);
    ChannelInfo decreaseChannel(const PlotRect& plot);

    // The zoom button is usable with both x read-outs in mode 1 or both y read-outs in mode 2.
    bool zoomEnabled() const;

    // "0": the current channel shifted to 0 at the x of cursor 1; "A": every channel with points.
    // Without a cursor 1 value the error "Move chart at x1 cursor position to y=0" and nothing.
    bool zeroCurrent(CurveMathematics& math, UserDialogs& dialogs);
    bool zeroAll(CurveMathematics& math, UserDialogs& dialogs);

    // "x+"/"x-" on a linear x axis: the range moves by xlinstep, never below 0. Nothing on a
    // logarithmic axis. True when the axis changed.
    bool xlinincClick(bool up);

private:
    DiagramModel& m_diagram;
    bool needCursor1(UserDialogs& dialogs) const;
};
