#pragma once

#include <QStringList>

class EnclosureEditorWindow;
class View3DWindow;

// The screenshot mode's pictures of the 3D view (a two-way cabinet turned a little) and of the
// enclosure assistant (its presets for a woofer and a tweeter). The assistant works on the
// editor's document as one undo step, which is undone afterwards. Returns the files written.
QStringList takeView3DScreenshots(View3DWindow& view, EnclosureEditorWindow& editor, const QString& folder,
                                  const QString& suffix);
