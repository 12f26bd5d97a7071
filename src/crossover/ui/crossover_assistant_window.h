#pragma once

#include "crossover/crossover_assistant.h"

#include <QDialog>

struct AppConfig;
class CrossoverWindow;
class DriverDatabase;
struct ProjectDocument;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UserDialogs;

// The crossover assistant (TFWAssist, "Filter Wizard"): builds a way's crossover in the
// crossover editor from a template, the crossover frequency or frequencies, the driver's
// impedance, an optional level divider and impedance equalizer. Four pages and the frame; the
// build itself is the core's (crossover_assistant.h) and lands in the editor as one undoable edit.
class CrossoverAssistantWindow : public QDialog {
    Q_OBJECT
public:
    explicit CrossoverAssistantWindow(QWidget* parent = nullptr);

    // What the assistant works on; it does nothing before this is set.
    void connectEditor(CrossoverWindow& editor, AppConfig& config, UserDialogs& dialogs);
    void setDriverDatabase(DriverDatabase* database) { m_drivers = database; }
    void setProject(const ProjectDocument* project) { m_project = project; }

    // "Wizard" of the editor: the first page, preset from the editor's crossover when it has a
    // file, shown modally.
    void openForEditor();
    // "Schematic": builds, simulates, closes. False when a check or the template stopped it.
    bool Schematic();
    // "Read Z": the driver model's impedance at f1 (and f2) into Z1 (and Z2).
    bool ReadZ();
    // "Read driver values": Re, Le (and with free-air values fs, Qms, Qes) of the database's driver.
    void readDriverValues();

    AssistantInputs inputs() const;
    QTabWidget* pages() const { return m_pages; }
    QComboBox* typeChoice() const { return m_type; }
    QComboBox* slopeChoice() const { return m_slope; }
    QComboBox* familyChoice() const { return m_family; }
    QComboBox* equalizerChoice() const { return m_equalizer; }
    QComboBox* attenuationChoice() const { return m_attenuation; }
    QComboBox* channelChoice() const { return m_channel; }
    QCheckBox* levelDividerCheck() const { return m_levelDivider; }
    QCheckBox* freeAirCheck() const { return m_freeAir; }
    QCheckBox* autoPolarityCheck() const { return m_autoPolarity; }
    QLineEdit* field(const QString& name) const;
    QPushButton* schematicButton() const { return m_schematic; }
    QPushButton* readZButton() const { return m_readZ; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildFilterPage();
    QWidget* buildEqualizerPage();
    QWidget* buildImpedancePage();
    QWidget* buildOptionsPage();
    QLineEdit* addField(class QFormLayout* form, const QString& name, const QString& caption);
    void typeChanged();
    void slopeChanged();
    void familyChanged();
    void equalizerChanged();
    void pageChanged(int page);
    void storeInductorResistance();
    void presetFromDocument();

    CrossoverWindow* m_editor = nullptr;
    AppConfig* m_config = nullptr;
    UserDialogs* m_dialogs = nullptr;
    DriverDatabase* m_drivers = nullptr;
    const ProjectDocument* m_project = nullptr;
    QTabWidget* m_pages;
    QComboBox* m_type = nullptr;
    QComboBox* m_slope = nullptr;
    QComboBox* m_family = nullptr;
    QLabel* m_f1Label = nullptr;
    QLabel* m_f2Label = nullptr;
    QLabel* m_z2Label = nullptr;
    QComboBox* m_equalizer = nullptr;
    QGroupBox* m_curveGroup = nullptr;
    QCheckBox* m_freeAir = nullptr;
    QCheckBox* m_levelDivider = nullptr;
    QComboBox* m_attenuation = nullptr;
    QCheckBox* m_autoPolarity = nullptr;
    QComboBox* m_channel = nullptr;
    QPushButton* m_schematic = nullptr;
    QPushButton* m_readZ = nullptr;
    int m_page = 0;
    bool m_adjusting = false;
};
