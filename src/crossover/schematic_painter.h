#pragma once

#include "crossover/crossover_editor.h"

#include <QColor>
#include <QImage>

#include <array>
#include <optional>

class QPainter;

// How the schematic is drawn beyond the document: the editor's background colour, the decimals
// of the values by size (below 1, from 1, from 10, from 100), the info line and the cells the
// window highlights.
struct SchematicStyle {
    QColor background = Qt::black;
    std::array<int, 4> digits = {2, 2, 1, 0};
    QString infoLine;
    std::optional<CellRef> selected;
    std::optional<CellRef> hover;
};

// The size of the drawing in its own pixels: 14 × 55 by 7 × 55.
inline constexpr int schematicWidth = 14 * FWArray::cellPixels;
inline constexpr int schematicHeight = 7 * FWArray::cellPixels;

// The editor's background colour from its stored colour value (blue in the high byte).
QColor colourFromStored(int bgr);

// Paints the whole drawing in drawing coordinates (0..770, 0..385): background, the input
// terminals "+" and "-", every cell's symbol turned by its orientation with label and value, the
// deletion marks and the info line. Scale the painter to draw it at any size.
void paintSchematic(QPainter& painter, const FWDocument& document, const SchematicStyle& style);

// The drawing as a picture, `scale` device pixels per drawing pixel.
QImage schematicImage(const FWDocument& document, const SchematicStyle& style, qreal scale = 1.0);

// The decimals a value is drawn with.
int schematicDecimals(float value, const std::array<int, 4>& digits);
