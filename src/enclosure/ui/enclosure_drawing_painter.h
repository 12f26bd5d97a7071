#pragma once

#include <QFont>
#include <QPainter>

struct EnclosureDocument;

// How the cabinet drawing is painted: the scale (pixels per centimetre), which panel is shown,
// and whether the dimensioning is drawn over it.
struct EnclosureDrawingOptions {
    double scale = 4.0;   // DrawScale: pixels per cm
    int margin = 18;      // offset of the drawing from the paint area's corner
    bool rear = false;    // show the rear panel (objects with byGehSeite 2)
    bool dimensions = false;
    QFont dimensionFont;  // "tahoma" 8 on screen; the print passes its own
};

// Paints the front (or rear) view and the side view of `document` onto `painter`, in the painter's
// current coordinate system (the window paints in widget pixels, the print into a scaled page).
// Anti-aliased; objects of the other panel are left out.
void paintEnclosureDrawing(QPainter& painter, const EnclosureDocument& document,
                           const EnclosureDrawingOptions& options);
