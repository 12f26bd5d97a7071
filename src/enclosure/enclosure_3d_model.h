#pragma once

#include "enclosure/line_store_3d.h"

#include <vector>

struct EnclosureDocument;
class UserDialogs;

// The message of a line the full store refuses; shown once per refused line.
inline constexpr const char* kLineStoreFullMessage = "GEHDES/line: max arraysize achieved";

// Adds the box edges and every object of the slots 1..ElementCount to the store: rings for round
// drivers, cutouts and ports, a dash-dot rectangle for the cutout of a square tweeter with a
// separate cutout height, a green plane for a volume limiter and a small box hanging from yp for a
// midrange sub-enclosure. Everything lies on the front plane z = 0 whichever panel the object is
// on; the rectangular cutout is not shown. Every line the store refuses shows the error box.
void addEnclosureModel(LineStore3D& store, const EnclosureDocument& document, UserDialogs& dialogs);

// `View3D`: resets the store for a picture of the given size, builds the model of the document,
// moves it so that the bottom edge of the front face lies 20 pixels above the picture's lower edge
// and returns the strokes of its first drawing.
std::vector<PaintStroke3D> View3D(LineStore3D& store, const EnclosureDocument& document, int pictureWidth,
                                  int pictureHeight, UserDialogs& dialogs);
