#pragma once

#include <QString>

class DiagramModel;
class UserDialogs;

// The diagram as a picture file of width x height pixels: PNG, or SVG with the same drawing as
// vectors. Written atomically; a failure is reported with the error box naming the file.
bool writeDiagramPng(DiagramModel& diagram, int width, int height, const QString& path, UserDialogs& dialogs);
bool writeDiagramSvg(DiagramModel& diagram, int width, int height, const QString& path, UserDialogs& dialogs);
