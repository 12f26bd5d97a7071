#pragma once

// An editing window whose document may hold unsaved changes: the crossover editor, the
// enclosure editor and the project window. Before the program ends (or the document is
// replaced) the window shows its own Save / Don't save / Cancel question.
class UnsavedChanges {
public:
    virtual ~UnsavedChanges() = default;
    // True when the changes are saved, dropped by the user or there are none; false when the
    // user cancelled, which keeps the program open.
    virtual bool confirmDropChanges() = 0;
};
