#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where top-level windows go on the desktop: pure geometry, no widgets. Rectangles are window
// frames (the window with its title bar and border) in the desktop's logical coordinates;
// `areas` are the available areas of the screens (without panels and docks).

// The area a window will appear on: the one it overlaps most; when it overlaps none (stored on a
// screen that is gone), the one nearest to its centre. -1 only when there are no areas.
int areaForFrame(const QRect& frame, const QList<QRect>& areas);

// A frame fitted into an area: no larger than the area, and moved by the least amount so that it
// lies wholly inside. A frame already inside is returned unchanged.
QRect fitFrameIntoArea(const QRect& frame, const QRect& area);

// fitFrameIntoArea on the area the frame will appear on; the frame unchanged without areas.
QRect fitFrameOnScreens(const QRect& frame, const QList<QRect>& areas);

// The default place of a module window next to the launcher bar (the main window), so it never
// covers the bar's buttons: below the bar, else right of it, left of it, above it, the first
// where the frame fits at its size; `cascade` (0, 1, 2, ...) shifts each module window a little
// down and right so windows opened one after another stay apart. When the frame fits nowhere
// beside the bar it is shrunk into the largest of those free strips, provided that strip is at
// least `smallest`; otherwise it is fitted into the whole area (over the bar, which stays on top).
QRect defaultFramePlace(QSize frame, const QRect& bar, const QRect& area, int cascade,
                        QSize smallest = QSize(240, 160));
