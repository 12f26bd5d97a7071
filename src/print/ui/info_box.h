#pragma once

#include <QString>

class QWidget;

// The information box (Tausgabe): a small window on top of everything with two text lines that
// shows the progress of a long operation. At most one exists at a time.
namespace InfoBox {
// Creates and shows the box, centred on the screen; nothing when one is shown already.
void InitBox(QWidget* owner, const QString& caption, int width);
// Sets both lines (an empty text clears its line); nothing without a box.
void SetText(const QString& line1, const QString& line2);
// Closes and destroys the box.
void DelBox();
// The box shown now, if any (for tests and callers that want to place it).
QWidget* current();
} // namespace InfoBox
