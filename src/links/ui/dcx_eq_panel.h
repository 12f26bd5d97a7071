#pragma once

#include "shell/app_config.h"

#include <QWidget>

#include <functional>

class DcxBridge;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class UserDialogs;
struct TEQSetup;

// The DCX2496 part of the equalizer window: the two target lists, "Set EQ On", the two notes,
// the progress bar, the LCD picture and "EQ to channel". The list positions are stored in the
// configuration whenever they change.
class DcxEqPanel : public QWidget {
public:
    DcxEqPanel(DcxBridge& bridge, AppConfig::EQ& stored, std::function<const TEQSetup&()> bands,
               UserDialogs& dialogs, QWidget* parent = nullptr);

    // "EQ to channel" / "EQ-Transmit".
    void transmit();
    // The action "E&Q on" toggles the check box.
    void toggleEqOn();

    QComboBox* firstTarget() const { return m_first; }
    QComboBox* secondTarget() const { return m_second; }
    QCheckBox* eqOnBox() const { return m_eqOn; }
    QLabel* inputNote() const { return m_noteInput; }
    QLabel* outputNote() const { return m_noteOutput; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* lcd() const { return m_lcd; }

private:
    void showState();

    DcxBridge& m_bridge;
    AppConfig::EQ& m_stored;
    std::function<const TEQSetup&()> m_bands;
    UserDialogs& m_dialogs;
    QComboBox* m_first;
    QComboBox* m_second;
    QCheckBox* m_eqOn;
    QLabel* m_noteInput;
    QLabel* m_noteOutput;
    QProgressBar* m_progress;
    QLabel* m_lcd;
};
