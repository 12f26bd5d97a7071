#pragma once

#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

class FWDocument;
class QComboBox;

// The crossover editor (Tfwedit): the schematic of one way's crossover and its simulation. It
// owns the crossover document for the whole run.
class CrossoverWindow : public ModuleWindow, public UnsavedChanges {
public:
    explicit CrossoverWindow(FWDocument& document, QWidget* parent = nullptr);

    FWDocument& document() { return m_document; }
    // The simulation's display choice ("Resp. filter", "Z Impedance") and impedance option
    // ("Z with RC/RLC", "Z only driver").
    QComboBox* displayChoice() const { return m_display; }
    QComboBox* impedanceOption() const { return m_impedance; }

    bool confirmDropChanges() override;

private:
    FWDocument& m_document;
    QComboBox* m_display;
    QComboBox* m_impedance;
};
