#pragma once

#include "shell/ui/module_window.h"

// The 3D view (TGehDesigner): the cabinet as a turning wire frame.
class View3DWindow : public ModuleWindow {
public:
    explicit View3DWindow(QWidget* parent = nullptr);
};
