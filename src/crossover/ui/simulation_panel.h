#pragma once

#include "crossover/fw_document.h"
#include "crossover/simulation_run.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The simulation panel beside the schematic: the driver model (resistive "R ", parametric
// "Z" with Re, Qms, Zres, fres and the impedance table, or measured with its response and
// impedance files), the SPL offset, the way's level, offset and polarity in the sum, the display and
// impedance choices, the target channel, the "Simulation", "Sum", "from DB" and "Qms" buttons,
// "Auto y", the measurement lamp and the automatic import of a measured curve. The panel only
// shows and collects: the window turns its signals into editor operations.
class SimulationPanel : public QWidget {
    Q_OBJECT
public:
    explicit SimulationPanel(QWidget* parent = nullptr);

    // Shows the document's driver model without sending changes back.
    void showDriverModel(const DriverModelSettings& settings);
    // The driver model as the fields hold it now.
    DriverModelSettings driverModel() const;
    SimulationChoice choice() const;
    // Shows the driver's name (its first 18 characters) beside the model choice.
    void setDriverLabel(const QString& name);
    // The document's driver polarity in the "Inverted" box, without sending a change back.
    void showPolarity(bool inverted);
    // Red when the SPL could not be read in the last run, white otherwise.
    void setSplFaulty(bool faulty);
    // Green when the driver's measurement file exists, the button colour otherwise.
    void setMeasurementLamp(bool present);
    bool autoImport() const;
    int measurementChannel() const;

    QComboBox* modelChoice() const { return m_model; }
    QComboBox* displayChoice() const { return m_display; }
    QComboBox* impedanceOption() const { return m_impedance; }
    QComboBox* channelChoice() const { return m_channel; }
    QCheckBox* autoY() const { return m_autoY; }
    QLineEdit* field(const QString& name) const;
    QTableWidget* impedanceTable() const { return m_table; }
    QPushButton* simulateButton() const { return m_simulate; }
    QPushButton* sumButton() const { return m_sum; }
    QPushButton* fromDbButton() const { return m_fromDb; }
    QPushButton* qmsButton() const { return m_qms; }
    QLabel* measurementLamp() const { return m_lamp; }
    QPushButton* frdButton() const { return m_frdButton; }
    QPushButton* zmaButton() const { return m_zmaButton; }
    QCheckBox* minimumPhaseBox() const { return m_minimumPhase; }
    QCheckBox* invertedBox() const { return m_inverted; }

Q_SIGNALS:
    // A field of the driver model was edited; `fieldId` tells which, so that successive edits of
    // one field merge into one undo step.
    void driverModelEdited(int fieldId);
    void simulateRequested();
    void sumRequested();
    void fromDbRequested();
    void qmsRequested();
    // The "…" buttons of the measured model's files.
    void chooseFrdRequested();
    void chooseZmaRequested();
    // The "Inverted" box was clicked.
    void polarityToggled();

private:
    QLineEdit* addField(const QString& name, const QString& caption, int fieldId, QWidget* page);
    void showModelPage();

    QComboBox* m_model;
    QWidget* m_resistivePage = nullptr;
    QWidget* m_parametricPage = nullptr;
    QLabel* m_driverLabel;
    QLineEdit* m_R = nullptr;
    QLineEdit* m_Re = nullptr;
    QLineEdit* m_Qms = nullptr;
    QLineEdit* m_Zres = nullptr;
    QLineEdit* m_fres = nullptr;
    QLineEdit* m_SPL = nullptr;
    QWidget* m_measuredPage = nullptr;
    QLineEdit* m_frd = nullptr;
    QLineEdit* m_zma = nullptr;
    QPushButton* m_frdButton = nullptr;
    QPushButton* m_zmaButton = nullptr;
    QCheckBox* m_minimumPhase = nullptr;
    QLineEdit* m_level = nullptr;
    QLineEdit* m_offset = nullptr;
    QCheckBox* m_inverted = nullptr;
    QTableWidget* m_table;
    QComboBox* m_display;
    QComboBox* m_impedance;
    QComboBox* m_channel;
    QCheckBox* m_autoY;
    QPushButton* m_simulate;
    QPushButton* m_sum;
    QPushButton* m_fromDb;
    QPushButton* m_qms;
    QLabel* m_lamp;
    QCheckBox* m_autoImport;
    QComboBox* m_measurementChannel;
    bool m_showing = false;
};
