#pragma once

#include <QIcon>

class QPainter;
class QRectF;

// The program's icon: a loudspeaker driver seen from the front with two crossing response curves,
// drawn as vectors so it is crisp at every size (window icon, desktop icons, the SVG icon).
void paintProgramIcon(QPainter& painter, const QRectF& target);
// The icon rendered at the sizes desktops ask for.
QIcon programIcon();
