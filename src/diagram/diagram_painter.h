#pragma once

#include "diagram/diagram_scene.h"

#include <QColor>
#include <QImage>

#include <optional>

class DiagramModel;
class QPainter;

// Colour of a channel record (blue·65536 + green·256 + red).
QColor colorFromBgr(std::int32_t bgr);

// Paints a scene: background, plot frame, grid, legend boxes, texts, curves, cursor lines. The
// painter's device must have the scene's size (in device-independent pixels, at any device pixel
// ratio); texts are Arial 8 placed by their top-left corner. Frame, grid and cursor lines stay on
// whole pixels; curves and texts are drawn anti-aliased, a curve centred on its pixel row so that
// a level stretch stays one (pen width) pixel wide. The minor grid is drawn lighter than the major
// grid.
void paintDiagramScene(QPainter& painter, const DiagramScene& scene);
// The colour of the minor grid: the line colour a third of the way from the background.
QColor minorGridColor(const DiagramScene& scene);
// A text of the scene as painted: cut with an ellipsis when it is wider than its maxWidth.
QString paintedSceneText(const SceneText& text);
// The whole name of the legend entry under (px, py) when the legend shows it cut, else empty.
QString legendToolTipAt(const DiagramScene& scene, int px, int py);
// The dotted marker of the live cursor in the given colour.
void paintCursorMarker(QPainter& painter, const SceneLine& marker, std::int32_t color);

// The repainted diagram as a picture of width x height pixels, times the device pixel ratio.
QImage renderDiagram(DiagramModel& diagram, int width, int height, qreal devicePixelRatio = 1);
