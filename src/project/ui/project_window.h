#pragma once

#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

struct ProjectDocument;

// The project window (TProjekt), the hub of a loudspeaker's ways. It owns the project
// document for the whole run.
class ProjectWindow : public ModuleWindow, public UnsavedChanges {
public:
    explicit ProjectWindow(ProjectDocument& project, QWidget* parent = nullptr);

    ProjectDocument& project() { return m_project; }
    // "Project: " + the project file name + " ".
    void renewCaption();

    bool confirmDropChanges() override;

private:
    ProjectDocument& m_project;
};
