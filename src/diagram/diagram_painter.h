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
// painter's device must have the scene's size; texts are Arial 8 placed by their top-left corner.
void paintDiagramScene(QPainter& painter, const DiagramScene& scene);
// The dotted marker of the live cursor in the given colour.
void paintCursorMarker(QPainter& painter, const SceneLine& marker, std::int32_t color);

// The repainted diagram as a picture of width x height pixels.
QImage renderDiagram(DiagramModel& diagram, int width, int height);
