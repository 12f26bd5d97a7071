#pragma once

#include <QDialog>

// The article picker (TFWin) the crossover editor opens when a part is placed or its value
// changed; its title is set for each use.
class PartPickerWindow : public QDialog {
public:
    explicit PartPickerWindow(QWidget* parent = nullptr);
};
