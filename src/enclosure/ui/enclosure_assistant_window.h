#pragma once

#include <QDialog>

// The enclosure assistant (Tgehassistent, "Enclosure Wizard"), a modal window that turns the
// project into a first enclosure drawing.
class EnclosureAssistantWindow : public QDialog {
public:
    explicit EnclosureAssistantWindow(QWidget* parent = nullptr);
};
