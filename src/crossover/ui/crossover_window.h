#pragma once

#include "crossover/crossover_editor.h"
#include "crossover/schematic_painter.h"
#include "project/project_document.h"
#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

#include <QImage>

#include <memory>

struct AppConfig;
class ArticleQuery;
class CrossoverSimulation;
class DiagramModel;
class DiagramWindow;
class DriverDatabase;
class MeasurementLink;
class PartPickerWindow;
struct ProjectDocument;
class DcxBridge;
class DcxCrossoverPage;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QMenu;
class SchematicCanvas;
class SimulationPanel;
class UserDialogs;

// The crossover editor (Tfwedit): the schematic of one way's crossover with its tools, popup
// menu, files and printing, and the simulation panel. It owns the crossover document for the
// whole run; every operation runs in its CrossoverEditor, this window binds mouse, keys and
// buttons to it.
class CrossoverWindow : public ModuleWindow, public UnsavedChanges {
    Q_OBJECT
public:
    CrossoverWindow(FWDocument& document, AppConfig& config, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~CrossoverWindow() override;

    // The response diagram the simulation writes into, and its window.
    void setDiagram(DiagramModel& diagram, DiagramWindow* window);
    void setPartPicker(PartPickerWindow* picker);
    void setDriverDatabase(DriverDatabase* database);
    void setArticles(ArticleQuery* articles);
    // The open project; `changed` is called when the editor changed the current way.
    void setProject(ProjectDocument* project, std::function<void()> changed);
    void setMeasurementLink(MeasurementLink* link) { m_link = link; }
    // The bridge to the DCX2496 the crossover page sends to (the usual port unless set).
    void setDcxBridge(DcxBridge& bridge);
    // The assistant the "Wizard" button opens.
    void setAssistant(std::function<void()> open) { m_openAssistant = std::move(open); }

    FWDocument& document() { return m_editor.document(); }
    CrossoverEditor& editor() { return m_editor; }
    SchematicCanvas* canvas() const { return m_canvas; }
    SimulationPanel* simulationPanel() const { return m_panel; }
    CrossoverSimulation* simulation() const { return m_simulation.get(); }
    DiagramModel* diagram() const { return m_diagram; }
    // The simulation's display choice ("Resp. filter", "Z Impedance") and impedance option
    // ("Z with RC/RLC", "Z only driver").
    QComboBox* displayChoice() const;
    QComboBox* impedanceOption() const;
    QAction* action(const QString& name) const;
    QMenu* popupMenu() const { return m_popup; }
    QLabel* statusField(int index) const { return m_status.at(index); }
    // The views beside the simulation panel: the schematic, the parts list ("BOM"), the DCX2496 page.
    QTabWidget* views() const { return m_views; }
    QTableWidget* partsList() const { return m_bom; }
    DcxCrossoverPage* dcxPage() const { return m_dcxPage; }
    bool partsListShown() const;
    // "BOM": between the schematic and the parts list.
    void toggleBom();
    // "REALIZER": real articles for the calculated values, one undoable edit.
    void realize();
    void refreshPartsList();

    bool confirmDropChanges() override;

    // "Simulation": the run into the chosen channel, the diagram brought up. False when refused.
    bool StartSimu();
    // The phase-correct sum into channel 6.
    bool sum();
    // "from DB": the driver model from the driver database's current driver.
    void CopyTSData();
    // "Qms" from Zres, fres and Re.
    void calculateQms();
    // "Print": the selection with its three options, then the pages.
    void Print();
    // The project print's schematics of every way, onto an open report.
    int PrintSchaltbilder(class PrintJobs& jobs, const struct Seitenparameter& page, const QString& author);
    // The parts list of every way whose crossover file exists, onto an open report.
    int printProjectPartLists(PrintJobs& jobs, const Seitenparameter& page, const QString& author);
    // The response diagram as the simulation page prints it (640 × 480).
    QImage diagramPicture();

protected:
    bool event(QEvent* event) override;

private:
    void buildActions();
    void buildToolBar();
    void buildMenus();
    void buildPopup();
    void buildStatusBar();
    void addToolAction(const QString& name, quint8 kind, const QString& tip, const QKeySequence& key);
    void refreshAll();
    void refreshRecentMenu();
    void showPointerCell(CellRef cell, bool inside);
    void driverModelEdited(int fieldId);
    // The "…" buttons of the measured model: a file dialog, then the file into the driver model.
    void chooseMeasurement(bool response);
    // The measurement file of the project way whose crossover is this file; empty when none.
    QString projectWayMeasurementFile() const;
    void tuned();
    void activate();
    void chooseColour();
    SchematicStyle schematicStyle() const;

    CrossoverEditor m_editor;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    std::unique_ptr<PartPickerStep> m_pickerStep;
    SchematicCanvas* m_canvas;
    SimulationPanel* m_panel;
    DiagramModel* m_diagram = nullptr;
    DiagramWindow* m_diagramWindow = nullptr;
    std::unique_ptr<CrossoverSimulation> m_simulation;
    DriverDatabase* m_driverDatabase = nullptr;
    std::unique_ptr<MeasurementLink> m_ownLink; // Akustra on its usual port
    MeasurementLink* m_link = nullptr;
    ProjectDocument* m_project = nullptr;
    ProjectDocument m_noProject; // what the DCX2496 page reads while no project is set
    QMenu* m_popup = nullptr;
    QMenu* m_recentMenu = nullptr;
    std::array<QLabel*, 5> m_status{};
    QTabWidget* m_views = nullptr;
    QTableWidget* m_bom = nullptr;
    std::unique_ptr<DcxBridge> m_ownBridge;
    DcxCrossoverPage* m_dcxPage = nullptr;
    ArticleQuery* m_articles = nullptr;
    std::function<void()> m_openAssistant;
    bool m_simulated = false; // a run has been made: tuning runs it again
    bool m_firstActivation = true;
};
