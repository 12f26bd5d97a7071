#pragma once

#include "eq/equalizer_document.h"
#include "shell/ui/module_window.h"

#include <QUndoStack>

#include <functional>
#include <memory>

struct AppConfig;
class DcxBridge;
class DcxEqPanel;
class DiagramModel;
class DiagramWindow;
class MeasurementLink;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class UserDialogs;

// The equalizer (TEQfreqF, "EQ"): nine parametric bands fitted to a measured response. Every
// operation runs in its EqualizerDocument, which draws the measurement into diagram channel 5,
// the target line into 6 and the equalised result into 1; the window binds the controls to it.
// Every change of the band set (a fit, a band from the cursors, a slider, clearing, a file read,
// the refinement) is one step of the window's undo stack, and the set counts as modified while
// the stack is not at its clean state.
class EqualizerWindow : public ModuleWindow {
    Q_OBJECT
public:
    EqualizerWindow(DiagramModel& diagram, AppConfig& config, UserDialogs& dialogs,
                    QWidget* parent = nullptr);
    ~EqualizerWindow() override;

    // The diagram window the results are shown in.
    void setDiagramWindow(DiagramWindow* window) { m_diagramWindow = window; }
    // The measurement program the curves come from (Akustra on its usual port unless set).
    void setMeasurementLink(MeasurementLink& link);
    MeasurementLink& measurementLink() { return *m_link; }
    // The DCX2496 bridge the bands are sent to (the usual port unless set).
    void setDcxBridge(DcxBridge& bridge);
    // Whether the main window is the active one: the save question on deactivation is asked only then.
    void setMainWindowActive(std::function<bool()> active) { m_mainWindowActive = std::move(active); }
    // The project folder, the first choice of the file dialogs.
    void setProjectFolder(std::function<QString()> folder) { m_projectFolder = std::move(folder); }

    EqualizerDocument& document() { return m_document; }
    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    // Loads an equalizer file (a file dialog first when the name is empty) as one undoable step
    // that leaves the set unmodified; the project window loads its equalizers with it.
    bool FileRead(const QString& fileName);
    // The save dialog and the file.
    bool FileSave();

    // The buttons, as the user presses them.
    void importAndShow();
    void autoFit();
    void setBandFromCursors();
    void refine();
    void clearSelectedBand();
    void clearAll();
    void exportFilters();

    // Shows band `index` (0..8) on the edit controls, as selecting its list line does.
    void selectBand(int index);
    // Rebuilds the band list (keeping the selection) and the controls from the document.
    void refreshAll();

    QListWidget* bandList() const { return m_bands; }
    QSpinBox* xyChannelField() const { return m_xyChannel; }
    QCheckBox* autoRangeBox() const { return m_autoRange; }
    QLineEdit* rangeStartField() const { return m_fStart; }
    QLineEdit* rangeStopField() const { return m_fStop; }
    QSlider* targetOffsetSlider() const { return m_offset; }
    QLabel* targetOffsetLabel() const { return m_offsetLabel; }
    QLineEdit* f0Field() const { return m_f0; }
    QCheckBox* activeBox() const { return m_active; }
    QSlider* gainSlider() const { return m_gain; }
    QLabel* gainLabel() const { return m_gainLabel; }
    QSlider* qSlider() const { return m_q; }
    QLabel* qLabel() const { return m_qLabel; }
    QLabel* rmsLabel() const { return m_rms; }
    QComboBox* exportFormat() const { return m_exportFormat; }
    DcxEqPanel* dcxPanel() const { return m_dcx; }
    // A button by its object name ("btAutoEQ", "btRefine", ...).
    QPushButton* button(const QString& name) const;

protected:
    bool event(QEvent* event) override;

private:
    class StateCommand;
    class BandCommand;

    QWidget* buildMeasurementGroup();
    QWidget* buildRangeGroup();
    QWidget* buildBandGroup();
    QWidget* buildFileGroup();
    QPushButton* makeButton(const char* name, const TextDef& text);
    void buildDcxPanel(DcxBridge& bridge);
    // Runs an operation of the document and, when it changed the set or the curves, pushes it
    // onto the undo stack as one step.
    void record(const TextDef& text, const std::function<void()>& operation);
    void editSelectedBand(int field, const std::function<void(TEQBand&)>& change);
    void showSelectedBand();
    void showTargetOffset();
    void showRms();
    void targetOffsetMoved(int position);
    void autoRangeToggled(bool on);
    void rangeEdited();
    void deactivated();
    void firstActivation();
    QString fileFolder() const;
    void linkCommand(void (MeasurementLink::*command)(UserDialogs&));

    EqualizerDocument m_document;
    DiagramModel& m_diagram;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    QUndoStack m_undo;
    DiagramWindow* m_diagramWindow = nullptr;
    std::unique_ptr<MeasurementLink> m_ownLink;
    MeasurementLink* m_link = nullptr;
    std::unique_ptr<DcxBridge> m_ownBridge;
    std::function<bool()> m_mainWindowActive;
    std::function<QString()> m_projectFolder;
    bool m_showing = false; // the controls are being set from the document
    bool m_activatedOnce = false;

    QSpinBox* m_xyChannel = nullptr;
    QCheckBox* m_autoRange = nullptr;
    QLineEdit* m_fStart = nullptr;
    QLineEdit* m_fStop = nullptr;
    QSlider* m_offset = nullptr;
    QLabel* m_offsetLabel = nullptr;
    QListWidget* m_bands = nullptr;
    QLineEdit* m_f0 = nullptr;
    QCheckBox* m_active = nullptr;
    QSlider* m_gain = nullptr;
    QLabel* m_gainLabel = nullptr;
    QSlider* m_q = nullptr;
    QLabel* m_qLabel = nullptr;
    QLabel* m_rms = nullptr;
    QComboBox* m_exportFormat = nullptr;
    QWidget* m_dcxHolder = nullptr;
    DcxEqPanel* m_dcx = nullptr;
};
