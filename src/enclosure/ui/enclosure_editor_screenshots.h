#pragma once

#include <QString>
#include <QStringList>

class EnclosureEditorWindow;

// Draws a two-way cabinet in the editor (woofer, tweeter, port and a volume limiter) as one
// undoable edit.
void drawSampleTwoWayCabinet(EnclosureEditorWindow& editor);

// The sample cabinet, saved as enclosure_editor<suffix>.png (the drawing),
// enclosure_editor_dim<suffix>.png (with its dimensions) and enclosure_editor_bom<suffix>.png (its
// bill of material) in `folder`. Returns the files written.
QStringList takeEnclosureEditorScreenshots(EnclosureEditorWindow& editor, const QString& folder,
                                           const QString& suffix);
