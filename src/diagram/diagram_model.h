#pragma once

#include "diagram/channel_store.h"

#include <array>
#include <functional>
#include <memory>

class UserDialogs;

// The cursors of the diagram: the live one under the mouse and up to two placed ones.
struct tCursordata {
    std::int32_t x = 0; // last mouse position inside the plot
    std::int32_t y = 0;
    std::uint8_t index = 1;      // cursor channel 1..6
    std::uint8_t mode = 0;       // 0 off, 1 x cursor (vertical line), 2 y cursor (horizontal line)
    std::array<float, 2> s = {}; // placed positions: x values in mode 1, y1 values in mode 2
    std::uint8_t sindex = 0;     // how many positions are placed, 0..2
};

// The diagram state shared by every module: six user channels and a copy buffer (channel 0),
// two reference lines, the axes and the headline. It lives for the whole run and is large
// (nine channels of 32768 points each), so it is made once with create() and passed by
// reference. The window paints it; everything here runs without one.
class DiagramModel {
public:
    static constexpr int copyBuffer = 0;
    static constexpr int firstUserChannel = 1;
    static constexpr int lastUserChannel = 6;

    static std::unique_ptr<DiagramModel> create();

    std::array<tdata, 7> Data;      // 0 copy buffer, 1..6 user channels
    std::array<tdata, 2> Intervall; // reference lines 1 and 2 at indices 0 and 1
    std::array<tachse, 2> YAchse;   // left (y1) and right (y2) axis at indices 0 and 1
    tachse xAchse;
    tCursordata xyCursor;
    TMessdatentyp Messdaten;
    std::uint8_t xykanal = 1; // the current channel, 1..6
    QString Longtxt;          // headline
    std::uint8_t ShortTxtHeight = 39;
    bool ShortTxtVisible = true;
    std::int32_t BackGroundColor = bgrColor(255, 255, 255);
    std::int32_t LineColor = bgrColor(0, 0, 0);
    float yminstd = 0.0f;
    float ymaxstd = 0.0f;
    bool dragCursor = false; // a copied curve waits to be pasted

    // Asked for by StdDaten: rebuild, repaint and show the diagram window.
    std::function<void()> onShow;
    // Automatic scaling of the y axis followed by an x zoom to the current channel, and the
    // zoom to the largest range; set by the diagram mathematics, empty until then.
    std::function<void()> onAutoScale;
    std::function<void()> onZoomToMax;

    // The state of a newly made diagram.
    void Init();

    tdata& channel(int index) { return Data.at(index); }
    tdata& current() { return Data.at(xykanal); }

    // Empties a channel (0..6): count 0, invisible, no name. The points stay in memory.
    void del(int kanal);
    // Copies a whole channel into the copy buffer.
    void kop(int kanal);
    // Copies the copy buffer into a channel, keeping the channel's colour, and empties the buffer.
    void einf(int kanal);
    // After a writer filled the current channel: makes it visible when it holds more than one
    // point, then has the diagram shown.
    void StdDaten();

    // The channel commands of the window, with their messages. Each acts on the current channel.
    void copyCommand(UserDialogs& dialogs);
    void cutCommand(UserDialogs& dialogs);
    void pasteCommand(UserDialogs& dialogs);
    void deleteCommand(UserDialogs& dialogs);
    void clearAllCommand(UserDialogs& dialogs);
    // Makes only the current channel visible (pressed) or channels 1..6 visible (released).
    void showOnlyCurrent(bool pressed);
    // Number of user channels drawn.
    int visibleChannelCount() const;

    // Has the window repaint the diagram (nothing without one).
    void redraw();

private:
    DiagramModel() = default;
};
