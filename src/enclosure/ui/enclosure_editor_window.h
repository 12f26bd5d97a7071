#pragma once

#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

struct EnclosureDocument;

// The enclosure editor (TGehEdit, "CAD"): the cabinet drawing. It owns the enclosure document
// for the whole run.
class EnclosureEditorWindow : public ModuleWindow, public UnsavedChanges {
public:
    explicit EnclosureEditorWindow(EnclosureDocument& document, QWidget* parent = nullptr);

    EnclosureDocument& document() { return m_document; }
    // The enclosure assistant, closed with the editor.
    void setAssistant(QWidget* assistant) { m_assistant = assistant; }

    bool confirmDropChanges() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    EnclosureDocument& m_document;
    QWidget* m_assistant = nullptr;
};
