#pragma once

#include <QDialog>

// The crossover assistant (TFWAssist, "Filter Wizard"): builds a way's crossover from a few
// inputs.
class CrossoverAssistantWindow : public QDialog {
public:
    explicit CrossoverAssistantWindow(QWidget* parent = nullptr);
};
