#pragma once

#include "enclosure/box_calculator.h"
#include "enclosure/box_view_list.h"
#include "enclosure/calculator_fields.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/module_window.h"

#include <QImage>
#include <QUndoStack>
#include <QVariant>

#include <array>

#include <functional>
#include <memory>
#include <vector>

struct AppConfig;
class DiagramModel;
class DiagramWindow;
class DriverDatabaseWindow;
class EnclosureSimulation;
class MeasurementLink;
class PrintJobs;
class ProjectEditor;
struct Seitenparameter;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

// Dialogs that pass everything on to the program's dialogs, or, while the live preview runs a
// calculation again, to a quiet recorder (a preview step never shows a message or asks).
class SwitchableDialogs : public UserDialogs {
public:
    explicit SwitchableDialogs(UserDialogs& target) : m_loud(target), m_target(&target) {}
    void setQuiet(bool quiet)
    {
        m_quiet.clear();
        m_target = quiet ? static_cast<UserDialogs*>(&m_quiet) : &m_loud;
    }

    void showErrorBox(const QString& text) override { m_target->showErrorBox(text); }
    Button message(Kind kind, const QString& text, Buttons buttons) override
    {
        return m_target->message(kind, text, buttons);
    }
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override
    {
        return m_target->inputBox(caption, prompt, preset);
    }
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        return m_target->openFileName(caption, directory, filter);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        return m_target->saveFileName(caption, directory, filter);
    }
    std::optional<QString> folderName(const QString& caption, const QString& directory) override
    {
        return m_target->folderName(caption, directory);
    }
    void progress(const QString& text) override { m_target->progress(text); }
    void processEvents() override { m_target->processEvents(); }

private:
    UserDialogs& m_loud;
    ScriptedDialogs m_quiet;
    UserDialogs* m_target;
};

// The enclosure calculator (TGehaeuse, "Enclosure size calculator"): the driver's T-S fields and
// one page per alignment — sealed, vented, passive radiator, transmission line — over the box
// calculator core and the box simulation. The window holds the calculator's state; every widget
// shows one of its fields, every edit of a field is a command on the window's undo stack, and
// every button runs a core operation and shows the fields again.
class EnclosureCalculatorWindow : public ModuleWindow {
    Q_OBJECT
public:
    EnclosureCalculatorWindow(AppConfig& config, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~EnclosureCalculatorWindow() override;

    // The response diagram the simulation writes into, and its window.
    void setDiagram(DiagramModel& diagram, DiagramWindow* window);
    // The driver database the driver and the radiator are taken from.
    void setDriverDatabase(DriverDatabaseWindow* database) { m_database = database; }
    // The project the result goes into; `showProject` brings the project window to the front.
    void setProject(ProjectEditor* project, std::function<void()> showProject);
    // "Assistent": empties the enclosure document and shows the enclosure assistant.
    void setAssistant(std::function<void()> open) { m_openAssistant = std::move(open); }
    void setMeasurementLink(MeasurementLink* link) { m_link = link; }
    // German user language: the German view lists.
    void setGermanUser(bool german) { m_germanUser = german; }

    EnclosureCalculatorState& state() { return m_state; }
    BoxCalculator& calculator() { return *m_calculator; }
    EnclosureSimulation* simulation() const { return m_simulation.get(); }
    QUndoStack& undoStack() { return m_undo; }
    // The widget of a field by its field name ("EditVas", "ComboBoxKanal" ...), for tests.
    QWidget* fieldWidget(const QString& name) const;
    QAction* action(const QString& name) const;
    QTabWidget* pages() const { return m_pages; }
    QComboBox* viewChoice() const { return m_views; }
    QComboBox* channelChoice() const { return m_channel; }

    BoxPage page() const;
    void setPage(BoxPage page);

    // "Calculate": the page's calculation (and its simulation); with no driver named the driver
    // database is offered instead.
    void calculate();
    // "Reload T-S": the driver named in Editlsp from the driver database.
    bool reloadDriver();
    // The driver database's take-over for the calculator: the name into Editlsp, then Reload.
    void takeOverDriver(const LSPtyp& driver);
    // Shows the driver database with its take-over for the calculator.
    void offerDriverDatabase();
    // Radiator page: "From driver DB" and "From project".
    void radiatorFromDatabase();
    void radiatorFromProject();
    // "to Project".
    bool transferToProject();
    // "Print": the selection, then the page. `printPage` draws it onto an open report.
    void print();
    bool printPage(PrintJobs& jobs, const Seitenparameter& page, const QString& author);
    // The response diagram as the printed page shows it (640 × 480).
    QImage diagramPicture();
    // Shows every field of the state in its widget.
    void showFields();

Q_SIGNALS:
    void fieldsChanged();

protected:
    bool event(QEvent* event) override;

private:
    struct Binding;
    class FieldEdit;
    friend class FieldEdit;

    QWidget* buildDriverPanel();
    QWidget* buildSealedPage();
    QWidget* buildVentedPage();
    QWidget* buildRadiatorPage();
    QWidget* buildLinePage();
    void buildToolBar();
    QLineEdit* addEdit(const QString& field, QString EnclosureCalculatorFields::*member,
                       bool readOnly = false);
    QLabel* addResult(const QString& field, QString EnclosureCalculatorFields::*member);
    QCheckBox* addCheck(const QString& field, bool EnclosureCalculatorFields::*member, const QString& caption,
                        int textId);
    QComboBox* addChoice(const QString& field, int EnclosureCalculatorFields::*member,
                         const QStringList& items);
    QAction* addAction(const QString& name, const QString& caption, int textId, std::function<void()> run);

    QVariant valueOf(const Binding& binding) const;
    void setValue(const Binding& binding, const QVariant& value);
    void userEdited(int binding, const QVariant& value);
    void toggleInputVolume(int binding);
    void fieldChanged(int binding);
    void livePreview();
    void showMarks();
    void loadViews();
    void activate();
    void runOperation(const std::function<void()>& operation);
    void takeOverRadiator(const LSPtyp& record);
    void connectSimulationHooks();

    AppConfig& m_config;
    UserDialogs& m_programDialogs;
    SwitchableDialogs m_dialogs;
    EnclosureCalculatorState m_state;
    std::unique_ptr<BoxCalculator> m_calculator;
    std::unique_ptr<EnclosureSimulation> m_simulation;
    QUndoStack m_undo;
    std::vector<Binding> m_bindings;
    std::vector<QAction*> m_actions;
    DiagramModel* m_diagram = nullptr;
    DiagramWindow* m_diagramWindow = nullptr;
    DriverDatabaseWindow* m_database = nullptr;
    ProjectEditor* m_project = nullptr;
    std::function<void()> m_showProject;
    std::function<void()> m_openAssistant;
    std::unique_ptr<MeasurementLink> m_ownLink; // the measurement program on its usual port
    MeasurementLink* m_link = nullptr;

    QTabWidget* m_pages = nullptr;
    QComboBox* m_views = nullptr;
    QComboBox* m_channel = nullptr;
    QComboBox* m_importChannel = nullptr;
    QCheckBox* m_autoImport = nullptr;
    QPlainTextEdit* m_note = nullptr;
    std::array<QRadioButton*, 3> m_sealedModes{};
    QWidget* m_roundGroup = nullptr;
    QWidget* m_squareGroup = nullptr;
    QToolButton* m_inputVolume = nullptr;
    bool m_yellowVasRe = false; // "2 driver parallel" marks both fields
    bool m_showing = false;     // showFields is writing into the widgets
    bool m_undoing = false;     // an undo command is setting a field
    int m_previewPage = -1;     // the page whose calculation ran: its fields re-run it
    bool m_previewing = false;
    bool m_simulated = false; // the last simulation run wrote its channel
    int m_previewChannel = 1; // the channel of that calculation
    int m_epoch = 0;          // counts operations: typing merges only within one epoch
    bool m_germanUser = false;
    bool m_firstActivation = true;
};
