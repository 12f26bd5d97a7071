/*
 * Implements the placement rules as pure rectangle geometry with no state. areaForFrame picks the
 * screen area by largest overlap, then by nearest centre; fitFrameIntoArea shrinks a frame to the
 * area and clamps its position; fitFrameOnScreens chains the two. defaultFramePlace cuts the area
 * around the bar into four strips and tries them in order. When none holds the frame, it falls
 * back first to the largest strip of at least `smallest`, then to the whole area.
 */
#include "shell/window_placement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The product is taken in 64 bits so two large rectangles cannot overflow int; disjoint rectangles
// give 0.
qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Squared distance from a point to a rectangle (0 inside).
qint64 distanceSquared(const QPoint& p, const QRect& r)
{
    // Distances are measured to the inclusive right() and bottom() edges, so a point on the last
    // pixel column counts as inside.
    const qint64 dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const qint64 dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

// Moves [start, start + length) into [low, low + room); length is at most room.
int moveInto(int start, int length, int low, int room)
{
    // Valid only while length ≤ room, or std::clamp gets its bounds reversed; e.g. start 900,
    // length 300, low 0, room 1000 gives clamp(900, 0, 700) = 700.
    return std::clamp(start, low, low + room - length);
}

} // namespace

int areaForFrame(const QRect& frame, const QList<QRect>& areas)
{
    // First pass: only a strictly larger overlap replaces the best, so ties go to the earlier area
    // and zero overlap leaves -1.
    int best = -1;
    qint64 bestOverlap = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const qint64 o = overlap(frame, areas[i]);
        if (o > bestOverlap) {
            best = i;
            bestOverlap = o;
        }
    }
    if (best >= 0)
        return best;
    // Reached only without any overlap; with an empty list the loop does nothing and -1 is
    // returned.
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < areas.size(); ++i) {
        const qint64 d = distanceSquared(frame.center(), areas[i]);
        if (d < nearest) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

QRect fitFrameIntoArea(const QRect& frame, const QRect& area)
{
    // An empty area would give std::clamp an upper bound below its lower bound of 1.
    if (area.isEmpty())
        return frame;
    // E.g. a 1200×800 frame in a 1000×700 area becomes 1000×700, and moveInto then pins it to the
    // area's top-left, since low + room − length = low.
    const int width = std::clamp(frame.width(), 1, area.width());
    const int height = std::clamp(frame.height(), 1, area.height());
    return QRect(moveInto(frame.x(), width, area.x(), area.width()),
                 moveInto(frame.y(), height, area.y(), area.height()), width, height);
}

QRect fitFrameOnScreens(const QRect& frame, const QList<QRect>& areas)
{
    const int index = areaForFrame(frame, areas);
    return index < 0 ? frame : fitFrameIntoArea(frame, areas[index]);
}

QRect defaultFramePlace(QSize frame, const QRect& bar, const QRect& area, int cascade, QSize smallest)
{
    constexpr int gap = 4;
    constexpr int cascadeStep = 24;
    // When the bar lies on another screen this is empty, and the frame is simply fitted at the
    // area's top-left.
    const QRect free = bar.intersected(area);
    if (area.isEmpty() || free.isEmpty())
        return fitFrameIntoArea(QRect(area.topLeft(), frame), area);
    // The strips of the area beside the bar: below, right, left, above.
    const std::array<QRect, 4> strips = {
        QRect(QPoint(area.left(), free.bottom() + 1 + gap), area.bottomRight()),
        QRect(QPoint(free.right() + 1 + gap, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(free.left() - 1 - gap, area.bottom())),
        QRect(area.topLeft(), QPoint(area.right(), free.top() - 1 - gap)),
    };
    // Each strip's preferred corner: under the bar's left edge, beside its top edge.
    const std::array<QPoint, 4> anchors = {
        QPoint(free.left(), strips[0].top()),
        QPoint(strips[1].left(), free.top()),
        QPoint(strips[2].right() + 1 - frame.width(), free.top()),
        QPoint(free.left(), strips[3].bottom() + 1 - frame.height()),
    };
    // E.g. cascade 2 shifts by (48, 48).
    const QPoint shift(cascade * cascadeStep, cascade * cascadeStep);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QRect& strip = strips[i];
        // A strip cut off by the bar touching that edge of the area has zero or negative size and
        // is skipped here.
        if (strip.width() < frame.width() || strip.height() < frame.height())
            continue;
        // The cascade shift is dropped where it would push the window out of its strip.
        QRect place(anchors[i] + shift, frame);
        // The strip already holds the frame, so fitting only moves the window back in and keeps
        // its size.
        if (!strip.contains(place))
            place = fitFrameIntoArea(place, strip);
        return place;
    }
    // Ties keep the earlier strip in the order below, right, left, above.
    const QRect* largest = nullptr;
    for (const QRect& strip : strips) {
        if (strip.width() >= smallest.width() && strip.height() >= smallest.height() &&
            (!largest ||
             qint64(strip.width()) * strip.height() > qint64(largest->width()) * largest->height()))
            largest = &strip;
    }
    if (largest)
        return fitFrameIntoArea(QRect(largest->topLeft(), frame), *largest);
    // Last resort: the whole area, over the bar.
    return fitFrameIntoArea(QRect(area.topLeft() + shift, frame), area);
}
