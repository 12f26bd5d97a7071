#pragma once

#include "shell/ui/module_window.h"

// The enclosure calculator (TGehaeuse): box sizing and simulation for one driver.
class EnclosureCalculatorWindow : public ModuleWindow {
public:
    explicit EnclosureCalculatorWindow(QWidget* parent = nullptr);
};
