#pragma once

#include "shell/ui/module_window.h"

// The equalizer (TEQfreqF, "EQ"): nine parametric bands fitted to a measured response.
class EqualizerWindow : public ModuleWindow {
public:
    explicit EqualizerWindow(QWidget* parent = nullptr);
};
