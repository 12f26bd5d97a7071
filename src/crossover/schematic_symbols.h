#pragma once

#include <QColor>
#include <QRectF>
#include <QtGlobal>

class QPainter;

// The picture of one schematic cell, drawn as vectors so it stays sharp at any scale of the
// painter. The drawing is laid out on the 55-unit cell of the schematic: wires and part leads run
// along the cell's middle lines, one unit wide, so they land on whole pixels when the cell is 55
// or 110 device pixels wide and the wires of neighbouring cells meet without a step.
//
// `kind` is a PartKind code. Every part (driver, resistor, inductors, capacitors) has its two
// leads at the middle of the cell's left and right edges in orientation 0; the wire pieces reach
// the edges they name (the corner: left and bottom, the T-piece: left, right and bottom). Kinds
// 2 and 3 are drawn as drivers, as older files use them for drivers too. Empty cells and kinds
// this version does not know show only a faint mark at the centre, so the user sees the grid.
//
// `orientation` 0..3 turns the drawing by that many quarter turns clockwise about the cell centre
// (other values count modulo 4). The driver's "+" and "-" marks stay upright and sit beside its
// first and second lead; with `invertedDriver` they change places and are drawn in a warning
// colour. The cell is filled with `background` first, as a cell picture covers what was there;
// nothing is painted outside `cell`. The painter's state is left as it was.
void paintPartSymbol(QPainter& painter, quint8 kind, int orientation, bool invertedDriver, const QRectF& cell,
                     const QColor& background);

// The colour of wires and symbols on `background`: near-white on dark backgrounds, near-black on
// light ones, whichever gives the higher contrast (relative luminance as for sRGB displays).
QColor symbolStrokeColour(const QColor& background);
