#pragma once

#include "diagram/axis_mapping.h"
#include "diagram/channel_store.h"

#include <QString>

#include <cstdint>
#include <vector>

class DiagramModel;

// Everything the diagram window paints, worked out without a window: the window fills the area
// with the background colour, draws the plot rectangle, the lines, boxes, texts and curves of the
// scene in this order, and the cursor lines last. Texts are Arial 8, placed by their top-left
// corner; colours are blue·65536 + green·256 + red as in the channel records.
struct SceneText {
    int x = 0;
    int y = 0;
    QString text;
    std::int32_t color = 0;
    bool bold = false;
    int maxWidth = 0; // > 0: a longer text is cut to this width with an ellipsis
};
struct SceneLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct SceneBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t color = 0;
};
struct SceneCurve {
    std::vector<PixelPoint> points; // polyline vertices
    std::int32_t color = 0;
    std::uint8_t penStyle = 0; // as DATAPENSTYLE
    std::uint8_t penWidth = 1;
};

struct DiagramScene {
    int width = 0;
    int height = 0;
    PlotRect plot;
    std::int32_t background = 0;
    std::int32_t lineColor = 0;            // frame and grid, pen width 1
    std::vector<SceneLine> gridLines;      // in the line colour
    std::vector<SceneLine> minorGridLines; // between the decades of a log axis, lighter
    std::vector<SceneBox> legendBoxes; // filled with the channel colour
    std::vector<SceneText> texts;
    std::vector<SceneCurve> curves;     // reference lines, then channels 1..6 (6 on top)
    std::vector<SceneLine> cursorLines; // pen width 1, dash-dot, in cursorColor
    std::int32_t cursorColor = 0;
    double linearXStep = 50.0; // the step of the measurement-values window on a linear x axis
};

// Frame, grid, labels, unit texts, the legend strip (when ShortTxtVisible) and the headline. May
// reset a y axis whose MAX equals its MIN to 0..100.
DiagramScene ResetDiagramm(DiagramModel& diagram, int width, int height);
// Adds the reference lines, the channels 1..6 that hold points and are visible, the cursor lines
// and the x unit text. With the cursor off the count of placed cursors is reset to 0.
void DataDiagramm(DiagramModel& diagram, DiagramScene& scene);
// The repaint of the window: the legend strip switched on, ResetDiagramm, DataDiagramm.
DiagramScene FormPaint(DiagramModel& diagram, int width, int height);

// The polyline of a curve against y axis 1 or 2, merged to the pixel columns; empty when no point
// lies beyond the x axis minimum.
std::vector<PixelPoint> curvePolyline(DiagramModel& diagram, const tdata& curve, int axis,
                                      const PlotRect& plot);

// The channel 1..6 whose legend box holds the pixel (px, py), 0 for none.
int legendChannelAt(const DiagramScene& scene, int px, int py);

// The axis tag of a channel in the legend: "3:<unit" on y1, "3:unit>" on y2, empty for an empty
// channel.
QString legendAxisTag(const tdata& channel, int k);
