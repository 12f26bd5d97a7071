#pragma once

#include "crossover/fw_document.h"
#include "enclosure/enclosure_document.h"
#include "project/project_document.h"
#include "remote/remote_connection.h"
#include "shell/app_config.h"
#include "shell/config_io.h"
#include "shell/shutdown_sequence.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ArticleDatabaseWindow;
class CrossoverAssistantWindow;
class CrossoverWindow;
class DiagramModel;
class DiagramWindow;
class DriverDatabaseWindow;
class EnclosureAssistantWindow;
class EnclosureCalculatorWindow;
class EnclosureEditorWindow;
class EqualizerWindow;
class MainWindow;
class PartPickerWindow;
class ProjectWindow;
class QApplication;
class QtUserDialogs;
class QTranslator;
class RemoteDeletions;
class SyncWindow;
class SettingsDialog;
class StartupSplash;
class UserDialogs;
class View3DWindow;
class WindowPlacer;

// The response diagram window of the program, made with its curve-mathematics dialog and
// measurement-values window.
using ResponseDiagramWindow = DiagramWindow;

// The documents that live for the whole run, allocated once at start-up.
struct ShellDocuments {
    ProjectDocument project;     // the six way entries
    std::array<LSPtyp, 2> spare; // the driver database's selected driver and one more
    FWDocument crossover;        // with its part grid
    EnclosureDocument enclosure; // with its 50 object slots
    std::unique_ptr<DiagramModel> diagram;

    ShellDocuments();
    ~ShellDocuments();
};

// The module windows, in the order they are created.
struct ShellWindows {
    SettingsDialog* setup = nullptr; // owned by the main window
    std::unique_ptr<ResponseDiagramWindow> diagram;
    QWidget* curveMath = nullptr;         // owned by the diagram window
    QWidget* measurementValues = nullptr; // owned by the diagram window
    std::unique_ptr<ProjectWindow> project;
    std::unique_ptr<DriverDatabaseWindow> driverDatabase;
    std::unique_ptr<PartPickerWindow> partPicker;
    std::unique_ptr<CrossoverAssistantWindow> crossoverAssistant;
    std::unique_ptr<View3DWindow> view3d;
    std::unique_ptr<ArticleDatabaseWindow> articleDatabase;
    std::unique_ptr<EnclosureAssistantWindow> enclosureAssistant;
    std::unique_ptr<CrossoverWindow> crossoverEditor;
    std::unique_ptr<EnclosureCalculatorWindow> enclosureCalculator;
    std::unique_ptr<EnclosureEditorWindow> enclosureEditor;
    std::unique_ptr<EqualizerWindow> equalizer;

    ShellWindows();
    ~ShellWindows();
};

// What the start-up depends on beyond the configuration files.
struct StartupEnvironment {
    ConfigContext context = ConfigContext::system();
    bool german = false;   // the user's language is German: the language file is loaded
    bool provision = true; // first-start set-up of the documents folder and the databases
    // The reachability check of the remote functions: true or false when it could be made,
    // nothing while no remote database is configured (no message then).
    std::function<std::optional<bool>()> reachability;
    // Synchronises both databases with the remote database at the end of the run; when it is
    // not set and a remote database is configured, the shell synchronises both itself.
    std::function<void()> finalSynchronisation;
    // The remote database: none configured (the default) leaves every remote function off.
    RemoteConnectionValues remote;
};

// The desktop program from start-up to exit: the splash, the configuration, the main window
// and every module window, and the shutdown sequence. Every step of the start-up is noted in
// startupTrace(), so its order can be checked.
class DesktopShell {
public:
    // Messages go to `dialogs`; without one they are shown as real dialogs.
    explicit DesktopShell(UserDialogs* dialogs = nullptr);
    ~DesktopShell();

    // Runs the start-up up to the shown main window; the caller then runs the message loop (run).
    void start(const StartupEnvironment& environment);
    // The message loop of the started program: returns once the main window's close has been
    // confirmed (the configuration is written by then), with exit code 0, whatever module
    // windows and dialogs are still open.
    int run(QApplication& app);
    // The files named on the command line, each opened in its window (.pr, .fwd, .geh, .eqs).
    // A file that cannot be opened is reported and the program goes on. Returns the number
    // opened.
    int openStartFiles(const QStringList& files);
    // The driver database's "Chart": a curve file into a diagram channel, and the measurement
    // program with the file when it is installed.
    void showMeasurementFile(const QString& file);

    const QStringList& startupTrace() const { return m_trace; }
    MainWindow& mainWindow() { return *m_main; }
    StartupSplash* splash() const { return m_splash.get(); }
    AppConfig& config() { return m_config; }
    ShellDocuments& documents() { return *m_documents; }
    ShellWindows& windows() { return *m_windows; }
    UserDialogs& dialogs() { return *m_dialogs; }

    // Shutdown: window positions into the configuration (in memory).
    void storeWindowPositions();
    // The close request of the main window (positions, unsaved changes, print, sync, question).
    bool closeQuery();
    // Writes the configuration: at the close, and when "Ok" of the settings dialog is accepted.
    // False (with the message shown) when it could not be written.
    bool saveConfiguration();

private:
    void note(const QString& step);
    void setSplashText(const QString& text);
    void readConfiguration();
    void checkReachability();
    void provisionFiles();
    void createModuleWindows();
    template <typename Window, typename... Args> std::unique_ptr<Window> create(Args&&... args);
    void placeModuleWindows();
    void translateWindows();
    void installQtGermanTexts();
    void connectMainWindow();
    void connectProjectWindow();
    void connectRemoteDatabase();
    // One synchronisation of the driver (or article) database with the remote database.
    // False, with a message naming where to set it up when the user asked, while no remote
    // database is configured.
    bool remoteConfiguredOrSaid();
    void synchroniseDrivers();
    void synchroniseArticles();

    UserDialogs* m_dialogs;
    StartupEnvironment m_environment;
    AppConfig m_config;
    QStringList m_trace;
    std::unique_ptr<StartupSplash> m_splash;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<WindowPlacer> m_placer; // fits every window shown into its screen
    std::unique_ptr<QtUserDialogs> m_ownDialogs; // parented to the main window, so gone before it
    std::unique_ptr<QTranslator> m_qtTranslator;  // Qt's own dialog texts in German
    std::unique_ptr<ShellDocuments> m_documents;
    std::unique_ptr<ShellWindows> m_windows;
    std::unique_ptr<RemoteDeletions> m_remoteDeletions;
    std::unique_ptr<SyncWindow> m_syncWindow;
    bool m_started = false; // start-up is over: a synchronisation now is the user's
};
