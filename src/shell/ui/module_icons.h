#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// The pictures of the main window's module buttons, drawn in code (module numbers 0..6).
QIcon moduleIcon(int module);

// An icon drawn in code on a 24 × 24 canvas, anti-aliased, at 24 and 48 pixels.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw);
// The bent arrow of Undo (to the left) and Redo (mirrored).
QIcon undoRedoIcon(bool redo);
